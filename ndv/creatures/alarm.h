// People calling for help against the player, and the village rising at it.
#pragma once
#include <string_view>

namespace ndv {

// A person (creature id or slot) calls for help: the player's merit drops; for
// "ANIMAL ..." the creature only looks surprised, otherwise it shouts the text
// and the humans of the scene turn on the player. Either way the region's
// villain count rises with chance 1 in 2.
void cry_for_help(std::string_view what, int creature);

// Outside the wild, every human of the scene that is not busy fighting another
// creature, following the player, attacking, trading or fleeing, and is neither
// an outlaw nor a soldier, remembers its mode and turns hostile.
void rouse_humans();

}  // namespace ndv
