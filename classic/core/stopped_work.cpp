// What a stopped program left of the game's sets of files, settled at the
// start of classic, caveforg and HEROGN.
#include "classic/core/stopped_work.h"

#include <algorithm>
#include <array>

#include "classic/core/cnf_record.h"
#include "classic/core/death_and_scores.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_names.h"
#include "classic/core/level_commit.h"
#include "classic/core/random_adventure.h"
#include "classic/core/record_file.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

// What the player is told of a set a settling kept out whole (and of each file
// its mark would have written or removed where it may not, left as found), or
// put in without a file it could not have.
void tell_settled(const pc::SetSettled& settled, const char* kept, const char* without, std::vector<std::string>& told) {
  if (settled.old_set_kept()) told.push_back(kept);
  for (const std::string& path : settled.refused)
    told.push_back("  " + pc::lost_file_line({path, pc::LostWhy::kUnchecked, true}));
  if (settled.lost.empty()) return;
  told.push_back(without);
  for (const pc::LostFile& lost : settled.lost) told.push_back("  " + pc::lost_file_line(lost));
}

// Whether `path` is a file of a set of the programs' (settle_stopped_work) in
// `game_path` or the folder they run in: one of the game's own names, or a
// played file (a save, a level's) that is there. A work name beside no such
// file may be the player's.
bool names_a_file_of_a_set(const std::string& game_path, const std::string& path) {
  const std::string name = ascii_upper(pc::dos_name_part(path));
  for (const char* own : {kPlayedHeroName, kHandOverName, kNotebookName, kAdventureList})
    if (name == own) return true;
  if (name == ascii_upper(kScoreListName) || name == played_save_file()) return true;
  if (names_a_random_adventure_file(game_path, path)) {
    for (const std::string& file : random_adventure_files())
      if (name == file) return true;
    if (name.rfind("RNDLV", 0) == 0 && name.ends_with(".MAP")) return true;
  }
  return names_a_played_file(path) && pc::dos_exists(path.c_str());
}

// The saves a new hero's set may write, in upper case: the one its new
// "$$$.NDV" hands over and the one of the hero its new "NDV.PLD" names, each
// read from its work file, or, once a settling has begun to put the set in
// place (its mark under the going name), from the file itself.
std::vector<std::string> new_hero_saves() {
  std::string going_mark = kNewHeroMark;
  going_mark.back() = '~';
  const bool going = pc::dos_exists(going_mark.c_str());
  std::vector<std::string> saves;
  const auto read_new = [going](const char* name, std::string& line) {
    const std::string work = pc::work_file_name(name);
    if (pc::dos_exists(work.c_str())) return read_first_line(work, line);
    return going && read_first_line(name, line);
  };
  std::string line;
  if (read_new(kHandOverName, line)) saves.push_back(ascii_upper(pc::dos_name_part(line.substr(0, 12))));
  if (read_new(kPlayedHeroName, line)) saves.push_back(ascii_upper(save_name_of(line)));
  return saves;
}

}  // namespace

std::vector<std::string> settle_stopped_work() {
  RecordFile file;
  std::array<uint8_t, kCnfRecordBytes> b{};
  const bool whole = record_open(file, "NDV.CNF", kCnfRecordBytes) && record_try_read(file, 0, b.data());
  record_close(file);
  if (whole) cnf = decode_cnf(b.data());
  // A new hero's files, in the folder the programs run in, and the last
  // hero's notebook in the game's folder, which goes with them.
  const std::string notebook = ascii_upper((whole ? cnf.game_path : std::string()) + kNotebookName);
  std::vector<std::string> told;
  // The new hero's save is the one the set itself hands over.
  const std::vector<std::string> new_saves = new_hero_saves();
  const auto of_a_new_hero = [&notebook, &new_saves](const std::string& name) {
    const std::string upper = ascii_upper(name);
    const bool new_save = std::find(new_saves.begin(), new_saves.end(), upper) != new_saves.end();
    return upper == kPlayedHeroName || upper == kHandOverName || upper == notebook ||
           (name.find_first_of("\\:") == std::string::npos && pc::dos_component_valid(upper) &&
            !pc::dos_is_device_name(upper) && upper.ends_with(".NVS") && new_save);
  };
  // A new hero takes away the last hero's notebook, and nothing else.
  const auto the_notebook = [&notebook](const std::string& name) { return ascii_upper(name) == notebook; };
  const pc::SetSettled hero_set = pc::settle_file_set(kNewHeroMark, {of_a_new_hero, the_notebook}, {kHandOverName});
  tell_settled(hero_set, "The hero made last could not be finished; the heroes before him are kept.",
               "The hero made last went in without all his files:", told);
  bool finished = hero_set.finished;
  if (whole) {
    const pc::SetSettled death = settle_death_files(cnf.game_path);
    tell_settled(death, "The last death could not be written whole; the hero is kept as last saved.",
                 "The last death went in without all its files:", told);
    const pc::SetSettled level = settle_level_change();
    tell_settled(level, kLastSaveKeptLine, kLastSaveWithoutLine, told);
    const pc::SetSettled adventure = settle_new_adventure(cnf.game_path);
    tell_settled(adventure, "The adventure made last could not be finished; the one before it is kept.",
                 "The adventure made last went in without all its files:", told);
    finished = finished && death.finished && level.finished && adventure.finished;
  }
  // Every mark settled, what a stop left of any of these sets goes, whatever
  // a mark held: a work file of one is never another's.
  if (finished) {
    const std::string game_path = whole ? cnf.game_path : std::string();
    const auto of_a_set = [&game_path](const std::string& path) { return names_a_file_of_a_set(game_path, path); };
    pc::clear_work_files("", of_a_set);
    if (whole) pc::clear_work_files(cnf.game_path, of_a_set);
  }
  return told;
}


}  // namespace classic
