/*
 * Holds the single SetAsideRows record, registered under its name for a run-state reset, and looks
 * up ids among its first rows entries.
 */
#include "ndv/items/set_aside_rows.h"

#include "platform/pc.h"

namespace ndv {

SetAsideRows set_aside_rows;
const pc::RunStateReset reset_set_aside_rows("set_aside_rows", set_aside_rows);

bool SetAsideRows::names(int32_t id) const {
  for (int row = 0; row < rows; ++row)
    if (ids[row] == id) return true;
  return false;
}

}  // namespace ndv
