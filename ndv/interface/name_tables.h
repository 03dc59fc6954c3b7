// Fixed name tables used to word the game's messages.
#pragma once

namespace ndv {

// The body parts 0..18 by their combat numbers ("skull" .. "wing"); an unknown
// number gives the empty text.
const char* body_part_name(int part);

}  // namespace ndv
