#include "ndv/items/timbercraft.h"

namespace ndv {

// Stand-in: the timbercraft menu fells a tree and cuts it into logs, blocks and bark; until then nothing is felled.
void timbercraft_menu() {}

}  // namespace ndv
