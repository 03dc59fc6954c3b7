// The player's steps across the map and the ways of moving.
#pragma once
#include <cstdint>

namespace ndv {

// 1 while the player runs.
extern uint8_t running;
// 0 not yet known, 1 known and not skiing, 7 skiing.
extern uint8_t ski_state;
// The player travels in a punt, or on giant pikes.
extern uint8_t in_punt;
extern uint8_t riding_pikes;
// 1 while the player hides.
extern int32_t player_hidden;

}  // namespace ndv
