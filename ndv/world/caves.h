// Caves: interior maps carved out of solid rock in the generator buffer, a
// chain of rough-walled rooms joined by winding tunnels, with an exit to open
// air or stairs, some loot and dangerous animals. A hidden cave is a smaller
// one with a single exit.
#pragma once

namespace ndv {

void build_cave();
void build_hidden_cave();

// A chain of `count` rooms and the tunnels between them.
void dig_rooms(int count);
// A winding tunnel from (x, y) to (tx, ty).
void dig_tunnel(int x, int y, int tx, int ty);
// A room with rough walls at (x, y), or a room feature in its place.
void dig_walled_room(int x, int y);
// One of the seven room features.
void place_room_pattern(int x, int y);
// Replaces up to `count` cells (0: all) of rows 3..16, columns 3..41, in
// reading order; ground becomes earthen floor after an earthen cell. Gives the
// number replaced.
int replace_glyph(int from, int to, int count);
// The way out or a staircase on the first floor cell (as replace_glyph finds
// it); when the scanned part of the cave has none, on the first floor or
// tunnel cell of the whole map, so that no level strands the player.
void place_cave_way(int glyph);
// Loot and dangerous animals on the cave's ground.
void stock_cave();
// An object for a cave's loot; 0 when the draw finds none.
int random_loot_object();

}  // namespace ndv
