// The forest and water guardians: rituals, favours and obligations.
#pragma once

namespace ndv {

// Favour kinds: 0 both guardians, 1 the forest's, 2 the water's.
void add_favour(int favour_kind, int amount);
// A ritual or the day's peace in the wild (0, 0) atones for acts or grants a
// permission; a greeting once per area. 1 when it changed something.
int appease_guardian(int favour_kind, int ritual_id);
// Records an act taken from nature for the guardians' favour (a killed animal
// (1, 1), sleeping outdoors (1, 4)).
void note_guardian_act(int favour_kind, int ritual_id);
// The forest spirits tell the player how they stand with him.
void daily_favour_report();

}  // namespace ndv
