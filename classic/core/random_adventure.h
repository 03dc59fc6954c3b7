// The random adventure caveforg makes, as one set of files: what it holds,
// the mark under which a new one takes the old one's place, and whether the
// one in the game's folder is whole.
#pragma once
#include <string>
#include <vector>

#include "platform/pc.h"

namespace classic {

// The mark of a new random adventure in the game's folder: its files and the
// adventure list "ADVENTS.NDV" become the adventure in one step.
inline constexpr const char* kNewAdventureMark = "CAVEFORG.MRK";
// The folder inside the game's folder where caveforg unpacks and builds a new
// adventure before it takes the old one's place.
inline constexpr const char* kNewAdventureFolder = "CAVEFORG.WRK";
// The adventure list.
inline constexpr const char* kAdventureList = "ADVENTS.NDV";

// Whether a mark of a new adventure may name `path` (in `game_path`): one of
// the random adventure's files ("RND..." but its archive) or the adventure
// list; never a device, a work name or another folder's file.
bool names_a_random_adventure_file(const std::string& game_path, const std::string& path);

// The files every made random adventure holds, by name: those of its archive
// that the game reads and those caveforg writes.
std::vector<std::string> random_adventure_files();

// Whether the adventure of `adventure_base` ("C:\RNDADV") can be played: for
// the random adventure every one of its files is there; any other adventure
// when its outdoor map is.
bool adventure_is_whole(const std::string& adventure_base);

// At start: a new adventure stopped after its mark is finished (or, when a
// file of it is damaged, the old one kept while it is there), one stopped
// before it is thrown away (its work files); and a list an older caveforg
// was stopped replacing alone is settled (the old list, taken aside, gets its
// name back). The set removes only explored maps.
pc::SetSettled settle_new_adventure(const std::string& game_path);

}  // namespace classic
