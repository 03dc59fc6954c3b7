// Drawing the map window: shading towards the edge of sight, the cells with
// the current map's dotted border and the rain, and the things and creatures.
#include <cstdint>

#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/setup_record.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/map_view.h"
#include "ndv/items/object_database.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/weather_state.h"

namespace ndv {

namespace {

// Off-grid cells and empty glyphs are drawn with this, and draw_view_cell then always uses code 1
// for them.
constexpr int kBlankGlyph = ' ';
// A cellar, drawn with its own byte as glyph: the things in it are never drawn.
constexpr int kHiddenGlyph = terrain_byte::kCellar;
// Adding 255 to a slot picks its second frame: draw_view_cell takes it at random for animated
// terrain, and draw_things for things that flicker.
constexpr int kSecondBank = 255;  // slot + 255: the flicker frame

// The cell of tile (column, row) of the window.
int cell_x(int column) { return player_position.player_x - view_position.view_player_column + column; }
// The player's cell lands on his window tile. For example, with player_x 40 and view_player_column
// 13, column 1 shows cell 28 and column 25 shows cell 52.
int cell_y(int row) { return player_position.player_y - view_position.view_player_row + row; }

// The border runs along rows 12 and 36 for x 21..69 and down columns 20 and 69 for y 12..36.
// draw_view_window hatches these cells.
bool on_current_map_ring(int x, int y) {
  return ((y == 12 || y == 36) && x >= 21 && x <= 69) || ((x == 20 || x == 69) && y >= 12 && y <= 36);
}

// What draw_things puts for one thing.
struct ThingLook {
  int sprite = 0;
  int overlay = 0;
  bool flickers = false;
  bool reflected = false;
};

// The checks overwrite one another in order: asleep beats lying, shock or unconscious, which beats
// fleeing, which beats attacking. Only a creature in none of these states flickers.
ThingLook creature_look(const Creature& c) {
  ThingLook look;
  look.sprite = c.picture;
  bool special = false;
  if (c.mode == kModeAttacking) look = {c.picture, 55, false, false}, special = true;
  if (c.mode == kModeFleeing) look = {c.picture, 93, false, false}, special = true;
  if (c.posture == kPostureLying || c.posture == kPostureInShock || c.posture == kPostureUnconscious)
    look = {c.picture, 0, false, true}, special = true;
  if (c.mode == kModeAsleep) look = {c.picture, 56, false, true}, special = true;
  look.flickers = !special;
  return look;
}

// AnyObj loads the object into object_store.current_object, so this replaces whatever object was
// current before.
int item_glyph(int32_t id) {
  AnyObj(id);
  return object_store.current_object.glyph;
}

}  // namespace

// Only cells that are seen and not lit are shaded, by their Chebyshev distance d from the player.
// For example, with r = 10 and d = 8 the margin is 2 and the state becomes 151. A margin of 0 or
// less gives 153, and a margin above 3 leaves the state as it is.
void shade_by_distance() {
  const int r = view_state.view_radius;
  for (int y = 1; y <= kGridRows; ++y) {
    for (int x = 1; x <= kGridColumns; ++x) {
      if (view_layers.visible_layer[y][2 * x + 1] == kNotSeenState || is_lit(x, y)) continue;
      const int dx = x > player_position.player_x ? x - player_position.player_x : player_position.player_x - x;
      const int dy = y > player_position.player_y ? y - player_position.player_y : player_position.player_y - y;
      const int margin = r - (dx > dy ? dx : dy);
      if (margin > 3) continue;
      view_layers.visible_layer[y][2 * x + 1] = uint8_t(margin <= 0 ? 153 : 153 - margin);
    }
  }
}

// Greyed tiles never animate. Code 0 or a blank glyph always gives a blank tile.
void draw_view_cell(int column, int row, int glyph, int code) {
  int slot = glyph;
  if (code != kTileGreyed && terrain_animated(glyph) && rnd(2) == 0) slot = glyph + kSecondBank;
  if (code == 0 || glyph == kBlankGlyph) put_view_tile(column, row, kBlankGlyph, 1);
  else put_view_tile(column, row, slot, code);
}

void draw_view_window() {
  for (int row = 1; row <= kViewTileRows; ++row) {
    for (int column = 1; column <= kViewTileColumns; ++column) {
      const int x = cell_x(column), y = cell_y(row);
      if (x < 1 || x > kGridColumns || y < 1 || y > kGridRows) {
        draw_view_cell(column, row, kBlankGlyph, 0);
        continue;
      }
      const int glyph = view_layers.visible_layer[y][2 * x];
      const int state = view_layers.visible_layer[y][2 * x + 1];
      if (glyph == kThingDrawnState || glyph == kCreatureDrawnState) continue;
      // The shaded states 150..153 give codes 100..103. An unseen cell is blanked unless
      // setup.permanent_map keeps the whole map showing.
      int code = state - 50;
      if (state == kNotSeenState && setup.permanent_map == 0) code = 0;
      draw_view_cell(column, row, glyph, code);
      // Blank and greyed cells get neither the border hatching nor the rain.
      if (glyph == kBlankGlyph || code == kTileGreyed) continue;
      if (on_current_map_ring(x, y)) put_view_tile(column, row, glyph, kTileHatched);
      // Rain is drawn only on unroofed cells, with a code of 200 plus the rain level.
      if (weather.raining && !terrain_has_flag(glyph, kTerrainRoofed))
        put_view_tile(column, row, glyph, 200 + weather.rain_level);
    }
  }
}

// The list is walked up to its end marker. Things on rows 48 and beyond lie outside the layers and
// are skipped. So are things on unseen cells and on cellars.
void draw_things() {
  for (int i = 0; i < kThingListSize; ++i) {
    Thing& t = thing_list[size_t(i)];
    if (ends_list(t)) break;
    if (t.y >= 48) continue;
    const int state = get_view_state(t.x, t.y);
    if (state == kNotSeenState || get_view_glyph(t.x, t.y) == kHiddenGlyph) continue;
    // Once a creature or carcass has marked a cell, later things there are not drawn, so the first
    // creature keeps the cell.
    if (t.kind != kThingCreature && state == kCreatureDrawnState) continue;
    // Tracks, trail ends, war camps and gone things do not claim their cell.
    if (t.kind != kThingTrack && t.kind != kThingTrailEnd && t.kind != kThingWarCamp && t.kind != kThingGone)
      set_view_state(t.x, t.y, kThingDrawnState);

    ThingLook look;
    switch (t.kind) {
      case kThingItem:
      case kThingPreparing:
      case kThingDrawnItem:
      case kThingCrop:
        look.sprite = item_glyph(t.id);
        if (t.kind == kThingCrop && t.count > 1) look.overlay = 230;
        break;
      case kThingCreature: {
        // When the slot holds no creature, the sprite stays 0 and nothing is drawn, but the cell
        // is still marked as holding a creature.
        const Creature* c = creature_in_slot(t.id);
        if (c != nullptr) look = creature_look(*c);
        set_view_state(t.x, t.y, kCreatureDrawnState);
        break;
      }
      case kThingFire:
        look.sprite = 6;
        look.flickers = true;
        break;
      case kThingTrailEnd:
        // The partner's picture is shown only when every one of these tests passes. Otherwise the
        // sprite stays 0 and the trail end is not drawn.
        if (t.id != 0 && !terrain_has_flag(get_terrain(t.x, t.y), kTerrainBlocksSight) &&
            load_roster_creature(t.id) == 0 && scene_creatures.partner_record.size > 20)
          look.sprite = scene_creatures.partner_record.picture;
        break;
      case kThingTrap:
        // A trap with count 10 gets sprite 216. Ids below 10 show sprite 231; higher ids show
        // their item's glyph with 231 laid over it.
        if (t.count == 10) look.sprite = 216;
        else look.sprite = t.id < 10 ? 231 : item_glyph(t.id);
        if (t.id >= 10) look.overlay = 231;
        break;
      case kThingCarcass:
        look.sprite = t.id & 255;
        look.overlay = 37;
        set_view_state(t.x, t.y, kCreatureDrawnState);
        break;
      case kThingShelterMark: look.sprite = 31; break;
      case kThingTrapsMark: look.sprite = 231; break;
      case kThingAshes: look.sprite = 36; break;
      case kThingBlood: look.sprite = 37; break;
      default: break;
    }
    if (t.kind == kThingTrack || t.kind == kThingGone || look.sprite == 0) continue;
    // This reverses cell_x and cell_y. A thing outside the window is not drawn, but it still gets
    // its glyph stored below.
    const int column = t.x - player_position.player_x + view_position.view_player_column, row = t.y - player_position.player_y + view_position.view_player_row;
    if (column >= 1 && column <= kViewTileColumns && row >= 1 && row <= kViewTileRows) {
      int slot = look.sprite;
      // A reflected look never takes the second frame.
      if (look.reflected) map_view_state.view_reflection = true;
      else if (look.flickers && rnd(2) == 0) slot += kSecondBank;
      put_view_tile(column, row, slot, kTileOverlay);
      if (look.overlay != 0) put_view_tile(column, row, look.overlay, kTileOverlay);
    }
    set_view_glyph(t.x, t.y, look.sprite);
  }
}

}  // namespace ndv
