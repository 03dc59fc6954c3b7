#include "ndv/shell/death_settling.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/setup_record.h"
#include "ndv/shell/ancestors_list.h"
#include "ndv/shell/death_files.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// A death stopped after his folder was emptied, before it went (or, by an
// earlier build, after its set went in, before its emptied folders went):
// the folder of each ancestor of the list that holds no file (only folders,
// as the death left it) goes, the deepest first. A folder holding anything
// else, or one the game does not see whole, stays.
void remove_folders_the_dead_left() {
  std::array<uint8_t, kScoreBytes * kScorePlaces> image{};
  if (read_whole_file(score_file(), image.data(), image.size(), AsideName::kAFileOfItsOwn) != kReadWhole || !list_as_written(image)) return;
  for (int p = 0; p < kScorePlaces; ++p) {
    const ScoreRecord r =
        read_score(std::span<const uint8_t, kScoreBytes>(image.data() + size_t(p) * kScoreBytes, kScoreBytes));
    std::string name = r.name;
    name.resize(std::min(name.find(' '), name.size()));
    const std::string folder = upper_dir_name(name.c_str());
    if (r.score == 0 || !plain_folder_name(folder)) continue;
    const std::string dir = game_path(folder);
    unsigned attributes = 0;
    if (pc::dos_getfileattr(dir.c_str(), &attributes) != 0 || !(attributes & pc::kAttrDirectory)) continue;
    remove_folder_the_dead_left(dir);
  }
}

}  // namespace

bool settle_high_scores() {
  std::vector<std::string> told;
  const pc::SetSettled settled = settle_list_set(told);
  bool whole = settled.finished && !settled.old_set_kept() && settled.lost.empty();
  if (settled.finished) {
    remove_folders_the_dead_left();
    const MarkedDeath death = finish_marked_death();
    // The list's last change, a death's, that the settling kept out went in
    // from the death's mark after all: the list before it is not what stays.
    if (death.list_written && settled.old_set_kept()) {
      std::erase(told, std::string(kListBeforeItKept));
      whole = settled.lost.empty();
    }
    // What the list's settling could not remove of his folder went with the
    // death after it: it is not left as found.
    if (!death.folder.empty() && (death.outcome == MarkedDeath::Outcome::kFinished ||
                                  death.outcome == MarkedDeath::Outcome::kFolderLeft))
      std::erase_if(told, [&death](const std::string& line) { return line.starts_with(death.folder + ": "); });
    if (const std::string line = marked_death_line(death); !line.empty()) told.push_back(line);
    whole = whole && death.outcome != MarkedDeath::Outcome::kNotFinished &&
            death.outcome != MarkedDeath::Outcome::kMarkDamaged;
  }
  for (const std::string& line : told) tell_under_list(line);
  return whole;
}

}  // namespace ndv
