#include "ndv/items/applying_tools.h"

namespace ndv {

// Stand-in: the tool of the row is put to its use (lit, read, set, tied or
// worked with) by its type; until then nothing is applied.
void apply_tool(int) {}

}  // namespace ndv
