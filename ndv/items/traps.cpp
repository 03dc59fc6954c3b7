#include "ndv/items/traps.h"

namespace ndv {

// Stand-in: a built trap or a trap pit catches and wounds the victim that fits
// it; until then no trap springs.
void spring_trap(int, int, int) {}

// Stand-in: a caught creature tests its strength against the trap; until then
// every victim gets free.
int escape_trap(int, int) { return 1; }

}  // namespace ndv
