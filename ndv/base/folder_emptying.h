// Emptying a folder of the game's by what a search lists, and never through a
// link: the one rule by which the game takes away a dead character's folder,
// a journey's folder, a saved world and the folder a cut-off creation left.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ndv {

// Whether a file of the folder, by its name there ("AINO.NVS"), is one the
// game takes away.
using TakenFile = std::function<bool(const std::string& name)>;
// Whether the folders in it are emptied by the same rule and taken away too.
enum class IntoFolders { kNo, kYes };

// What emptying a folder left.
struct FolderEmptied {
  // Everything in it went (only then can the folder itself go).
  bool empty = false;
  // The folders the game cannot see whole (a link, or a folder holding a link
  // or a name a search does not list): each is left with all it holds.
  std::vector<std::string> unseen;
  // The files and folders that should have gone and did not (a read-only
  // file, a call that failed).
  std::vector<std::string> failed;
};

// Empties the folder `dir`, only when the game sees it whole
// (pc::dos_folder_holds_only_listed_entries: it is no link, and every entry in
// it is a plain file or folder of its own that a search lists): every file of
// it `taken` answers for goes and, with IntoFolders::kYes, every folder in it
// is emptied by the same rule and goes once it is empty. A file of another
// name stays, and so does the folder that holds it. `dir` itself stays.
FolderEmptied empty_folder(const std::string& dir, const TakenFile& taken, IntoFolders into);
// The same, and then `dir` itself goes when it is empty; true when it is gone.
bool remove_folder(const std::string& dir, const TakenFile& taken, IntoFolders into, FolderEmptied* left = nullptr);

}  // namespace ndv
