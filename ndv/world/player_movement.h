// The player's steps across the map and the ways of moving.
#pragma once
#include <cstdint>

namespace ndv {

// 1 while the player runs.
extern uint8_t running;
// 0 not yet known, 1 known and not skiing, 7 skiing.
extern uint8_t ski_state;

}  // namespace ndv
