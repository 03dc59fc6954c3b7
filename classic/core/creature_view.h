// What the hero sees of a creature: whether a page cell lies in his view, the
// acting creature's glyph drawn and wiped, and its nearness to him.
#pragma once
#include <cstdint>

namespace classic {

// In dungeons inside the lit room or next to the hero; outdoors within 5 cells.
bool page_cell_in_view(int x, int y);
// Outdoors: the map character of the work record's cell over the creature glyph.
void redraw_creature_cell();
// The work record's cell once its creature has left it: outdoors as above; in
// a dungeon its map character where the hero sees the cell, else what he
// remembers of it, dimmed.
void clear_creature_cell();
// Page cell (x, y) drawn the same way, for anyone who has left it.
void clear_page_cell(int x, int y);
// The acting creature's glyph at the work record's cell.
void draw_creature_glyph(uint8_t colour);
// |dx| <= 1 and |dy| <= 1 from the hero.
bool next_to_hero(int x, int y);
void clear_drawn_flag(int x, int y);

}  // namespace classic
