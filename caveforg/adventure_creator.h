// caveforg: the random adventure "RNDADV" for classic. A village and 18 dungeon
// levels are drawn on the text screen (columns 1..40, rows 1..23), every test on
// the map reads the screen back, and the result is written into the classic game
// directory as level, object and location files.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/map_glyphs.h"
#include "classic/core/record_file.h"

namespace caveforg {

constexpr int kLevels = 18;
constexpr int kMaxCreatureNumber = 600;

struct Cell {
  int x = 0, y = 0;
  bool valid() const { return x > 0; }
};

// Everything one run keeps.
struct RunState {
  int level = 1;
  int doors = 0;         // doors of the current drawing attempt
  int rooms_placed = 0;  // rooms of the current attempt
  int meters = 0;        // corridor meters of the current attempt
  uint32_t reseeds = 0;  // reseeds so far
  bool hidden = true;    // the map is drawn in blue on blue
  Cell up_arrival, down_arrival;  // cells above the stairs: kept as floor, no creature on them
  Cell previous_down;             // the down-stair of the level built before
  std::array<bool, kMaxCreatureNumber + 1> creature_used{};
  std::array<bool, 4> shrine_used{};  // creatures 400..403
  std::array<bool, 8> special_used{};  // creatures 201..207 (index n - 200)
  std::array<bool, 611> magic_used{};   // wands and staffs placed
  std::array<bool, 611> potion_named{}, scroll_named{};
  std::array<std::array<bool, 21>, 4> name_given{};  // colour, title, material, wood
  std::array<bool, 21> container_used{}, container_filled{};
  std::array<bool, 40> shelf_weapon{};  // weapons on the village shelves, each once
  std::array<std::string, 51> rumours;  // 1..50
  std::string game_path;  // where the rumours are read; the adventure is made in its work folder
  classic::RecordFile objects, locations, items, creatures;
};

extern RunState run;

// The program: returns the exit code.
int create_random_adventure();
// The adventure list "ADVENTS.NDV" of the game path as the new adventure
// leaves it: the random adventure's pair gets its path and title, other pairs
// stay; a missing list is made with the pair first. False when it cannot be read.
bool adventure_list_text(const std::string& game_path, std::string& text);
// How much of a new adventure took the old one's place.
enum class NewAdventureWritten {
  kWhole,        // every file of it and the list
  kAtNextStart,  // committed; the next start finishes what the disk refused
  kNothing,      // the old adventure stands as it was
};
// Puts the adventure made in the work folder in place with the list
// `list_text`, as one set under the mark: the files that differ from those in
// place, the seen maps of the old one removed. The work folder goes when it
// is empty.
NewAdventureWritten put_new_adventure_in_place(const std::string& game_path, const std::string& list_text);
// Reseeds the random generator from the clock; every reseed of a run starts
// another sequence, also when the clock has not moved on.
void reseed();
// Builds dungeon level run.level into the open files (the screen is its canvas).
void build_level();
// Whether the hero arrives at the cell on this level (above either stair).
bool is_arrival(int x, int y);

// Record writers. Objects go into the open object file `run.objects`.
void place_object(uint8_t kind, int x, int y, int32_t value);
// The first record among 1..300 of the object file whose kind is 0; 0 when none.
int first_free_object();
void write_object(int record, uint8_t kind, int x, int y, int32_t value, int region = 0);
// Creates an object file of 701 empty records and leaves it open in `run.objects`.
void create_object_file(const std::string& name);
int next_free_location();
struct Location {
  uint8_t kind = 0;
  std::string name, text;
  int x = 0, y = 0;
  std::array<uint8_t, 4> params{};
};
void write_location(const Location& loc);

// The screen as the map.
uint8_t map_at(int x, int y);
void map_put(int x, int y, uint8_t ch);
bool is_room_floor(uint8_t c);
bool is_door(uint8_t c);
bool is_corridor_or_door(uint8_t c);
void show_step(const std::string& text);
void show_state(const std::string& text);

// Rooms, corridors and doors.
void make_rooms();
void make_corridors();
void fix_corridors();
void clean_up_floors();
Cell pick_room_cell();
uint8_t pick_door();
bool hwall_has(int x, int y, bool (*in_set)(uint8_t));
bool vwall_has(int x, int y, bool (*in_set)(uint8_t));
void draw_room(int x, int y, int w, int h);
bool area_is_rock(int x, int y, int w, int h);
// Digs the cheapest way between two cells when the one cannot be reached from
// the other; false when `to` was reachable already.
bool connect_cells(Cell from, Cell to);
// Whether the hero can walk from one cell to the other (closed doors open).
bool reachable(Cell from, Cell to);
bool blocks_walking(uint8_t c);

// Special rooms and furniture.
void make_special_room();
void place_furniture();
void place_hidden_object(int x, int y);

// The village.
void build_village_files();
void read_rumours();
void make_trainers();
void write_village_locations();

// Items, creatures and names.
void place_items_and_creatures();
int rnd_item_id();
int rnd_level_creature();
// A level creature not used in the run, marked used; 0 when none could be found.
int fresh_level_creature();
void place_gold();
// Moves every creature standing on an arrival cell, where the hero would cover
// it, on a stair, whose glyph would hide it, or on a cell another creature
// holds, to the nearest cell of the same floor that is no arrival and holds no
// creature. Of two on one cell the creature the place belongs to stays: one
// hidden in furniture or a barrel (which never moves) before a standing one,
// a standing one before the special rooms' wanderer, else the earlier record.
// Call once the level's creatures are all placed, before the floor markers
// are cleaned up.
void move_creatures_aside();
void name_potion(int n);
void name_scroll(int n);
void name_wand_or_staff(int n, bool wand);

}  // namespace caveforg
