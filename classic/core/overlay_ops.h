// The operations of the overlay file "NDV.OVR": loading the save, the level, the
// creatures and the weapon, armour and item data, and the commands that lived
// there. Each loader answers false when its file cannot be read.
#pragma once
#include <string>
#include <vector>

namespace classic {

bool ovl_load_save();
bool ovl_load_level();
void ovl_prepare_level();
bool ovl_load_creatures();
bool ovl_load_weapons();
bool ovl_load_armours();
bool ovl_load_items();
void ovl_apply_magic_effect(int effect);
void ovl_name_item();
void ovl_key_help();
void ovl_command_c();
void ovl_command_d();
void ovl_command_p();
void ovl_after_shell();
// The lines of the key help, one key and its command each.
std::vector<std::string> key_help_lines();
// The lines of the character sheet (C).
std::vector<std::string> character_sheet_lines();

// The files of the level named by the hero's level name (empty: the outdoor map).
struct LevelFileNames {
  std::string level, objects, seen_map;
};
LevelFileNames level_file_names();
// The working copy of the adventure's creature file.
std::string working_creature_file();
// The overlay file is present at the program path.
bool overlay_file_present();

}  // namespace classic
