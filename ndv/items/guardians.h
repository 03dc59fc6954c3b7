// The forest and water guardians: rituals, favours and obligations.
#pragma once

namespace ndv {

// Daily in the wild with (0, 0); a greeting ritual once per area.
void appease_guardian(int favour_kind, int ritual_id);
// Records an act taken from nature for the guardians' favour (a killed animal
// (1, 1), sleeping outdoors (1, 4)).
void note_guardian_act(int favour_kind, int ritual_id);
// The forest spirits tell the player how they stand with him.
void daily_favour_report();

}  // namespace ndv
