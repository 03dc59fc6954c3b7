#include "ndv/shell/character_creation.h"

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/widgets.h"

namespace ndv {

// The creation screens come with their own work; until then the menu says so
// and no character is made.
void create_character(int) {
  draw_box(0, 520, 800, 600, kBoxBlue);
  out_text(10, 530, "Character creation is not open yet: load a saved character.", 1014);
  draw_key_button(10, 565, "Press a key to continue");
  get_key();
}

}  // namespace ndv
