// What the key table, the turn loop, the hero's step and the per-turn update
// call in the places of the land: altars and confession, looking and examining,
// abilities, tools, doors, furniture, spells, sleep, picking up and the traps of
// the field. Each is defined in the file of its own subject.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace classic {

// confession_prayer.cpp
void pray_at_altar();
void confession();
// information_pages.cpp
// The pages of the adventure's information file from record `first` on, page
// by page.
void show_inf_pages(int first);
// The terrain text of a map character on a dungeon level or outdoors.
std::string terrain_text(uint8_t c, bool outdoors);
// Fills the last described cell's terrain and things from cell (x, y) of the hero's page.
void describe_page_cell(int x, int y);
void show_things_here();
void look_here_cmd();
void look_dir_cmd();
void look_target_cmd();
// examining.cpp
void examine_target_creature();
void examine_own_items();
// The words on a creature's health by its share of hit points.
std::string creature_health_words(int hit_points, int max_hit_points);
// What a creature at (x, y) is doing to the hero at (hx, hy), by its attitude.
std::vector<std::string> attitude_lines(const std::string& name, int attitude, int x, int y, int hx, int hy);
// class_abilities.cpp
void special_abilities();
// The ability roll: a draw 1..30 less the level succeeds at 10 or less.
bool ability_roll_succeeds(int draw, int level);
void bash_by_fist(int x, int y);
void run_away();
void identify_scroll();
void unlock_cmd();
void disarm_trap_cmd();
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
// seen_map_file.cpp
// The level's explored-map file is made blank when missing; the page's remembered view is read from it.
void create_seen_map_file();
// horses.cpp
void ride_horse();
void tie_untie_horse();
void dismount_horse();
// learning_spells.cpp
void learn_spells();
// The turns a spell takes to learn at that level: 100 - 10 x level, at least 10.
int learning_turns(int level);
// sleep.cpp
void sleep_hero();
// pick_up_and_shops.cpp
void pick_up_cmd(int in_direction);
// floor_traps.cpp
// The trap of map-stuff slot `slot` goes off under the hero; `kind` is its sort.
void trigger_floor_trap(int slot, int kind);
// The hero steps off a pit onto the first free cell north, south, east or west.
void step_aside();
// The field events of the hero's step: a rockslide by the mountains, a boghole in the swamp.
void rockslide_event();
void boghole_event();
// doctor_gambling_dojo.cpp: the services behind locations of kinds 11, 12 and 10
void doctor_service();
void gambling_house();
void weapon_dojo();

// keyword_talk.cpp: the talk command of the extended menu
void chat_options();
// bar_and_whore.cpp
// law_and_guards.cpp
// The guards come for a criminal whose law counter has run full.
void guards_arrest();
// experience_and_levels.cpp
// A new level when the hero's experience has reached it.
void check_hero_level();
bool level_reached();
void hero_level_up();
// The title the five virtues earn (spirituality, honour, valour, honesty, justice).
std::string title_for_virtues(const std::array<uint8_t, 5>& virtues);
// The hit points after the maximum changed: full stays full, else in proportion.
int rescaled_hit_points(int hp, int max_before, int max_after);
// The caster type of a class: 3 Priest, 2 Mage, 1 Cleric, 0 the others.
int caster_type_of_class(int hero_class);
// The spells a caster of that type may choose at that level, less those known.
std::vector<int> offered_spells(int caster_type, int level);

}  // namespace classic
