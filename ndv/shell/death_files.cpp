#include "ndv/shell/death_files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// Whether `dir` and every folder in it hold only what a search lists, with
// no link among them, under names a mark can carry: removing what it lists
// then reaches nothing outside it.
bool holds_only_its_own(const std::string& dir) {
  if (!pc::dos_folder_holds_only_listed_entries(dir.c_str())) return false;
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    if (!is_markable_file_name(found.name) ||
        ((found.attrib & pc::kAttrDirectory) && !holds_only_its_own(dir + "\\" + found.name))) {
      pc::dos_findclose(&found);
      return false;
    }
  }
  return true;
}

// What a death removes of the character's folder `dir`: its files (his record
// first) and its folders, the deepest first, the folder itself last.
struct FolderContents {
  std::vector<std::string> files, folders;
};
void gather_folder(const std::string& dir, FolderContents& contents) {
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    const std::string path = dir + "\\" + found.name;
    if (found.attrib & pc::kAttrDirectory) gather_folder(path, contents);
    else if (std::find(contents.files.begin(), contents.files.end(), path) == contents.files.end())
      contents.files.push_back(path);
  }
  contents.folders.push_back(dir);
}

// Whether `dir` holds folders alone, each of them so, and no file.
bool holds_no_file(const std::string& dir) {
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    if (!(found.attrib & pc::kAttrDirectory) || !holds_no_file(dir + "\\" + found.name)) {
      pc::dos_findclose(&found);
      return false;
    }
  }
  return true;
}

// The character's folder, as a death finds it: its name under the game
// directory, and whether it holds only what its removal can reach.
struct DeadFolder {
  std::string dir;
  bool whole = false;  // it and every folder in it hold only their own
};
std::optional<DeadFolder> dead_character_folder() {
  std::string folder = current_character.char_name;
  if (folder.empty()) {
    folder.assign(player.name, strnlen(player.name, sizeof player.name));
    if (folder.size() > 8) folder.resize(8);
    folder = ascii_upper(folder);
  }
  if (!plain_folder_name(folder)) return std::nullopt;
  const std::string dir = game_path(folder);
  unsigned attributes = 0;
  if (pc::dos_getfileattr(dir.c_str(), &attributes) != 0 || !(attributes & pc::kAttrDirectory)) return std::nullopt;
  return DeadFolder{dir, holds_only_its_own(dir)};
}

// What the death's set removes of his folder: every file of it, his record
// first; of a folder that is a link, or holds one or a file the listing does
// not show, his record alone, so that the dead cannot be loaded again and
// nothing past his own files is reached.
FolderContents death_removals(const DeadFolder& found) {
  const std::string record = found.dir + "\\" + pc::dos_name_part(found.dir) + ".NVS";
  FolderContents contents;
  if (pc::dos_exists(record.c_str())) contents.files.push_back(record);
  if (found.whole) gather_folder(found.dir, contents);
  return contents;
}

// The emptied folders go, the deepest first; false when one could not.
bool remove_emptied_folders(const FolderContents& contents) {
  // His description index went with the folder; the next game's reset comes
  // only after its start, which already looks regions up.
  description_index_replaced();
  for (const std::string& folder : contents.folders)
    if (pc::dos_rmdir(folder.c_str()) != 0) return false;
  return true;
}

}  // namespace

void remove_folder_the_dead_left(const std::string& dir) {
  if (!holds_only_its_own(dir) || !holds_no_file(dir)) return;
  FolderContents contents;
  gather_folder(dir, contents);
  for (const std::string& emptied : contents.folders) pc::dos_rmdir(emptied.c_str());
}

DeathWritten write_death(const std::string& line) {
  read_high_scores();
  fill_own_score(line);
  score_table.highlighted_place = insert_score();
  const std::optional<DeadFolder> found = dead_character_folder();
  const FolderContents removed = found ? death_removals(*found) : FolderContents{};
  // A file a set cannot name beside the others (one under a work name of
  // another of his, or of itself: "LETTER.TX$") goes right after the set.
  std::vector<std::string> in_set, after;
  for (const std::string& file : removed.files) {
    in_set.push_back(file);
    std::vector<std::string> paths = in_set;
    paths.push_back(score_file());
    if (pc::set_work_file_names(score_mark(), paths)) continue;
    in_set.pop_back();
    after.push_back(file);
  }
  switch (write_list_set(in_set)) {
    case pc::SetWritten::kSaved: {
      bool gone = true;
      for (const std::string& file : after) gone = pc::dos_unlink(file.c_str()) == 0 && gone;
      return gone && remove_emptied_folders(removed) ? DeathWritten::kWhole : DeathWritten::kFolderLeft;
    }
    case pc::SetWritten::kNotReplaced:
      return DeathWritten::kFinishedNextStart;
    case pc::SetWritten::kUnsettled:
    case pc::SetWritten::kNotWritten:
      break;
  }
  // Nothing of the death went in: the list is as it was and so is he.
  read_high_scores();
  score_table.highlighted_place = 0;
  return DeathWritten::kNotWritten;
}

}  // namespace ndv
