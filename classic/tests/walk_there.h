// A player who takes his hero to a place of the adventure with the game's own
// keys and saves him there, so that a run can start from that place: a level
// of a dungeon, a building, the open air.
//
// He plays in legs, each a run of classic from the front menu on the save (in
// the test's own, forked process): a few steps toward the place, then "Q" and
// "y", which save the hero where he stands. While a leg plays, the planner
// reads the game's state at every command (it only looks) and works out the
// keys of the next leg from where the hero stands: the way out of each level
// toward the place, from the adventure's locations file; the cells to it over
// the level's pages, around walls, water, traps, creatures and the other ways
// out, through doors he opens, kicks or finds; the answer to the place's
// question once he stands on its way in; a night's sleep when a building is
// shut at that hour; and the wizard's keys of the configuration, for hit points,
// food and a clear head when he needs them. Spaces between the steps read the
// messages that wait.
#pragma once
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/location_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/text_screen.h"
#include "classic/places/locations.h"
#include "classic/tests/screen_check.h"

namespace classic::testing {

// The key of the key script that steps (dx, dy).
inline std::string step_key(int dx, int dy) {
  const Direction* d = direction_of_step(dx, dy);
  if (!d) return {};
  switch (d->scan) {
    case 72: return "{Up}";
    case 80: return "{Down}";
    case 75: return "{Left}";
    case 77: return "{Right}";
    case 71: return "{Home}";
    case 79: return "{End}";
    case 73: return "{PgUp}";
    case 81: return "{PgDn}";
    default: return {};
  }
}

// Plans the keys toward the level named `target` ("" the open air) at every
// command the game waits for, in the game's process.
class WalkPlanner {
 public:
  WalkPlanner(std::filesystem::path drive, std::string target)
      : drive_(std::move(drive)), target_(ascii_upper(target)) {}

  void at_key_read() {
    screen_ = shown_screen();
    if (!game.session_started || game.session_state != kPlaying || !game.awaiting_command) return;
    level_ = ascii_upper(hero.level_name);
    hit_points_ = hero.hit_points;
    at_ = std::to_string(hero.page_col) + "," + std::to_string(hero.page_row) + " " + std::to_string(hero.x) + "," +
          std::to_string(hero.y) + " at " + std::to_string(hero.hour) + " o'clock";
    why_.clear();
    keys_ = plan();
  }

  // What the last command saw: the level, the hit points, the keys of the
  // next leg, and why there are none.
  std::string report() const {
    return "level " + level_ + "\nat " + at_ + "\nhit points " + std::to_string(hit_points_) + "\nsession " +
           std::to_string(game.session_state) + "\nwhy " + why_ + "\nkeys " + keys_ + "\nscreen" + screen_;
  }

 private:
  struct Cell {
    int page_col, page_row, x, y;
    auto operator<=>(const Cell&) const = default;
  };
  static constexpr int kLegSteps = 8;
  static constexpr const char* kSpaces = "   ";

  static uint8_t cell_at(const Cell& c) { return level_cell(c.page_col, c.page_row, c.x, c.y); }
  // The key of the step between two neighbouring cells, also over a page's edge.
  static std::string key_between(const Cell& from, const Cell& to) {
    const int dx = to.x - from.x + (to.page_col - from.page_col) * kPageColumns;
    const int dy = to.y - from.y + (to.page_row - from.page_row) * kPageRows;
    return step_key(dx == 0 ? 0 : dx > 0 ? 1 : -1, dy == 0 ? 0 : dy > 0 ? 1 : -1);
  }
  static bool on_level(const Cell& c) {
    return c.page_col >= 1 && c.page_col <= std::max<int>(1, level_view.level.page_cols()) && c.page_row >= 1 &&
           c.page_row <= std::max<int>(1, level_view.level.page_rows()) && c.x >= 1 && c.x <= kPageColumns &&
           c.y >= 1 && c.y <= kPageRows;
  }

  // The adventure's locations, read once.
  const std::vector<LocRecord>& locations() {
    if (!locations_.empty()) return locations_;
    const std::string bytes = read_file(adventure_file(drive_, ".LOC"));
    for (size_t at = kLocRecordBytes; at + kLocRecordBytes <= bytes.size(); at += kLocRecordBytes) {
      const LocRecord l = decode_loc(reinterpret_cast<const uint8_t*>(bytes.data() + at));
      if (l.kind == 0) break;
      locations_.push_back(l);
    }
    return locations_;
  }
  bool level_file(const std::string& name) const {
    return !name.empty() && (std::filesystem::exists(drive_ / (name + ".CVE")) ||
                             std::filesystem::exists(drive_ / (name + ".cve")));
  }
  // The level a location leads to from the level it stands on, nullopt for
  // none (a service, a gate).
  std::optional<std::pair<std::string, std::string>> way(const LocRecord& l) const {
    if (l.kind == 6) {
      const std::string to = ascii_upper(l.text);
      return std::pair{ascii_upper(l.name), level_file(to) ? to : std::string()};
    }
    // A cave or a house, a shop or the bar, the office, the temple.
    if (mapchar::one_of(l.kind, {1, 2, 3, 4, 5, 7, 8})) {
      const std::string to = ascii_upper(l.name);
      if (level_file(to)) return std::pair{std::string(), to};
    }
    return std::nullopt;
  }
  // The way out of this level toward the target: the first of the shortest
  // chain of levels.
  std::optional<LocRecord> next_way() {
    const auto& all = locations();
    std::map<std::string, std::optional<LocRecord>> first{{level_, std::nullopt}};
    std::deque<std::string> todo{level_};
    while (!todo.empty()) {
      const std::string at = todo.front();
      todo.pop_front();
      if (at == target_) return first[at];
      for (const LocRecord& l : all) {
        const auto w = way(l);
        if (!w || w->first != at || first.count(w->second)) continue;
        if (at == level_ && game.outdoors && (l.region_x != hero.region_x || l.region_y != hero.region_y)) continue;
        first[w->second] = at == level_ ? std::optional<LocRecord>(l) : first[at];
        todo.push_back(w->second);
      }
    }
    return std::nullopt;
  }

  // The cells of the level's records of these kinds, as the game holds them.
  static std::set<Cell> cells_of(std::initializer_list<int> kinds) {
    std::set<Cell> out;
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      const MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind == stuff::kEmpty) break;
      if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
      if (mapchar::one_of(m.kind, kinds)) out.insert({m.page_col, m.page_row, m.x, m.y});
    }
    return out;
  }
  // A cell whose stepping on brings a question or a place.
  static bool asks(uint8_t c) {
    using namespace mapchar;
    if (one_of(c, {kUpStairs, kDownStairs, kExit, kAltar, kTemple, kConfessional, kEntrance, kTower})) return true;
    return game.outdoors && one_of(c, {kDoor, kTrainingHall, kShop, kOffice});
  }

  // What a step onto `to` costs, and the keys that make it; nullopt where he
  // cannot go.
  struct Step {
    int cost;
    std::string keys;  // before the step key itself
  };
  std::optional<Step> step_onto(const Cell& from, const Cell& to, bool goal) const {
    using namespace mapchar;
    const uint8_t c = cell_at(to);
    if (!goal && asks(c) && c != kTownGate) return std::nullopt;
    const std::string dir = key_between(from, to);
    Step step{1, ""};
    if (!game.outdoors && c == kDoor) {
      step = {4, std::string(kSpaces) + "o" + dir};
    } else if (!game.outdoors && c == kLockedDoor) {
      step = {8, std::string(kSpaces) + "0" + dir + kSpaces + "0" + dir + kSpaces + "0" + dir};
    } else if (c == kHiddenDoor) {
      step = {12, std::string(kSpaces) + "s" + kSpaces + "s" + kSpaces + "s" + kSpaces + "o" + dir};
    } else if (is_water_cell(c) && !hero.rowing) {
      return std::nullopt;
    } else if (hero_step_answer(cell_at(from), c) != 1) {
      return std::nullopt;
    }
    // Off the town's gate: its toll waits for y, after the guard's words.
    if (cell_at(from) == kTownGate) step.keys = std::string(kSpaces) + "y" + step.keys;
    if (c == kFloorTrap || traps_.count(to)) step.cost += 40;
    if (creatures_.count(to) && !goal) step.cost += 12;
    return step;
  }

  // The cheapest way over the level's pages from the hero to `goal`: the cells,
  // each with the keys before its step. A page is left only straight over its
  // edge.
  std::vector<std::pair<Cell, std::string>> way_to(const Cell& goal) {
    creatures_ = cells_of({stuff::kCreature, stuff::kLedCreature});
    traps_ = cells_of({stuff::kTrap, stuff::kSlipperyFloor});
    const Cell start{hero.page_col, hero.page_row, hero.x, hero.y};
    std::map<Cell, int> cost{{start, 0}};
    std::map<Cell, std::pair<Cell, std::string>> came;
    std::set<std::pair<int, Cell>> open{{0, start}};
    while (!open.empty()) {
      const auto [spent, at] = *open.begin();
      open.erase(open.begin());
      if (at == goal) break;
      if (spent > cost[at]) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx == 0 && dy == 0) continue;
          Cell to{at.page_col, at.page_row, at.x + dx, at.y + dy};
          if (to.x < 1 || to.x > kPageColumns || to.y < 1 || to.y > kPageRows) {
            if (dx != 0 && dy != 0) continue;
            if (to.x < 1) to = {to.page_col - 1, to.page_row, kPageColumns, to.y};
            if (to.x > kPageColumns) to = {to.page_col + 1, to.page_row, 1, to.y};
            if (to.y < 1) to = {to.page_col, to.page_row - 1, to.x, kPageRows};
            if (to.y > kPageRows) to = {to.page_col, to.page_row + 1, to.x, 1};
          }
          if (!on_level(to)) continue;
          const auto step = step_onto(at, to, to == goal);
          if (!step) continue;
          const int total = spent + step->cost;
          const auto known = cost.find(to);
          if (known != cost.end() && known->second <= total) continue;
          cost[to] = total;
          came[to] = {at, step->keys};
          open.insert({total, to});
        }
    }
    std::vector<std::pair<Cell, std::string>> path;
    if (!came.count(goal)) return path;
    for (Cell at = goal; at != start; at = came[at].first) path.insert(path.begin(), {at, came[at].second});
    return path;
  }

  std::string wizard_cast(int effect) const {
    return std::string(kSpaces) + char(cnf.wizard_key) + cnf.wizard_password + "{Enter}y" + std::to_string(effect) +
           "{Enter}" + kSpaces + "n";
  }
  // What he needs before he goes on: a clear head, no poison, food, hit points.
  std::string care() const {
    std::string keys;
    if (cnf.wizard_key == 0 || cnf.wizard_password.empty()) return keys;
    using namespace effect;
    for (int e : {kConfusion, kBooze, kReverseControl, kWeakness, kGreasyFingers, kHiccup, kGroinLouse})
      if (hero_has_effect(e)) {
        keys += wizard_cast(kRemoveCurse);
        break;
      }
    if (hero_has_effect(kPoison)) keys += wizard_cast(kRemovePoison);
    if (hero.hunger > 600) keys += wizard_cast(kFood);
    for (int hp = hero.hit_points, n = 0; hp < hero.max_hit_points && n < 8; hp += 5, ++n)
      keys += wizard_cast(kHealing);
    // The blows of all but the strongest miss him under the shield.
    if (!hero_has_effect(kMagicalShield)) keys += wizard_cast(kMagicalShield);
    return keys;
  }

  std::string plan() {
    std::string keys = care();
    if (level_ == target_) return keys;
    const std::optional<LocRecord> exit = next_way();
    if (!exit) {
      why_ = "no way leads from '" + level_ + "' to '" + target_ + "'";
      return keys;
    }
    const Cell goal{exit->page_col, exit->page_row, exit->x, exit->y};
    const auto path = way_to(goal);
    if (path.empty()) {
      why_ = "no way over '" + level_ + "' to " + std::to_string(goal.x) + "," + std::to_string(goal.y);
      return keys;
    }
    Cell at{hero.page_col, hero.page_row, hero.x, hero.y};
    // Near creatures he looks round after every other step.
    size_t steps = kLegSteps;
    for (const Cell& c : creatures_)
      if (c.page_col == at.page_col && c.page_row == at.page_row && std::abs(c.x - at.x) <= 5 &&
          std::abs(c.y - at.y) <= 5)
        steps = 2;
    for (size_t i = 0; i < path.size() && i < steps; ++i) {
      const auto& [to, before] = path[i];
      if (to == goal && exit->kind != 6 && !open_now(*exit)) {
        // Shut at this hour: he sleeps beside it until it opens.
        keys += std::string(kSpaces) + "S" + kSpaces + kSpaces;
        break;
      }
      keys += before + kSpaces + key_between(at, to);
      at = to;
      if (to == goal) {
        keys += std::string(kSpaces) + "y";
        break;
      }
    }
    return keys;
  }
  static bool open_now(const LocRecord& l) {
    std::string refusal;
    return place_is_open(l.kind, l, hero.hour, "", refusal);
  }

  std::filesystem::path drive_;
  std::string target_, level_, at_, why_, keys_, screen_;
  int hit_points_ = 0;
  std::vector<LocRecord> locations_;
  std::set<Cell> creatures_, traps_;
};

// Walks the hero of the save `hero` in `drive` to the level `target` ("" the
// open air) in legs, each saved, and leaves him saved there. A fault of the
// walk (a death, no way, no headway) fails the test and says where he stood.
inline void walk_there(const std::filesystem::path& drive, const std::string& hero_name, const std::string& target,
                       int most_legs = 400) {
  namespace fs = std::filesystem;
  const fs::path report = drive.string() + ".walk";
  std::string keys, stood;
  int legs_in_place = 0;
  for (int leg = 0; leg < most_legs; ++leg) {
    SCOPED_TRACE("walking to '" + target + "', leg " + std::to_string(leg));
    pc::testing::write_file(drive / "keys.txt", kIntoTheGame + keys + kQuitWithSave);
    fs::remove(report);
    EXPECT_EXIT(
        {
          static WalkPlanner* planner = nullptr;
          static fs::path told;
          planner = new WalkPlanner(drive, target);
          told = report;
          std::atexit([] { pc::testing::write_file(told, planner->report()); });
          play_looked_at(drive, hero_name, [] { planner->at_key_read(); });
        },
        [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3); }, "");
    const std::string told = pc::testing::read_file(report);
    fs::remove(report);

    auto field = [&told](const std::string& name) {
      const size_t at = told.find(name + " ");
      if (at == std::string::npos) return std::string();
      const size_t from = at + name.size() + 1;
      return told.substr(from, told.find('\n', from) - from);
    };
    ASSERT_FALSE(told.empty()) << "the leg told nothing";
    ASSERT_EQ(field("session"), std::to_string(kQuit)) << "the leg did not end saved:\n" << told << "keys: " << keys;
    if (field("level") == ascii_upper(target)) return;
    ASSERT_TRUE(field("why").empty()) << told;
    keys = field("keys");
    const std::string here = field("level") + " " + field("at");
    legs_in_place = here == stood ? legs_in_place + 1 : 0;
    stood = here;
    ASSERT_LT(legs_in_place, 12) << "no headway:\n" << told;
  }
  FAIL() << "the hero did not reach '" << target << "' in " << most_legs << " legs";
}

}  // namespace classic::testing
