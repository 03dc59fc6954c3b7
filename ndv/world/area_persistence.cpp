#include "ndv/world/area_persistence.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/interface/notebox.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/character_dir.h"
#include "ndv/interface/exit_game.h"
#include "ndv/base/player.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/region_flags.h"
#include "ndv/base/text_lines.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/weather.h"
#include "ndv/world/world_files.h"
#include "platform/pc.h"

namespace ndv {

AreaStore area_store;
const pc::RunStateReset reset_area_store("area_store", area_store);
AreaDamageTold area_damage_told;

namespace {

constexpr const char* kNoCreatureFile = "Could not open creature part of savefil!";
constexpr int kMaxHerdAdditions = 10;

bool creature_entry(const Thing& thing) {
  return thing.kind == kThingCreature || thing.kind == kThingHiddenPerson || thing.kind == kThingOldCreature;
}

// The sheet whose region flags go with the current map.
std::string region_sheet() {
  return loaded_map.map_level == kWorldMapKind ? field_text(player.map_name) : field_text(player.world_sheet);
}

std::string object_file_path(const std::string& dir, const std::string& name) {
  return map_file_path(dir, name, ".DAT");
}

// His own copy of an area's things, as read, gets what the world's copy
// gained since he was there (in map coordinates) in its first free entry,
// unless it holds it already (a world kept in his own folder: the copy is the
// world's).
void add_arriving_thing(const Thing& thing) {
  for (const Thing& entry : thing_list)
    if (entry.kind == thing.kind && entry.id == thing.id && entry.x == thing.x && entry.y == thing.y) return;
  for (Thing& entry : thing_list) {
    if (entry.kind != 0) continue;
    entry = thing;
    return;
  }
}

// A damaged visit file is told once in a run, when it can be seen: the notes
// are held while an area loads.
void tell_visit_file_damage(const std::string& path) {
  std::vector<std::string>& told = area_damage_told.visit_files;
  if (std::find(told.begin(), told.end(), path) != told.end()) return;
  told.push_back(path);
  print_or_hold_note("!The visit file GLOBAL.INF is damaged: what could be read of it is kept.");
}

// The visit records of "GLOBAL.INF" as they are on disk (none when it is
// missing), whole records only. A file that is empty or cut short (a save
// makes one record at least) or holds a day that cannot be is damaged: the
// whole records are kept, an impossible day counts as today.
std::vector<uint8_t> area_visit_bytes() {
  std::vector<uint8_t> bytes;
  const std::string path = area_visit_path();
  const int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return bytes;
  const long length = pc::dos_filelength(handle);
  bytes.resize(size_t(length > 0 ? length : 0));
  const int got = bytes.empty() ? 0 : pc::dos_read(handle, bytes.data(), unsigned(bytes.size()));
  pc::dos_close(handle);
  bytes.resize(size_t(got > 0 ? got : 0));
  bool damaged = bytes.empty() || bytes.size() % kAreaVisitBytes != 0;
  bytes.resize(bytes.size() / kAreaVisitBytes * kAreaVisitBytes);
  for (size_t at = 0; at < bytes.size(); at += kAreaVisitBytes) {
    const int32_t day = record_bytes::get_i32(bytes.data(), at);
    if (day >= 0 && day <= player.day_counter) continue;
    record_bytes::put_i32(bytes.data(), at, player.day_counter);
    damaged = true;
  }
  if (damaged) tell_visit_file_damage(path);
  return bytes;
}

}  // namespace

Area_visit read_area_visit(std::span<const uint8_t, kAreaVisitBytes> bytes) {
  Area_visit visit;
  visit.visit_day = record_bytes::get_i32(bytes.data(), 0);
  record_bytes::get_bytes(bytes.data(), 4, visit.area_name, kAreaNameBytes);
  return visit;
}

void write_area_visit(const Area_visit& visit, std::span<uint8_t, kAreaVisitBytes> bytes) {
  record_bytes::put_i32(bytes.data(), 0, visit.visit_day);
  record_bytes::put_bytes(bytes.data(), 4, visit.area_name, kAreaNameBytes);
}

std::string area_visit_path() { return current_character.char_dir + "\\GLOBAL.INF"; }
std::string region_flags_path(const std::string& sheet) { return current_character.char_dir + "\\" + sheet + ".REG"; }
std::string area_creature_path() { return current_character.char_dir + "\\" + current_character.char_name + ".CRS"; }

void stamp_area_day() { area_store.area_visit.visit_day = player.day_counter; }

void area_visit_record(const std::string& name, int write) {
  Area_visit& visit = area_store.area_visit;
  if (write != 0) {
    write_saved_file(area_visit_file(name));
    return;
  }
  std::vector<uint8_t> bytes = area_visit_bytes();
  const size_t whole = bytes.size() / kAreaVisitBytes;
  for (size_t at = 0; at < whole; ++at) {
    Area_visit record = read_area_visit(std::span<const uint8_t, kAreaVisitBytes>(bytes.data() + at * kAreaVisitBytes, kAreaVisitBytes));
    // A name without its terminating zero is matched by its 13 first bytes only.
    record.area_name[kAreaNameBytes - 1] = 0;
    if (name == record.area_name) {
      visit = record;
      return;
    }
  }
  visit.visit_day = player.day_counter;
}

pc::SetFile area_visit_file(const std::string& name) {
  Area_visit& visit = area_store.area_visit;
  std::vector<uint8_t> bytes = area_visit_bytes();
  // Found: the record is written where it is; else appended after the last
  // whole record (over a cut-off one).
  size_t at = 0;
  const size_t whole = bytes.size() / kAreaVisitBytes;
  for (; at < whole; ++at) {
    Area_visit record = read_area_visit(std::span<const uint8_t, kAreaVisitBytes>(bytes.data() + at * kAreaVisitBytes, kAreaVisitBytes));
    record.area_name[kAreaNameBytes - 1] = 0;
    if (name == record.area_name) break;
  }
  bytes.resize(std::max(whole, at + 1) * kAreaVisitBytes);
  record_bytes::set_text(visit.area_name, kAreaNameBytes, name.c_str());
  write_area_visit(visit, std::span<uint8_t, kAreaVisitBytes>(bytes.data() + at * kAreaVisitBytes, kAreaVisitBytes));
  return bytes_file(area_visit_path(), std::move(bytes));
}

void zero_region_flags() { region_flags = Region_flags{}; }

pc::SetFile region_flags_file() {
  std::vector<uint8_t> bytes(kRegionFlagBytes);
  write_region_flags(region_flags, std::span<uint8_t, kRegionFlagBytes>(bytes.data(), kRegionFlagBytes));
  return bytes_file(region_flags_path(region_sheet()), std::move(bytes));
}

void load_region_flags(const std::string& name) {
  area_visit_record(name, 0);
  zero_region_flags();
  int handle = pc::dos_open(region_flags_path(region_sheet()).c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return;
  uint8_t bytes[kRegionFlagBytes];
  int got = pc::dos_read(handle, bytes, kRegionFlagBytes);
  pc::dos_close(handle);
  if (got != kRegionFlagBytes) {
    print_note("!The region's file is cut short: its flags start afresh.");
    return;
  }
  region_flags = read_region_flags(bytes);
  bound_region_flags(region_flags);
}

void arrive_with_thing(const std::string& name, const Thing& thing) {
  area_store.arriving_area = name;
  area_store.arriving_thing = thing;
}

int load_roster_creature(int number) {
  std::string path = current_character.char_dir + "\\CONSTANT.CRE";
  return read_creature_file_record(path.c_str(), number, scene_creatures.partner_record);
}

pc::SetFile area_creature_file() {
  const std::string path = area_creature_path();
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) exit_game(kNoCreatureFile);
  const long length = pc::dos_filelength(handle);
  std::vector<uint8_t> bytes(size_t(length > 0 ? length : 0));
  const int got = bytes.empty() ? 0 : pc::dos_read(handle, bytes.data(), unsigned(bytes.size()));
  pc::dos_close(handle);
  bytes.resize(size_t(got > 0 ? got : 0));

  // A new creature waiting for a slot is kept with the record it was given.
  for (const NewAreaCreature& created : area_store.new_creatures) {
    const int number = kAreaCreatureBase + created.record;
    bool waiting = false;
    for (int i = 0; i < kThingListSize && !waiting; ++i)
      waiting = creature_entry(thing_list[size_t(i)]) && thing_list[size_t(i)].id == -number;
    if (!waiting) continue;
    const size_t at = size_t(created.record) * kCreatureRecordBytes;
    if (bytes.size() < at + kCreatureRecordBytes) bytes.resize(at + kCreatureRecordBytes);
    std::copy(created.bytes.begin(), created.bytes.end(), bytes.begin() + long(at));
  }

  pc::DosFile* log = pc::dos_fopen("CRESAV.DEB", "w");
  Thing carried[kCarriedThings];
  for (int i = 0; i < kCarriedThings; ++i) {
    carried[i] = read_thing(std::span<const uint8_t, kThingBytes>(player.carried_things + i * kThingBytes, kThingBytes));
  }
  for (int slot = 0; slot < kCreatureSlots; ++slot) {
    Creature& creature = scene_creatures.creature_table[slot];
    const int number = scene_creatures.slot_numbers[slot];
    if (creature.body == kBodyNone || number < kAreaCreatureBase) continue;
    bool kept = false;
    for (int i = 0; i < kCarriedThings && !kept; ++i) {
      kept = carried[i].kind == kThingCreature && carried[i].id == number;
    }
    for (int i = 0; i < kThingListSize && !kept; ++i) {
      kept = creature_entry(thing_list[size_t(i)]) && thing_list[size_t(i)].id == creature_id(slot);
    }
    if (!kept) continue;
    const int position = number - kAreaCreatureBase;
    if (log) {
      pc::dos_fprintf(log, "Saving [#%d %s] to rcpos %d\n", slot, field_text(creature.shown_name).c_str(),
                      position);
    }
    creature.day_stamp = player.day_counter;
    const size_t at = size_t(position) * kCreatureRecordBytes;
    if (bytes.size() < at + kCreatureRecordBytes) bytes.resize(at + kCreatureRecordBytes);
    write_creature_record(creature, std::span<uint8_t, kCreatureRecordBytes>(bytes.data() + at, kCreatureRecordBytes));
  }
  if (log) pc::dos_fclose(log);
  return bytes_file(path, std::move(bytes));
}

ThingList stored_things() {
  ThingList things = thing_list;
  for (Thing& thing : things) {
    if (thing.kind == 0) continue;
    if (!creature_entry(thing)) {
      thing.x = uint8_t(thing.x - kMapOffsetX);
      thing.y = uint8_t(thing.y - kMapOffsetY);
      continue;
    }
    // A creature stays on the map it was on: one that stands on a neighbour's
    // edge is kept at the nearest cell of this map.
    thing.x = uint8_t(std::clamp(thing.x - kMapOffsetX, 1, kMapColumns));
    thing.y = uint8_t(std::clamp(thing.y - kMapOffsetY, 1, kMapRows));
    if (thing.kind == kThingOldCreature) continue;
    // The sick look is drawn again at every load.
    thing.kind = kThingCreature;
    if (thing.id < 0) {
      thing.id = -thing.id;
    } else if (thing.id >= kCreatureIdOffset && thing.id < kCreatureIdOffset + kCreatureSlots) {
      thing.id = scene_creatures.slot_numbers[thing.id - kCreatureIdOffset];
    }
  }
  return things;
}

std::vector<pc::SetFile> area_files(const std::string& name) {
  stamp_area_day();
  std::vector<pc::SetFile> files{area_visit_file(name)};
  if (is_plain_file_name(region_sheet(), 12)) files.push_back(region_flags_file());
  files.push_back(area_creature_file());
  // The maps edited off screen since the last save go with it, but a burnt
  // area's, which goes.
  for (pc::SetFile& file : edited_map_files(area_store.burnt_areas)) files.push_back(std::move(file));
  if (!is_plain_file_name(name, 12)) return files;
  for (pc::SetFile& file : map_snapshot_files(name)) files.push_back(std::move(file));
  files.push_back(bytes_file(object_file_path(current_character.char_dir, name), map_things_bytes(stored_things())));
  for (const std::string& burnt : area_store.burnt_areas)
    for (const char* ending : kMadeMapFileEndings) {
      const std::string path = map_file_path(current_character.char_dir, burnt, ending);
      if (pc::dos_exists(path.c_str())) files.push_back({path, nullptr});
    }
  return files;
}

void area_saved() {
  thing_list = stored_things();
  area_store.burnt_areas.clear();
  area_store.new_creatures.clear();
  edited_maps_saved();
}

void burn_area(const std::string& name) {
  std::vector<std::string>& burnt = area_store.burnt_areas;
  if (is_made_map_name(name) && std::find(burnt.begin(), burnt.end(), name) == burnt.end()) burnt.push_back(name);
}

void load_area(const std::string& name) {
  const std::string world_dir = field_text(player.world_dir);
  area_store.burnt_areas.clear();
  load_map(name, world_dir);
  load_region_flags(name);
  if (region_flags.epidemic_end < player.day_counter) {
    region_flags.epidemic = 0;
    region_flags.epidemic_end = 0;
  }
  if (region_flags.scarcity_end < player.day_counter) {
    region_flags.game_scarcity = 0;
    region_flags.scarcity_end = 0;
  }
  load_area_things(name);
  rain_report();
}

void load_area_things(const std::string& name) {
  const std::string world_dir = field_text(player.world_dir);
  // A fresh scene: no thing and no creature of the map before, nor a record
  // given to one of them.
  pc::reset_scene_state();
  area_store.new_creatures.clear();
  // What he met on the way in, when this is the area it leads into.
  Thing arriving{};
  if (area_store.arriving_area == name) arriving = area_store.arriving_thing;
  area_store.arriving_area.clear();
  area_store.arriving_thing = Thing{};
  if (is_plain_file_name(name, 12)) {
    std::string path = object_file_path(current_character.char_dir, name);
    const bool his_own = pc::dos_exists(path.c_str());
    if (!his_own) path = object_file_path(world_dir, name);
    // An area whose things no file holds has none.
    if (pc::dos_exists(path.c_str())) {
      if (!read_map_things(path, &thing_list)) print_note("!The area's things were cut short: what was whole is kept.");
      else if (his_own && arriving.kind != 0) add_arriving_thing(arriving);
    }
  }
  // Every entry that holds a thing is kept, in its order; the free ones (a
  // cave's stocking can leave some between them) go to the end.
  std::stable_partition(thing_list.begin(), thing_list.end(), [](const Thing& thing) { return thing.kind != 0; });
  for (Thing& thing : thing_list) {
    if (thing.kind == 0) {
      thing = Thing{};
      continue;
    }
    // A thing beyond the grid (a damaged file) is dropped.
    if (thing.x > kGridColumns - kMapOffsetX || thing.y > kGridRows - kMapOffsetY) {
      thing = Thing{0, 0, kThingRemoved, 0, 0};
      continue;
    }
    // A creature's number is never below 0 on file.
    if ((thing.kind == kThingCreature || thing.kind == kThingHiddenPerson) && thing.id < 0) {
      thing = Thing{0, 0, kThingRemoved, 0, 0};
      continue;
    }
    thing.x = uint8_t(thing.x + kMapOffsetX);
    thing.y = uint8_t(thing.y + kMapOffsetY);
  }
}

namespace {

// Herds and groups: one thing with a count becomes a group of individuals.
void spread_herds() {
  int creature_entries = 0;
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    creature_entries += creature_entry(thing);
  }
  for (int i = 0; i < kThingListSize; ++i) {
    Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    if (thing.kind != kThingCreature || thing.id <= 0) continue;
    if (thing.count <= 1) continue;
    thing.count = 1;
    if (thing.id >= kAreaCreatureBase) continue;  // already an individual of the area
    if (load_roster_creature(thing.id) != 0 || scene_creatures.partner_record.group_role == kGroupAlone) continue;
    const std::string species = species_of_number(thing.id);
    const bool animal = scene_creatures.partner_record.body != kBodyHuman;
    const int id = thing.id;
    const int x = thing.x;
    const int y = thing.y;
    const int n = rnd(8) + 3;
    for (int k = 0; k < n && k < kMaxHerdAdditions; ++k) {
      const int ax = x + rnd(5) + 2;
      const int ay = y + rnd(5) + 2;
      if (creature_entries >= kCreatureSlots) continue;  // no creature past the 100th
      const int member = animal ? id : random_creature_of_species(species, 0);
      if (member <= 0) continue;
      if (add_thing(kThingCreature, ax, ay, member, 1)) ++creature_entries;
    }
  }
}

// Records of the area creature file are read one at a time where they lie:
// the file is large.
bool read_area_record(int handle, int p, uint8_t* bytes, unsigned count) {
  return pc::dos_lseek(handle, long(p) * long(kCreatureRecordBytes), pc::kDosSeekSet) >= 0 &&
         pc::dos_read(handle, bytes, count) == int(count);
}

bool area_record_free(int handle, int p) {
  uint8_t body = 1;
  return read_area_record(handle, p, &body, 1) && body == kBodyNone;
}

// The new creature given record p, when there is one.
const NewAreaCreature* new_creature_at(int p) {
  for (const NewAreaCreature& created : area_store.new_creatures)
    if (created.record == p) return &created;
  return nullptr;
}

// New creatures get a free record of the area creature file, kept with what
// it is to hold until the area is saved: the file itself is not written.
void file_new_creatures(int handle, int records) {
  int free_from = 0;
  for (Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if ((thing.kind != kThingCreature && thing.kind != kThingHiddenPerson) || thing.id < 0 ||
        thing.id >= kAreaCreatureBase) {
      continue;
    }
    while (free_from < records && (new_creature_at(free_from) || !area_record_free(handle, free_from))) ++free_from;
    if (free_from >= records || load_roster_creature(thing.id) != 0 || scene_creatures.partner_record.body == kBodyNone) {
      // The file is full (or the definition unreadable): the creature is refused.
      thing = Thing{0, 0, kThingRemoved, 0, 0};
      continue;
    }
    NewAreaCreature created{free_from, {}};
    write_creature_record(scene_creatures.partner_record, created.bytes);
    area_store.new_creatures.push_back(created);
    thing.id = kAreaCreatureBase + free_from;
    ++free_from;
  }
}

// The scene's slots filled from the file in the order of the things.
void fill_creature_slots(int handle, int records) {
  int slot = 0;
  for (Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (!creature_entry(thing)) continue;
    const int number = thing.id < 0 ? -thing.id : thing.id;
    const int position = number - kAreaCreatureBase;
    uint8_t bytes[kCreatureRecordBytes];
    const NewAreaCreature* created = position >= 0 ? new_creature_at(position) : nullptr;
    if (created) {
      std::copy(created->bytes.begin(), created->bytes.end(), bytes);
    } else if (position < 0 || position >= records || !read_area_record(handle, position, bytes, unsigned(kCreatureRecordBytes))) {
      thing = Thing{0, 0, kThingRemoved, 0, 0};
      continue;
    }
    if (slot >= kCreatureSlots) {
      thing.id = -number;  // waits without a slot, its number kept
      continue;
    }
    Creature& creature = scene_creatures.creature_table[slot];
    creature = read_creature_record(bytes);
    bound_filed_creature(creature);
    if (creature.fight_state == kFightingTarget) {
      creature.fight_state = kFightNone;
      creature.target = 0;
    }
    scene_creatures.slot_numbers[slot] = number;
    thing.id = creature_id(slot);
    if (creature.body == kBodyHuman && thing.kind != kThingOldCreature) {
      thing.kind = kThingCreature;
      if (region_flags.epidemic != 0 && rnd(10) == 5) thing.kind = kThingHiddenPerson;
    }
    ++slot;
  }
}

}  // namespace

void load_area_creatures() {
  spread_herds();
  const std::string path = area_creature_path();
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) exit_game(kNoCreatureFile);
  long length = pc::dos_filelength(handle);
  const int records = length < 0 ? 0 : int(std::min<long>(length / long(kCreatureRecordBytes), kAreaCreatureRecords));
  file_new_creatures(handle, records);
  fill_creature_slots(handle, records);
  pc::dos_close(handle);
}

}  // namespace ndv
