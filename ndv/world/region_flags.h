// The flags of the current world sheet's region: an epidemic, scarce game and
// the villains reported there. 11 bytes in the sheet's region file.
#pragma once
#include <cstdint>
#include <span>

namespace ndv {

struct Region_flags {
  uint8_t epidemic;        // 1 while an epidemic rages
  int32_t epidemic_end;    // day count after which it is over
  uint8_t game_scarcity;   // 1 while game is scarce
  int32_t scarcity_end;    // day count after which it is over
  uint8_t villain_count;   // cries for help against the player since the last talk
};

// The current sheet's flags.
extern Region_flags region_flags;

// The 11 bytes of the sheet's region file: epidemic @0, its end @1, scarcity
// @5, its end @6, villains @10.
constexpr int kRegionFlagBytes = 11;
Region_flags read_region_flags(std::span<const uint8_t, kRegionFlagBytes> bytes);
void write_region_flags(const Region_flags& flags, std::span<uint8_t, kRegionFlagBytes> bytes);
// Brings flags read from a file within the days the game writes: each end
// within 0..kLargestBodyValue + 60.
void bound_region_flags(Region_flags& flags);

}  // namespace ndv
