// The character's files: its name and directory, and loading and saving its
// game (the player record, the course's progress, the object instances and the
// character's own object catalogue).
#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"

namespace ndv {

// The player record's file, "DIR\NAME.NVS".
std::string player_file();
// The object file, "DIR\NAME.OBJ".
std::string object_file();

// Loads the game of current_character.char_name. False, after a message, when its player record,
// course data or object file is missing or short: no game is started then.
bool load_character_files();
// The per-game data besides the character record: the note catalogue, the
// sight lines and the character's object catalogue.
void load_game_data();
// Saves the game, all or nothing: the character's four files and the files of
// the area he is in are one set (see commit_files): every file under a work
// name first; when all were written whole, a small commit mark is made, the
// work files take the place of the old ones and the mark goes last. False, after a note, when the
// save failed: before the mark the last good save stays, after it the save is
// finished at the next start.
bool save_character_files();
// The same set, saved the same way, when he leaves an area between two save
// points (a zoom in, a step onto the next world sheet, a newcomer brought
// into the scene): his folder then always holds one moment of his game, so
// that what he dropped there is on the ground or in his pack, never both,
// whatever stops the program. The notebox counts its lines on. False, after a
// note, when the save failed.
bool save_game_files();
// His record's bytes as every write of it holds them: the player record with
// the pack's rows set aside at the load put back, as they were. False when the
// pack has no room for them.
bool saved_player_record(std::span<uint8_t, kPlayerBytes> bytes);
// Tidies the directory of the character `name` after a save that was cut off:
// with a commit mark the save is finished (or the game before it kept, or
// the save goes in without a file it cannot have, said when he is loaded),
// without one its work files are thrown away and files a replacement took
// aside get their names back; then every work file of his saves' files goes; a
// journey to a new world is settled (settle_journey); and a write of his
// description index cut off is settled. Done before anything
// reads the directory; false when a mark stays (a file could not be
// replaced).
bool settle_character_folder(const std::string& name);
// What a save of the character `owner` may write in his folder (his own
// files, his journal, a world's and those a journey brings) and remove (a
// world's files, by the names the game gives them: never his own, nor a file
// of any other name).
SavedFileNames saved_file_names(const std::string& owner);
// Whether the character `name` has lost his record: the last settling of his
// folder lost it (a save it had begun to put in place could not have it), or
// his folder holds the files a save writes beside it (his objects and his
// course) without it under any of its names. He is listed, and his load says
// so, until the player puts the record back or takes the folder away.
bool record_lost(const std::string& name);
// The files of the folder of the character `name` by which the title finds
// him and his load reads him, by their names in it: his record under its own
// name and those a write of it gives it, the mark of a save of his (which may
// bring his record back), his pack's objects and his course (which, without
// his record, have him listed as one whose record is lost). His record first.
std::vector<std::string> files_he_is_found_by(const std::string& name);
// Whether the game's folder `name` is a character's: it holds his record,
// under its own name, or whole under its work or aside name alone and naming
// him. No other is settled.
bool is_character_folder(const std::string& name);

// What the character files keep for the whole run of the program.
struct CharacterFilesState {
  // Why the last load failed, empty after a good one.
  std::string character_load_error;
  // By character: what a settling of his folder kept as it was (a save a
  // stop left unfinishable, an index cut), as the notes told when he is
  // loaded or saved next.
  std::map<std::string, std::vector<std::string>> told_at_settling;
};
extern CharacterFilesState character_files_state;

}  // namespace ndv
