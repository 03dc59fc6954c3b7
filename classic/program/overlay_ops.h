// The operations of the overlay file "NDV.OVR": loading the save, the level, the
// creatures and the weapon, armour and item data, naming an item and the screen
// after the command shell. Each loader answers false when its file cannot be
// read. The other commands that lived in the overlay (the key help, the
// character sheet, drinking water, the war machine, the magic effects) are
// declared in the files of their subjects.
#pragma once
#include <string>

namespace classic {

bool ovl_load_save();
bool ovl_load_level();
void ovl_prepare_level();
bool ovl_load_creatures();
bool ovl_load_weapons();
bool ovl_load_armours();
bool ovl_load_items();
void ovl_name_item();
void ovl_after_shell();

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
