// Horses: riding one, tying and untying it, and coming down from the saddle.
#include "classic/places/places.h"

#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero mounts a horse beside him and rides it.
void ride_horse() { not_available_yet(); }
// Stand-in: the hero ties a horse beside him to the spot, or unties it.
void tie_untie_horse() { not_available_yet(); }
// Stand-in: the hero comes down from the saddle onto a free cell beside him.
void dismount_horse() { not_available_yet(); }

}  // namespace classic
