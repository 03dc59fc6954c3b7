// How the monochrome adapter looks in both front ends that draw it: no hues,
// only black, dark grey, grey and white, by brightness of the text colour.
#pragma once

namespace pc {

// The text colour (0..15) a mono screen shows in place of `colour`.
constexpr int mono_shade(int colour) {
  if (colour == 0) return 0;   // black
  if (colour == 8) return 8;   // dark grey
  return colour < 8 ? 7 : 15;  // grey, white
}

}  // namespace pc
