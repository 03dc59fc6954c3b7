#include "classic/places/places_state.h"

#include "classic/core/run_reset.h"

namespace classic {

PlacesState place_state;
const RunStateReset reset_place_state("place_state", place_state);

}  // namespace classic
