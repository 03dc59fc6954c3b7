#include "ndv/shell/journey_folder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ndv/base/folder_emptying.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/world/world_files.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The mark of a journey under way in his folder, and what it holds.
constexpr const char* kJourneyMark = "JOURNEY.MRK";
constexpr const char kJourneyMarkText[] = "A journey to a new world is under way in JOURNEY.\r\n";

std::string journey_mark(const std::string& dir) { return dir + "\\" + kJourneyMark; }

// The mark as a journey writes it, whole: a file of that name holding
// anything else is not the game's.
bool journey_under_way(const std::string& dir) {
  const size_t length = sizeof kJourneyMarkText - 1;
  std::vector<uint8_t> bytes(length + 1);
  const int handle = pc::dos_open(journey_mark(dir).c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return false;
  const int got = pc::dos_read(handle, bytes.data(), unsigned(bytes.size()));
  pc::dos_close(handle);
  return got == int(length) && std::equal(bytes.begin(), bytes.begin() + long(length), kJourneyMarkText);
}

bool folder_exists(const std::string& dir) {
  pc::DosFindData found;
  if (pc::dos_findfirst(dir.c_str(), pc::kAttrDirectory, &found) != 0) return false;
  pc::dos_findclose(&found);
  return (found.attrib & pc::kAttrDirectory) != 0;
}

// The name of the character whose folder `dir` is, in capitals.
std::string owner_of(const std::string& dir) { return ascii_upper(pc::dos_name_part(dir)); }

}  // namespace

bool names_a_journey_file(const std::string& name, const std::string& owner) {
  if (!is_plain_file_name(name, 12) || pc::dos_is_device_name(name)) return false;
  if (is_named_world_file(name)) return true;
  const std::string upper = ascii_upper(name);
  for (const char* made : {"CONSTANT.CRE", "CONSTANT.OBJ", "STORY.TXT", "STARTMAP", "TASKDESC", "TASKDATA", "RNDCAMP.0"})
    if (upper == made) return true;
  return upper == owner + ".CRS";
}

namespace {

// A name a write of such a file leaves while it is under way: its work name
// ("$" for the last letter), the name its old file takes aside ("~"), or the
// work file of the description index.
bool names_a_journey_work_file(const std::string& name, const std::string& owner) {
  if (ascii_upper(name) == "GLOBTEMP.NFO") return true;
  if (name.empty() || (name.back() != '$' && name.back() != '~')) return false;
  const std::string stem = name.substr(0, name.size() - 1);
  if (!stem.empty() && stem.back() == '.' && names_a_journey_file(stem.substr(0, stem.size() - 1), owner)) return true;
  for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
    if (names_a_journey_file(stem + c, owner)) return true;
  return false;
}

// The files of the journey's folder of `dir` that the journey made.
std::vector<std::string> journey_files(const std::string& dir) {
  std::vector<std::string> made;
  for (const std::string& name : files_in(journey_folder(dir), "*.*"))
    if (names_a_journey_file(name, owner_of(dir))) made.push_back(name);
  return made;
}

// A journey under way that did not become the save leaves its folder: what
// it made there goes, and the folder with it once nothing else is in it.
// Never through a link. True when that is done: the folder is gone, or holds
// only what is the player's.
bool throw_away_journey_folder(const std::string& dir) {
  const std::string folder = journey_folder(dir);
  if (!folder_exists(folder)) return true;
  const std::string owner = owner_of(dir);
  const auto made = [&owner](const std::string& name) {
    return names_a_journey_file(name, owner) || names_a_journey_work_file(name, owner);
  };
  FolderEmptied left;
  return remove_folder(folder, made, IntoFolders::kNo, &left) || (left.unseen.empty() && left.failed.empty());
}

// ---- The journey of an older build ------------------------------------------
// Before a journey was saved as one set, a journey saved "JOURNEY.LST" with
// his record in the new world: the list of the old world's files to go, one
// name a line, each with an extension of a sheet's files; the new world's
// files waited in the journey's folder. Such a journey is finished: the old
// world's files it names go, the new world's take their places from the
// journey's folder, and the list last; each step can be done again, so one
// stopped on the way is finished at the next start.

std::string older_journey_list(const std::string& dir) { return dir + "\\JOURNEY.LST"; }

// A name such a list may hold: plain, inside the folder, with an extension of
// a sheet's files.
bool names_an_older_world_file(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (!is_plain_file_name(name, 12) || pc::dos_is_device_name(name) || dot == std::string::npos) return false;
  const std::string extension = ascii_upper(name.substr(dot));
  for (const char* ending : kSheetFileEndings)
    if (extension == ending) return true;
  return false;
}

bool finish_older_journey(const std::string& dir) {
  const std::string list = older_journey_list(dir);
  if (pc::DosFile* file = pc::dos_fopen(list.c_str(), "rt")) {
    for (std::string line; read_text_line(file, 80, &line);) {
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (names_an_older_world_file(line)) pc::dos_unlink((dir + "\\" + line).c_str());
    }
    pc::dos_fclose(file);
  }
  const std::string folder = journey_folder(dir);
  if (folder_exists(folder)) {
    for (const std::string& name : journey_files(dir)) {
      const std::string in_place = dir + "\\" + name;
      pc::dos_unlink(in_place.c_str());
      if (pc::dos_rename((folder + "\\" + name).c_str(), in_place.c_str()) != 0) return false;
    }
    // A folder that holds a file of the player's own stays, with it.
    if (pc::dos_rmdir(folder.c_str()) != 0 && files_in(folder, "*.*").empty()) return false;
  }
  description_index_replaced();
  return pc::dos_unlink(list.c_str()) == 0;
}

}  // namespace

bool settle_journey(const std::string& dir) {
  if (pc::dos_exists(older_journey_list(dir).c_str())) return finish_older_journey(dir);
  // A mark the journey was cut off writing is its own work file.
  pc::dos_unlink(pc::work_file_name(journey_mark(dir)).c_str());
  if (!journey_under_way(dir)) return true;
  // The mark goes once its folder is dealt with; till then each settling
  // tries again.
  if (throw_away_journey_folder(dir)) pc::dos_unlink(journey_mark(dir).c_str());
  return true;
}

std::string journey_folder(const std::string& dir) { return dir + "\\JOURNEY"; }

JourneyFolderMade make_journey_folder(const std::string& dir) {
  if (!settle_journey(dir)) return JourneyFolderMade::kNotWritten;
  const std::string folder = journey_folder(dir);
  const bool there = folder_exists(folder);
  // A folder of the name that the player made is used only when the game sees
  // all of it and nothing in it could be taken for the journey's own.
  if (there) {
    if (!pc::dos_folder_holds_only_listed_entries(folder.c_str())) return JourneyFolderMade::kNotSeenWhole;
    for (const std::string& name : files_in(folder, "*.*"))
      if (names_a_journey_file(name, owner_of(dir)) || names_a_journey_work_file(name, owner_of(dir)))
        return JourneyFolderMade::kWorldNames;
  }
  if (!write_file_safely(journey_mark(dir), reinterpret_cast<const uint8_t*>(kJourneyMarkText),
                         sizeof kJourneyMarkText - 1))
    return JourneyFolderMade::kNotWritten;
  return there || pc::dos_mkdir(folder.c_str()) == 0 ? JourneyFolderMade::kReady : JourneyFolderMade::kNotWritten;
}

bool commit_journey(const std::string& dir, const SavedFileNames& saved, const std::string& record_path,
                    std::vector<uint8_t> record) {
  const std::string folder = journey_folder(dir);
  std::vector<pc::SetFile> set{bytes_file(record_path, std::move(record))};
  // Each file the journey made moves to its work name beside the one it
  // replaces; the set measures it there.
  for (const std::string& name : journey_files(dir))
    set.push_back({dir + "\\" + name, [from = folder + "\\" + name](const std::string& to) {
                     pc::dos_unlink(to.c_str());
                     return pc::dos_rename(from.c_str(), to.c_str()) == 0;
                   }});
  // The old world's files the new one does not bring go with it: those the
  // game names as a world's, never a file of another name.
  for (const std::string& name : files_in(dir, "*.*"))
    if (is_named_world_file(name) && !pc::dos_exists((folder + "\\" + name).c_str()))
      set.push_back({dir + "\\" + name, nullptr});
  // Not saved, nothing of it is his: the next settling of his folder throws
  // away what is left of it.
  if (commit_files(dir, saved, set) != pc::SetWritten::kSaved) return false;
  description_index_replaced();
  return settle_journey(dir);
}

}  // namespace ndv
