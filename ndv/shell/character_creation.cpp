#include "ndv/shell/character_creation.h"

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/widgets.h"

namespace ndv {

// Stand-in: the character creation screens, which make a new character with
// his world and write his files.
void create_character(int) {
  draw_box(0, 520, 800, 600, kBoxBlue);
  out_text(10, 530, "Character creation is not open yet: load a saved character.", 1014);
  draw_key_button(10, 565, "Press a key to continue");
  get_key();
}

}  // namespace ndv
