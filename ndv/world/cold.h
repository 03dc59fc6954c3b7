// The cold on the player's body: how warm each part keeps, the hourly check of
// how warm he feels, the freezing parts and frostbite.
#pragma once

namespace ndv {

// The hourly cold check: how warm the player feels, freezing body parts and
// frostbite wounds.
void frostbite_hour();
// The warmth a body part (0..16) has of its own against the cold.
int own_warmth(int part);

}  // namespace ndv
