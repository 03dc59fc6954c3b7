// The score file and the hero's death (death_sequence, with the game-core
// commands): entries, their place in the list, and the campaign's reset line.
#pragma once
#include <cstdint>
#include <string>

namespace classic {

// One entry of "NDV.HSC": three lines.
struct ScoreEntry {
  std::string value;  // the experience
  std::string who;    // name, race, sex, class, level and title
  std::string how;    // "Killed by ... in ... campaign"
};
ScoreEntry score_entry_for(int32_t experience);
// Rebuilds `folder`'s score list through "NDV.HS$" with the entry in its place:
// after equal scores, and left out with nine better ones ahead. The work file is
// written whole before the old list goes and it takes the list's name; false
// when that failed (the old list then stays).
bool add_score_entry(const std::string& folder, const ScoreEntry& entry);
// A list cut off in its rebuilding: an "NDV.HS$" beside "NDV.HSC" may be short
// and goes; one alone was written whole and becomes the list.
void settle_score_list(const std::string& folder);

// For tests: the step of the list's rebuilding where it stops dead, as when the
// machine is switched off (0 the work file begun, 1 written, 2 the old list
// gone); -1 never.
struct ScoreListState {
  int stop_at = -1;
};
extern ScoreListState score_list_state;
// Shows the best eight of a score file; false when it cannot be opened.
bool show_score_list(const std::string& file = "NDV.HSC");
// The archive tool's command line that unpacks the campaign's files again.
std::string reset_command_line(const std::string& adventure_base);

}  // namespace classic
