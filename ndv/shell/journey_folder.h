// The folder a journey to a new world makes the new world in, inside his own
// ("JOURNEY"), while his folder keeps the old one: the mark that says a
// journey is under way in it, the one set that makes the new world his (his
// record in it, the new world's files and the removal of the old world's, on
// the platform's file sets with their flushes), and the settling of what a
// journey stopped on the way left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ndv/base/safe_file.h"

namespace ndv {

// The folder inside his own where a journey makes the new world.
std::string journey_folder(const std::string& dir);
// Whether `name` is a file a journey makes in his folder of `owner`'s (in
// capitals): a world's file, or one of those a new game makes beside them
// (his area's creatures under his name). No other file of the folder is the
// game's, and none is ever touched.
bool names_a_journey_file(const std::string& name, const std::string& owner);
// Why the journey's folder could not be made ready, or that it is.
enum class JourneyFolderMade {
  kReady,
  kNotSeenWhole,  // it is a link, or holds one or a file whose name DOS cannot list
  kWorldNames,    // it holds files of the player's named as a journey names its own
  kNotWritten,    // the mark or the folder could not be made
};
// Makes the journey's folder ready, after settling what an earlier journey
// left: the mark "JOURNEY.MRK" of his folder, written whole first, says that
// a journey is under way in it, and then the folder is made. A folder of that
// name that is there already is used only when the game sees all of it and it
// holds no file of a name a journey gives its files (those are the player's,
// and stay).
JourneyFolderMade make_journey_folder(const std::string& dir);
// Makes the new world, made whole in the journey's folder of `dir`, his, all
// or nothing: each of its files moves to its work name beside the file it
// replaces, and with his record (`record` as the file `record_path`) and the
// old world's files the new one does not bring (which go) they are one set
// of his folder (see commit_files; `saved`: what a save of his may write and
// remove). Before the set is marked his folder holds the old world as it
// was. False when the set could not be saved.
bool commit_journey(const std::string& dir, const SavedFileNames& saved, const std::string& record_path,
                    std::vector<uint8_t> record);
// At the settling of his folder, once his save set is settled. With the mark
// of a journey under way: what that journey made in its folder goes (only
// files of the names a journey gives its files), the folder with it once it
// holds nothing else, and the mark last. Without the mark no journey is under
// way, and nothing of the folder is touched. A journey's list an older build
// left is finished. False when a step of that failed.
bool settle_journey(const std::string& dir);

}  // namespace ndv
