// The settling at start of every program that uses the game's folder: what
// a stopped program left of the game's sets of files, finished or thrown
// away, and what the player is told of it.
#pragma once
#include <string>
#include <vector>

namespace classic {

// The mark of the files HEROGN writes for a new hero as one (in the folder it
// runs in): his save, NDV.PLD and $$$.NDV.
inline constexpr const char* kNewHeroMark = "HEROGN.MRK";

// At the start of every program that uses the game's folder (classic,
// caveforg, HEROGN), before anything else reads or writes there: the death,
// the level change and the new random adventure a stopped program left are
// finished or thrown away
// (the game's folder as NDV.CNF names it; nothing without it), and so are
// the files of a new hero HEROGN was stopped writing; then every work file
// the rule ties to a file of these sets goes (clear_work_files). What to tell
// the player: a line for each of them whose old state was kept, and for one
// that went in without a file it could not have, a line and a line for each
// such file.
std::vector<std::string> settle_stopped_work();

}  // namespace classic
