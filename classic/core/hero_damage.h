// The one way the hero loses hit points: blows, missiles, traps and events all
// come through here.
#pragma once
#include <cstdint>

namespace classic {

// Takes `points` hit points (never below 0) with the speaker's warble; 0 points
// is poison: charisma falls and the hero feels ill.
void hero_take_damage(uint8_t points);

}  // namespace classic
