// The score file and the hero's death (death_sequence, with the game-core
// commands): entries, their place in the list, and the campaign's reset line.
#pragma once
#include <cstdint>
#include <string>

namespace classic {

// What "NDV.PLD" says once its hero is dead: no hero may be played.
inline constexpr const char* kDeadHeroWord = "KISSA";

// One entry of "NDV.HSC": three lines.
struct ScoreEntry {
  std::string value;  // the experience
  std::string who;    // name, race, sex, class, level and title
  std::string how;    // "Killed by ... in ... campaign"
};
ScoreEntry score_entry_for(int32_t experience);
// The files a death changes besides the list, as whole DOS names: the save
// that goes and the "NDV.PLD" that refuses the hero from then on; empty names
// are left alone.
struct DeadHeroFiles {
  std::string save;
  std::string played;
};
// How much of a death is written.
enum class DeathWritten {
  kNothing,      // nothing changed: the old list, the save and NDV.PLD stay
  kWhole,        // the list with the entry, NDV.PLD's refusal, the save gone
  kAtNextStart,  // committed; the next start finishes what the disk refused
};
// Rebuilds `folder`'s score list through "NDV.HS$" with the entry in its place:
// after equal scores, and left out with nine better ones ahead. The death is
// written as one: a mark naming `dead`'s files ("NDV.RI$"), the new list whole,
// then the mark's rename to "NDV.RIP" commits; the list takes its name,
// NDV.PLD says "KISSA", the save goes and the mark last, which stays while any
// of them fails. Before the commit a failure leaves all as it was.
DeathWritten add_score_entry(const std::string& folder, const ScoreEntry& entry, const DeadHeroFiles& dead = {});
// At start: finishes a death that a kill cut off after its commit, or throws
// away one never committed; an "NDV.HS$" left alone beside no mark was written
// whole and becomes the list.
void settle_death_files(const std::string& folder);

// Shows the best eight of a score file; false when it cannot be opened.
bool show_score_list(const std::string& file = "NDV.HSC");
// The archive tool's command line that unpacks the campaign's files again.
std::string reset_command_line(const std::string& adventure_base);

}  // namespace classic
