#include "ndv/shell/death_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/folder_emptying.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_lines.h"
#include "ndv/shell/character_files.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The mark of a death: its title, the dead's folder (a name of at most 8
// letters, ended by zeros; none for one without a folder), his place as the
// list takes it and the list with him in it, as "NDV.HSC" holds them, and
// the check of all before it (pc::checksum_of, 4 bytes, low byte first).
constexpr const char* kDeathMark = "DEATH.MRK";
constexpr char kMarkTitle[] = "NDVDEATH";
constexpr size_t kTitleBytes = sizeof kMarkTitle - 1, kFolderBytes = 9;
constexpr size_t kPlaceAt = kTitleBytes + kFolderBytes, kListAt = kPlaceAt + kScoreBytes;
constexpr size_t kCheckAt = kListAt + sizeof(ListImage), kMarkBytes = kCheckAt + 4;

std::string death_mark() { return game_path(kDeathMark); }

struct DeathMark {
  std::string folder;
  std::array<uint8_t, kScoreBytes> place{};
  ListImage list{};
};

bool write_mark(const DeathMark& mark) {
  std::vector<uint8_t> bytes(kMarkBytes, 0);
  std::memcpy(bytes.data(), kMarkTitle, kTitleBytes);
  std::memcpy(bytes.data() + kTitleBytes, mark.folder.data(), std::min(mark.folder.size(), kFolderBytes - 1));
  std::copy(mark.place.begin(), mark.place.end(), bytes.begin() + long(kPlaceAt));
  std::copy(mark.list.begin(), mark.list.end(), bytes.begin() + long(kListAt));
  const uint32_t check = pc::checksum_of(bytes.data(), kCheckAt);
  for (size_t i = 0; i < 4; ++i) bytes[kCheckAt + i] = uint8_t(check >> (8 * i));
  return write_file_safely(death_mark(), bytes.data(), bytes.size());
}

enum class MarkRead { kNone, kWhole, kDamaged };
// The mark as the game writes it, exactly: of its length, its check right,
// its folder a plain name or none, its place and its list each as the list
// holds them. Of a damaged one, the folder when its title and folder are
// there.
MarkRead read_mark(DeathMark& mark) {
  mark = DeathMark{};
  std::array<uint8_t, kMarkBytes + 1> bytes{};
  const WholeFileRead longer = read_whole_file(death_mark(), bytes.data(), bytes.size());
  if (longer == kReadMissing) return MarkRead::kNone;
  const bool sized = longer == kReadShort && read_whole_file(death_mark(), bytes.data(), kMarkBytes) == kReadWhole;
  const bool headed = longer == kReadWhole || sized || read_whole_file(death_mark(), bytes.data(), kPlaceAt) == kReadWhole;
  const char* folder = reinterpret_cast<const char*>(bytes.data() + kTitleBytes);
  const size_t length = strnlen(folder, kFolderBytes);
  const bool named = headed && std::memcmp(bytes.data(), kMarkTitle, kTitleBytes) == 0 && length < kFolderBytes &&
                     std::all_of(folder + length, folder + kFolderBytes, [](char c) { return c == 0; }) &&
                     (length == 0 || plain_folder_name(std::string(folder, length)));
  if (named) mark.folder.assign(folder, length);
  std::copy_n(bytes.begin() + long(kPlaceAt), kScoreBytes, mark.place.begin());
  std::copy_n(bytes.begin() + long(kListAt), mark.list.size(), mark.list.begin());
  uint32_t check = 0;
  for (size_t i = 0; i < 4; ++i) check |= uint32_t(bytes[kCheckAt + i]) << (8 * i);
  const bool whole = sized && check == pc::checksum_of(bytes.data(), kCheckAt) && named && place_as_written(std::span<const uint8_t, kScoreBytes>(mark.place)) && list_as_written(mark.list);
  return whole ? MarkRead::kWhole : MarkRead::kDamaged;
}

bool is_a_folder(const std::string& dir) {
  unsigned attributes = 0;
  return pc::dos_getfileattr(dir.c_str(), &attributes) == 0 && (attributes & pc::kAttrDirectory);
}

// The character's folder, as a death finds it: the name of a folder of the
// game's folder, or none.
std::string dead_character_folder() {
  std::string folder = current_character.char_name;
  if (folder.empty()) {
    folder.assign(player.name, strnlen(player.name, sizeof player.name));
    if (folder.size() > 8) folder.resize(8);
    folder = ascii_upper(folder);
  }
  return plain_folder_name(folder) && is_a_folder(game_path(folder)) ? folder : "";
}

// A path of the game's folder by its place there ("AINO\JOURNEY").
std::string in_game_folder(const std::string& path) {
  const std::string base = game_path("");
  return ascii_upper(path.substr(0, base.size())) == ascii_upper(base) ? path.substr(base.size()) : path;
}

// The files of the dead's folder `folder` by which the title would find him,
// as they are there: the paths of those a set can name beside the list, and
// of the rest (a work name of another of them).
struct FoundBy {
  std::vector<std::string> in_set, after;
};
FoundBy files_found_by(const std::string& folder) {
  FoundBy found;
  if (folder.empty()) return found;
  for (const std::string& name : files_he_is_found_by(folder)) {
    const std::string path = game_path(folder) + "\\" + name;
    if (!pc::dos_exists(path.c_str())) continue;
    found.in_set.push_back(path);
    std::vector<std::string> paths = found.in_set;
    paths.push_back(score_file());
    if (pc::set_work_file_names(score_mark(), paths)) continue;
    found.in_set.pop_back();
    found.after.push_back(path);
  }
  return found;
}

// Whether the death of the folder `folder` went in: his record is gone, as
// the set that put him into the list took it.
bool record_gone(const std::string& folder) {
  return !pc::dos_exists((game_path(folder) + "\\" + files_he_is_found_by(folder).front()).c_str());
}

// Takes the dead's folder `folder` away: the files by which the title finds
// him first (gone already, but for those the list's set could not name), so
// that whatever stops the rest he is never offered as living; then every file
// and folder of it the game sees whole. False when a file by which he is
// found is still there.
bool take_his_folder(const std::string& folder, FolderEmptied& emptied) {
  // His description index goes with his folder; the next game's reset comes
  // only after its start, which already looks regions up.
  description_index_replaced();
  const FoundBy found = files_found_by(folder);
  bool gone = true;
  for (const std::vector<std::string>* paths : {&found.in_set, &found.after})
    for (const std::string& path : *paths)
      if (pc::dos_unlink(path.c_str()) != 0) {
        emptied.failed.push_back(path);
        gone = false;
      }
  const FolderEmptied rest = empty_folder(game_path(folder), [](const std::string&) { return true; }, IntoFolders::kYes);
  emptied.empty = rest.empty && gone;
  emptied.unseen.insert(emptied.unseen.end(), rest.unseen.begin(), rest.unseen.end());
  emptied.failed.insert(emptied.failed.end(), rest.failed.begin(), rest.failed.end());
  return gone;
}

// The end of a death whose folder is taken: the mark goes, then his folder
// once it is empty; what stayed of it is named.
void close_death(MarkedDeath& done, FolderEmptied& emptied) {
  if (pc::dos_unlink(death_mark().c_str()) != 0) return;
  const std::string dir = game_path(done.folder);
  if (!done.folder.empty() && emptied.empty && pc::dos_rmdir(dir.c_str()) != 0) emptied.failed.push_back(dir);
  for (const std::string& path : emptied.unseen) done.left.unseen.push_back(in_game_folder(path));
  for (const std::string& path : emptied.failed) done.left.failed.push_back(in_game_folder(path));
  done.outcome = done.left.empty() ? MarkedDeath::Outcome::kFinished : MarkedDeath::Outcome::kFolderLeft;
}

// A mark not as the game writes it is no mark to follow. Where it still names
// a folder whose record is gone (the set that put him into the list took
// it), his death went in: it is finished by what the game sees of that
// folder. Else nothing of it went in: the mark is kept aside under a name of
// its own, and he is as last saved.
MarkedDeath settle_damaged_mark(const std::string& folder) {
  MarkedDeath done;
  done.folder = folder;
  done.mark_damaged = true;
  if (!folder.empty() && is_a_folder(game_path(folder)) && record_gone(folder)) {
    FolderEmptied emptied;
    if (take_his_folder(folder, emptied)) close_death(done, emptied);
    else done.outcome = MarkedDeath::Outcome::kNotFinished;
    return done;
  }
  done.outcome = MarkedDeath::Outcome::kMarkDamaged;
  done.kept_as = kept_aside_name("DEATH", ".DM~");
  if (done.kept_as.empty() || pc::dos_rename(death_mark().c_str(), game_path(done.kept_as).c_str()) != 0)
    done.kept_as.clear();
  return done;
}

// Finishes the marked death. At the death itself (`final_try` false) a file
// that would not go keeps the mark, for the next start to try again; at a
// start what would not go stays, unless the title would still find him by it.
MarkedDeath finish_death(bool final_try) {
  MarkedDeath done;
  // A write of the mark cut off left its work file alone.
  pc::dos_unlink(pc::work_file_name(death_mark()).c_str());
  DeathMark mark;
  switch (read_mark(mark)) {
    case MarkRead::kNone: return done;
    case MarkRead::kDamaged: return settle_damaged_mark(mark.folder);
    case MarkRead::kWhole: break;
  }
  if (!mark.folder.empty() && !is_a_folder(game_path(mark.folder))) mark.folder.clear();  // none is there to go
  done.folder = mark.folder;
  done.outcome = MarkedDeath::Outcome::kNotFinished;
  // The list as the mark has it, written as one set with the removal of the
  // files by which the title finds him. A list that changed since (kept aside
  // as damaged, or its write kept from going in) takes him as it is now: the
  // mark says so first, so that no later start puts him in twice.
  ListImage now{};
  if (read_whole_file(score_file(), now.data(), now.size(), AsideName::kAFileOfItsOwn) != kReadWhole || now != mark.list) {
    read_high_scores();
    score_table.high_scores[0] = read_score(mark.place);
    insert_score();
    const ListImage list = list_image();
    if (list != mark.list) {
      mark.list = list;
      if (!write_mark(mark)) return done;
    }
    if (write_list_set(files_found_by(mark.folder).in_set) != pc::SetWritten::kSaved) return done;
    done.list_written = true;
  }
  FolderEmptied emptied;
  emptied.empty = true;
  if (!mark.folder.empty() && (!take_his_folder(mark.folder, emptied) || (!final_try && !emptied.failed.empty()))) {
    for (const std::string& path : emptied.failed) done.left.failed.push_back(in_game_folder(path));
    return done;
  }
  close_death(done, emptied);
  return done;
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

}  // namespace

std::string left_line(const LeftOfTheDead& left) {
  const size_t count = left.unseen.size() + left.failed.size();
  if (count == 0) return "";
  if (count > 1)
    return (left.unseen.empty() ? left.failed : left.unseen).front() + " and " + std::to_string(count - 1) +
           " more stay: the game cannot see or remove all of them.";
  if (!left.unseen.empty()) return left.unseen.front() + " stays: the game cannot see all that is in it.";
  return left.failed.front() + " stays: it could not be removed.";
}

DeathWritten write_death(const std::string& line, LeftOfTheDead* left) {
  // One death is marked at a time: an earlier one a start could not finish
  // is tried again first, and while it stays marked this one is not written,
  // and he stays as last saved.
  if (const MarkedDeath earlier = finish_death(true); earlier.outcome != MarkedDeath::Outcome::kNone) {
    if (const std::string told = marked_death_line(earlier); !told.empty()) tell_under_list(told);
    DeathMark still;
    if (read_mark(still) != MarkRead::kNone) {
      read_high_scores();
      score_table.highlighted_place = 0;
      return DeathWritten::kNotWritten;
    }
  }
  read_high_scores();
  fill_own_score(line);
  score_table.highlighted_place = insert_score();
  DeathMark mark;
  mark.folder = dead_character_folder();
  write_score(score_table.high_scores[0], mark.place);
  mark.list = list_image();
  if (!write_mark(mark)) {
    // Nothing of the death went in: the list is as it was and so is he.
    read_high_scores();
    score_table.highlighted_place = 0;
    return DeathWritten::kNotWritten;
  }
  const MarkedDeath done = finish_death(false);
  if (left) *left = done.left;
  switch (done.outcome) {
    case MarkedDeath::Outcome::kFinished: return DeathWritten::kWhole;
    case MarkedDeath::Outcome::kFolderLeft: return DeathWritten::kFolderLeft;
    default: return DeathWritten::kFinishedNextStart;
  }
}

MarkedDeath finish_marked_death() { return finish_death(true); }

std::string folder_of_the_marked_death() {
  DeathMark mark;
  return read_mark(mark) == MarkRead::kWhole ? mark.folder : "";
}

std::string marked_death_line(const MarkedDeath& death) {
  const std::string whose = death.folder.empty() ? "The last death" : "The death of " + death.folder;
  switch (death.outcome) {
    case MarkedDeath::Outcome::kFinished:
      return death.mark_damaged ? whose + " is finished, though its mark " + kDeathMark + " was damaged." : "";
    case MarkedDeath::Outcome::kFolderLeft: return left_line(death.left);
    case MarkedDeath::Outcome::kNotFinished:
      return whose + " could not be finished" +
             (death.left.failed.empty() ? "" : " (" + death.left.failed.front() + " would not go)") +
             ": the next start tries again.";
    case MarkedDeath::Outcome::kMarkDamaged:
      if (death.kept_as.empty())
        return std::string(kDeathMark) + " is damaged and could not be kept aside; the death it marked did not go in.";
      return std::string(kDeathMark) + " was damaged: kept as " + death.kept_as + "; the death it marked did not go in.";
    case MarkedDeath::Outcome::kNone: break;
  }
  return "";
}

void remove_folder_the_dead_left(const std::string& dir) {
  if (holds_no_file(dir)) remove_folder(dir, [](const std::string&) { return false; }, IntoFolders::kYes);
}

}  // namespace ndv
