#include "ndv/base/folder_emptying.h"

#include <cstring>

#include "platform/pc.h"

namespace ndv {

namespace {

// Empties `dir` into `left`; true when nothing is left in it.
bool empty_into(const std::string& dir, const TakenFile& taken, IntoFolders into, FolderEmptied& left) {
  // A folder the game does not see whole may be a link, or lead through one:
  // removing what a search lists there could reach another place.
  if (!pc::dos_folder_holds_only_listed_entries(dir.c_str())) {
    left.unseen.push_back(dir);
    return false;
  }
  // Every name first, before anything of the folder changes.
  std::vector<std::string> files, folders;
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\*.*").c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    if (std::strcmp(found.name, ".") == 0 || std::strcmp(found.name, "..") == 0) continue;
    ((found.attrib & pc::kAttrDirectory) ? folders : files).push_back(found.name);
  }
  bool empty = true;
  for (const std::string& name : files) {
    if (!taken(name)) {
      empty = false;
      continue;
    }
    const std::string path = dir + "\\" + name;
    if (pc::dos_unlink(path.c_str()) != 0) {
      left.failed.push_back(path);
      empty = false;
    }
  }
  for (const std::string& name : folders) {
    if (into == IntoFolders::kNo || !remove_folder(dir + "\\" + name, taken, into, &left)) empty = false;
  }
  return empty;
}

}  // namespace

FolderEmptied empty_folder(const std::string& dir, const TakenFile& taken, IntoFolders into) {
  FolderEmptied left;
  left.empty = empty_into(dir, taken, into, left);
  return left;
}

bool remove_folder(const std::string& dir, const TakenFile& taken, IntoFolders into, FolderEmptied* left) {
  FolderEmptied own;
  FolderEmptied& into_left = left ? *left : own;
  if (!empty_into(dir, taken, into, into_left)) return false;
  if (pc::dos_rmdir(dir.c_str()) == 0) return true;
  into_left.failed.push_back(dir);
  return false;
}

}  // namespace ndv
