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
// after equal scores, and left out with nine better ones ahead. False when the
// work file cannot be made.
bool add_score_entry(const std::string& folder, const ScoreEntry& entry);
// Shows the best eight of a score file; false when it cannot be opened.
bool show_score_list(const std::string& file = "NDV.HSC");
// The archive tool's command line that unpacks the campaign's files again.
std::string reset_command_line(const std::string& adventure_base);

}  // namespace classic
