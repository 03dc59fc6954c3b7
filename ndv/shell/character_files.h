// The character's files: its name and directory, and loading and saving its
// game (the player record, the course's progress, the object instances and the
// character's own object catalogue).
#pragma once
#include <string>

namespace ndv {

// The first 8 characters of the character's name in upper case: its file name
// and the name of its directory in the game directory; empty with no game loaded.
extern std::string char_name;
// The character's directory, where all its files live.
extern std::string char_dir;

// A file of the character directory: "DIR\NAME".
std::string character_file(const std::string& name);
// The player record's file, "DIR\NAME.NVS".
std::string player_file();
// The object file, "DIR\NAME.OBJ".
std::string object_file();

// Loads the game of char_name. False, after a message, when its player record,
// course data or object file is missing or short: no game is started then.
bool load_character_files();
// The per-game data besides the character record: the note catalogue, the
// sight lines and the character's object catalogue.
void load_game_data();
// Saves the game: every file under a work name first, and only when all were
// written whole do they take the place of the old ones. False, after a note,
// when the save failed (the last good save stays).
bool save_character_files();

// For tests: the number (0 TASKDATA, 1 record, 2 objects, 3 catalogue) of the
// file whose write fails as on a full disk; -1 none.
extern int save_fault_at;
// Why the last load failed, empty after a good one.
extern std::string character_load_error;

}  // namespace ndv
