// The body's condition: fatigue, load and the penalty that every check
// subtracts, and the player's movement speed; also a creature's fatigue.
#pragma once

namespace ndv {

// Fatigue of one step under load.
void tire_player();
// One step (or minute) of rest; fatigue never goes below 0.
void rest_player();
// A creature's fatigue of one act, and its rest; the creature is its scene slot
// or slot + 1000.
void add_cr_fatigue(int creature);
void rest_creature(int creature);

// Carried weight x 2 / ENDURANCE, rounded up.
int encumbrance();
// Pain + whole fatigue + encumbrance + the starvation penalty; beyond the
// int's range it stays at its end.
int total_penalty();
// Movement speed in percent; switches running off while lying or skiing.
int move_speed();

}  // namespace ndv
