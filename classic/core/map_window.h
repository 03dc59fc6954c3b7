// The map window (columns 1..42, rows 1..25 with its frame): map characters in
// their colours, the remembered view, objects, creatures and the hero.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "classic/core/map_stuff.h"

namespace classic {

struct LitRoom {
  uint8_t left = 0, top = 0, width = 0, height = 0;
};

struct MapWindowState {
  std::array<std::array<uint8_t, 24>, 81> drawn_flags{};  // column 1..80, row 1..23
  bool drawn_test = false;
  bool force_visible = false;
  LitRoom lit_room;
  uint8_t potion_colour = 0;
  uint8_t tool_colour = 15;
  // The cell whose marker was last reported: a marker speaks once per arrival.
  int marker_x = -1, marker_y = -1, marker_page_col = -1, marker_page_row = -1;
  bool peeking = false;  // a redraw from a cell the hero only looks from
  // The creatures, by their map-stuff slot, that the last redraw showed, and
  // where it showed them; the creatures drawn since. A creature a redraw shows
  // that the last one did not is a new sight.
  struct ShownPlace {
    std::string level;
    int region_x = -1, region_y = -1, page_col = -1, page_row = -1;
    bool operator==(const ShownPlace&) const = default;
  };
  std::bitset<kMapStuffSlots + 1> creatures_shown, creatures_drawn;
  ShownPlace shown_place;
};
extern MapWindowState map_window;

// Glyphs that count as creatures on the screen.
extern const std::string kCreatureGlyphs;

// The colour and shown character of a map character drawn at page cell (x, y);
// `alone` is true when it is drawn by itself (the tool colour applies).
struct GlyphLook {
  uint8_t ch;
  uint8_t colour;
};
GlyphLook look_of_glyph(uint8_t c, int x, int y, bool alone);

void write_glyphs(const std::string& glyphs);
// What the hero remembers of map character c at page cell (x, y) once he has
// seen it: the door a locked or keyholed door shows, the wall a hidden door
// shows, the stairs as drawn.
uint8_t remembered_look(uint8_t c, int x, int y);
// Row y's glyphs from page cell x, as seen: turned into what is remembered and
// kept in the remembered view while the hero has light.
void merge_seen_line(int x, int y, std::string& glyphs);
// Draws the whole remembered view (outdoors, the whole page) dimmed at once,
// for what the hero learns of cells out of his sight; the redraw that follows
// draws what he sees.
void show_remembered_view();
void clear_drawn_flags();
void draw_outdoor_page();
void draw_countryside_creatures();
void draw_hero_glyph();
// The cell under the hero drawn as it is, without him: before he leaves it.
void redraw_hero_cell();
void redraw_map_window();
// The map window drawn whole when a window was left over it (screen_boxes.h):
// as a chooser closes, and before the turn loop reads a key.
void give_back_map_window();
// The map window as seen from cell (x, y) of the page, where the hero only
// looks from: without his glyph, and nothing there counts as under his feet.
void peek_map_window(int x, int y);
// Screen column of a page cell's x for the shown half.
int screen_column_of(int x);
// The map window's caption, `game.map_title` (the place's word between double
// lines, 12 characters; the outdoor caption while none is set), stands in the
// frame's top line from column 15, so that outdoors " MAP " fills columns
// 19..23. A redraw that finds it gone draws the frame anew.
inline constexpr int kCaptionColumn = 15;
std::string map_caption();
void draw_map_caption();
// While a direction is chosen the caption reads " DIR " where " MAP " stands
// outdoors, the place's word left out, so that no word shows half covered.
void draw_direction_caption();

}  // namespace classic
