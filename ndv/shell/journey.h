// The journey to a new world: the new world is made whole in a folder of its
// own inside his ("JOURNEY"), while his folder keeps the old one; then his
// record in the new world, the new world's files and the removal of the old
// world's go in as one save set of his folder (the platform's file set, with
// its flushes), and the journey's folder goes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ndv {

// The files a world and play in it leave in his folder: its sheets and their
// descriptions, the local maps and what they hold. A new world's setup clears
// them.
inline constexpr const char* kWorldFilePatterns[] = {"*.MAP", "*.TLK", "*.DAT", "*.PLM",
                                                     "*.INF", "*.POP", "*.NFO", "*.REG"};
// Whether `name` is a world's file under a name the game gives it: named
// after a sheet ("NDVAA" to "NDVTT") with one of those extensions, a file of
// a map made in play (a local area or a cave level, is_made_map_name, with
// one of kMadeMapFileEndings), the description index "GLOBNFO.NFO" or the
// visits "GLOBAL.INF". The game writes no other world file; a file of
// another name may be the player's, whatever its extension.
bool is_named_world_file(const std::string& name);
// Whether `name` is a file a journey makes in his folder of `owner`'s (in
// capitals): a world's file, or one of those a new game makes beside them.
bool names_a_journey_file(const std::string& name, const std::string& owner);
// The folder inside his own where a journey makes the new world.
std::string journey_folder(const std::string& dir);
// Makes the journey's folder, after settling what an earlier journey left;
// false when it cannot be made.
bool make_journey_folder(const std::string& dir);
// Makes the new world, made whole in the journey's folder of `dir`, his, all
// or nothing: each of its files moves to its work name beside the file it
// replaces, and with his record (`record` as the file `record_path`) and the
// old world's files the new one does not bring (which go) they are one set
// of his folder (see commit_files). Before the set is marked his folder
// holds the old world as it was. False when the set could not be saved.
bool commit_journey(const std::string& dir, const std::string& record_path, std::vector<uint8_t> record);
// At the settling of his folder, once his save set is settled: what a
// journey made in its folder that never became his goes, and the folder
// with it once it holds nothing else; a journey's list an older build left
// is finished. False when a step of that failed.
bool settle_journey(const std::string& dir);

}  // namespace ndv
