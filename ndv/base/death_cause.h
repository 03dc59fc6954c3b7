// What last hurt the player, for the line of the death screen and the score
// list: the rules that wound him set it, death reads it.
#pragma once
#include <string>

namespace ndv {

struct DeathCause {
  // "Wounded by ...", "Burned by fire", ...; empty when the death text says it
  // all.
  std::string damage_cause;
};
extern DeathCause death_cause;

}  // namespace ndv
