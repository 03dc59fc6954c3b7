// Until the sprite bank is drawn from, the terrain table asks for its sprites
// and nothing is loaded or changed.
#include "ndv/interface/sprites.h"

namespace ndv {

int load_font_and_sprites() { return 0; }
void recolour_sprite(int, int) {}
void compose_sprite(int, int, int) {}

}  // namespace ndv
