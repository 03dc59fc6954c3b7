// The loaders behind a session: each opens its file, checks it holds whole
// records and keeps it open for the rest of the level or the run.
#include "classic/program/overlay_ops.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/inventory.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/item_records.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

std::string working_creature_file() { return cnf.creature_path + "NDVWORK.CRD"; }

bool overlay_file_present() { return pc::dos_exists((cnf.program_path + "NDV.OVR").c_str()); }

LevelFileNames level_file_names() {
  if (hero.level_name.empty())
    return {hero.adventure_base + ".OUT", hero.adventure_base + ".OSM", ""};
  std::string base = files.adventure_dir + hero.level_name;
  return {base + ".CVE", base + ".SMB", base + ".MAP"};
}

bool ovl_load_save() {
  record_close(files.save);
  if (!record_open(files.save, game.save_name, kHeroRecordBytes)) return false;
  std::array<uint8_t, kHeroRecordBytes> b{};
  if (!record_try_read(files.save, 0, b.data())) {
    record_close(files.save);
    return false;
  }
  hero = load_hero(b.data());
  files.adventure_dir = pc::dos_folder_part(hero.adventure_base);
  game.hero_glyph = 2;
  return true;
}

namespace {

// A region number as the level writers leave it: one or two decimal digits;
// -1 for anything else.
int region_number(const std::string& text) {
  if (text.empty() || text.size() > 2) return -1;
  for (char ch : text)
    if (ch < '0' || ch > '9') return -1;
  return std::atoi(text.c_str());
}

bool sound_grid(const LevelHeader& h) {
  return h.page_rows >= 1 && h.page_rows <= 4 && h.page_cols >= 1 && h.page_cols <= 4;
}

// The header of record `index` of records of `size` bytes; false when the
// record is not wholly in the file.
bool read_header(RecordFile& file, size_t size, long index, LevelHeader& header) {
  std::vector<uint8_t> b(size);
  file.record_size = size;
  if (!record_try_read(file, index, b.data())) return false;
  LevelRecord level;
  decode_level(b.data(), kLevelHeaderBytes, level);
  header = level.header;
  return true;
}

LevelFileKind measure_open_level(RecordFile& file, bool outdoors) {
  const long length = pc::dos_filelength(file.handle);
  LevelHeader first;
  if (length == long(kCaveRecordBytes)) {
    if (outdoors || !read_header(file, kCaveRecordBytes, 0, first)) return LevelFileKind::kDamaged;
    return first.page_rows == 1 && first.page_cols == 1 ? LevelFileKind::kCave : LevelFileKind::kDamaged;
  }
  if (length <= 0 || length % long(kRegionRecordBytes) != 0) return LevelFileKind::kDamaged;
  const long records = length / long(kRegionRecordBytes);
  if (!read_header(file, kRegionRecordBytes, 0, first) || !sound_grid(first)) return LevelFileKind::kDamaged;
  if (!outdoors) return records == 1 ? LevelFileKind::kRegions : LevelFileKind::kDamaged;
  const int last_col = region_number(first.last_region_col), last_row = region_number(first.last_region_row);
  if (last_col < 0 || last_col > 19 || last_row < 0 || records != last_col + 20L * last_row + 1)
    return LevelFileKind::kDamaged;
  for (int ry = 0; ry <= last_row; ++ry)
    for (int rx = 0; rx <= last_col; ++rx) {
      LevelHeader h;
      if (!read_header(file, kRegionRecordBytes, rx + 20L * ry, h) || !sound_grid(h) ||
          h.last_region_col != first.last_region_col || h.last_region_row != first.last_region_row)
        return LevelFileKind::kDamaged;
    }
  return LevelFileKind::kRegions;
}

}  // namespace

LevelFileKind measure_level_file(const std::string& name, bool outdoors) {
  RecordFile file;
  if (!record_open(file, name, kCaveRecordBytes)) return LevelFileKind::kMissing;
  const LevelFileKind kind = measure_open_level(file, outdoors);
  record_close(file);
  return kind;
}

std::optional<LevelDamage> damaged_level_file() {
  const LevelFileNames names = level_file_names();
  if (measure_level_file(names.level, hero.level_name.empty()) == LevelFileKind::kDamaged)
    return LevelDamage{"The level cannot be read from", names.level};
  RecordFile objects;
  if (!record_open(objects, names.objects, kMapStuffBytes)) return std::nullopt;
  const bool whole = pc::dos_filelength(objects.handle) == long(kObjectFileRecords) * long(kMapStuffBytes);
  record_close(objects);
  if (!whole) return LevelDamage{"The things of the level cannot be read from", names.objects};
  return std::nullopt;
}

LevelFileKind refuse_damaged_level() {
  if (const std::optional<LevelDamage> damage = damaged_level_file()) {
    // A level change opened for this level is thrown away first: the hero's
    // save and the level he left stay as they were, and no work file is left.
    abandon_level_change();
    io_error_stop(damage->what, damage->file);
  }
  return measure_level_file(level_file_names().level, hero.level_name.empty());
}

bool ovl_load_level() {
  record_close(files.level);
  record_close(files.objects);
  LevelFileNames names = level_file_names();
  game.outdoors = hero.level_name.empty();
  files.seen_map_name = names.seen_map;
  const LevelFileKind kind = refuse_damaged_level();
  if (kind == LevelFileKind::kMissing) return false;
  files.cave_level = kind == LevelFileKind::kCave;
  if (!record_open(files.level, names.level, files.cave_level ? kCaveRecordBytes : kRegionRecordBytes)) return false;
  std::vector<uint8_t> b(files.level.record_size);
  if (!record_try_read(files.level, level_record_index(), b.data())) return false;
  decode_level(b.data(), b.size(), level_view.level);
  return record_open(files.objects, names.objects, kMapStuffBytes);
}

void ovl_prepare_level() {
  hero.view_half = hero.x > kPageColumns ? 2 : 1;
  create_seen_map_file();
}

// The adventure's creatures copied to the session's work file. A source that
// is missing or unreadable answers false; a copy the disk refuses stops the
// program, saying so: the adventure is there, the disk is full. The copy is
// written in one piece.
bool ovl_load_creatures() {
  RecordFile source, work;
  if (!record_open(source, hero.adventure_base + ".CRD", kCrdRecordBytes)) return false;
  const long count = std::min(record_count(source), long(kCreatureRecords) + 1);
  files.creature_file_cut = pc::dos_filelength(source.handle) % long(kCrdRecordBytes) != 0;
  std::vector<uint8_t> records(size_t(std::max(count, 0L)) * kCrdRecordBytes);
  bool ok = count >= 1;
  for (long i = 0; ok && i < count; ++i) ok = record_try_read(source, i, records.data() + size_t(i) * kCrdRecordBytes);
  record_close(source);
  if (!ok) return false;
  if (!record_create(work, working_creature_file(), kCrdRecordBytes))
    io_error_stop("The session's creatures cannot be written to", working_creature_file(), IoFault::kWrite);
  record_write_run(work, 0, records.data(), count);
  record_close(work);
  return ok && record_open(files.creatures, working_creature_file(), kCrdRecordBytes);
}

namespace {

bool open_data(RecordFile& file, const char* extension, size_t record_size) {
  return record_open(file, hero.adventure_base + extension, record_size) && record_count(file) >= 1;
}

}  // namespace

bool ovl_load_weapons() { return open_data(files.weapons, ".WPD", kWpdRecordBytes); }
bool ovl_load_armours() { return open_data(files.armours, ".ARD", kArdRecordBytes); }
bool ovl_load_items() { return open_data(files.items, ".THD", kThdRecordBytes); }

void empty_slots_of_no_record() {
  // Each slot that names no record of `file` holds nothing.
  const auto empty_strays = [](std::span<int16_t> slots, const RecordFile& file) {
    const long records = record_count(file);
    for (int16_t& slot : slots)
      if (slot < 0 || slot >= records) slot = 0;
  };
  empty_strays(hero.weapons, files.weapons);
  empty_strays({&hero.first_weapon, 1}, files.weapons);
  empty_strays({&hero.second_weapon, 1}, files.weapons);
  empty_strays(hero.armours, files.armours);
  empty_strays(hero.items, files.items);
}

// The name is the item record's, so every carried item of that number shows it.
void ovl_name_item() {
  const int slot = choose_item_slot("Name which item?", kAnyItemType);
  if (slot == 0) return;
  const int n = hero.items[size_t(slot)];
  load_thd_record(n);
  put_message("Call it: ", false);
  pc::crt::gotoxy(44, 24);
  const std::string name = edit_field(30, pc::crt::kYellow, pc::crt::kBlack, current_item.name);
  if (edit_end.key == 27 || name.empty()) return;
  load_thd_record(n);
  current_item.name = name.substr(0, 30);
  save_thd_record(n);
}

// The key help, the character sheet (C), drinking water (D) and the war
// machine (p) live in key_help.cpp, character_sheet.cpp, drinking_water.cpp and
// war_machine.cpp.

// After the command shell: the 80x25 text mode set again, black and cleared,
// with the cursor hidden and the speaker quiet.
void ovl_after_shell() {
  pc::Regs r;
  r.ah = 0x00;
  r.al = is_mono() ? 0x07 : 0x03;
  pc::int86(0x10, r);
  pc::crt::textcolor(pc::crt::kLightGray);
  pc::crt::textbackground(pc::crt::kBlack);
  pc::crt::clrscr();
  hide_cursor();
  speaker_off();
}

}  // namespace classic
