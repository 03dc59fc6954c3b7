// Swimming, drinking from nature and fishing.
#pragma once

namespace ndv {

// Drinks from the rain, the water next to the player or the snow; 1 when the
// player drank.
int drink_water();
// The catch of a net set with the quality and set word on that day of the
// month comes into the pack.
void check_net(int quality, int set_word, int day);

}  // namespace ndv
