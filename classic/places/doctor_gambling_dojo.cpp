// The doctor, the gambling house and the weapon dojo (the location record in
// `current_location` names the place and its prices).
#include "classic/core/messages.h"
#include "classic/places/places.h"

namespace classic {

void doctor_service() { not_available_yet(); }
void gambling_house() { not_available_yet(); }
void weapon_dojo() { not_available_yet(); }

}  // namespace classic
