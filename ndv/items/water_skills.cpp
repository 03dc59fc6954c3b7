#include "ndv/items/water_skills.h"

namespace ndv {

// Stand-in: the player drinks from the rain, adjacent water or snow, with its
// time and notes; until then nothing around is drunk.
int drink_water() { return 0; }

// Stand-in: the fish a set net caught since it was set come into the pack;
// until then a net catches nothing.
void check_net(int, int, int) {}

}  // namespace ndv
