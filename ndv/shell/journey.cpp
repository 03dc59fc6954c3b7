#include "ndv/shell/journey.h"

#include <utility>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/world/campaign_selection.h"
#include "ndv/world/map_names.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The list of the old world's files that go, which an older build's journey
// saved with his record in the new world.
std::string journey_list(const std::string& dir) { return dir + "\\JOURNEY.LST"; }

bool folder_exists(const std::string& dir) {
  pc::DosFindData found;
  if (pc::dos_findfirst(dir.c_str(), pc::kAttrDirectory, &found) != 0) return false;
  pc::dos_findclose(&found);
  return (found.attrib & pc::kAttrDirectory) != 0;
}

// A name of a world's file (kWorldFilePatterns), plain and inside the folder,
// as an older build's journey list names them.
bool names_a_world_file(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (!is_plain_file_name(name, 12) || pc::dos_is_device_name(name) || dot == std::string::npos) return false;
  const std::string pattern = "*" + ascii_upper(name.substr(dot));
  for (const char* world : kWorldFilePatterns)
    if (pattern == world) return true;
  return false;
}

// The name of the character whose folder `dir` is, in capitals.
std::string owner_of(const std::string& dir) { return ascii_upper(dir.substr(dir.find_last_of("\\:") + 1)); }

}  // namespace

// A name of a file a journey makes in its folder of `owner`'s: a world's
// file, or one of those a new game makes beside them (his area's creatures
// under his name). No other file of the folder is the game's, and none is
// ever touched.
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
// ("$" for the last letter) or the name its old file takes aside ("~").
bool names_a_journey_work_file(const std::string& name, const std::string& owner) {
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

// A journey that did not become the save leaves its folder: what it made
// there goes, and the folder with it once nothing else is in it. Never
// through a link.
void throw_away_journey_folder(const std::string& dir) {
  const std::string folder = journey_folder(dir);
  if (!folder_exists(folder) || !pc::dos_folder_holds_only_listed_entries(folder.c_str())) return;
  for (const std::string& name : files_in(folder, "*.*"))
    if (names_a_journey_file(name, owner_of(dir)) || names_a_journey_work_file(name, owner_of(dir)))
      pc::dos_unlink((folder + "\\" + name).c_str());
  pc::dos_rmdir(folder.c_str());
}

}  // namespace

// An older build saved a journey's list with his record in the new world:
// the old world's files it names go, the new world's take their places from
// the journey's folder, and the list last; each step can be done again, so a
// journey it left stopped on the way is finished at the next start. Without
// the list, what a journey made in its folder never became his, and it goes.
bool settle_journey(const std::string& dir) {
  const std::string list = journey_list(dir);
  if (!pc::dos_exists(list.c_str())) {
    throw_away_journey_folder(dir);
    return true;
  }
  if (pc::DosFile* file = pc::dos_fopen(list.c_str(), "rt")) {
    for (std::string line; read_text_line(file, 80, &line);) {
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (names_a_world_file(line)) pc::dos_unlink((dir + "\\" + line).c_str());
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

std::string journey_folder(const std::string& dir) { return dir + "\\JOURNEY"; }

bool is_named_world_file(const std::string& name) {
  bool named_after_a_sheet = false;
  for (const char* pattern : kWorldFilePatterns) named_after_a_sheet = named_after_a_sheet || is_sheet_file(name, {pattern + 1});
  const std::string upper = ascii_upper(name);
  const size_t dot = upper.find('.');
  bool of_a_made_map = false;
  if (dot != std::string::npos && is_made_map_name(upper.substr(0, dot)))
    for (const char* ending : kMadeMapFileEndings)
      of_a_made_map = of_a_made_map || upper.compare(dot, std::string::npos, ending) == 0;
  return named_after_a_sheet || of_a_made_map || upper == "GLOBNFO.NFO" || upper == "GLOBAL.INF";
}

bool make_journey_folder(const std::string& dir) {
  if (!settle_journey(dir)) return false;
  const std::string folder = journey_folder(dir);
  return pc::dos_mkdir(folder.c_str()) == 0 || folder_exists(folder);
}

bool commit_journey(const std::string& dir, const std::string& record_path, std::vector<uint8_t> record) {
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
  if (commit_files(dir, set) != pc::SetWritten::kSaved) return false;
  description_index_replaced();
  return settle_journey(dir);
}

}  // namespace ndv
