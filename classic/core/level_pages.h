// The level being played: its record (header and page slots) in memory, one map
// character at a time, the remembered view of the current dungeon page and its
// seen-map file, crossing page and region edges, and the F1 location line.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/level_record.h"

namespace classic {

struct LevelView {
  LevelRecord level;
  std::array<std::string, 24> remembered;  // rows 1..23, 40 characters each; blank = never seen
};
extern LevelView level_view;

// The character at (x, y) of the hero's current page; "3" reads as 249, "4" as 250.
uint8_t page_cell(int x, int y);
// The same of any page of the level in memory (of the hero's region outdoors).
uint8_t level_cell(int page_col, int page_row, int x, int y);
// The stored character ("3" and "4" as they are); blank outside the page.
uint8_t raw_page_cell(int x, int y);
void set_page_cell(int page_col, int page_row, int x, int y, uint8_t ch);
// The text of row y of the current page.
std::string page_row_string(int y);

// The level record of the hero's region (outdoors record rx + 20 * ry, else 0).
long level_record_index();
// `region` read as the record of the open land's region (x, y); false when the
// level file holds no such record.
bool try_read_region_record(int region_x, int region_y, LevelRecord& region);
void read_level_record();
void write_level_record();
// Whether the level has that page: columns and rows 1..4, and outdoors a
// region 0..the last one of the level header (a dungeon has region 0, 0).
bool level_has_page(int page_col, int page_row, int region_x, int region_y);

void blank_remembered_view();
// Cell (x, y) of the remembered view, as the hero now knows it.
void set_remembered_cell(int x, int y, uint8_t ch);
void save_seen_page();
void load_seen_page();
// Record of the seen-map file for a page.
int seen_record_number(int page_col, int page_row, int view_half);

void show_location();
std::string location_text();

}  // namespace classic
