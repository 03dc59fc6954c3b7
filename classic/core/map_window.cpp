// Draws the map window: the frame, the page (outdoors) or the hero's
// surroundings and lit room (dungeons), the remembered view, objects and creatures.
#include "classic/core/map_window.h"

#include <array>
#include <cstdlib>
#include <initializer_list>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

// Draws the map window, screen columns 2..41 and rows 2..24, from the current page and the
// map-stuff table, showing one half of the page at a time. redraw_map_window is the main path: it
// redraws the frame when the caption on screen was overwritten and flags object cells. Outdoors it
// then draws the page and nearby creatures; in a dungeon it draws the hero's 3x3 surroundings and
// any lit room through show_cells and write_glyphs, then objects and creatures within those areas.
// Cells that are shown are merged into level_view.remembered, which later redraws show dimmed.
// drawn_flags, drawn_test and force_visible pass state between the drawing steps and write_glyphs.
MapWindowState map_window;
const pc::RunStateReset reset_map_window("map_window", map_window);

// write_glyphs checks characters against this set, and one that is in it is drawn even on a
// flagged cell.
const std::string kCreatureGlyphs = std::string("\x02") + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" +
                                    "abcdefghijklmnopqrstuvwxyz" + "|:" + "\x14\x18" + "|{" +
                                    "\x11\x17\x15\x14\x0E" + "}" + "\x80";

namespace {

using namespace pc::crt;
using namespace mapchar;

constexpr uint8_t kItemColours[19] = {15, 7, 15, 1, 9, 7, 15, 10, 6, 6, 6, 6, 4, 15, 15, 14, 14, 15, 15};

bool graphic() { return cnf.graphic_chars != 0; }
// Remembered cells are drawn in light gray on a monochrome display and in dark gray otherwise.
uint8_t dim_colour() { return is_mono() ? kLightGray : kDarkGray; }

// The lit-room scan in redraw_map_window stops at these characters; plain kFloor is among them, so
// it bounds a room as a wall would.
bool is_wall(uint8_t c) {
  return one_of(c, {kFloor, kVWall, kHWall, kDoor, kVSlab, kHSlab, kOpenDoor, kHiddenDoor, kLockedDoor, kRightTee,
                    kBottomRight, kTopLeft, kCurtain, kKeyholeDoor}) ||
         in_range(c, kRock, kLastRock) || in_range(c, kFirstBoxPiece, kLastBoxPiece);
}

// Hidden doors take the look of the wall they sit in.
uint8_t hidden_door_look(uint8_t left, uint8_t right, uint8_t above, uint8_t below) {
  // Beside it, any rock shade counts, but above and below only kRock itself does.
  if (in_range(left, kRock, kLastRock) || in_range(right, kRock, kLastRock) || above == kRock || below == kRock)
    return kRock;
  auto horizontal = [](uint8_t c) { return one_of(c, {kHWall, kTopRight, 193, 194, kBottomLeft}); };
  if (horizontal(left) || horizontal(right)) return kHWall;
  return kVWall;
}

// Page cell x of a screen column (the shown half).
int page_x_of(int column) { return hero.view_half == 2 ? column + 39 : column - 1; }

// Takes screen coordinates: column 2 is index 0, and row r reads remembered line r - 1; anything
// outside the window reads as blank.
uint8_t remembered_at(int column, int row) {
  int i = column - 2;
  if (row < 2 || row > 24 || i < 0 || i >= kPageColumns) return ' ';
  return uint8_t(level_view.remembered[size_t(row - 1)][size_t(i)]);
}

// drawn_flags is indexed by screen column and page row; reads out of range give false, and
// set_flag ignores them.
bool flagged(int column, int row) {
  return column >= 1 && column <= 80 && row >= 1 && row <= kPageRows && map_window.drawn_flags[size_t(column)][size_t(row)];
}
void set_flag(int column, int row) {
  if (column >= 1 && column <= 80 && row >= 1 && row <= kPageRows) map_window.drawn_flags[size_t(column)][size_t(row)] = 1;
}

bool on_current_page(const MapStuff& m) { return m.page_col == hero.page_col && m.page_row == hero.page_row; }
bool in_current_region(const MapStuff& m) { return m.region_x == hero.region_x && m.region_y == hero.region_y; }

// Draws creatures of the hero's region and page that are fewer than 10 cells away on both axes and
// on the shown half; hero x 20 shows one at x 29 but not at x 30. Each one drawn is noted in
// creatures_drawn for note_new_sights.
void draw_creatures_near(bool skip_ceiling) {
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind != stuff::kCreature || !in_current_region(m) || !on_current_page(m)) continue;
    if (std::abs(m.x - hero.x) >= 10 || std::abs(m.y - hero.y) >= 10) continue;
    if ((hero.view_half == 1) != (m.x <= kPageColumns)) continue;
    if (skip_ceiling && current_creature.role == 15) continue;
    // The symbol comes from the cache load_map_stuff filled, by creature number 1..500, and is '?'
    // for any other value.
    uint8_t glyph = m.value >= 1 && m.value <= 500 ? map_stuff.creature_symbols[size_t(m.value)] : '?';
    put_cell(screen_column_of(m.x), m.y + 1, glyph, kWhite);
    map_window.creatures_drawn.set(size_t(i));
  }
}

// After a redraw: a creature it showed that the redraw before did not, on the
// same level and page, has just come into view.
void note_new_sights() {
  MapWindowState& w = map_window;
  const MapWindowState::ShownPlace here{hero.level_name, hero.region_x, hero.region_y, hero.page_col, hero.page_row};
  // A changed place clears the previous set, so every creature drawn there counts as new.
  if (!(here == w.shown_place)) w.creatures_shown.reset();
  // A bit set in drawn but not in the last shown set is a creature not seen on the previous
  // redraw.
  if ((w.creatures_drawn & ~w.creatures_shown).any()) game.new_sight = true;
  w.creatures_shown = w.creatures_drawn;
  w.shown_place = here;
}

void hero_in_yellow() {
  // Once the session has quit, nothing is drawn; a riding hero uses kRidingHero instead of the
  // hero glyph.
  if (game.session_state == kQuit) return;
  put_cell(screen_column_of(hero.x), hero.y + 1, hero.riding ? kRidingHero : game.hero_glyph, kYellow);
}

void draw_frame() {
  // The top border covers columns 1..42: one end character, 40 repeated ones, one end character.
  std::string top = "\xC9" + std::string(40, '\xCD') + "\xBB";
  for (size_t i = 0; i < top.size(); ++i) put_cell(1 + int(i), 1, uint8_t(top[i]), kFrameColour);
  draw_map_caption();
  for (int row = 2; row <= 24; ++row) {
    put_cell(1, row, kVSlab, kFrameColour);
    // Outdoors the inside is cleared to blanks; in a dungeon it is filled with the remembered
    // view, dimmed.
    for (int column = 2; column <= 41; ++column)
      put_cell(column, row, game.outdoors ? ' ' : remembered_at(column, row), dim_colour());
    put_cell(42, row, kVSlab, kFrameColour);
  }
  draw_map_bottom_line();
}

// Writes page cells x_from..x_to of row y at their screen place and remembers them.
void show_cells(int x_from, int x_to, int y) {
  // Rows outside the page write nothing; columns are clamped to 1..kPageColumns, and an empty
  // range writes nothing.
  if (y < 1 || y > kPageRows) return;
  if (x_from < 1) x_from = 1;
  if (x_to > kPageColumns) x_to = kPageColumns;
  if (x_from > x_to) return;
  std::string glyphs;
  for (int x = x_from; x <= x_to; ++x) glyphs += char(page_cell(x, y));
  gotoxy(screen_column_of(x_from), y + 1);
  write_glyphs(glyphs);
  // merge_seen_line may rewrite glyphs in place, after they have been drawn.
  merge_seen_line(x_from, y, glyphs);
}

// The glyph of a map-stuff record and its colour; false when it shows nothing.
bool object_glyph(const MapStuff& m, uint8_t& glyph, uint8_t& colour) {
  // Kinds that set no colour are drawn in white.
  colour = kWhite;
  switch (m.kind) {
    case stuff::kWeapon: glyph = ')'; colour = kLightCyan; return true;
    case stuff::kArmour: glyph = '['; colour = kLightGray; return true;
    case stuff::kItem:
      // load_thd_record fills current_item; item type 2 draws '!' and sets potion_colour, which
      // look_of_glyph later uses for '!' cells.
      load_thd_record(m.value);
      if (current_item.type == 2) {
        map_window.potion_colour = kGreen;
        glyph = '!';
        colour = map_window.potion_colour;
      } else if (current_item.type == 5) {
        glyph = '(';
        // A subtype of 19 or more takes the first table entry.
        colour = kItemColours[current_item.subtype < 19 ? current_item.subtype : 0];
      } else {
        glyph = '~';
        colour = kLightMagenta;
      }
      return true;
    case stuff::kCreature:
      if (current_creature.role == 15) return false;
      glyph = m.value >= 1 && m.value <= 500 ? map_stuff.creature_symbols[size_t(m.value)] : '?';
      return true;
    case stuff::kCorpse: glyph = '%'; colour = kBrown; return true;
    case stuff::kMagicItem:
      load_thd_record(m.value);
      glyph = current_item.type == 6 ? '?' : graphic() ? 25 : '/';
      return true;
    case stuff::kKindOneItem: glyph = 171; colour = kLightGreen; return true;
    case stuff::kGold: glyph = '$'; colour = kYellow; return true;
    case stuff::kArrows: glyph = graphic() ? 12 : ')'; return true;
    case stuff::kOpenChest:
    case stuff::kClosedChest:
    case stuff::kLockedChest:
    case stuff::kTrappedChest:
      glyph = '+';
      colour = kBrown;
      return true;
    case stuff::kSack: glyph = 252; colour = kBrown; return true;
    // A story marker shows the remembered character of its own cell, dimmed, so it looks like the
    // map there.
    case stuff::kStory: glyph = remembered_at(screen_column_of(m.x), m.y + 1); colour = dim_colour(); return true;
    default: return false;
  }
}

// Colours of the map characters that look_of_glyph works out as it draws:
// the remembered-view colour of the moment, the floor's (light gray in a
// dungeon, brown outdoors), a locked door's (brown in a dungeon, green for the
// foothills outdoors), the potions' and, for a lone character, the tools'.
constexpr uint8_t kDimmed = 0xFF, kGround = 0xFE, kLockedDoorColour = 0xFD, kPotionColour = 0xFC,
                  kToolColour = 0xFB, kNoColourYet = 0xFA;

// The colour of every map character; a character in two lists takes the first.
const std::array<uint8_t, 256> kGlyphColours = [] {
  // Every entry starts as kNoColourYet; set and range write only entries still holding it, so the
  // first list to name a character wins. The values kDimmed to kToolColour are resolved on each
  // draw by look_of_glyph.
  std::array<uint8_t, 256> t;
  t.fill(kNoColourYet);
  auto set = [&t](std::initializer_list<int> chars, uint8_t colour) {
    for (int c : chars)
      if (t[size_t(c)] == kNoColourYet) t[size_t(c)] = colour;
  };
  auto range = [&t](int first, int last, uint8_t colour) {
    for (int c = first; c <= last; ++c)
      if (t[size_t(c)] == kNoColourYet) t[size_t(c)] = colour;
  };
  set({kHiddenDoor}, kDimmed);
  set({kFireplace, kStove, 20, kAltar, '$', kShop}, kYellow);
  set({kKeyholeDoor}, kBrown);
  set({12, 13, ':', '{'}, kLightGreen);
  set({14, kBed, kWater}, kLightBlue);
  set({kTrees, kBushes}, kGreen);
  set({17, kTownGate}, kLightRed);
  set({kSecretPassage}, kMagenta);
  set({24, '~'}, kLightMagenta);
  set({'^', ')'}, kLightCyan);
  set({kEntrance, kRampart, 177, 'Z', kTrainingHall}, kLightGray);
  range(kRock, kLastRock, kLightGray);
  set({kVWall, kRightTee, kBottomRight, kTopLeft, kHoleInWall}, kDimmed);
  range(kFirstBoxPiece, kLastBoxPiece, kDimmed);
  range(kFirstDoubleCorner, kLastDoubleCorner, kBrown);
  range(kFirstDoubleTee, kLastDoubleTee, kBrown);
  set({kOpenDoor, kStool, kConfessional, '%', kCupboard, kTable, 252}, kBrown);
  set({'+'}, kBrown);
  set({'.'}, kDarkGray);
  set({kWallingSlab, kWalledDoorway}, kLightGray);
  set({kLitFloor, kFloor}, kGround);
  set({'[', ']'}, kLightGray);
  set({'_', kSecretaire, kUpStairs, kDownStairs}, kWhite);
  set({kLockedDoor}, kLockedDoorColour);
  set({kCurtain, kOffice, kCarpet}, kRed);
  range(kFirstWaterShade, kLastWaterShade, kLightBlue);
  set({171}, kLightGreen);
  set({kSwamp, kTemple}, kCyan);
  set({kBarrel, kDoor}, kBrown);
  set({'!'}, kPotionColour);
  set({'('}, kToolColour);
  // A character named in no list is drawn white.
  for (uint8_t& colour : t)
    if (colour == kNoColourYet) colour = kWhite;
  return t;
}();

// The character drawn for a map character at (x, y) of the page.
uint8_t shown_glyph(uint8_t c, int x, int y) {
  // Water shades are drawn as they are only with graphic characters; otherwise they all show as
  // kWater.
  const bool dungeon = !game.outdoors;
  if (in_range(c, kFirstWaterShade, kLastWaterShade)) return graphic() ? c : kWater;
  switch (c) {
    case kHiddenDoor:
      return hidden_door_look(page_cell(x - 1, y), page_cell(x + 1, y), page_cell(x, y - 1), page_cell(x, y + 1));
    case kKeyholeDoor: return kDoor;
    case ')': return graphic() ? 64 : c;
    case '+': return graphic() ? 160 : c;
    // A walling slab looks like lit floor and a walled doorway like plain floor.
    case kWallingSlab: return kLitFloor;
    case kWalledDoorway: return kFloor;
    case '[': case ']': return graphic() ? 16 : c;
    case kUpStairs: return graphic() ? kShownUpStairs : c;
    case kDownStairs: return graphic() ? kShownDownStairs : c;
    // In a dungeon a locked door looks like an ordinary door; outdoors it keeps its own character,
    // and a barrel outdoors shows as kDoor.
    case kLockedDoor: return dungeon ? kDoor : kLockedDoor;
    case 171: return '%';
    case kBarrel: return dungeon ? c : kDoor;
    case kDoor:
      // The second half of a double door.
      if (dungeon && graphic() && one_of(page_cell(x - 1, y), {kDoor, kOpenDoor, kLockedDoor}))
        return kShownDoubleDoorHalf;
      return c;
    case '!': return graphic() ? 144 : c;
    default: return c;
  }
}

}  // namespace

namespace {

// The outdoor caption's shape: the word between double lines, " MAP " on columns 19..23.
std::string word_caption(const char* word) { return std::string(4, '\xCD') + word + std::string(3, '\xCD'); }

void draw_caption(const std::string& caption) {
  for (size_t i = 0; i < caption.size(); ++i) put_cell(kCaptionColumn + int(i), 1, uint8_t(caption[i]), kFrameColour);
}

}  // namespace

std::string map_caption() {
  static const std::string outdoors = word_caption(" MAP ");
  // The map title is used only when it is exactly as long as the outdoor caption, so the caption
  // always covers the same cells; redraw_map_window compares the screen with it to tell whether
  // the frame is intact.
  return game.map_title.size() == outdoors.size() ? game.map_title : outdoors;
}

void draw_map_caption() { draw_caption(map_caption()); }

void draw_direction_caption() { draw_caption(word_caption(" DIR ")); }

// Inverse of page_x_of: on half 1, page x 1 is screen column 2; on half 2, page x 41 is column 2.
int screen_column_of(int x) { return hero.view_half == 2 ? x - 39 : x + 1; }

// Works out the marker colours: a hidden door is light gray when it looks like rock and dimmed
// otherwise, and ground is light gray in a dungeon and brown outdoors. A locked door is brown in a
// dungeon and light green outdoors, and the tool colour applies only when a single character is
// written.
GlyphLook look_of_glyph(uint8_t c, int x, int y, bool alone) {
  const bool dungeon = !game.outdoors;
  const uint8_t out = shown_glyph(c, x, y);
  uint8_t colour = kGlyphColours[c];
  if (c == kHiddenDoor) colour = out == kRock ? uint8_t(kLightGray) : dim_colour();
  else if (colour == kDimmed) colour = dim_colour();
  else if (colour == kGround) colour = dungeon ? kLightGray : kBrown;
  else if (colour == kLockedDoorColour) colour = dungeon ? kBrown : kLightGreen;
  else if (colour == kPotionColour) colour = map_window.potion_colour;
  else if (colour == kToolColour) colour = alone ? map_window.tool_colour : uint8_t(kWhite);
  return {out, colour};
}

void write_glyphs(const std::string& glyphs) {
  // Outdoors, flagged cells are never skipped.
  if (game.outdoors) map_window.drawn_test = false;
  int column = wherex(), row = wherey();
  // Writing that starts in row 1 (the frame top) or column 1 draws nothing, but it still clears
  // force_visible.
  if (row == 1 || column == 1) {
    map_window.force_visible = false;
    return;
  }
  const int hero_column = screen_column_of(hero.x), hero_row = hero.y + 1;
  for (char g : glyphs) {
    uint8_t c = uint8_t(g);
    // Page coordinates come from the cursor's screen column and from row - 1.
    GlyphLook look = look_of_glyph(c, page_x_of(column), row - 1, glyphs.size() == 1);
    bool visible = true;
    // In a dungeon, on half 1, nothing but the hero glyph is drawn on the hero's own cell, so the
    // surroundings do not paint over the hero.
    if (!game.outdoors && hero.view_half == 1 && c != game.hero_glyph && column == hero_column && row == hero_row)
      visible = false;
    // With drawn_test on, a flagged cell is skipped and left for the object pass, but a creature
    // character is still drawn there; force_visible overrides both rules.
    if (map_window.drawn_test && flagged(column, row - 1)) visible = false;
    if (kCreatureGlyphs.find(char(c)) != std::string::npos && flagged(column, row - 1)) visible = true;
    if (map_window.force_visible) visible = true;
    if (visible) {
      uint8_t ch = look.ch, colour = look.colour;
      // A blank shows the remembered character, dimmed; a cell still blank is drawn black unless
      // the write was forced.
      if (ch == ' ') {
        ch = remembered_at(column, row);
        if (ch != ' ') colour = dim_colour();
      }
      if (ch == ' ' && !map_window.force_visible) colour = kBlack;
      put_cell(column, row, ch, colour);
    }
    ++column;
  }
  // Leaves the cursor after the last cell written, but never past column 80.
  gotoxy(column <= 80 ? column : 80, row);
  map_window.force_visible = false;
}

uint8_t remembered_look(uint8_t c, int x, int y) {
  // Locked and keyhole doors are remembered as plain doors, and hidden doors as the wall they sit
  // in.
  if (c == kLockedDoor || c == kKeyholeDoor) return kDoor;
  if (graphic() && c == kDownStairs) return kShownDownStairs;
  if (graphic() && c == kUpStairs) return kShownUpStairs;
  if (c == kHiddenDoor)
    return hidden_door_look(page_cell(x - 1, y), page_cell(x + 1, y), page_cell(x, y - 1), page_cell(x, y + 1));
  return c;
}

// Here the remembered line is indexed by page row y; the remembered_at read above uses screen row
// - 1. A position on the second half folds back, so x = kPageColumns + 5 gives index 4.
void merge_seen_line(int x, int y, std::string& glyphs) {
  if (y < 1 || y > kPageRows) return;
  std::string& row = level_view.remembered[size_t(y)];
  int at = (x > kPageColumns ? x - kPageColumns : x) - 1;
  if (at < 0 || at >= kPageColumns) return;
  // A stretch that already matches is left alone, and so is glyphs.
  if (row.compare(size_t(at), glyphs.size(), glyphs) == 0) return;
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = char(remembered_look(uint8_t(glyphs[i]), at + 1 + int(i), y));
  // The caller's glyphs have already been converted by this point; with no light, nothing is
  // remembered.
  if (hero.light == 0) return;
  for (size_t i = 0; i < glyphs.size() && size_t(at) + i < size_t(kPageColumns); ++i) row[size_t(at) + i] = glyphs[i];
}

// Outdoors the whole page is drawn again instead; in a dungeon only non-blank remembered cells are
// painted, dimmed, over what is already there.
void show_remembered_view() {
  if (game.outdoors) {
    draw_outdoor_page();
    return;
  }
  for (int row = 2; row <= 24; ++row)
    for (int column = 2; column <= 41; ++column) {
      const uint8_t ch = remembered_at(column, row);
      if (ch != ' ') put_cell(column, row, ch, dim_colour());
    }
}

void clear_drawn_flags() {
  for (auto& column : map_window.drawn_flags) column.fill(0);
}

void draw_outdoor_page() {
  if (!game.outdoors) return;
  for (int y = 1; y <= kPageRows; ++y) {
    gotoxy(2, y + 1);
    // drawn_test is cleared before each row, so no outdoor cell is skipped.
    map_window.drawn_test = false;
    write_glyphs(page_row_string(y));
  }
  draw_creatures_near(false);
  hero_in_yellow();
}

void draw_countryside_creatures() {
  if (!game.outdoors) return;
  draw_creatures_near(true);
  draw_hero_glyph();
}

void draw_hero_glyph() {
  if (game.session_state == kQuit) return;
  // In a dungeon the hero is not drawn on a cell that has not been remembered.
  if (!game.outdoors && remembered_at(screen_column_of(hero.x), hero.y + 1) == ' ') return;
  hero_in_yellow();
}

namespace {

// A story, message line or information marker under the hero (outdoors, one
// of his region) forces one turn for the per-turn update to show it; standing
// on, the hero is not held in turns that pass without a key.
void note_marker_underfoot() {
  // Looks for a marker on the hero's cell and page, and outdoors also in the hero's region; the
  // scan stops at the first empty slot.
  const int hx = hero.x, hy = hero.y;
  bool marker_here = false;
  for (int i = 1; i <= kMapStuffSlots && !marker_here; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    marker_here = one_of(m.kind, {stuff::kStory, stuff::kMessageLine, stuff::kInformation}) && on_current_page(m) &&
                  (!game.outdoors || in_current_region(m)) && m.x == hx && m.y == hy;
  }
  MapWindowState& w = map_window;
  // The remembered marker cell makes the flag rise only on arrival, not on every redraw there;
  // leaving sets it to -1, so returning later raises the flag again.
  bool same_cell = w.marker_x == hx && w.marker_y == hy && w.marker_page_col == hero.page_col &&
                   w.marker_page_row == hero.page_row;
  if (marker_here && !same_cell) {
    game.marker_underfoot = true;
    game.run_key = kNoRun;  // a run stops where a story or a message waits
    w.marker_x = hx;
    w.marker_y = hy;
    w.marker_page_col = hero.page_col;
    w.marker_page_row = hero.page_row;
  } else if (!marker_here) {
    w.marker_x = w.marker_y = -1;
  }
}

}  // namespace

// force_visible makes write_glyphs draw the cell even when it is flagged or under the hero; the
// flag is then cleared, and current_cell takes the page character there.
void redraw_hero_cell() {
  gotoxy(screen_column_of(hero.x), hero.y + 1);
  map_window.force_visible = true;
  write_glyphs(std::string(1, char(page_cell(hero.x, hero.y))));
  int column = screen_column_of(hero.x);
  if (column >= 1 && column <= 80 && hero.y >= 1 && hero.y <= kPageRows) map_window.drawn_flags[size_t(column)][hero.y] = 0;
  game.current_cell = page_cell(hero.x, hero.y);
}

// The hero counts as in a lit room when standing on a stool, carpet, table or lit floor, or next
// to lit floor (any of the 8 neighbours) unless standing on plain floor.
void redraw_map_window() {
  game.slippery_floor = false;
  LitRoom& room = map_window.lit_room;
  room.width = room.height = 0;
  const int hx = hero.x, hy = hero.y;
  uint8_t own = page_cell(hx, hy);
  bool in_lit_room = one_of(own, {kStool, kCarpet, kTable, kLitFloor});
  if (!in_lit_room && own != kFloor)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && page_cell(hx + dx, hy + dy) == kLitFloor) in_lit_room = true;

  map_window.creatures_drawn.reset();
  const std::string caption = map_caption();
  // The frame is redrawn when an overlay is busy, when the map area is covered, or when any
  // caption cell on screen differs from map_caption.
  bool intact = game.session_state != kOverlayBusy && !map_area_covered();
  for (size_t i = 0; i < caption.size(); ++i)
    if (screen_char(kCaptionColumn + int(i), 1) != uint8_t(caption[i])) intact = false;
  game.trap_sprung = false;
  if (!intact) {
    draw_frame();
    uncover_map_area();
  }

  clear_drawn_flags();
  // First pass: cells of drawable objects in play slots on this page whose cell is remembered are
  // flagged, so the surroundings pass with drawn_test on skips them.
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    // A lever's link (23) is never drawn: the lever's own character shows there;
    // a removed record (100) shows nothing, so its cell is drawn as the map;
    // nor is a key lock (21): its door shows, shut or opened by its key.
    if (one_of(m.kind, {stuff::kCreature, stuff::kTrap, stuff::kStory, stuff::kKeyLock, stuff::kLeverLink,
                        stuff::kRemoved, stuff::kLedCreature}) ||
        !on_current_page(m))
      continue;
    int column = screen_column_of(m.x);
    if (remembered_at(column, m.y + 1) != ' ') set_flag(column, m.y);
  }
  // Set from the hero's page x before any drawing: x = kPageColumns + 1 gives half 2.
  hero.view_half = hero.x > kPageColumns ? 2 : 1;

  // Outdoors the page itself is redrawn only with a new frame; creatures are drawn every time.
  if (game.outdoors) {
    if (!intact) draw_outdoor_page();
    draw_countryside_creatures();
    note_new_sights();
    note_marker_underfoot();
    return;
  }

  map_window.drawn_test = true;
  // The hero's 3x3 surroundings, skipping flagged cells.
  for (int y = hy - 1; y <= hy + 1; ++y) show_cells(hx - 1, hx + 1, y);

  if (in_lit_room) {
    // The room's left edge is found by walking left along the hero's row to a wall; when the hero
    // stands off lit floor with lit floor to the right, as in a doorway, the room starts at hx +
    // 1.
    int left = hx;
    while (left > 1 && !is_wall(page_cell(left - 1, hy))) --left;
    if (own != kLitFloor && page_cell(hx + 1, hy) == kLitFloor) left = hx + 1;
    // The top is found by walking up column left and then stepping back down if the walk stopped
    // on a wall; an entry from above the room starts at hy + 1 the same way.
    int top = hy - 1;
    while (top > 1 && !is_wall(page_cell(left, top))) --top;
    top = is_wall(page_cell(left, top)) ? top + 1 : top;
    if (page_cell(hx, hy + 1) == kLitFloor && own != kLitFloor) top = hy + 1;
    // Right and bottom are found by walking along the top row and down the left column to a wall.
    int right = left;
    while (right < kPageColumns && !is_wall(page_cell(right, top))) ++right;
    int bottom = top;
    while (bottom < kPageRows && !is_wall(page_cell(left, bottom))) ++bottom;
    // Width is capped at 21 and left raised to at least 3; the drawn area adds a ring of one cell,
    // so left 10 and right 16 give width 6 and columns 9..16.
    int width = right - left, height = bottom - top;
    if (width > 21) width = 21;
    if (left < 3) left = 3;
    if (top < 1) top = 1;
    room = {uint8_t(left), uint8_t(top), uint8_t(width), uint8_t(height)};
    for (int y = top - 1; y <= top + height; ++y) show_cells(left - 1, left + width, y);
  }

  // The flags are cleared again, so in the object pass they mark only cells the pass itself has
  // drawn.
  clear_drawn_flags();
  map_window.drawn_test = false;
  game.object_here = false;
  const bool trap_spent = trap_spent_here();
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    // While peeking, nothing counts as under the hero, so a peek neither springs traps nor sets
    // object_here or the slippery floor.
    const bool here = !map_window.peeking && on_current_page(m) && m.x == hx && m.y == hy;
    // A led-creature record whose value no longer matches hero.led_creature becomes a plain
    // creature again.
    if (m.kind == stuff::kLedCreature && m.value != hero.led_creature) m.kind = stuff::kCreature;
    bool shown_half = (hero.view_half == 1) == (m.x <= kPageColumns);
    bool near = on_current_page(m) && shown_half && std::abs(m.x - hx) <= 1 && std::abs(m.y - hy) <= 1;
    bool in_room = on_current_page(m) && room.width > 0 && m.x >= room.left - 1 && m.x <= room.left + room.width &&
                   m.y >= room.top - 1 && m.y <= room.top + room.height;
    int column = screen_column_of(m.x), row = m.y + 1;
    // Items of kinds 1..7, creatures excepted, that lie outside the surroundings and the lit room
    // are covered by the remembered character, dimmed, so an item out of sight is not shown.
    if (m.kind >= stuff::kWeapon && m.kind <= stuff::kKindOneItem && m.kind != stuff::kCreature && !near && !in_room) {
      if (on_current_page(m) && row != 1 && shown_half && m.x >= 1 && m.y >= 1)
        put_cell(column, row, remembered_at(column, row), dim_colour());
      continue;
    }
    if (here && m.kind >= stuff::kWeapon && m.kind <= stuff::kFixture) game.object_here = true;
    // A trap with a nonzero value under the hero springs and makes time pass, unless
    // trap_spent_here says it has already been spent there.
    if (here && m.kind == stuff::kTrap && m.value != 0 && !trap_spent) {
      game.time_passes = true;
      game.trap_sprung = true;
    }
    if (here && m.kind == stuff::kSlipperyFloor) game.slippery_floor = true;
    if (!near && !in_room) continue;
    // Records with x or y of 0 lie on no cell and are skipped.
    if (m.kind == stuff::kRemoved || m.kind == stuff::kLedCreature || m.x == 0 || m.y == 0) continue;
    // A creature the hero sees stands over what lies on its cell.
    if (flagged(column, m.y) && m.kind != stuff::kCreature) continue;
    uint8_t glyph, colour;
    if (!object_glyph(m, glyph, colour)) continue;
    put_cell(column, row, glyph, colour);
    set_flag(column, m.y);
    if (m.kind == stuff::kCreature) map_window.creatures_drawn.set(size_t(i));
  }
  note_new_sights();
  // A peek stops before the marker check and before the hero is drawn, since the hero's position
  // is only lent to it.
  if (map_window.peeking) return;
  note_marker_underfoot();
  hero_in_yellow();
}

void give_back_map_window() {
  // Redraws only when something covers the map area.
  if (map_area_covered()) redraw_map_window();
}

// Moves the hero to (x, y) for one redraw with peeking set, then puts the hero back; positions are
// kept as uint8_t.
void peek_map_window(int x, int y) {
  const uint8_t hx = hero.x, hy = hero.y;
  hero.x = uint8_t(x);
  hero.y = uint8_t(y);
  map_window.peeking = true;
  redraw_map_window();
  map_window.peeking = false;
  hero.x = hx;
  hero.y = hy;
}

}  // namespace classic
