// The random adventure as one set of files.
#include "classic/core/random_adventure.h"

#include "classic/core/record_file.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

// Tells which paths belong to the random adventure, lists the files a made one holds, checks that
// an adventure is whole, and at start settles a new one left under its mark.
// names_a_random_adventure_file is the filter settle_new_adventure hands to the platform's
// file-set settling, and random_adventure_files is the list adventure_is_whole checks.
bool names_a_random_adventure_file(const std::string& game_path, const std::string& path) {
  if (ascii_upper(pc::dos_folder_part(path)) != ascii_upper(game_path)) return false;
  // The name after the folder part, upper-cased, so that case never decides a match.
  const std::string name = ascii_upper(path.substr(pc::dos_folder_part(path).size()));
  if (!pc::dos_component_valid(name) || pc::dos_is_device_name(name)) return false;
  if (name == kAdventureList) return true;
  // Beyond the list, only RND names other than RNDADV.DTA, and none holding $ or ~.
  if (name.rfind("RND", 0) != 0 || name == "RNDADV.DTA") return false;
  return name.find_first_of("$~") == std::string::npos;
}

std::vector<std::string> random_adventure_files() {
  std::vector<std::string> names;
  // Ten RNDADV files, then a .CVE and .SMB for each of six buildings and eighteen levels: 10+12+36
  // = 58 names.
  for (const char* ext : {".OUT", ".OSM", ".CRD", ".THD", ".WPD", ".ARD", ".INF", ".IN2", ".ACT", ".LOC"})
    names.push_back(std::string("RNDADV") + ext);
  for (const char* building : {"RNDALCH", "RNDHOME", "RNDTW", "RNDARM", "RNDWEAP", "RNDTR"}) {
    names.push_back(std::string(building) + ".CVE");
    names.push_back(std::string(building) + ".SMB");
  }
  for (int level = 1; level <= 18; ++level) {
    names.push_back("RNDLV" + std::to_string(level) + ".CVE");
    names.push_back("RNDLV" + std::to_string(level) + ".SMB");
  }
  return names;
}

bool adventure_is_whole(const std::string& adventure_base) {
  const std::string folder = pc::dos_folder_part(adventure_base);
  // A base not named RNDADV is whole when its .OUT file alone exists.
  if (ascii_upper(adventure_base.substr(folder.size())) != "RNDADV")
    return pc::dos_exists((adventure_base + ".OUT").c_str());
  for (const std::string& name : random_adventure_files())
    if (!pc::dos_exists((folder + name).c_str())) return false;
  return true;
}

pc::SetSettled settle_new_adventure(const std::string& game_path) {
  const auto of_the_adventure = [&game_path](const std::string& path) {
    return names_a_random_adventure_file(game_path, path);
  };
  const auto explored_map = [&game_path](const std::string& path) {
    return names_a_random_adventure_file(game_path, path) && ascii_upper(path).ends_with(".MAP");
  };
  // The second test picks the adventure's explored .MAP files from the first test's set.
  const pc::SetSettled settled = pc::settle_file_set(game_path + kNewAdventureMark, {of_the_adventure, explored_map});
  pc::settle_earlier_lone_file(game_path + kAdventureList, pc::EarlierLoneFile::kTakenAside, settled);
  return settled;
}

}  // namespace classic
