// A new game for a new character: the world, the start scenario and the game
// course.
#pragma once

namespace ndv {

// Sets up the new game's files in the character directory: the object
// catalogue, the world and the start scenario.
void new_game_setup();
// The player chooses a game course (or the free game); its progress is written
// as the character's "TASKDATA".
void choose_game_course();

// Hands these and the kit's choosers to character creation.
void hand_in_creation_calls();

}  // namespace ndv
