#include "ndv/world/arrival.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/prompts.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/move_check.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"

namespace ndv {

ArrivalState arrival_state;

namespace {

bool passable(int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainBlocksMove) == 0; }

// An exit marker ">x,y:NAME!" of a header: where it stands, its cell and the map it names.
struct ExitMarker {
  size_t from, length;
  int x, y;
  std::string target;
};

constexpr size_t kCellDigits = 2;  // view coordinates run to 88

// The decimal number of a cell at `at`, with `at` moved past it; false when
// no digit is there.
bool number_at(const std::string& text, size_t* at, int* value) {
  const size_t from = *at;
  *value = 0;
  while (*at < text.size() && *at - from < kCellDigits && text[*at] >= '0' && text[*at] <= '9')
    *value = *value * 10 + (text[(*at)++] - '0');
  return *at > from;
}

// The header's markers, in their order; the type words between them are none.
std::vector<ExitMarker> exit_markers(const std::string& header) {
  std::vector<ExitMarker> markers;
  for (size_t at = header.find('>'); at != std::string::npos; at = header.find('>', at + 1)) {
    ExitMarker m{at, 0, 0, 0, {}};
    size_t next = at + 1;
    if (!number_at(header, &next, &m.x) || next >= header.size() || header[next++] != ',') continue;
    if (!number_at(header, &next, &m.y) || next >= header.size() || header[next++] != ':') continue;
    const size_t end = header.find('!', next);
    if (end == std::string::npos || end == next) continue;
    m.length = end + 1 - at;
    m.target = header.substr(next, end - next);
    markers.push_back(m);
  }
  return markers;
}

// Whether entering the place from the marker's cell again, without the
// marker, names the same map: the next or former level of the cave this map
// is a level of, or the local map of the cell. The generator makes only what
// is missing, so the same place is found as it was left.
bool found_again_without_marker(const ExitMarker& m) {
  const std::string map = field_text(player.map_name);
  return m.target == local_map_name(m.x, m.y) || m.target == level_name(1, map) || m.target == level_name(-1, map);
}

// The terrain an arrival code looks for; -1 for none.
int arrival_terrain(int code) {
  switch (code) {
    case 0: return terrain_byte::kExitToOpenAir;
    case terrain_byte::kUpStaircase: return terrain_byte::kDownStaircase;
    case terrain_byte::kDownStaircase: return terrain_byte::kUpStaircase;
    case terrain_byte::kChasmAbove: return terrain_byte::kChasmInFloor;
    case terrain_byte::kChasmInFloor: return terrain_byte::kChasmAbove;
    default: return -1;
  }
}

// The cell on the far edge from the way the player left, by his last heading.
constexpr int kEdgeX[8] = {22, 22, 44, 67, 67, 67, 44, 22};
constexpr int kEdgeY[8] = {23, 34, 34, 34, 23, 14, 14, 14};

// Whether the player could stand on the centre-map cell, by the test of a step
// onto it from off the map: a fire there counts as no place to stand, so no
// question is asked.
bool can_stand(int x, int y) {
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind == kThingFire && t.x == x && t.y == y) return false;
  }
  return check_move(kPlayerMover, 0, 0, x, y) == kMoveAllowed;
}

// Moves the player to the nearest cell of the centre map he can stand on
// (under the open sky, when asked: out of a house), ring by ring from where he
// is, and in a ring the cells straight beside him before those across a
// corner; he stays put when there is none.
void move_to_standing_room(bool open_sky = false) {
  const int from_x = player_position.player_x, from_y = player_position.player_y;
  player_position.player_x = 0;
  player_position.player_y = 0;
  for (int r = 0; r <= kMapColumns; ++r) {
    for (int steps = r; steps <= 2 * r; ++steps) {
      for (int y = from_y - r; y <= from_y + r; ++y) {
        for (int x = from_x - r; x <= from_x + r; ++x) {
          if (std::max(std::abs(x - from_x), std::abs(y - from_y)) != r) continue;
          if (std::abs(x - from_x) + std::abs(y - from_y) != steps) continue;
          if (x <= kMapOffsetX || x > kMapOffsetX + kMapColumns || y <= kMapOffsetY || y > kMapOffsetY + kMapRows) continue;
          if (!can_stand(x, y) || (open_sky && terrain_has_flag(get_terrain(x, y), kTerrainRoofed))) continue;
          player_position.player_x = x;
          player_position.player_y = y;
          return;
        }
      }
    }
  }
  player_position.player_x = from_x;
  player_position.player_y = from_y;
}

}  // namespace

void append_exit_marker(const std::string& name) {
  char cell[32];
  std::snprintf(cell, sizeof cell, ">%d,%d:", player_position.player_x, player_position.player_y);
  const std::string marker = cell + name + "!";
  std::string header = loaded_map.map_header;
  const auto fits = [&] { return header.size() + marker.size() <= size_t(kMapHeaderLimit); };
  for (const bool any : {false, true}) {
    while (!fits()) {
      const std::vector<ExitMarker> markers = exit_markers(header);
      const auto given_up = std::find_if(markers.begin(), markers.end(),
                                         [&](const ExitMarker& m) { return any || found_again_without_marker(m); });
      if (given_up == markers.end()) break;
      header.erase(given_up->from, given_up->length);
    }
  }
  if (fits()) loaded_map.map_header = header + marker;
}

void place_at_entrance(int x, int y) {
  player_position.player_x = x;
  player_position.player_y = y;
  if (get_terrain(x, y) == terrain_byte::kBuildingSite) return;
  if (passable(x, y - 1) && y >= 2) {
    player_position.player_heading = 2;
    player_position.player_y = y - 1;
  } else if (passable(x, y + 1) && y <= 22) {
    player_position.player_heading = 6;
    player_position.player_y = y + 1;
  } else if (passable(x + 1, y) && x < 40) {
    player_position.player_heading = 0;
    player_position.player_x = x + 1;
  } else {
    player_position.player_heading = 6;
    if (y < 35) player_position.player_y = y + 1;
    move_to_standing_room();
  }
}

void arrival_position() {
  prompt_answers.target_x = 0;
  prompt_answers.target_y = 0;
  const int code = player.arrival_code;
  const int wanted = arrival_terrain(code);
  bool placed = false;
  for (int y = kMapOffsetY + 1; y <= kMapOffsetY + kMapRows && !placed && wanted >= 0; ++y) {
    for (int x = kMapOffsetX + 1; x <= kMapOffsetX + kMapColumns; ++x) {
      if (get_terrain(x, y) == wanted) {
        place_at_entrance(x, y);
        placed = true;
        break;
      }
    }
  }
  if (code == terrain_byte::kChasmInFloor && !placed) {
    // A fall from above: any open ground of the cave will do.
    bool ground_left = false;
    for (int y = kMapOffsetY + 1; y <= kMapOffsetY + kMapRows && !ground_left; ++y) {
      for (int x = kMapOffsetX + 1; x <= kMapOffsetX + kMapColumns; ++x)
        ground_left |= get_terrain(x, y) == terrain_byte::kGround;
    }
    while (ground_left && !placed) {
      int x = random_centre_x();
      int y = random_centre_y();
      if (get_terrain(x, y) != terrain_byte::kGround) continue;
      player_position.player_x = x;
      player_position.player_y = y;
      set_terrain(x, y, terrain_byte::kChasmAbove);
      placed = true;
    }
  }
  if (placed) return;
  if (arrival_state.last_step_heading < 0 || arrival_state.last_step_heading > 7) {
    // With no step to tell the edge he came by, the middle of the map; where
    // a house stands there, he comes in on open ground beside it, as by a step.
    place_at_entrance(44, 24);
    if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainRoofed))
      move_to_standing_room(true);
  } else {
    // On the edge he came in by; where that cell holds a fence, a wall or
    // someone, the nearest cell he can stand on.
    player_position.player_x = kEdgeX[arrival_state.last_step_heading];
    player_position.player_y = kEdgeY[arrival_state.last_step_heading];
    move_to_standing_room();
  }
}

void random_start_position() {
  for (int tries = 1; player_position.player_x == kStartAnywhereDry; ++tries) {
    player_position.player_x = 25 + rnd(44);
    player_position.player_y = 15 + rnd(19);
    if (tries == 2000) {
      for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}})
        set_terrain(player_position.player_x + dx, player_position.player_y + dy, terrain_byte::kGround);
    }
    const int here = get_terrain(player_position.player_x, player_position.player_y);
    if (terrain_has_flag(here, kTerrainWater) || here == terrain_byte::kIce) player_position.player_x = kStartAnywhereDry;
  }
  if (player_position.player_x != kStartNearCentre) return;
  auto open_ground = [](int x, int y) { return terrain_has_flag(get_terrain(x, y), kTerrainGround) != 0; };
  player_position.player_x = 45;
  player_position.player_y = 24;
  if (open_ground(player_position.player_x, player_position.player_y)) return;
  // The near cells a few times over; then the nearest open ground of the
  // centre map, or the centre itself, so a map without open ground ends too.
  for (int tries = 0; tries < 200; ++tries) {
    const int x = 45 + rnd(5), y = 24 + rnd(5);
    if (open_ground(x, y)) {
      player_position.player_x = x;
      player_position.player_y = y;
      return;
    }
  }
  for (int r = 1; r <= 48; ++r) {
    for (int y = 24 - r; y <= 24 + r; ++y) {
      for (int x = 45 - r; x <= 45 + r; ++x) {
        if (std::abs(x - 45) != r && std::abs(y - 24) != r) continue;
        if (x < 21 || x > 68 || y < 13 || y > 35 || !open_ground(x, y)) continue;
        player_position.player_x = x;
        player_position.player_y = y;
        return;
      }
    }
  }
}

}  // namespace ndv
