#include "ndv/world/campaign_selection.h"

#include <cctype>
#include <cstdio>

#include "ndv/interface/dos_utils.h"
#include "ndv/world/world_generator.h"
#include "platform/pc.h"

namespace ndv {

int world_state = 0;
std::string selected_world;

namespace {

bool file_opens(const std::string& path) {
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (!file) return false;
  pc::dos_fclose(file);
  return true;
}

// Every file of a world, from one folder to another; files that are not there
// are skipped.
void copy_world_files(const std::string& from, const std::string& to) {
  auto copy = [&](const std::string& name) { copy_file((from + "\\" + name).c_str(), (to + "\\" + name).c_str()); };
  for (char row = 'A'; row < 'A' + kWorldSheets; ++row) {
    for (char column = 'A'; column < 'A' + kWorldSheets; ++column) {
      const std::string sheet = std::string("NDV") + column + row;
      copy(sheet + ".MAP");
      copy(sheet + ".NFO");
    }
  }
}

}  // namespace

bool valid_world_name(const std::string& name) {
  if (name.empty() || name.size() > kWorldNameLength) return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_') return false;
  }
  return true;
}

std::vector<std::string> list_saved_worlds() {
  std::vector<std::string> worlds;
  pc::DosFindData found;
  for (int result = pc::dos_findfirst("*.*", pc::kAttrDirectory, &found); result == 0;
       result = pc::dos_findnext(&found)) {
    const std::string name = found.name;
    if (!(found.attrib & pc::kAttrDirectory) || name == "." || name == "..") continue;
    if (file_opens(name + "\\PLAYER.PIC")) continue;  // a character's own folder
    if (!file_opens(name + "\\startmap")) continue;
    if (int(worlds.size()) == kMaxSavedWorlds) {
      pc::dos_findclose(&found);
      break;
    }
    worlds.push_back(name);
  }
  return worlds;
}

bool save_world_as(const std::string& name) {
  if (!valid_world_name(name) || pc::dos_mkdir(name.c_str()) != 0) return false;
  const std::string& from = world_generation.directory;
  copy_world_files(from, name);
  for (const char* file : {"GLOBNFO.NFO", "RNDCAMP.0", "STARTMAP"}) {
    copy_file((from + "\\" + file).c_str(), (name + "\\" + file).c_str());
  }
  world_state = 0;
  return true;
}

void copy_world_in(const std::string& name) {
  if (!valid_world_name(name)) return;
  const std::string& to = world_generation.directory;
  for (const char* file : {"STARTMAP", "GLOBNFO.NFO", "RNDCAMP.0"}) {
    copy_file((name + "\\" + file).c_str(), (to + "\\" + file).c_str());
  }
  copy_world_files(name, to);
}

void delete_saved_world(const std::string& name) {
  // Only a plain world name: never a path, never the game directory itself.
  if (!valid_world_name(name)) return;
  pc::DosFindData found;
  if (pc::dos_findfirst(name.c_str(), pc::kAttrDirectory, &found) != 0) return;
  pc::dos_findclose(&found);
  if (!(found.attrib & pc::kAttrDirectory)) return;
  for (const char* pattern : {"STARTMAP", "*.MAP", "*.NFO", "RNDCAMP.0"}) {
    std::vector<std::string> doomed;
    for (int result = pc::dos_findfirst((name + "\\" + pattern).c_str(), 0, &found); result == 0;
         result = pc::dos_findnext(&found)) {
      doomed.push_back(found.name);
    }
    for (const std::string& file : doomed) pc::dos_unlink((name + "\\" + file).c_str());
  }
  pc::dos_rmdir(name.c_str());
}

}  // namespace ndv
