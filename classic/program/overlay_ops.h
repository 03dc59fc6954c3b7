// The operations of the overlay file "NDV.OVR": loading the save, the level, the
// creatures and the weapon, armour and item data, naming an item and the screen
// after the command shell. Each loader answers false when its file cannot be
// read. The other commands that lived in the overlay (the key help, the
// character sheet, drinking water, the war machine, the magic effects) are
// declared in the files of their subjects.
#pragma once
#include <optional>
#include <string>

namespace classic {

bool ovl_load_save();
bool ovl_load_level();
void ovl_prepare_level();
bool ovl_load_creatures();
bool ovl_load_weapons();
bool ovl_load_armours();
bool ovl_load_items();
// The hero's weapon, armour and item slots that name no record of their file
// (a damaged save's -1, or a number past the file's end) are emptied, as the
// wielded weapons are: he carries only things the adventure has, and a save's
// damage never stops the game as if the adventure's files were at fault.
void empty_slots_of_no_record();
void ovl_name_item();
void ovl_after_shell();

// The files of the level named by the hero's level name (empty: the outdoor map).
struct LevelFileNames {
  std::string level, objects, seen_map;
};
LevelFileNames level_file_names();

// What a level file holds, by its length and its records' headers. A cave is
// one record of the header and one page (979 bytes) whose grid is that one
// page, and never the open air. Every other level is whole records of a
// region's 16 page slots (15124 bytes): a dungeon's one, or an outdoor level's
// regions up to the last column and row that its headers name (a column of
// 0..19, region x + 20 * region y), each region 1..4 pages by 1..4. Any other
// length or header is a damaged level.
enum class LevelFileKind { kMissing, kDamaged, kCave, kRegions };
LevelFileKind measure_level_file(const std::string& name, bool outdoors);
// The damaged file of the hero's level, and what the error stop says of it:
// the level file, or an object file of other than its 701 records; none when
// both are sound or missing (a missing file is the loader's to tell).
struct LevelDamage {
  std::string what, file;
};
std::optional<LevelDamage> damaged_level_file();
// The files of the hero's level measured before anything of it is read or
// written: a damaged one stops the program with the error stop's line that
// names it (exit code 2). The level change measures the level it goes to
// before it is written, so that a stop leaves the hero's last save and every
// file as they were.
LevelFileKind refuse_damaged_level();
// The working copy of the adventure's creature file.
std::string working_creature_file();
// The overlay file is present at the program path.
bool overlay_file_present();

}  // namespace classic
