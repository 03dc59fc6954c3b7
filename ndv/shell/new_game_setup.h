// A new game's files: the object catalogue, the cleaned folder, the world,
// the start scenario and its story, the start sheet, the area creatures and
// the creature file, each set up in a folder it is given (a new character's
// own, or the folder a journey makes its new world in); then the game course.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ndv {

// Sets up the new game's files in the folder `dir`.
void new_game_setup(const std::string& dir);
// Both "CONSTANT.OBJ" files made afresh (the folder's and the game's) and the
// templates loaded; a failure ends the game with "ERROR! Not enough
// diskspace?".
void create_object_catalogue(const std::string& dir);
// The world's old files in the folder (is_named_world_file): those named
// after its sheets (maps, descriptions, things, map memories, regions ...)
// and after the maps made in play, its description index "GLOBNFO.NFO" and
// its visits "GLOBAL.INF"; a file of any other name stays.
void clean_character_dir(const std::string& dir);
// Scenario file n: 0 the world's own in the folder, else "RNDCAMP.n" of the
// game directory.
std::string scenario_file(int n, const std::string& dir);
// Scenarios 0, 1, ... up to the first missing file.
int scenario_count(const std::string& dir);
// The number typed into the scenario menu: its leading digits, none 0.
int scenario_number(const char* typed);
// "story.txt" of scenario n as the story screen reads it (CR LF lines; the
// title line ends with an extra CR).
std::vector<uint8_t> story_text(int n, const std::string& dir);
// The scenario menu until one is taken; its number + 100 waits in
// pending_scenario. Returns the folder's name, the world's folder.
std::string choose_scenario(const std::string& dir);
// The story of scenario k, written into the folder; 1 when the player takes it.
int preview_scenario(int k, const std::string& dir);
// The start sheet from the folder's "STARTMAP"; no position yet.
void read_start_map(const std::string& dir);
// The empty "NAME.CRS" of 3000 records in the folder; 0 or -1.
int write_empty_area_creatures(const std::string& dir);
// The player chooses a game course (or the free game); "TASKDESC" is the
// course file's copy, "TASKDATA" the course's progress, in his folder.
void choose_game_course();

}  // namespace ndv
