// Pages of the current level and the seen maps.
#include "classic/core/level_pages.h"

#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

LevelView level_view;
const pc::RunStateReset reset_level_view("level_view", level_view);

namespace {

// Clamps the row and column into 1..4 before finding the slot, so any page asked for lands on one
// of the 16 slots: page_col 5, page_row 0 reads as row 1, column 4, slot 0 + 4 * 3 = 12.
std::array<uint8_t, kPageBytes>& page(int page_col, int page_row) {
  int slot = page_slot(page_row < 1 ? 1 : page_row > 4 ? 4 : page_row, page_col < 1 ? 1 : page_col > 4 ? 4 : page_col);
  return level_view.level.pages[size_t(slot)];
}

// The record size also sets how many page slots decode_level fills: 979 bytes give slot 0 only,
// 15124 give all 16.
size_t record_bytes() { return files.cave_level ? kCaveRecordBytes : kRegionRecordBytes; }

}  // namespace

// Unlike page_cell, no translation: '3' and '4' come back as stored, and a cell outside 1..40 by
// 1..23 reads as a blank.
uint8_t raw_page_cell(int x, int y) {
  if (x < 1 || x > kPageColumns || y < 1 || y > kPageRows) return ' ';
  return page(hero.page_col, hero.page_row)[page_cell_at(x, y)];
}

uint8_t level_cell(int page_col, int page_row, int x, int y) {
  if (x < 1 || x > kPageColumns || y < 1 || y > kPageRows) return ' ';
  const uint8_t c = page(page_col, page_row)[page_cell_at(x, y)];
  // The walling slab '3' shows as lit floor (249) and the walled doorway '4' as plain floor (250).
  if (c == '3') return 249;
  if (c == '4') return 250;
  return c;
}

uint8_t page_cell(int x, int y) { return level_cell(hero.page_col, hero.page_row, x, y); }

void set_page_cell(int page_col, int page_row, int x, int y, uint8_t ch) {
  if (x < 1 || x > kPageColumns || y < 1 || y > kPageRows) return;
  page(page_col, page_row)[page_cell_at(x, y)] = ch;
}

// Built from page_cell, so the row holds the translated characters, not the stored ones.
std::string page_row_string(int y) {
  std::string row;
  for (int x = 1; x <= kPageColumns; ++x) row += char(page_cell(x, y));
  return row;
}

// Twenty records per region row: region (3, 2) is record 3 + 40 = 43.
long region_record_index(int region_x, int region_y) { return long(region_x) + 20L * region_y; }

long level_record_index() { return game.outdoors ? region_record_index(hero.region_x, hero.region_y) : 0; }

bool try_read_region_record(int region_x, int region_y, LevelRecord& region) {
  std::vector<uint8_t> b(record_bytes());
  // The size read is that of the current level file, so a region record is only read whole from a
  // file of region records.
  if (!record_try_read(files.level, region_record_index(region_x, region_y), b.data())) return false;
  decode_level(b.data(), b.size(), region);
  return true;
}

void read_level_record() {
  std::vector<uint8_t> b(record_bytes());
  // A cave level file holds a single record, so it is read at 0 even when outdoors.
  record_read(files.level, files.cave_level ? 0 : level_record_index(), b.data());
  decode_level(b.data(), b.size(), level_view.level);
}

void write_level_record() {
  std::vector<uint8_t> b(record_bytes());
  encode_level(level_view.level, b.data(), b.size());
  record_write(files.level, files.cave_level ? 0 : level_record_index(), b.data());
}

bool level_has_page(int page_col, int page_row, int region_x, int region_y) {
  const LevelRecord& level = level_view.level;
  // Outdoors the last region column and row come from the level header in memory, so
  // read_level_record must have run first.
  const bool region_ok = game.outdoors ? region_x >= 0 && region_x <= level.last_region_col() && region_y >= 0 &&
                                             region_y <= level.last_region_row()
                                       : region_x == 0 && region_y == 0;
  return region_ok && page_col >= 1 && page_col <= 4 && page_row >= 1 && page_row <= 4;
}

void blank_remembered_view() {
  for (std::string& row : level_view.remembered) row.assign(kPageColumns, ' ');
}

void set_remembered_cell(int x, int y, uint8_t ch) {
  if (x < 1 || x > kPageColumns || y < 1 || y > kPageRows) return;
  std::string& row = level_view.remembered[size_t(y)];
  // A row never blanked is still empty; it is widened to 40 spaces before one cell is set.
  if (row.size() < size_t(kPageColumns)) row.resize(kPageColumns, ' ');
  row[size_t(x - 1)] = char(ch);
}

int seen_record_number(int page_col, int page_row, int view_half) {
  // Eight records per page row, and the right view half adds 40: column 2, row 3, half 2 gives 2 +
  // 16 + 40 = 58.
  return page_col + 8 * (page_row - 1) + (view_half == 2 ? kPageColumns : 0);
}

void save_seen_page() {
  if (!game.outdoors && cnf.explored_maps && !files.seen_map_name.empty()) {
    // Saved with the hero (always inside a level change), so a page that
    // cannot be written stops the change before it is committed.
    RecordFile seen;
    if (!record_open(seen, files.seen_map_name, kPageBytes) && !record_create(seen, files.seen_map_name, kPageBytes))
      io_error_stop("The explored map cannot be written to", files.seen_map_name, IoFault::kWrite);
    std::array<uint8_t, kPageBytes> b{};
    for (int y = 1; y <= kPageRows; ++y) set_page_row_text(b, y, level_view.remembered[size_t(y)]);
    record_write(seen, seen_record_number(hero.page_col, hero.page_row, hero.view_half), b.data());
    record_close(seen);
  }
  // The view is blanked on every path, outdoors too, so the next page starts unseen until
  // load_seen_page fills it.
  blank_remembered_view();
}

void load_seen_page() {
  blank_remembered_view();
  if (game.outdoors || !cnf.explored_maps || files.seen_map_name.empty()) return;
  RecordFile seen;
  if (!record_open(seen, files.seen_map_name, kPageBytes)) return;
  // The half is only set when the seen-map file opens: x 41..80 is half 2, otherwise half 1.
  hero.view_half = hero.x > kPageColumns ? 2 : 1;
  std::array<uint8_t, kPageBytes> b{};
  // A record not yet written leaves the view blank.
  if (record_try_read(seen, seen_record_number(hero.page_col, hero.page_row, hero.view_half), b.data())) {
    for (int y = 1; y <= kPageRows; ++y) {
      std::string row = page_row_text(b, y);
      row.resize(kPageColumns, ' ');
      level_view.remembered[size_t(y)] = row;
    }
  }
  record_close(seen);
}

std::string location_text() {
  // A region spans four pages, 160 columns and 92 rows: x 5 on page column 2 of region column 1 is
  // 5 + 160 + 40 = 205.
  int full_x = hero.x + 160 * hero.region_x + kPageColumns * (hero.page_col - 1);
  int full_y = hero.y + 92 * hero.region_y + kPageRows * (hero.page_row - 1);
  return "Loc: " + std::to_string(hero.x) + "," + std::to_string(hero.y) + " Map: " + std::to_string(hero.page_col) +
         "," + std::to_string(hero.page_row) + " Record: " + std::to_string(hero.region_x) + "," +
         std::to_string(hero.region_y) + " Full coordinates: " + std::to_string(full_x) + "," +
         std::to_string(full_y);
}

void show_location() {
  // An empty message goes out first, then the location line.
  put_message("", false);
  put_message(location_text(), false);
}

}  // namespace classic
