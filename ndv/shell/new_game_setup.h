// A new game for a character: the object catalogue, the cleaned directory, the
// world, the start scenario and its story, the start sheet, the area creatures
// and the creature file; then the game course.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ndv {

// Sets up the new game's files in the character directory.
void new_game_setup();
// Both "CONSTANT.OBJ" files made afresh and the templates loaded; a failure
// ends the game with "ERROR! Not enough diskspace?".
void create_object_catalogue();
// The world's old files in the character's directory (is_named_world_file):
// those named after its sheets (maps, descriptions, things, map memories,
// regions ...) and after the maps made in play, its description index
// "GLOBNFO.NFO" and its visits "GLOBAL.INF"; a file of any other name stays.
void clean_character_dir();
// Scenario file n: 0 the world's own in the character directory, else
// "RNDCAMP.n" of the game directory.
std::string scenario_file(int n);
// Scenarios 0, 1, ... up to the first missing file.
int scenario_count();
// The number typed into the scenario menu: its leading digits, none 0.
int scenario_number(const char* typed);
// "story.txt" of scenario n as the story screen reads it (CR LF lines; the
// title line ends with an extra CR).
std::vector<uint8_t> story_text(int n);
// The scenario menu until one is taken; its number + 100 waits in
// pending_scenario. Returns the character directory's name.
std::string choose_scenario();
// The story of scenario k; 1 when the player takes it.
int preview_scenario(int k);
// The start sheet from "STARTMAP"; no position yet.
void read_start_map();
// The empty "NAME.CRS" of 3000 records; 0 or -1.
int write_empty_area_creatures();
// The player chooses a game course (or the free game); "TASKDESC" is the
// course file's copy, "TASKDATA" the course's progress.
void choose_game_course();

}  // namespace ndv
