#include "classic/places/places_state.h"

namespace classic {

PlacesState place_state;

}  // namespace classic
