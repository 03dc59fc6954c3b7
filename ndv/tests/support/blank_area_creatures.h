// The character's area creature file with every record free (all zero bytes),
// as a test's or a benchmark's character folder needs it before an area is loaded or saved.
#pragma once

#include <cstdint>
#include <vector>

#include "ndv/creatures/creature.h"
#include "ndv/world/area_persistence.h"
#include "platform/pc.h"

namespace ndv::testing {

// 0, or -1 when the file cannot be written whole.
inline int write_blank_area_creatures() {
  int handle = pc::dos_creat(area_creature_path().c_str());
  if (handle < 0) return -1;
  std::vector<uint8_t> empty(size_t(kAreaCreatureRecords) * kCreatureRecordBytes, 0);
  bool ok = pc::dos_write(handle, empty.data(), unsigned(empty.size())) == int(empty.size());
  return pc::dos_close(handle) == 0 && ok ? 0 : -1;
}

}  // namespace ndv::testing
