// Keeping visited areas: the day of each visit ("GLOBAL.INF"), the region's
// flags of each world sheet (".REG"), the things of each area (".DAT") and the
// creatures of all areas in one file of the character (".CRS"), whose record p
// holds creature number 1000 + p.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/safe_file.h"

#include "ndv/creatures/creature.h"
#include "ndv/world/thing_record.h"

namespace ndv {

constexpr int kAreaVisitBytes = 18;
constexpr int kAreaNameBytes = 14;
constexpr int kAreaCreatureRecords = 3000;
constexpr int kAreaCreatureBase = 1000;  // creature number of the file's record 0

// One record of "GLOBAL.INF": the day of the last visit of an area.
struct Area_visit {
  int32_t visit_day = 0;
  char area_name[kAreaNameBytes] = {};
};
Area_visit read_area_visit(std::span<const uint8_t, kAreaVisitBytes> bytes);
void write_area_visit(const Area_visit& visit, std::span<uint8_t, kAreaVisitBytes> bytes);

// A creature new to the area creature file: the record it is given and what
// it holds, which the file gets with the save that keeps the area.
struct NewAreaCreature {
  int record = 0;
  std::array<uint8_t, kCreatureRecordBytes> bytes{};
};

// The area being entered (as load_area read it) or left (as area_files writes
// it), and the local areas of the loaded map's cells that burnt since it was
// read or last saved: their files stay until the save that keeps the cells
// burnt removes them with it. The creatures the area took in since it was
// read wait for its save too, and so does a thing met on the way into an area
// he keeps a copy of (the creature of an encounter), until that area loads.
struct AreaStore {
  Area_visit area_visit;
  std::vector<std::string> burnt_areas;
  std::vector<NewAreaCreature> new_creatures;
  std::string arriving_area;
  Thing arriving_thing;
};
extern AreaStore area_store;

// The damaged visit files told of, kept for the whole run: each is told once,
// not at every read until a save has written it whole again.
struct AreaDamageTold {
  std::vector<std::string> visit_files;
};
extern AreaDamageTold area_damage_told;

// The day field of the visit record takes today's day count.
void stamp_area_day();
// Reads (write 0) the area's visit record into area_store, or writes it (1).
// An area without a record reads as visited today; writing appends one.
void area_visit_record(const std::string& name, int write);
// The region file of the sheet the player is on or inside of.
void load_region_flags(const std::string& name);
void zero_region_flags();

// The files that keep the current area under its map name, as a save writes
// them: its visit record ("GLOBAL.INF"), the region flags (".REG"), the area
// creature file (".CRS", with the records of the creatures new to it), the map
// memory and the map (".PLM", ".MAP") and its things (".DAT", in map
// coordinates with creature numbers). The day of the visit and of every
// creature kept is stamped; the thing list is left alone. With them go the
// files of the areas burnt since (burn_area).
std::vector<pc::SetFile> area_files(const std::string& name);
// The save of the area went in: the thing list takes its stored form (map
// coordinates, creature numbers), and the burnt areas it removed and the new
// creatures it filed are done.
void area_saved();
// The local area `name` burnt with its cell of the loaded map: its files go
// with the next save of the map (area_files); a load of the map before that
// keeps them, as the map is read unburnt.
void burn_area(const std::string& name);
// An area is never saved alone: it would hold what he dropped in it while his
// pack, saved at the last save point, still held it too. Its files go with his
// own, as one set (shell_calls.save_game_files, which leaves the thing list in
// its stored form: the next scene must be loaded before use).
// Reads an area's map, region flags and things (view coordinates).
void load_area(const std::string& name);
// The area's things in a fresh scene (pc::reset_scene_state: no creature in a
// slot yet): the character's object file, else the world's, else none; in
// view coordinates.
void load_area_things(const std::string& name);
// The area creature file with the scene's creatures, and those carried along,
// written in; logs each in "CRESAV.DEB". Ends the game when the file is missing.
pc::SetFile area_creature_file();
// The visit record of the area written into "GLOBAL.INF".
pc::SetFile area_visit_file(const std::string& name);
// The region flags of the sheet the player is on or inside of.
pc::SetFile region_flags_file();
// Forms herds, gives new creatures their area-creature records and fills the
// scene slots in the order of the things. The file is only read: the records
// of the new creatures wait for the save that keeps the area (area_files),
// and an area left unsaved leaves the file as it was.
void load_area_creatures();
// The area `name`, loaded next from the character's own copy of its things,
// gets the thing (in map coordinates) in its first free entry: what the
// world's copy gained since he was there, such as the creature met at an
// encounter. A copy that holds the thing already is read as it is. Nothing is
// written: the save that keeps the area keeps the thing.
void arrive_with_thing(const std::string& name, const Thing& thing);
// Reads creature record n of the character's "CONSTANT.CRE" into the
// scene_creatures.partner_record; 0, or -1 when it could not be read.
int load_roster_creature(int number);

// Paths of the character's files.
std::string area_visit_path();
std::string region_flags_path(const std::string& sheet);
std::string area_creature_path();

}  // namespace ndv
