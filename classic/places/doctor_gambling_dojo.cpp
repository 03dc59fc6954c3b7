// The doctor, the gambling house and the weapon dojo (the location record in
// `current_location` names the place and its prices).
#include "classic/core/messages.h"
#include "classic/places/places.h"

namespace classic {

// Stand-in: the doctor heals the hero's wounds and ailments at the prices of the place.
void doctor_service() { not_available_yet(); }
// Stand-in: the gambling house takes the hero's bets on games of chance.
void gambling_house() { not_available_yet(); }
// Stand-in: the weapon dojo trains the hero's weapon skills for gold.
void weapon_dojo() { not_available_yet(); }

}  // namespace classic
