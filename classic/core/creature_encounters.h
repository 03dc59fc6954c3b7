// The small scenes in which creatures meet the hero: sounds from out of sight,
// reactions on sight, beggars, vagrant traders, hidden creatures jumping out and
// the dryads' tricks among the trees.
#pragma once

namespace classic {

// A sound of the creature in the buffer, heard from out of sight.
void ambient_sound();
// The creature's reaction when it sees the hero: kin, grudges, turning hostile or friendly.
void react_on_sight(int creature);
// The begging window for the creature in the buffer (talk_partner).
void beg_window();
// The vagrant trader's window for the creature in the buffer (talk_partner).
void vagrant_trader();
// A hidden creature (the work record, kinds 102 and 103) may jump out next to the hero.
void hidden_creature_appears();

}  // namespace classic
