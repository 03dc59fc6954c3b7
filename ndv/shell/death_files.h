// A death on the disk: his place in the ancestors' list and the removal of
// every file of his folder written as one set, his record first; the folders
// he leaves emptied after it.
#pragma once
#include <string>

#include "ndv/shell/ancestors_list.h"

namespace ndv {

// The end of a life on the disk: the list read, place 0 filled with the
// death line and put in, and the list written as one set with the removal of
// every file of the character's folder (his record alone where the folder
// holds a link or a file the listing does not show); the emptied folders go
// after it. The folder is only one of the game directory named after the
// character, never the game directory itself.
DeathWritten write_death(const std::string& line);
// The folder `dir` of a dead character as a death stopped after its set went
// in leaves it, holding folders alone: it goes, the deepest first. A folder
// holding anything else, or one the listing does not show whole, stays.
void remove_folder_the_dead_left(const std::string& dir);

}  // namespace ndv
