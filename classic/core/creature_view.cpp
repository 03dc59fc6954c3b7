/*
 * Answers what the hero can see of the acting creature and draws it. The work record names the
 * cell: screen_column_of gives its column and the row is y + 1. Map characters are drawn through
 * write_glyphs, after force_visible is set and drawn_test is cleared. The creature glyph is
 * written directly in a chosen colour. Every draw that can land on the hero's cell ends with
 * keep_hero_on_creature_cell, so the hero stays on top.
 */
#include "classic/core/creature_view.h"

#include <cstdlib>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/text_screen.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

// The hero's own cell counts as next to him: (5,5) with the hero at (5,5) answers true.
bool next_to_hero(int x, int y) { return std::abs(x - hero.x) <= 1 && std::abs(y - hero.y) <= 1; }

void clear_drawn_flag(int x, int y) {
  int column = screen_column_of(x);
  // The drawn flag is cleared only for columns 1..80 and rows 1..kPageRows; any other cell is left
  // alone.
  if (column >= 1 && column <= 80 && y >= 1 && y <= kPageRows) map_window.drawn_flags[size_t(column)][size_t(y)] = 0;
}

bool page_cell_in_view(int x, int y) {
  // Outdoors the view is an 11 by 11 square, so a hero at (20,10) sees x from 15 to 25 and y from
  // 5 to 15.
  if (game.outdoors) return std::abs(x - hero.x) <= 5 && std::abs(y - hero.y) <= 5;
  const LitRoom& r = map_window.lit_room;
  // Both room edges are inclusive: a room at left 3 with width 4 covers x 3..7.
  if (x >= r.left && x <= r.left + r.width && y >= r.top && y <= r.top + r.height) return true;
  return next_to_hero(x, y);
}

namespace {

// A creature's cell drawn, where the hero stands too, still shows him.
void keep_hero_on_creature_cell() {
  const MapStuff& w = map_stuff.work;
  if (w.x == hero.x && w.y == hero.y && w.page_col == hero.page_col && w.page_row == hero.page_row) draw_hero_glyph();
}

}  // namespace

void redraw_creature_cell() {
  // In a dungeon nothing is drawn here; clear_creature_cell routes dungeon cells through
  // clear_page_cell instead.
  if (!game.outdoors) return;
  const MapStuff& w = map_stuff.work;
  pc::crt::gotoxy(screen_column_of(w.x), w.y + 1);
  map_window.force_visible = true;
  map_window.drawn_test = false;
  write_glyphs(std::string(1, char(page_cell(w.x, w.y))));
  keep_hero_on_creature_cell();
}

void clear_creature_cell() {
  if (game.outdoors) {
    redraw_creature_cell();
    return;
  }
  clear_page_cell(map_stuff.work.x, map_stuff.work.y);
  keep_hero_on_creature_cell();
}

void clear_page_cell(int x, int y) {
  const int column = screen_column_of(x), row = y + 1;
  // Only columns 2..41 and rows 2..24 are drawn; a cell outside them is left as it is.
  if (column < 2 || column > 41 || row < 2 || row > 24) return;
  if (game.outdoors || page_cell_in_view(x, y)) {
    pc::crt::gotoxy(column, row);
    map_window.force_visible = true;
    map_window.drawn_test = false;
    write_glyphs(std::string(1, char(page_cell(x, y))));
  } else {
    // The remembered map is indexed by y and (x - 1) mod kPageColumns. It is drawn light gray on
    // mono screens and dark gray otherwise.
    put_cell(column, row, uint8_t(level_view.remembered[size_t(y)][size_t((x - 1) % kPageColumns)]),
             is_mono() ? pc::crt::kLightGray : pc::crt::kDarkGray);
  }
}

void draw_creature_glyph(uint8_t colour) {
  const MapStuff& w = map_stuff.work;
  int column = screen_column_of(w.x), row = w.y + 1;
  if (column < 2 || column > 41 || row < 2 || row > 24) return;
  // A value outside 1..kCreatureRecords draws '?' instead of indexing the symbol table.
  uint8_t glyph = w.value >= 1 && w.value <= kCreatureRecords ? map_stuff.creature_symbols[size_t(w.value)] : '?';
  pc::crt::textcolor(colour);
  pc::crt::gotoxy(column, row);
  pc::crt::write(std::string(1, char(glyph)));
  // One that stepped onto the hero's cell stands under him.
  keep_hero_on_creature_cell();
}

}  // namespace classic
