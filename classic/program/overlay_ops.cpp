// The loaders behind a session: each opens its file, checks it holds whole
// records and keeps it open for the rest of the level or the run.
#include "classic/program/overlay_ops.h"

#include <algorithm>
#include <array>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/inventory.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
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
  hero = decode_hero(b.data());
  size_t cut = hero.adventure_base.find_last_of("\\:");
  files.adventure_dir = cut == std::string::npos ? "" : hero.adventure_base.substr(0, cut + 1);
  game.hero_glyph = 2;
  return true;
}

bool ovl_load_level() {
  record_close(files.level);
  record_close(files.objects);
  LevelFileNames names = level_file_names();
  game.outdoors = hero.level_name.empty();
  files.seen_map_name = names.seen_map;
  if (!record_open(files.level, names.level, kCaveRecordBytes)) return false;
  long length = pc::dos_filelength(files.level.handle);
  files.cave_level = length < long(kRegionRecordBytes);
  files.level.record_size = files.cave_level ? kCaveRecordBytes : kRegionRecordBytes;
  std::vector<uint8_t> b(files.level.record_size);
  if (!record_try_read(files.level, level_record_index(), b.data())) return false;
  decode_level(b.data(), b.size(), level_view.level);
  if (!record_open(files.objects, names.objects, kMapStuffBytes)) return false;
  return record_count(files.objects) >= kObjectFileRecords;
}

void ovl_prepare_level() {
  hero.view_half = hero.x > 40 ? 2 : 1;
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
