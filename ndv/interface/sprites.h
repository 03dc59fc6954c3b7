// The sprite bank: the 18×20-pixel sprites the map is drawn with, loaded from
// the sprite files, recoloured and composed for the map being played.
#pragma once

namespace ndv {

// Reads the font and both sprite banks; 0 as soon as a file is missing.
int load_font_and_sprites();
// Recolours a slot by colour type (0 leaves it).
void recolour_sprite(int slot, int colour_type);
// The destination slot becomes the top sprite laid over the bottom one.
void compose_sprite(int destination, int top, int bottom);

}  // namespace ndv
