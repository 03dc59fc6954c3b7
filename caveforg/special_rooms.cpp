// Special rooms (vaults, shrines, niches, crypts, tombs and the rest), the five
// pieces of furniture of a level and the things hidden in them.
#include "caveforg/adventure_creator.h"
#include "caveforg/placements.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/random.h"
#include "classic/core/level_record.h"

namespace caveforg {

namespace stuff = classic::stuff;

using classic::random_below;
using namespace classic::mapchar;

namespace {

// The bounds are inclusive and cover the room's floor cells only.
struct Room {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The walk goes left along c's row to the left edge, then along that column up and down, then
// right along the top row, which reads the room as a rectangle. For example, c=(10,8) in floor
// columns 7..12 and rows 5..9 gives left 7, top 5, bottom 9, right 12.
Room room_around(Cell c) {
  Room r;
  r.left = c.x;
  while (r.left > 1 && is_room_floor(map_at(r.left - 1, c.y))) --r.left;
  r.top = c.y;
  while (r.top > 1 && is_room_floor(map_at(r.left, r.top - 1))) --r.top;
  r.bottom = r.top;
  while (r.bottom < classic::kPageRows && is_room_floor(map_at(r.left, r.bottom + 1))) ++r.bottom;
  r.right = r.left;
  while (r.right < classic::kPageColumns && is_room_floor(map_at(r.right + 1, r.top))) ++r.right;
  return r;
}

// Draws creature numbers of a span until one not used in the run comes, at
// most `draws` times; 0 when none came.
int draw_unused(const placed::Span& span, int draws) {
  for (int i = 0; i < draws; ++i) {
    int n = span.first + random_below(span.count());
    // The number is not marked used here; callers do that through place_creature_at.
    if (!run.creature_used[size_t(n)]) return n;
  }
  return 0;
}

Cell floor_cell(const Room& r, int base) {
  // Base 0 draws from left..right-1 and top..bottom-1, and base 1 shifts both ranges by one. For
  // columns 7..12, base 0 gives 7..11 and base 1 gives 8..12.
  return {r.left + base + random_below(r.right - r.left), r.top + base + random_below(r.bottom - r.top)};
}

// The marker is an information object carrying the page number at the cell.
void marker(int x, int y, int value) { place_object(stuff::kInformation, x, y, value); }

// A corner of a sealed room that lay on a corridor, now slabbed: the cells
// round it outside the room that it joined stay joined. Round the corner they
// lie in a row, from beside the one wall to beside the other (the room on the
// side `sx`, `sy` of the corner); when the level joins them no longer, the rock
// between them is dug, or else the cheapest way between them.
void join_round_corner(Cell corner, int sx, int sy) {
  // For sx=1, sy=1 (a top-left corner, with the room down and right), the cells are: above the top
  // wall, above the corner, diagonally out, left of the corner, and left of the side wall. first
  // and last are the outermost walkable ones.
  const Cell round[] = {{corner.x + sx, corner.y - sy}, {corner.x, corner.y - sy}, {corner.x - sx, corner.y - sy},
                        {corner.x - sx, corner.y},      {corner.x - sx, corner.y + sy}};
  auto walkable = [](Cell c) {
    return c.x >= 1 && c.x <= classic::kPageColumns && c.y >= 1 && c.y <= classic::kPageRows && !blocks_walking(map_at(c.x, c.y));
  };
  int first = -1, last = -1;
  for (int k = 0; k < 5; ++k)
    if (walkable(round[k])) {
      if (first < 0) first = k;
      last = k;
    }
  bool joined = true;
  // Reachability is checked from the first walkable cell, and the search counts diagonal steps.
  for (int k = first + 1; first >= 0 && k <= last; ++k)
    if (walkable(round[k]) && !reachable(round[first], round[k])) joined = false;
  if (joined) return;
  bool dug = true;
  // Only cells strictly between first and last are dug: rock becomes floor and wall becomes a
  // door. Anything else, or a cell outside columns 2..39 and rows 2..22, stops the digging, and
  // connect_cells then joins first to each walkable cell.
  for (int k = first + 1; k < last && dug; ++k) {
    // Cells 1 and 3 touch diagonally, so when both are dug cell 2 is left alone. For example, with
    // first=0 and last=4 only cells 1 and 3 are dug.
    if (k == 2 && first <= 1 && last >= 3) continue;  // the two beside it touch corner to corner
    const Cell c = round[k];
    const uint8_t ch = map_at(c.x, c.y);
    if (walkable(c)) continue;
    if (c.x < 2 || c.x > 39 || c.y < 2 || c.y > 22) dug = false;
    else if (in_range(ch, kRock, kLastRock)) map_put(c.x, c.y, kFloor);
    else if (ch == kHWall || ch == kVWall) map_put(c.x, c.y, kDoor);
    else dug = false;
  }
  if (!dug)
    for (int k = first + 1; k <= last; ++k)
      if (walkable(round[k])) connect_cells(round[first], round[k]);
}

// Vault (marker 31) and crypt (marker 32): sealed walls with guardians.
void sealed_room(const Room& r, bool crypt) {
  const int value = crypt ? placed::kCryptPage : placed::kVaultPage;
  const Cell corners[] = {{r.left - 1, r.top - 1}, {r.left - 1, r.bottom + 1}, {r.right + 1, r.bottom + 1},
                          {r.right + 1, r.top - 1}};
  // The side of each corner the room lies on.
  const int inward_x[] = {1, 1, -1, -1}, inward_y[] = {1, -1, -1, 1};
  bool on_corridor[4] = {};
  for (int i = 0; i < 4; ++i) {
    // Every corner and every wall cell of the room gets the room's page marker.
    marker(corners[i].x, corners[i].y, value);
    // A corner a corridor or a door crosses is slabbed shut as the walls are:
    // from it a diagonal step would enter the room past its walls.
    on_corridor[i] = !blocks_walking(map_at(corners[i].x, corners[i].y));
    if (on_corridor[i]) map_put(corners[i].x, corners[i].y, kHSlab);
    // A crypt gets one guardian, at corner index 0; a vault gets its three, at indexes 0..2.
    // floor_cell with base 1 keeps each guardian inside the room.
    int guardian = crypt ? (i == 0 ? placed::kCryptGuardian : 0) : (i < 3 ? placed::kVaultGuardians[size_t(i)] : 0);
    if (guardian) {
      Cell at = floor_cell(r, 1);
      place_object(stuff::kCreature, at.x, at.y, guardian);
    }
  }
  for (int row = r.top; row <= r.bottom; ++row)
    for (int x : {r.left - 1, r.right + 1}) {
      marker(x, row, value);
      // A side cell that is not already a vertical wall, such as a door or a corridor crossing,
      // becomes a slab, which seals the room; plain walls stay.
      if (map_at(x, row) != kVWall) map_put(x, row, kVSlab);
    }
  for (int col = r.left; col <= r.right; ++col)
    for (int y : {r.bottom + 1, r.top - 1}) {
      marker(col, y, value);
      if (map_at(col, y) != kHWall) map_put(col, y, kHSlab);
    }
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      // The inside is reset to '1', so it becomes plain unlit floor when the level is cleaned up.
      // About one cell in five gets a potion or a scroll.
      map_put(col, row, '1');
      if (random_below(5) == 0) {
        if (crypt) {
          int n = placed::kCryptPotions.first + random_below(placed::kCryptPotions.count());
          name_potion(n);
          place_object(stuff::kItem, col, row, n);
        } else {
          int n = placed::kVaultScrolls.first + random_below(placed::kVaultScrolls.count());
          name_scroll(n);
          place_object(stuff::kMagicItem, col, row, n);
        }
      }
    }
  // Corners are rejoined only after every slab is placed, because reachable treats slabs as
  // blocking.
  for (int i = 0; i < 4; ++i)
    if (on_corridor[i]) join_round_corner(corners[i], inward_x[i], inward_y[i]);
}

void block_of_three(int x, int y, uint8_t frame, uint8_t middle) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) map_put(x + c, y + r, r == 1 && c == 1 ? middle : frame);
}

void place_creature_at(int n, Cell at) {
  // Marking the number used keeps draw_unused, the tomb and the barrels from placing the same
  // creature again.
  run.creature_used[size_t(n)] = true;
  place_object(stuff::kCreature, at.x, at.y, n);
}

void tomb(const Room& r) {
  map_put(r.left - 1, r.top - 1, kTopLeft);
  map_put(r.left - 1, r.bottom + 1, kBottomLeft);
  map_put(r.right + 1, r.bottom + 1, kBottomRight);
  map_put(r.right + 1, r.top - 1, kTopRight);
  Cell thing = floor_cell(r, 0);
  place_object(stuff::kItem, thing.x, thing.y, placed::kTombThing);
  int n = 0;
  // A first unused level creature is sought in up to 254 draws. If none comes, the tomb is left
  // empty.
  for (int i = 0; i < 254 && !n; ++i) {
    int d = rnd_level_creature();
    if (!run.creature_used[size_t(d)]) n = d;
  }
  // Each creature placed invites one more draw; a used number ends the line.
  while (n) {
    place_creature_at(n, floor_cell(r, 0));
    int next = rnd_level_creature();
    // A draw that repeats the creature just placed is already marked used, so it ends the line.
    n = run.creature_used[size_t(next)] ? 0 : next;
  }
  auto seal = [](int x, int y) {
    uint8_t c = map_at(x, y);
    // Every way through the walls (doors, keyhole doors and corridor cells) becomes a walled
    // doorway. The inside is then filled with walling slab, over the urn and the creatures already
    // placed.
    if (c == kDoor || c == kFloor || c == kHiddenDoor || c == kLockedDoor || c == kOpenDoor || c == kKeyholeDoor)
      map_put(x, y, kWalledDoorway);
  };
  for (int row = r.top; row <= r.bottom; ++row) {
    seal(r.left - 1, row);
    seal(r.right + 1, row);
  }
  for (int col = r.left; col <= r.right; ++col) {
    seal(col, r.bottom + 1);
    seal(col, r.top - 1);
  }
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) map_put(col, row, kWallingSlab);
}

void treasure_niche(const Room& r) {
  for (int row = r.top; row <= r.bottom; ++row) {
    // The first row where the left wall has rock two cells out, above and below that cell, and
    // three cells out gets the niche. Only one niche is made, and none if no row fits.
    if (map_at(r.left - 1, row) == kVWall && map_at(r.left - 2, row) == kRock && map_at(r.left - 2, row - 1) == kRock &&
        map_at(r.left - 2, row + 1) == kRock && map_at(r.left - 3, row) == kRock && r.left - 3 >= 1) {
      map_put(r.left - 3, row, kRock);
      map_put(r.left - 2, row, kTable);
      map_put(r.left - 1, row, kHoleInWall);
      // The niche holds 200..399 gold.
      place_object(stuff::kGold, r.left - 2, row, 200 + random_below(200));
      return;
    }
  }
}

}  // namespace

void make_special_room() {
  // One time in three, a wanderer not yet used is placed on a random room cell before the room is
  // chosen.
  if (random_below(3) == 0) {
    Cell at = pick_room_cell();
    int n = draw_unused(placed::kWanderers, 49);
    if (n && at.valid()) place_creature_at(n, at);
  }
  Room r;
  bool found = false;
  for (int tries = 0; tries < 50 && !found; ++tries) {
    Cell c = pick_room_cell();
    if (!c.valid()) return;
    r = room_around(c);
    // The room needs right-left > 2 and bottom-top > 2, so at least 4 floor cells each way. The
    // search stops at once if no room cell exists.
    found = r.right - r.left > 2 && r.bottom - r.top > 2;
  }
  if (!found) return;
  switch (1 + random_below(11)) {
    case 1: sealed_room(r, false); break;
    case 2:
      // The priest goes on the first cell, scanning rows from the top-left, whose 49 draws find an
      // unused shrine number. The return leaves the whole function, so there is at most one priest
      // per grove, and none once all four are used.
      for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) map_put(col, row, kTrees);
      for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col)
          for (int i = 0; i < 49; ++i) {
            int k = random_below(placed::kShrineCreatures.count());
            if (run.shrine_used[size_t(k)]) continue;
            run.shrine_used[size_t(k)] = true;
            place_object(stuff::kCreature, col, row, placed::kShrineCreatures.first + k);
            return;
          }
      break;
    case 3:
      for (int dy : {1, 2}) {
        map_put(r.left + 1, r.top + dy, kStool);
        map_put(r.left + 2, r.top + dy, kTable);
        map_put(r.left + 3, r.top + dy, kStool);
      }
      break;
    case 4: treasure_niche(r); break;
    case 5: block_of_three(r.left, r.top, kCarpet, kBed); break;
    case 6: {
      // The curtain block starts one column in, so its middle is (left+2, top+1), the same cell
      // the creature is placed on.
      block_of_three(r.left + 1, r.top, kCurtain, kConfessional);
      int n = draw_unused(placed::kAltarCreatures, 254);
      if (n) place_creature_at(n, {r.left + 2, r.top + 1});
      break;
    }
    case 7: {
      int n = draw_unused(placed::kAltarCreatures, 254);
      if (n) place_creature_at(n, {r.left + 2, r.top + 1});
      block_of_three(r.left + 1, r.top, kCurtain, kAltar);
      break;
    }
    case 8: break;
    case 9:
      map_put(r.left + 2, r.top + 2, '_');
      // The statue at (left+2, top+2) carries one of the pages 51..54 as a fixture.
      place_object(stuff::kFixture, r.left + 2, r.top + 2, placed::kStatuePages.first + random_below(placed::kStatuePages.count()));
      break;
    case 10: sealed_room(r, true); break;
    case 11: tomb(r); break;
  }
}

void place_hidden_object(int x, int y) {
  if (random_below(2) == 0) {
    place_object(stuff::kHiddenItem, x, y, rnd_item_id());
  } else if (int n = fresh_level_creature()) {
    place_object(stuff::kHiddenCreature, x, y, n);
  }
}

void place_furniture() {
  Cell at;
  for (int tries = 0; tries < 200; ++tries) {
    Cell c = pick_room_cell();
    if (!c.valid()) return;
    // The cell must be room floor that is not an arrival cell. After 200 failed tries no furniture
    // is placed.
    if (is_room_floor(map_at(c.x, c.y)) && !is_arrival(c.x, c.y)) {
      at = c;
      break;
    }
  }
  if (!at.valid()) return;
  const int x = at.x, y = at.y;
  auto chest = [&](uint8_t ch) {
    // The first free container slot j, from 1 to 20, gives the value 95+5j: j=1 gives 100 and j=20
    // gives 195. With all 20 slots used, nothing is placed and the cell stays floor.
    for (int j = 1; j <= 20; ++j)
      if (!run.container_used[size_t(j)]) {
        run.container_used[size_t(j)] = true;
        map_put(x, y, ch);
        place_object(stuff::kFirstContainer, x, y, 95 + 5 * j);
        return;
      }
  };
  // Draws 16..18 place nothing.
  switch (1 + random_below(20)) {
    case 1: map_put(x, y, kAltar); break;
    case 2: map_put(x, y, kTrees); break;
    case 3: map_put(x, y, kWater); break;
    case 4:
      map_put(x, y, kTable);
      if (random_below(5) == 0) place_hidden_object(x, y);
      break;
    case 5:
      map_put(x, y, kStool);
      if (random_below(5) == 0) place_hidden_object(x, y);
      break;
    case 6:
      map_put(x, y, kBed);
      if (random_below(10) == 0) place_hidden_object(x, y);
      break;
    case 7: map_put(x, y, kConfessional); break;
    case 8: chest(kCupboard); break;
    case 9: chest(kSecretaire); break;
    case 10: {
      int wall = x;
      while (wall > 1 && is_room_floor(map_at(wall, y))) --wall;
      for (int c = wall + 1; c <= classic::kPageColumns && is_room_floor(map_at(c, y)); ++c)
        if (!is_arrival(c, y)) map_put(c, y, kCurtain);
      break;
    }
    case 11: {
      // Values 1..4 stay as drawn. 5 gives 301..340. 6 gives 100 plus an item number below 100. 7
      // gives 200 plus an unused level creature below 100, marked used, or 1 if 1000 draws find
      // none.
      int v = 1 + random_below(7);
      if (v == 5) {
        v = 301 + random_below(40);
      } else if (v == 6) {
        int n;
        do n = rnd_item_id();
        while (n >= placed::kBarrelThingsBelow);
        v = 100 + n;
      } else if (v == 7) {
        int n = 0;
        for (int i = 0; i < 1000 && !n; ++i) {
          int d = rnd_level_creature();
          if (d < 100 && !run.creature_used[size_t(d)]) n = d;
        }
        if (n) run.creature_used[size_t(n)] = true;
        v = n ? 200 + n : 1;
      }
      map_put(x, y, kBarrel);
      place_object(stuff::kBarrelContents, x, y, v);
      break;
    }
    case 12: case 13: case 14: case 15:
      // A fireplace is built only on the floor cell inside a room's top-left or bottom-right
      // corner, with wall both above and to the left, or below and to the right.
      if ((map_at(x - 1, y - 1) == kTopLeft && map_at(x, y - 1) == kHWall && map_at(x - 1, y) == kVWall) ||
          (map_at(x + 1, y + 1) == kBottomRight && map_at(x, y + 1) == kHWall && map_at(x + 1, y) == kVWall))
        map_put(x, y, kFireplace);
      break;
    // The trap's kind is drawn from 1..6.
    case 19: case 20: place_object(stuff::kTrap, x, y, 1 + random_below(6)); break;
    default: break;
  }
}

}  // namespace caveforg
