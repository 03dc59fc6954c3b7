// Pages of the current level, seen maps and page crossings.
#include "classic/core/level_pages.h"

#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/speaker_tunes.h"
#include "platform/pc.h"

namespace classic {

LevelView level_view;

namespace {

std::array<uint8_t, kPageBytes>& page(int page_col, int page_row) {
  int slot = page_slot(page_row < 1 ? 1 : page_row > 4 ? 4 : page_row, page_col < 1 ? 1 : page_col > 4 ? 4 : page_col);
  return level_view.level.pages[size_t(slot)];
}

size_t record_bytes() { return files.cave_level ? kCaveRecordBytes : kRegionRecordBytes; }

}  // namespace

uint8_t raw_page_cell(int x, int y) {
  if (x < 1 || x > 40 || y < 1 || y > 23) return ' ';
  return page(hero.page_col, hero.page_row)[page_cell_at(x, y)];
}

uint8_t page_cell(int x, int y) {
  uint8_t c = raw_page_cell(x, y);
  if (c == '3') return 249;
  if (c == '4') return 250;
  return c;
}

void set_page_cell(int page_col, int page_row, int x, int y, uint8_t ch) {
  if (x < 1 || x > 40 || y < 1 || y > 23) return;
  page(page_col, page_row)[page_cell_at(x, y)] = ch;
}

std::string page_row_string(int y) {
  std::string row;
  for (int x = 1; x <= 40; ++x) row += char(page_cell(x, y));
  return row;
}

long level_record_index() { return game.outdoors ? long(hero.region_x) + 20L * hero.region_y : 0; }

void read_level_record() {
  std::vector<uint8_t> b(record_bytes());
  record_read(files.level, files.cave_level ? 0 : level_record_index(), b.data());
  decode_level(b.data(), b.size(), level_view.level);
}

void write_level_record() {
  std::vector<uint8_t> b(record_bytes());
  encode_level(level_view.level, b.data(), b.size());
  record_write(files.level, files.cave_level ? 0 : level_record_index(), b.data());
}

void blank_remembered_view() {
  for (std::string& row : level_view.remembered) row.assign(40, ' ');
}

int seen_record_number(int page_col, int page_row, int view_half) {
  return page_col + 8 * (page_row - 1) + (view_half == 2 ? 40 : 0);
}

void save_seen_page() {
  if (!game.outdoors && cnf.explored_maps && !files.seen_map_name.empty()) {
    RecordFile seen;
    if (record_open(seen, files.seen_map_name, kPageBytes) ||
        record_create(seen, files.seen_map_name, kPageBytes)) {
      std::array<uint8_t, kPageBytes> b{};
      for (int y = 1; y <= 23; ++y) set_page_row_text(b, y, level_view.remembered[size_t(y)]);
      record_try_write(seen, seen_record_number(hero.page_col, hero.page_row, hero.view_half), b.data());
      record_close(seen);
    }
  }
  blank_remembered_view();
}

void load_seen_page() {
  blank_remembered_view();
  if (game.outdoors || !cnf.explored_maps || files.seen_map_name.empty()) return;
  RecordFile seen;
  if (!record_open(seen, files.seen_map_name, kPageBytes)) return;
  hero.view_half = hero.x > 40 ? 2 : 1;
  std::array<uint8_t, kPageBytes> b{};
  if (record_try_read(seen, seen_record_number(hero.page_col, hero.page_row, hero.view_half), b.data())) {
    for (int y = 1; y <= 23; ++y) {
      std::string row = page_row_text(b, y);
      row.resize(40, ' ');
      level_view.remembered[size_t(y)] = row;
    }
  }
  record_close(seen);
}

void say_map_ends() {
  put_message("Map of this module ends here.", true);
  game.run_key = kNoRun;
}

namespace {

void redraw_after_region_change() {
  redraw_map_window();
  draw_hero_panel();
}

}  // namespace

void cross_page_edge(int edge) {
  if (hero.warning.find(char('0' + edge)) != std::string::npos) {
    put_message("Sky goes dark and you hear howling from the clouds", true);
    put_message("Massive Lightning strikes straight to you!", true);
    put_message("You somehow made a mistake against Ayinar! You die...", true);
    game.death_cause = "Ayinar`s Lightning";
    hero.hit_points = 0;
    draw_hero_panel();
    play_sound_list("MysticTune");
  }
  save_seen_page();
  save_map_stuff();
  if (game.outdoors) write_level_record();
  pc::crt::gotoxy(1, 1);
  pc::crt::textcolor(pc::crt::kYellow);
  pc::crt::textbackground(pc::crt::kBlue);
  pc::crt::write("\xC9" + std::string(7, '\xCD') + " Entering to next page " + std::string(10, '\xCD') + "\xBB");
  pc::crt::textbackground(pc::crt::kBlack);
  const LevelRecord& level = level_view.level;
  switch (edge) {
    case 6:  // south
      // A dungeon has one region: its last page row is the edge of the map.
      if (level.page_rows() < hero.page_row + 1 &&
          (!game.outdoors || hero.region_y == level.last_region_row())) {
        hero.y = 23;
        if (game.outdoors) say_map_ends();
        return;
      }
      game.sleep_disturbed = false;
      if (hero.page_row == 4 || level.page_rows() < hero.page_row + 1) {
        ++hero.region_y;
        hero.page_row = 1;
        read_level_record();
        hero.y = 1;
        redraw_after_region_change();
      } else {
        ++hero.page_row;
      }
      hero.y = 1;
      load_seen_page();
      break;
    case 7:  // north
      if (hero.page_row == 1 && hero.region_y == 0 && game.outdoors) {
        hero.y = 1;
        say_map_ends();
        return;
      }
      game.sleep_disturbed = false;
      if (hero.page_row - 1 == 0) {
        if (game.outdoors) {
          --hero.region_y;
          hero.page_row = level.page_rows() >= 1 && level.page_rows() <= 4 ? level.page_rows() : 4;
          read_level_record();
          hero.page_row = level_view.level.page_rows() >= 1 ? level_view.level.page_rows() : 4;
          hero.y = 23;
        } else {
          hero.y = 1;
        }
      } else {
        --hero.page_row;
        hero.y = 23;
      }
      load_seen_page();
      break;
    case 5:  // east
      if (level.page_cols() < hero.page_col + 1) {
        hero.x = 40;
        if (game.outdoors && hero.region_x + 1 <= level.last_region_col()) {
          ++hero.region_x;
          read_level_record();
          hero.page_col = 1;
          hero.x = 1;
        }
        redraw_after_region_change();
        return;
      }
      game.sleep_disturbed = false;
      hero.view_half = 1;
      ++hero.page_col;
      hero.x = 1;
      load_seen_page();
      break;
    case 4:  // west
      if (hero.page_col == 1 && hero.region_x == 0) {
        hero.x = 1;
        return;
      }
      if (hero.page_col == 1) {
        --hero.region_x;
        read_level_record();
        hero.page_col = level_view.level.page_cols() >= 1 ? level_view.level.page_cols() : 4;
        hero.x = 40;
        redraw_after_region_change();
        return;
      }
      game.sleep_disturbed = false;
      hero.x = 40;
      --hero.page_col;
      hero.view_half = 1;
      load_seen_page();
      break;
    default:
      return;
  }
  redraw_map_window();
  draw_hero_panel();
}

std::string location_text() {
  int full_x = hero.x + 160 * hero.region_x + 40 * (hero.page_col - 1);
  int full_y = hero.y + 92 * hero.region_y + 23 * (hero.page_row - 1);
  return "Loc: " + std::to_string(hero.x) + "," + std::to_string(hero.y) + " Map: " + std::to_string(hero.page_col) +
         "," + std::to_string(hero.page_row) + " Record: " + std::to_string(hero.region_x) + "," +
         std::to_string(hero.region_y) + " Full coordinates: " + std::to_string(full_x) + "," +
         std::to_string(full_y);
}

void show_location() {
  put_message("", false);
  put_message(location_text(), false);
}

}  // namespace classic
