// The pack rows set aside when the game was loaded: rows whose object did not
// read (a damaged object file or catalogue). They stay out of the pack, so no
// screen shows them and no command uses, moves, merges or weighs them; every
// save writes them back as they were, so a sound file put back shows them
// again; their objects' slots are never given to a new object meanwhile. Only
// the values live here; the pack's rules (items/inventory) keep them.
#pragma once
#include <cstdint>

#include "ndv/base/player.h"

namespace ndv {

struct SetAsideRows {
  int32_t ids[kInventoryRows]{};
  int32_t counts[kInventoryRows]{};
  int rows = 0;
  // Whether a row set aside names this object id.
  bool names(int32_t id) const;
};
extern SetAsideRows set_aside_rows;

}  // namespace ndv
