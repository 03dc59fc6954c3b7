/*
 * Defines the places' one shared run state and a run-state reset entry for it.
 */
#include "classic/places/places_state.h"

#include "platform/pc.h"

namespace classic {

PlacesState place_state;
const pc::RunStateReset reset_place_state("place_state", place_state);

}  // namespace classic
