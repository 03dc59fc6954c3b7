// Start scenarios: how a new character's game begins, set up by the first
// command of the game.
#pragma once

namespace ndv {

// Sets up the scenario of pending_scenario (1..11; others set up nothing),
// then clears it.
void start_scenario();
// The pack stripped for the camp: the first weapon and the first three
// pieces of clothing stay.
void strip_to_camp_kit();
// The pack stripped after a robbery: clothing only, kept while fewer than
// three light pieces (under 3 lb) have been met, itself included.
void strip_to_clothes();
// Into the fixed scene of the woodsman killed by a beast; its people lie dead.
void enter_beast_victim_scene();
// Into the fixed scene 4, whose people lie dead.
void enter_casualty_scene_4();

}  // namespace ndv
