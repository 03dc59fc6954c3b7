/*
 * Carves a cave into the generator buffer and stocks it. dig_rooms chains tunnels and rooms from a
 * random start. Each room is either a rectangle with rough rims or a feature from
 * place_room_pattern. place_cave_way then puts the way up and, down to level
 * kDeepestWithStairsDown, the way down on floor cells. finish_gen_map runs before stock_cave,
 * which puts loot and animals on cells that hold terrain_byte::kGround and writes them into free
 * entries of the local area's thing list. replace_glyph is the shared scan that swaps cell values
 * inside a fixed window in reading order.
 */
#include "ndv/world/caves.h"

#include "ndv/base/random.h"
#include "ndv/creatures/species.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_database.h"
#include "ndv/world/cave_room_table.h"
#include "ndv/world/generator_buffer.h"
#include "ndv/world/places.h"
#include "ndv/world/terrain_types.h"

namespace ndv {

namespace {

// Levels up to and including this one get a down staircase; deeper levels only get the way up.
constexpr int kDeepestWithStairsDown = 19;
// Draws of a cell or an animal before the thing is left out.
constexpr int kDrawLimit = 10000;

// The cells a tunnel may cut through: solid rock or any of the four half-rock rims.
bool is_rock(uint8_t c) {
  return c == kGenSolid || c == terrain_byte::kHardRockLowerHalf || c == terrain_byte::kHardRockUpperHalf ||
         c == terrain_byte::kHardRockLeftHalf || c == terrain_byte::kHardRockRightHalf;
}

// Moves one unit toward the target and holds once there, so neither coordinate overshoots.
int step_towards(int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

// Counts cells up to the first zero or the full width, so a zero ends a row early and a zero in
// the first cell means an empty row.
int pattern_row_length(const RoomPatternRow& row) {
  int n = 0;
  while (n < kRoomPatternWidth && row[size_t(n)] != 0) ++n;
  return n;
}

// The rim of a room's edge by 1 + rnd(3): floor, a half of rock, or rock.
uint8_t rim(uint8_t half) {
  // Each rim cell draws its own value, so a room's edge is a ragged mix of openings, half rock and
  // rock.
  switch (1 + rnd(3)) {
    case 1: return kGenFloor;
    case 2: return half;
    default: return kGenSolid;
  }
}

// Only cells already holding the finished ground byte count, which is why stock_cave runs after
// finish_gen_map. After kDrawLimit failures the result is false and *x, *y hold the last rejected
// cell, so callers must skip the thing.
bool draw_cave_ground(int* x, int* y) {
  for (int tries = 0; tries < kDrawLimit; ++tries) {
    *x = 4 + rnd(41);
    *y = 3 + rnd(18);
    if (gen_cell(*x, *y) == terrain_byte::kGround) return true;
  }
  return false;
}

}  // namespace

void place_cave_way(int glyph) {
  // The replace_glyph window is tried first; only when it changes no floor cell is the whole map
  // scanned.
  if (replace_glyph(kGenFloor, glyph, 1) > 0) return;
  for (int y = 1; y <= kMapRows; ++y) {
    for (int x = 1; x <= kMapColumns; ++x) {
      // Tunnel cells count in the fallback, so a cave whose window holds no floor still gets its
      // way.
      if (gen_cell(x, y) == kGenFloor || gen_cell(x, y) == kGenTunnel) {
        set_gen_cell(x, y, glyph);
        // At most one cell changes; a map with neither floor nor tunnel gets no way at all.
        return;
      }
    }
  }
}

void build_cave() {
  const LocalAreaGeneration& g = local_area_generation;
  dig_rooms(10 + rnd(5));
  // Level 1 leads to open air, deeper levels up a staircase. The way up is placed first, so the
  // down stairs take the next floor cell in reading order instead of the same one.
  place_cave_way(g.cave_level == 1 ? terrain_byte::kExitToOpenAir : terrain_byte::kUpStaircase);
  if (g.cave_level <= kDeepestWithStairsDown) place_cave_way(terrain_byte::kDownStaircase);
  finish_gen_map();
  stock_cave();
}

void build_hidden_cave() {
  dig_rooms(2 + rnd(10));
  // The kThingPreparing thing, with a value of 500 plus a random part, goes in before the exit
  // claims a floor cell.
  put_generated_thing(kGenFloor, kThingPreparing, 0, 500 + rnd(3000));
  place_cave_way(terrain_byte::kExitToOpenAir);
  finish_gen_map();
  stock_cave();
}

void dig_rooms(int count) {
  // The first room's corner is random. Each later room starts a few cells right of and below where
  // the previous tunnel ended.
  int x = 3 + rnd(35);
  int y = 2 + rnd(18);
  for (int i = 0; i < count; ++i) {
    int tx = 3 + rnd(30);
    int ty = 5 + rnd(16);
    // The tunnel is dug before the room, and the room never overwrites tunnel cells, so the tunnel
    // keeps its opening through the rim.
    dig_tunnel(x, y, tx, ty);
    dig_walled_room(x, y);
    x = tx + 2 + rnd(3);
    y = ty + 2 + rnd(3);
  }
}

void dig_tunnel(int x, int y, int tx, int ty) {
  // A target past row 22 or column 38 gives no tunnel at all, not a clipped one.
  if (ty > 22 || tx > 38) return;
  while (x != tx || y != ty) {
    uint8_t c = gen_cell(x, y);
    // Only rock or tunnel becomes tunnel. Floor and pattern cells the tunnel crosses keep their
    // values.
    if (is_rock(c) || c == kGenTunnel) set_gen_cell(x, y, kGenTunnel);
    // Each step picks an axis at random. A pick on an axis already at its target changes nothing,
    // so the loop ends only when both coordinates match.
    if (1 + rnd(2) == 1) {
      y = step_towards(y, ty);
    } else {
      x = step_towards(x, tx);
    }
  }
  // The loop exits on arrival before marking the target cell, so it is set here.
  set_gen_cell(tx, ty, kGenTunnel);
}

void dig_walled_room(int x, int y) {
  // The corner is pulled left and up until the far edges sit at column 38 and row 20 at most. The
  // room spans w+1 by h+1 cells, rims included.
  int w = 3 + rnd(4);
  int h = 3 + rnd(4);
  while (x + w > 38) --x;
  while (y + h > 20) --y;
  // Some rooms become a pattern or feature at the clamped corner instead of a walled rectangle.
  if (rnd(3) == 0) {
    place_room_pattern(x, y);
    return;
  }
  for (int row = y; row <= y + h; ++row) {
    for (int column = x; column <= x + w; ++column) {
      uint8_t c = kGenFloor;
      // Later tests win, so at the corners the left and right rims override the top and bottom
      // ones.
      if (row == y + h) c = rim(terrain_byte::kHardRockLowerHalf);
      if (row == y) c = rim(terrain_byte::kHardRockUpperHalf);
      if (column == x) c = rim(terrain_byte::kHardRockLeftHalf);
      if (column == x + w) c = rim(terrain_byte::kHardRockRightHalf);
      if (gen_cell(column, row) != kGenTunnel) set_gen_cell(column, row, c);
    }
  }
}

void place_room_pattern(int x, int y) {
  // Values 3 to 6 change the first matching cell anywhere in replace_glyph's window, not at (x,
  // y). Any other value indexes kRoomPatterns.
  const int k = rnd(7);
  switch (k) {
    case 3:
      // Big rock goes on the first tunnel cell and then on the first floor cell.
      replace_glyph(kGenTunnel, terrain_byte::kBigRock, 1);
      replace_glyph(kGenFloor, terrain_byte::kBigRock, 1);
      return;
    case 4: replace_glyph(kGenFloor, terrain_byte::kBushes, 1); return;
    case 5: replace_glyph(kGenFloor, terrain_byte::kChasmInFloor, 1); return;
    case 6: replace_glyph(kGenFloor, terrain_byte::kBadFloor, 1); return;
    default: break;
  }
  const RoomPattern& pattern = kRoomPatterns[size_t(k)];
  // solid_rows counts the rows up to the first empty one. Together with the first row's length, it
  // pulls the corner back so the pattern ends by column 39 and row 22, but never left of column 1
  // or above row 1.
  int solid_rows = 0;
  while (solid_rows < kRoomPatternRows && pattern_row_length(pattern.rows[size_t(solid_rows)]) > 0) ++solid_rows;
  while (x > 1 && x + pattern_row_length(pattern.rows[0]) - 1 >= 40) --x;
  while (y > 1 && y + solid_rows - 1 > 22) --y;
  // Every row is stamped, even those after an empty row. Each stops at its own first zero, and
  // tunnel cells are left as they are.
  for (int r = 0; r < kRoomPatternRows; ++r) {
    const RoomPatternRow& row = pattern.rows[size_t(r)];
    for (int c = 0; c < pattern_row_length(row); ++c) {
      if (gen_cell(x + c, y + r) != kGenTunnel) set_gen_cell(x + c, y + r, row[size_t(c)]);
    }
  }
}

// The earthen flag turns on at an earthen cell and off at ground or any wall piece. So when `to`
// is ground, a cell becomes earthen floor only if an earthen cell came before it in reading order
// with no ground or wall in between.
int replace_glyph(int from, int to, int count) {
  static constexpr uint8_t kWalls[] = {terrain_byte::kWallTopLeft,    terrain_byte::kWallTopRight,
                                        terrain_byte::kWallBottomLeft, terrain_byte::kWallBottomRight,
                                        terrain_byte::kWallVertical,   terrain_byte::kWallHorizontal};
  bool earthen = false;
  int replaced = 0;
  for (int y = 3; y <= 16; ++y) {
    for (int x = 3; x <= 41; ++x) {
      uint8_t c = gen_cell(x, y);
      if (c == kGenEarthen) earthen = true;
      if (c == terrain_byte::kGround) earthen = false;
      for (uint8_t wall : kWalls) {
        if (c == wall) earthen = false;
      }
      if (c != from) continue;
      set_gen_cell(x, y, to == terrain_byte::kGround && earthen ? kGenEarthen : to);
      // With count 0 the incremented total is never equal to it, so every match in the window is
      // replaced.
      if (++replaced == count) return replaced;
    }
  }
  return replaced;
}

void stock_cave() {
  ThingList& things = local_area_generation.things;
  // The cave's things go into the list from its first free entry on; a loot
  // draw that finds nothing leaves its entry free.
  size_t next = 0;
  // `next` only moves forward, so each free entry is handed out at most once. A full list gives
  // null, and the thing is dropped.
  auto next_entry = [&]() -> Thing* {
    while (next < things.size() && things[next].kind != 0) ++next;
    return next < things.size() ? &things[next++] : nullptr;
  };
  const int loot = 1 + rnd(6);
  for (int i = 0; i < loot; ++i) {
    // The entry is claimed before the draws, so a failed ground or object draw uses up that entry
    // but leaves its kind at 0.
    Thing* entry = next_entry();
    int x, y;
    if (!draw_cave_ground(&x, &y)) continue;
    int id = random_loot_object();
    if (entry && id != 0) *entry = Thing{uint8_t(x), uint8_t(y), kThingItem, 1, id};
  }
  // An animal claims an entry only after a nonzero id is drawn, so failed draws cost no entry.
  const int animals = rnd(4);
  for (int i = 0; i < animals; ++i) {
    int x, y;
    if (!draw_cave_ground(&x, &y)) continue;
    int id = 0;
    // Redraws until random_dangerous_animal gives a nonzero id, at most kDrawLimit times.
    for (int tries = 0; id == 0 && tries < kDrawLimit; ++tries) id = random_dangerous_animal();
    Thing* entry = id != 0 ? next_entry() : nullptr;
    if (entry) *entry = Thing{uint8_t(x), uint8_t(y), kThingCreature, 1, id};
  }
}

int random_loot_object() {
  static constexpr const char* kLootGroups[5] = {"WEAPON", "ARMOUR", "FOOD", "POTION", "WRITTEN WORK"};
  // Values below 5 pick a common cultural object of that group; any other value asks the database
  // for a random object.
  int k = rnd(6);
  if (k < 5) return cultural_object(kLootGroups[k], "COMMON");
  return find_object(std::string_view("*RANDOM*"), 0);
}

}  // namespace ndv
