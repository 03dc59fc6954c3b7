// The score file and the hero's death (death_sequence, with the game-core
// commands): entries, their place in the list, and the campaign's reset line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace classic {

// The score list, written as the game has always written it.
inline constexpr const char* kScoreListName = "ndv.hsc";
// What "NDV.PLD" says once its hero is dead: no hero may be played.
inline constexpr const char* kDeadHeroWord = "KISSA";

// One entry of the score list: three lines.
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
// Rebuilds `folder`'s score list with the entry in its place: after equal
// scores, and left out with nine better ones ahead. The death is written as
// one set of files under the mark "NDV.RIP": the new list, NDV.PLD saying
// "KISSA" and the save gone (those two only while NDV.PLD still names the
// hero of `dead.save`). Before the mark a failure leaves all as it was.
DeathWritten add_score_entry(const std::string& folder, const ScoreEntry& entry, const DeadHeroFiles& dead = {});
// At start: finishes a death that a kill cut off after its mark, or throws
// away one never marked. old_set_kept() when the mark could not be finished
// (a file of it cut since, or the mark damaged): the death is then not
// written, and every file is as before it; lost names the files a death a
// settling had begun to put in place could not have.
pc::SetSettled settle_death_files(const std::string& folder);

// Shows the best eight of a score file; false when it cannot be opened.
bool show_score_list(const std::string& file = kScoreListName);
// The archive tool's command line that unpacks the campaign's files again.
std::string reset_command_line(const std::string& adventure_base);
// What came of putting an adventure back as it ships.
enum class AdventureReset { kDone, kNoFolder, kNoTool, kNotUnpacked };
// Puts the adventure of `adventure_base` back as its archive ships it: in its
// folder (`start_dir` for a base without one) "PKUNZIP.EXE" unpacks the files
// of the reset line again, and the campaign is marked reset ("PLAYED1",
// "PLAYED2", "RESET"). The program is back in `start_dir` after. The random
// adventure is CAVEFORG's to make anew, never reset here.
AdventureReset unpack_adventure_again(const std::string& adventure_base, const std::string& start_dir);
// Why nothing was reset, in a line about the game; "" when it was.
std::string adventure_reset_refusal(AdventureReset reset, const std::string& adventure_base,
                                    const std::string& start_dir);

}  // namespace classic
