// A hero's walk over a level that caveforg wrote, by the game's own step rule,
// for the tests of the dungeon levels and of the village's buildings.
#pragma once
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"

namespace caveforg::testing {

// The keys a hero carries: the lock numbers they open (a key's count), and the
// level's objects, among which the key locks lie on their doors; and whether
// he carries a digging tool too.
struct KeyRing {
  std::set<int> opens;
  std::vector<classic::MapStuff> objects;
  bool shovel = false;

  // Whether a key of the ring opens the key door at x, y, as applying it does:
  // a lock of its number lies on that door's cell of the first page.
  bool opens_door_at(int x, int y) const {
    for (const classic::MapStuff& m : objects)
      if (m.kind == classic::stuff::kKeyLock && m.x == x && m.y == y && m.page_col == 1 && m.page_row == 1 && opens.count(m.value))
        return true;
    return false;
  }
};

// Whether the hero, arriving at (x0, y0) of a level of one page, can walk to
// (x1, y1) by the game's own step rule: hero_step_test answers every step; a
// door in his way is opened as the door commands open it (a closed one by hand,
// a locked one kicked open, a hidden one found by searching first), a key door
// only by a key of his ring whose lock lies on it; with a shovel, whatever it
// digs is dug through; leaving a walling slab walls up every walled doorway of
// the page and lights the slabs, as the step does.
inline bool hero_reaches(const classic::LevelRecord& level, int x0, int y0, int x1, int y1,
                         const KeyRing& keys = {}) {
  using namespace classic::mapchar;
  using classic::hero;
  classic::game.outdoors = false;
  hero = classic::HeroRecord{};
  hero.page_col = hero.page_row = 1;
  hero.hour = 12;
  // The page as it stands, and as it stands once a walling slab was left.
  std::array<classic::LevelRecord, 2> pages = {level, level};
  classic::level_view.level = pages[1];
  for (int y = 1; y <= 23; ++y)
    for (int x = 1; x <= 40; ++x) {
      if (classic::raw_page_cell(x, y) == kWalledDoorway) classic::set_page_cell(1, 1, x, y, kRock);
      if (classic::raw_page_cell(x, y) == kWallingSlab) classic::set_page_cell(1, 1, x, y, kLitFloor);
    }
  pages[1] = classic::level_view.level;

  struct Place {
    int x, y, walled;
  };
  std::set<std::tuple<int, int, int>> seen{{x0, y0, 0}};
  std::vector<Place> todo{{x0, y0, 0}};
  while (!todo.empty()) {
    const Place at = todo.back();
    todo.pop_back();
    if (at.x == x1 && at.y == y1) return true;
    classic::level_view.level = pages[size_t(at.walled)];
    const int walled = at.walled || classic::raw_page_cell(at.x, at.y) == kWallingSlab ? 1 : 0;
    for (size_t i = 0; i < classic::kStepDirections; ++i) {
      const classic::Direction& d = classic::kDirections[i];
      hero.x = uint8_t(at.x);
      hero.y = uint8_t(at.y);
      const int tx = at.x + d.dx, ty = at.y + d.dy;
      int answer = classic::hero_step_test(d.word);
      const uint8_t c = classic::raw_page_cell(tx, ty);
      const bool opens = c == kDoor || c == kLockedDoor || c == kHiddenDoor ||
                         (c == kKeyholeDoor && keys.opens_door_at(tx, ty));
      const bool digs = keys.shovel && classic::mapchar::shovel_digs(c, false);
      if (answer != 1 && (opens || digs)) {
        for (classic::LevelRecord& page : pages) {
          classic::level_view.level = page;
          classic::set_page_cell(1, 1, tx, ty, opens ? kOpenDoor : kFloor);
          page = classic::level_view.level;
        }
        classic::level_view.level = pages[size_t(at.walled)];
        answer = classic::hero_step_test(d.word);
      }
      if (answer != 1 || !seen.insert({tx, ty, walled}).second) continue;
      todo.push_back({tx, ty, walled});
    }
  }
  return false;
}

}  // namespace caveforg::testing
