// Rooms, corridors and doors of a dungeon level, dug out of rock on the screen.
#include <algorithm>
#include <queue>
#include <vector>

#include "caveforg/adventure_creator.h"
#include "classic/core/random.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace caveforg {

using classic::random_below;
using namespace classic::mapchar;

// Room floor is held as the raw marks '1' and '2' while a level is built; clean_up_floors turns
// '1' into kFloor and '2' into kLitFloor, so after that step this test matches no cell.
bool is_room_floor(uint8_t c) { return c == '1' || c == '2'; }
bool is_door(uint8_t c) { return c == kDoor || c == kHiddenDoor || c == kOpenDoor || c == kLockedDoor; }
bool is_corridor_or_door(uint8_t c) { return c == kFloor || is_door(c); }

// The box's edge gets corner and wall characters and its inside one floor mark, so a room has
// (w-2) by (h-2) floor cells; for example w=6, h=6 gives 4 by 4. One room in ten gets '1' (plain
// floor once cleaned up), the rest get '2' (lit floor).
void draw_room(int x, int y, int w, int h) {
  const uint8_t floor = random_below(10) == 0 ? '1' : '2';
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      uint8_t ch;
      if (r == 0) ch = c == 0 ? kTopLeft : c == w - 1 ? kTopRight : kHWall;
      else if (r == h - 1) ch = c == 0 ? kBottomLeft : c == w - 1 ? kBottomRight : kHWall;
      else ch = c == 0 || c == w - 1 ? kVWall : floor;
      map_put(x + c, y + r, ch);
    }
  }
  ++run.rooms_placed;
  // The count shown is capped at 8, the number of rooms make_rooms tries for.
  show_step("Room no. " + std::to_string(std::min(run.rooms_placed, 8)) + " placed");
}

// The scan runs from one cell before the box to two cells past its far edge on both axes, so a new
// room keeps rock between itself and anything already drawn.
bool area_is_rock(int x, int y, int w, int h) {
  for (int r = y - 1; r <= y + h + 1; ++r)
    for (int c = x - 1; c <= x + w + 1; ++c)
      if (map_at(c, r) != kRock) return false;
  return true;
}

// The page is first filled with rock. Each of the 8 rooms gets up to 155 tries; a room that finds
// no free spot is skipped, so a level can end with fewer than 8 rooms, or none.
void make_rooms() {
  for (int y = 1; y <= classic::kPageRows; ++y)
    for (int x = 1; x <= classic::kPageColumns; ++x) map_put(x, y, kRock);
  run.rooms_placed = 0;
  for (int room = 0; room < 8; ++room) {
    for (int attempt = 0; attempt < 155; ++attempt) {
      int w = 5 + random_below(5), h = 4 + random_below(6);
      int x, y;
      // Width and height are drawn first and pull the origin left and up. For w=5 this gives x in
      // -2..35, and draws outside 0..39 are retried.
      do x = 3 + random_below(38) - w;
      while (x < 0 || x > 39);
      do y = 3 + random_below(20) - h;
      while (y < 0 || y > 22);
      // The minimum size of 6 is applied only after the position is drawn, so a room drawn 5 wide
      // is placed as for 5 and drawn 6 wide.
      w = std::max(w, 6);
      h = std::max(h, 6);
      // Positions 0 and 1 pass the retry loops but are refused here, which keeps the outer row and
      // column as rock.
      if (x > 1 && y > 1 && area_is_rock(x, y, w, h)) {
        draw_room(x, y, w, h);
        break;
      }
    }
  }
}

uint8_t pick_door() {
  ++run.doors;
  // Of the 26 draws, 5 give an open door, 5 locked, 15 plain and 1 hidden. Every door made is also
  // counted in run.doors.
  int r = random_below(26);
  return r < 5 ? kOpenDoor : r < 10 ? kLockedDoor : r < 25 ? kDoor : kHiddenDoor;
}

void make_corridors() {
  int x = 0, y = 0;
  bool found = false;
  // A level without rooms has no start cell: the walk is left out.
  for (int tries = 0; tries < 5000 && !found; ++tries) {
    x = 2 + random_below(28);
    y = 2 + random_below(21);
    found = is_room_floor(map_at(x, y));
  }
  if (!found) return;
  run.meters = 0;
  // The meter limit is checked only between whole passes of 200 segments, so the walk always
  // completes at least one full pass even after 500 is passed.
  while (run.meters <= 500) {
    for (int segment = 0; segment < 200; ++segment) {
      // Directions follow from the moves below: 1 is west, 2 east, 3 south, 4 north.
      const int d = 1 + random_below(4);
      int length = 5;
      // A 5-step run that would cross an edge shrinks to a single step. The walk may still move
      // outside columns 2..38 and rows 2..21, but cells there are passed over without being
      // written.
      if ((d == 2 && x + 5 > 39) || (d == 1 && x - 5 < 2) || (d == 4 && y - 5 < 2)) length = 1;
      // Southward walks stop at the map's foot as the others do at its sides.
      if (d == 3 && y + 5 > 22) length = 1;
      const bool vertical = d >= 3;
      for (int step = 0; step < length; ++step) {
        // Room floor keeps its mark. A wall crossed across its line (a vertical wall met moving
        // east or west, a horizontal wall met moving north or south) becomes a door, and a wall
        // walked along stays a wall. Rock, corners, old corridor and earlier doors all become
        // corridor floor.
        uint8_t here = map_at(x, y), ch = kFloor;
        if (is_room_floor(here)) ch = here;
        else if (here == kVWall) ch = vertical ? kVWall : pick_door();
        else if (here == kHWall) ch = vertical ? pick_door() : kHWall;
        if (x >= 2 && x <= 38 && y >= 2 && y <= 21) {
          map_put(x, y, ch);
          // Every written cell adds 3 meters, including cells that are rewritten as room floor or
          // wall.
          run.meters += 3;
          show_step(std::to_string(run.meters) + " meters corridor done");
        }
        x += d == 1 ? -1 : d == 2 ? 1 : 0;
        y += d == 4 ? -1 : d == 3 ? 1 : 0;
      }
    }
  }
}

// The span reaches one cell past each end of the unbroken wall run, because the loops stop on the
// first non-wall cell. That end cell is tested too, so a door set in the wall is found from either
// side of it.
bool hwall_has(int x, int y, bool (*in_set)(uint8_t)) {
  int left = x, right = x;
  while (left > 1 && map_at(left, y) == kHWall) --left;
  while (right < 39 && map_at(right, y) == kHWall) ++right;
  for (int c = left; c <= right; ++c)
    if (in_set(map_at(c, y))) return true;
  return false;
}

// This is the vertical form of hwall_has, bounded by rows 1 and 22.
bool vwall_has(int x, int y, bool (*in_set)(uint8_t)) {
  int top = y, bottom = y;
  while (top > 1 && map_at(x, top) == kVWall) --top;
  while (bottom < 22 && map_at(x, bottom) == kVWall) ++bottom;
  for (int r = top; r <= bottom; ++r)
    if (in_set(map_at(x, r))) return true;
  return false;
}

namespace {

// Besides corners and rock, this also counts a vertical wall.
bool is_corner_or_rock(uint8_t c) {
  return c == kTopRight || c == kBottomLeft || c == kTopLeft || c == kBottomRight || c == kRock || c == kVWall;
}

}  // namespace

// The passes run in order, and each one reads what the earlier passes wrote. Within one cell's
// steps, here is read again after each change.
void fix_corridors() {
  show_state("Fixing Corridors  ");
  // Touching rooms get a door through their double wall.
  for (int y = 2; y <= classic::kPageRows; ++y)
    for (int x = 2; x <= 38; ++x) {
      // Two stacked horizontal walls are one room's bottom above another's top. The upper wall
      // gets a door and the lower cell becomes floor. Once a door is in that run, hwall_has stops
      // any further doors along it.
      if (map_at(x, y) == kHWall && map_at(x, y + 1) == kHWall && !hwall_has(x, y, is_door)) {
        map_put(x, y, pick_door());
        map_put(x, y + 1, kFloor);
      }
      if (map_at(x, y) == kVWall && map_at(x + 1, y) == kVWall && !vwall_has(x, y, is_door)) {
        map_put(x, y, pick_door());
        map_put(x + 1, y, pick_door());
      }
    }
  // Walls without a way through are dug towards the room beyond them.
  for (int y = 2; y <= 22; ++y)
    for (int x = 2; x <= 38; ++x) {
      // A horizontal wall run with no corridor or door is dug straight down to the first room
      // floor. For example, with a wall at y=5 and floor first found at y=9, y=5 becomes a door
      // and rows 6..8 become floor. A room's own top wall, with its floor at y+1, just gets the
      // door.
      if (map_at(x, y) == kHWall && !hwall_has(x, y, is_corridor_or_door)) {
        int below = 0;
        for (int r = y + 1; r <= 22 && !below; ++r)
          if (is_room_floor(map_at(x, r))) below = r;
        if (below) {
          map_put(x, y, pick_door());
          for (int r = y + 1; r < below; ++r) map_put(x, r, kFloor);
        }
      }
      // A vertical wall run with no corridor or door is dug rightward in the same way.
      if (map_at(x, y) == kVWall && !vwall_has(x, y, is_corridor_or_door)) {
        int right = 0;
        for (int c = x + 1; c <= 39 && !right; ++c)
          if (is_room_floor(map_at(c, y))) right = c;
        if (right) {
          map_put(x, y, pick_door());
          for (int c = x + 1; c < right; ++c) map_put(c, y, kFloor);
        }
      }
      // A corridor or door cell with rock on one side and room floor on the other, along the row,
      // sits in a room's side wall and is turned back into a vertical wall.
      if (is_corridor_or_door(map_at(x, y))) {
        uint8_t l = map_at(x - 1, y), r = map_at(x + 1, y);
        if ((l == kRock || r == kRock) && (is_room_floor(l) || is_room_floor(r)) && l != r) map_put(x, y, kVWall);
      }
    }
  // Wall joints and doors that lead nowhere.
  for (int y = 2; y <= 22; ++y)
    for (int x = 1; x <= 38; ++x) {
      uint8_t here = map_at(x, y), right = map_at(x + 1, y);
      // A door whose right neighbour is wall or corridor with rock above it, or wall with rock
      // below it, opens onto rock and becomes wall again.
      if (is_door(here) && (((right == kHWall || right == kFloor) && map_at(x, y - 1) == kRock) ||
                            (right == kHWall && map_at(x, y + 1) == kRock)))
        map_put(x, y, kHWall);
      here = map_at(x, y);
      // Where a corridor meets a horizontal wall above a vertical wall, the corridor cell becomes
      // a top-right corner. A door is cut below it, with floor beside both.
      if (here == kHWall && is_corridor_or_door(map_at(x + 1, y)) && map_at(x + 1, y + 1) == kVWall) {
        map_put(x + 1, y, kTopRight);
        map_put(x + 2, y, kFloor);
        map_put(x + 1, y + 1, pick_door());
        map_put(x + 2, y + 1, kFloor);
      }
      here = map_at(x, y);
      // This is the mirrored case on the left: a top-left corner, a door below it and floor to the
      // left of the door.
      if (here == kHWall && x > 1 && is_corridor_or_door(map_at(x - 1, y))) {
        uint8_t under = map_at(x - 1, y + 1);
        if (under == kVWall || is_door(under)) {
          map_put(x - 1, y, kTopLeft);
          map_put(x - 2, y + 1, kFloor);
          map_put(x - 1, y + 1, pick_door());
        }
      }
      here = map_at(x, y);
      if (here == kHWall && x > 1 && is_corridor_or_door(map_at(x - 1, y)) && map_at(x - 1, y - 1) == kVWall)
        map_put(x - 1, y, kBottomLeft);
      here = map_at(x, y);
      // A door with room floor on one side, and a corner, rock or vertical wall on the other, and
      // a vertical wall above or below it, lies in the line of a side wall and is restored as that
      // wall.
      if (is_door(here)) {
        uint8_t l = map_at(x - 1, y), r = map_at(x + 1, y);
        bool floor_beside = is_room_floor(l) || is_room_floor(r);
        if (floor_beside && (is_corner_or_rock(r) || is_corner_or_rock(l)) &&
            (map_at(x, y - 1) == kVWall || map_at(x, y + 1) == kVWall))
          map_put(x, y, kVWall);
      }
    }
  // Column 1 is reset to rock on every row.
  for (int y = 1; y <= classic::kPageRows; ++y) map_put(1, y, kRock);
  // In the pattern corridor, corridor, hidden door, room floor, the hidden door is moved two cells
  // out into the corridor, and the room's doorway becomes a plain door.
  for (int y = 2; y <= 22; ++y)
    for (int x = 2; x <= 38; ++x)
      if (map_at(x, y) == kFloor && map_at(x + 1, y) == kFloor && map_at(x + 2, y) == kHiddenDoor &&
          is_room_floor(map_at(x + 3, y))) {
        map_put(x, y, kHiddenDoor);
        map_put(x + 2, y, kDoor);
      }
}

void clean_up_floors() {
  show_state("Cleaning Up ...        ");
  // Once this runs, no '1' or '2' cell is left, so is_room_floor and everything built on it no
  // longer finds any room.
  for (int y = 1; y <= classic::kPageRows; ++y)
    for (int x = 1; x <= classic::kPageColumns; ++x) {
      uint8_t c = map_at(x, y);
      if (c == '1') map_put(x, y, kFloor);
      if (c == '2') map_put(x, y, kLitFloor);
    }
}

namespace {

bool room_has_opening(int x, int y) {
  // The loops walk over room floor up, down, left and right to the first non-floor cells, which
  // are the room's walls on this row and column. Any of the four wall runs through them holding a
  // corridor or door counts as an opening.
  int top = y, bottom = y, left = x, right = x;
  while (top > 1 && is_room_floor(map_at(x, top))) --top;
  while (bottom < classic::kPageRows && is_room_floor(map_at(x, bottom))) ++bottom;
  while (left > 2 && is_room_floor(map_at(left, y))) --left;
  while (right < 38 && is_room_floor(map_at(right, y))) ++right;
  return hwall_has(x, top, is_corridor_or_door) || hwall_has(x, bottom, is_corridor_or_door) ||
         vwall_has(left, y, is_corridor_or_door) || vwall_has(right, y, is_corridor_or_door);
}

}  // namespace

Cell pick_room_cell() {
  // Random draws first; a level with few room cells is searched cell by cell,
  // so the pick always ends (an invalid cell when the level has no room).
  for (int tries = 0; tries < 4000; ++tries) {
    int x = 2 + random_below(38), y = 2 + random_below(21);
    if (is_room_floor(map_at(x, y)) && room_has_opening(x, y)) {
      // The terminal cursor is moved to the picked cell.
      pc::crt::gotoxy(x, y);
      return {x, y};
    }
  }
  // This fallback drops the opening test and picks uniformly among all room-floor cells.
  std::vector<Cell> cells;
  for (int y = 2; y <= 22; ++y)
    for (int x = 2; x <= 39; ++x)
      if (is_room_floor(map_at(x, y))) cells.push_back({x, y});
  if (cells.empty()) return {};
  Cell c = cells[size_t(random_below(int(cells.size())))];
  pc::crt::gotoxy(c.x, c.y);
  return c;
}

bool blocks_walking(uint8_t c) {
  if (is_door(c)) return false;  // doors open
  // Walls, rock, water, barrels and the like; the tomb's walls in waiting ('4').
  return c == kFireplace || c == kStove || c == kKeyholeDoor || c == ',' || c == '_' || c == kRampart ||
         c == kVWall || c == kRightTee || c == kHoleInWall || c == kWater || c == kBarrel || c == kVSlab ||
         c == kHSlab || (c >= kFirstWaterShade && c <= kLastWaterShade) ||
         (c >= kFirstBoxPiece && c <= kLastBoxPiece) || (c >= kBottomRight && c <= kLastRock) ||
         c == kWalledDoorway || c == 0 || c == ' ';
}

namespace {

// Cheapest path costs: walkable cells cost nothing, rock and walls one, the
// sealed walls of vaults and crypts many.
int dig_cost(uint8_t c) {
  // A slab costs 40, so a route will dig through up to 40 rock or wall cells rather than cross one
  // slab.
  if (!blocks_walking(c)) return 0;
  if (c == kVSlab || c == kHSlab) return 40;
  return 1;
}

}  // namespace

bool reachable(Cell from, Cell to) {
  // The grid is indexed y*42+x, which leaves room for columns up to 41 and rows up to 24.
  std::vector<bool> seen(42 * 25, false);
  std::vector<Cell> todo{from};
  seen[size_t(from.y * 42 + from.x)] = true;
  while (!todo.empty()) {
    Cell c = todo.back();
    todo.pop_back();
    if (c.x == to.x && c.y == to.y) return true;
    // This is a depth-first flood over all eight neighbours. Cells that touch only at a corner
    // count as joined. The start cell is taken even if it blocks.
    const int dx[] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[] = {0, 0, 1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 8; ++i) {
      Cell n{c.x + dx[i], c.y + dy[i]};
      if (n.x < 1 || n.x > classic::kPageColumns || n.y < 1 || n.y > classic::kPageRows || seen[size_t(n.y * 42 + n.x)]) continue;
      if (blocks_walking(map_at(n.x, n.y))) continue;
      seen[size_t(n.y * 42 + n.x)] = true;
      todo.push_back(n);
    }
  }
  return false;
}

bool connect_cells(Cell from, Cell to) {
  // The function returns false when the cells are already joined and nothing is dug. Otherwise it
  // digs and returns true.
  if (reachable(from, to)) return false;
  // Dijkstra over columns 2..39, rows 2..22 (straight steps only, so the dug
  // way is a proper corridor).
  std::vector<int> cost(42 * 25, 1 << 30);
  std::vector<int> back(42 * 25, -1);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  auto index = [](int x, int y) { return y * 42 + x; };
  cost[size_t(index(from.x, from.y))] = 0;
  queue.push({0, index(from.x, from.y)});
  while (!queue.empty()) {
    auto [c, i] = queue.top();
    queue.pop();
    // Queue entries left from costs that were later lowered are skipped.
    if (c > cost[size_t(i)]) continue;
    int x = i % 42, y = i / 42;
    if (x == to.x && y == to.y) break;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nx = x + dx[k], ny = y + dy[k];
      if (nx < 2 || nx > 39 || ny < 2 || ny > 22) continue;
      int nc = c + dig_cost(map_at(nx, ny));
      if (nc < cost[size_t(index(nx, ny))]) {
        cost[size_t(index(nx, ny))] = nc;
        back[size_t(index(nx, ny))] = i;
        queue.push({nc, index(nx, ny)});
      }
    }
  }
  // The walk back runs from the target's predecessor to the start, leaving out both ends. Blocking
  // cells on it become a door if they are wall, or floor otherwise. For example rock, rock,
  // vertical wall becomes floor, floor, door. If the target was never reached, back holds -1 and
  // nothing is dug.
  for (int i = back[size_t(index(to.x, to.y))]; i >= 0 && i != index(from.x, from.y); i = back[size_t(i)]) {
    int x = i % 42, y = i / 42;
    uint8_t c = map_at(x, y);
    if (!blocks_walking(c)) continue;
    map_put(x, y, c == kHWall || c == kVWall ? kDoor : kFloor);
  }
  return true;
}

}  // namespace caveforg
