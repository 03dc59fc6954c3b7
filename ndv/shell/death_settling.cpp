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

// A death stopped after its set went in, before its emptied folders went:
// the folder of each ancestor of the list that holds no file (only folders,
// as the death left it) goes, the deepest first. A folder holding anything
// else, or one the listing does not show whole, stays.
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
  for (const std::string& line : told) tell_under_list(line);
  if (!settled.finished) return false;
  remove_folders_the_dead_left();
  return settled.outcome != pc::SetSettled::Outcome::kOldKept && settled.lost.empty();
}

}  // namespace ndv
