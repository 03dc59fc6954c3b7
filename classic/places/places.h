// What the turn loop and the step call in the places of the land: altars and
// confession, looking and examining, abilities, tools, doors, furniture, spells,
// sleep, picking up and the traps of the field. Each is defined in the file of
// its own subject.
#pragma once
#include <string>

namespace classic {

// confession_prayer.cpp
void pray_at_altar();
void confession();
// information_pages.cpp
// The pages of the adventure's information file from record `first` on, page
// by page.
void show_inf_pages(int first);
void look_here_cmd();
void look_dir_cmd();
void look_target_cmd();
// examining.cpp
void examine_target_creature();
void examine_own_items();
// class_abilities.cpp
void special_abilities();
// applying_tools.cpp
void apply_tool_cmd();
// doors_and_searching.cpp
void kick_cmd();
void search_cmd();
void open_cmd();
void close_cmd();
// furniture.cpp
void move_furniture();
void jump_from_table();
void check_under_furniture(const std::string& furniture);
void grab_container();
// A lever beside the hero is pulled or pushed, and what it is linked to moves.
void pull_lever();
// horses.cpp
void ride_horse();
void tie_untie_horse();
void dismount_horse();
// learning_spells.cpp
void learn_spells();
// sleep.cpp
void sleep_hero();
// pick_up_and_shops.cpp
void pick_up_cmd(int in_direction);
// floor_traps.cpp
// The trap of map-stuff slot `slot` goes off under the hero; `kind` is its sort.
void trigger_floor_trap(int slot, int kind);
void start_rockslide();
void start_boghole();
// doctor_gambling_dojo.cpp: the services behind locations of kinds 11, 12 and 10
void doctor_service();
void gambling_house();
void weapon_dojo();

// keyword_talk.cpp: the talk command of the extended menu
void chat_options();
// bar_and_whore.cpp
// The base turns of an effect that a service or a punishment gives.
int effect_base_turns(int effect);
// law_and_guards.cpp
// The guards come for a criminal whose law counter has run full.
void guards_arrest();
// experience_and_levels.cpp
// A new level when the hero's experience has reached it.
void check_hero_level();

}  // namespace classic
