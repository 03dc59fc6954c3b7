// The random adventure as caveforg writes it: file sizes and records, the
// location list, stairs and their exits, the levels' floors and reachability,
// the village files, the names of unidentified things and the adventure list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "caveforg/adventure_creator.h"
#include "caveforg/placements.h"
#include "caveforg/tests/game_folder.h"
#include "caveforg/tests/hero_walk.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff_record.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace caveforg {
namespace {

namespace fs = std::filesystem;

using namespace classic::mapchar;
using pc::testing::read_file;
using testing::hero_reaches;

using Map = std::vector<std::string>;  // 23 rows of 40 characters

struct Adventure {
  std::map<int, Map> levels;
  std::map<int, std::vector<classic::MapStuff>> objects;
  std::vector<classic::LocRecord> locations;  // index 0 is record 1
  std::map<int, classic::LevelRecord> records;
};

class AdventureCreatorTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::copy_what_caveforg_needs(drive());
  }

  Adventure read_adventure() {
    Adventure a;
    for (int n = 1; n <= kLevels; ++n) {
      std::string level = read_file(drive() / ("RNDLV" + std::to_string(n) + ".CVE"));
      EXPECT_EQ(level.size(), classic::kCaveRecordBytes) << n;
      if (level.size() != classic::kCaveRecordBytes) continue;
      classic::LevelRecord rec;
      classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
      a.records[n] = rec;
      EXPECT_EQ(rec.page_rows(), 1);
      EXPECT_EQ(rec.page_cols(), 1);
      EXPECT_EQ(rec.header.last_region_col, "1");
      EXPECT_EQ(rec.header.last_region_row, "1");
      for (int y = 1; y <= 23; ++y) {
        a.levels[n].push_back(classic::page_row_text(rec.pages[0], y));
        EXPECT_EQ(a.levels[n].back().size(), 40u);
      }
      std::string smb = read_file(drive() / ("RNDLV" + std::to_string(n) + ".SMB"));
      EXPECT_EQ(smb.size(), 9113u) << n;
      for (size_t r = 1; r * 13 < smb.size(); ++r)
        a.objects[n].push_back(classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * 13));
    }
    std::string loc = read_file(drive() / "RNDADV.LOC");
    EXPECT_EQ(loc.size(), 601u * 351u);
    for (size_t r = 1; (r + 1) * 351 <= loc.size(); ++r)
      a.locations.push_back(classic::decode_loc(reinterpret_cast<const uint8_t*>(loc.data()) + r * 351));
    return a;
  }

  static uint8_t at(const Map& m, int x, int y) { return uint8_t(m[size_t(y - 1)][size_t(x - 1)]); }
};

bool walkable(uint8_t c) { return !blocks_walking(c); }

bool connected(const Map& m, int x0, int y0, int x1, int y1, bool (*passes)(uint8_t) = walkable) {
  std::set<std::pair<int, int>> seen{{x0, y0}};
  std::vector<std::pair<int, int>> todo{{x0, y0}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x == x1 && y == y1) return true;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        int nx = x + dx, ny = y + dy;
        if (nx < 1 || nx > 40 || ny < 1 || ny > 23 || seen.count({nx, ny})) continue;
        if (!passes(uint8_t(m[size_t(ny - 1)][size_t(nx - 1)]))) continue;
        seen.insert({nx, ny});
        todo.push_back({nx, ny});
      }
  }
  return false;
}

class WholeAdventureTest : public AdventureCreatorTest, public ::testing::WithParamInterface<int> {
 protected:
  static void expect_dojos_and_village(Adventure& a) {
    // The location list: five dojos, the village in its order, then the
    // dungeon's entrance and the exits of the stairs, and the end of the list.
    struct Expected {
      int kind;
      const char* name;
      int x, y;
    };
    const Expected village[] = {{4, "RNDALCH", 17, 15}, {12, "Lucky Man`s Paradise Casino", 28, 17},
                                {7, "RNDTR", 28, 19},   {6, "RNDTR", 11, 6},
                                {3, "RNDARM", 24, 18},  {6, "RNDARM", 19, 8},
                                {1, "RNDHOME", 21, 16}, {6, "RNDHOME", 14, 14},
                                {1, "RNDTW", 20, 5},    {6, "RNDTW", 20, 21},
                                {11, "Doctor Albano`s Hospital", 26, 19}, {7, "Doctor Albano`s Hospital", 26, 19},
                                {6, "RNDALCH", 19, 8},  {2, "RNDWEAP", 17, 17},
                                {6, "RNDWEAP", 19, 8}};
    std::set<std::string> styles;
    std::set<int> taught;
    for (int i = 0; i < 5; ++i) {
      const auto& l = a.locations[size_t(i)];
      EXPECT_EQ(l.kind, 10);
      styles.insert(l.name);
      taught.insert(l.params[2]);
      EXPECT_GE(l.params[0], 11);
      EXPECT_LE(l.params[0], 25);
    }
    EXPECT_EQ(styles.size(), 5u);
    EXPECT_EQ(taught.size(), 5u);
    for (int i = 0; i < 15; ++i) {
      const auto& l = a.locations[size_t(5 + i)];
      EXPECT_EQ(l.kind, village[i].kind) << i;
      EXPECT_EQ(l.name, village[i].name) << i;
      EXPECT_EQ(l.x, village[i].x) << i;
      EXPECT_EQ(l.y, village[i].y) << i;
      EXPECT_EQ(l.page_col, 1);
      EXPECT_EQ(l.open_hour, 0);
    }
    // The hospital's cure costs what a byte holds, never a wrapped-round pittance.
    EXPECT_GE(a.locations[15].params[3], 151);
    EXPECT_GE(a.locations[15].params[2], 31);
    EXPECT_LE(a.locations[15].params[2], 60);
  }

  // The dungeon's entrance in the village and the way out of its first level.
  static void expect_entrance_and_way_out(Adventure& a) {
    const auto& entrance = a.locations[20];
    EXPECT_EQ(entrance.kind, 1);
    EXPECT_EQ(entrance.name, "RNDLV1");
    EXPECT_EQ(entrance.x, 20);
    EXPECT_EQ(entrance.y, 22);
    EXPECT_EQ(entrance.text, "RNDADV") << "the village knows the way in by the adventure's name";
    const auto& way_out = a.locations[21];
    EXPECT_EQ(way_out.kind, 6);
    EXPECT_EQ(way_out.text, "RNDADV");
    EXPECT_EQ((std::array<int, 4>{way_out.params[0], way_out.params[1], way_out.params[2], way_out.params[3]}),
              (std::array<int, 4>{20, 21, 1, 1}));
    EXPECT_EQ(at(a.levels[1], way_out.x, way_out.y), 29) << "level 1 leads out into the open air";
    EXPECT_EQ(entrance.params[0], way_out.x);
    EXPECT_EQ(entrance.params[1], way_out.y - 1);
    EXPECT_EQ(a.locations[56].kind, 0) << "the list ends after the last stair";
  }

  static void expect_stairs_lead_on(Adventure& a) {
    // Stairs: every exit record stands on its stair, and leads onto a floor cell
    // beside the matching stair of the other level.
    for (size_t i = 22; i < 56; ++i) {
      const auto& l = a.locations[i];
      ASSERT_EQ(l.kind, 6);
      int from = std::stoi(l.name.substr(5)), to = std::stoi(l.text.substr(5));
      ASSERT_EQ(std::abs(from - to), 1) << l.name << " " << l.text;
      EXPECT_EQ(at(a.levels[from], l.x, l.y), to > from ? '>' : '<') << l.name;
      uint8_t arrival = at(a.levels[to], l.params[0], l.params[1]);
      EXPECT_TRUE(arrival == kFloor || arrival == kLitFloor || arrival == kSwamp || arrival == kTrees)
          << l.name << " " << int(arrival);
      EXPECT_EQ(at(a.levels[to], l.params[0], l.params[1] + 1), to > from ? '<' : '>') << l.name;
    }
  }

  // Every level has its stairs, the hero walks from one to the other, and the
  // keys of the Doom-Tower and of the office lie on his way.
  static void expect_levels_walkable(Adventure& a) {
    for (auto& [n, map] : a.levels) {
      int ups = 0, downs = 0, ux = 0, uy = 0, dx = 0, dy = 0;
      for (int y = 1; y <= 23; ++y)
        for (int x = 1; x <= 40; ++x) {
          uint8_t c = at(map, x, y);
          EXPECT_FALSE(c == '1' || c == '2') << "level " << n << " keeps a floor marker at " << x << "," << y;
          if (c == kUpStairs || c == kExit) ++ups, ux = x, uy = y;
          if (c == '>') ++downs, dx = x, dy = y;
        }
      EXPECT_EQ(ups, 1) << n;
      EXPECT_EQ(downs, n == 18 ? 0 : 1) << n;
      if (n != 18) {
        EXPECT_TRUE(connected(map, ux, uy, dx, dy)) << "level " << n;
        EXPECT_TRUE(hero_reaches(a.records[n], ux, uy - 1, dx, dy)) << "level " << n << " by the hero's own steps";
      }
      // The keys of the deep levels lie where the hero walks to from his arrival.
      std::vector<int> level_keys;
      for (const placed::LevelKey& k : placed::kTowerKeys)
        if (k.level == n) level_keys.push_back(k.item);
      if (placed::kOfficeKey.level == n) level_keys.push_back(placed::kOfficeKey.item);
      for (int key : level_keys) {
        int keys = 0;
        for (const classic::MapStuff& m : a.objects[n]) {
          if (m.kind != 3 || m.value != key) continue;
          ++keys;
          EXPECT_TRUE(hero_reaches(a.records[n], ux, uy - 1, m.x, m.y))
              << "level " << n << ": key " << key << " at " << int(m.x) << "," << int(m.y);
        }
        EXPECT_EQ(keys, 1) << "level " << n;
      }
    }
  }

  // The walls of a level's vault or crypt, as its markers lie on them: left,
  // top, right, bottom; all 0 but left and top when the level has none.
  static std::array<int, 4> sealed_room_walls(const std::vector<classic::MapStuff>& objects) {
    int left = 41, top = 24, right = 0, bottom = 0;
    for (const classic::MapStuff& m : objects) {
      if (m.kind != classic::stuff::kInformation || (m.value != 31 && m.value != 32)) continue;
      left = std::min(left, int(m.x)), top = std::min(top, int(m.y));
      right = std::max(right, int(m.x)), bottom = std::max(bottom, int(m.y));
    }
    return {left, top, right, bottom};
  }

  // A vault or a crypt is shut on every side, its corners too: the hero gets
  // in only by kicking a loose slab of its walls, never by a diagonal step
  // past a corner that lies on a corridor.
  static void expect_sealed_rooms_shut(Adventure& a) {
    for (auto& [n, map] : a.levels) {
      const auto [left, top, right, bottom] = sealed_room_walls(a.objects[n]);
      if (right == 0) continue;
      int ux = 0, uy = 0;
      for (int y = 1; y <= 23; ++y)
        for (int x = 1; x <= 40; ++x)
          if (at(map, x, y) == kUpStairs || at(map, x, y) == kExit) ux = x, uy = y;
      for (int y = top + 1; y < bottom; ++y)
        for (int x = left + 1; x < right; ++x)
          EXPECT_FALSE(hero_reaches(a.records[n], ux, uy - 1, x, y))
              << "level " << n << ": the sealed room's floor at " << x << "," << y;
    }
  }

  // A corner of a vault or a crypt slabbed where a corridor crossed it cuts
  // nothing off: the hero still walks between the open cells round it outside
  // the room. Returns how many such corners the adventure has.
  static int expect_slabbed_corners_cut_nothing_off(Adventure& a) {
    int slabbed = 0;
    for (auto& [n, map] : a.levels) {
      const auto [left, top, right, bottom] = sealed_room_walls(a.objects[n]);
      if (right == 0) continue;
      // Each corner with the side of it the room lies on.
      const int corners[4][4] = {{left, top, 1, 1}, {left, bottom, 1, -1}, {right, bottom, -1, -1}, {right, top, -1, 1}};
      for (const auto& [cx, cy, sx, sy] : corners) {
        if (at(map, cx, cy) != kHSlab) continue;
        ++slabbed;
        const std::pair<int, int> round[] = {
            {cx + sx, cy - sy}, {cx, cy - sy}, {cx - sx, cy - sy}, {cx - sx, cy}, {cx - sx, cy + sy}};
        std::vector<std::pair<int, int>> open;
        for (auto [x, y] : round)
          if (x >= 1 && x <= 40 && y >= 1 && y <= 23 && (at(map, x, y) == kFloor || at(map, x, y) == kLitFloor))
            open.push_back({x, y});
        for (size_t i = 1; i < open.size(); ++i)
          EXPECT_TRUE(hero_reaches(a.records[n], open[0].first, open[0].second, open[i].first, open[i].second))
              << "level " << n << ": round the corner " << cx << "," << cy << " from " << open[0].first << ","
              << open[0].second << " to " << open[i].first << "," << open[i].second;
      }
    }
    return slabbed;
  }

  static void expect_creatures_placed_once(Adventure& a) {
    // Creatures are placed at most once in the run; only the guardians of
    // vaults and crypts stand in every vault and crypt.
    std::map<int, int> placed;
    for (auto& [n, list] : a.objects)
      for (auto& m : list) {
        if ((m.kind == 4 || m.kind == 13) && m.value != 0) ++placed[m.value];
        if (m.kind == 20 && m.value > 200 && m.value < 300) ++placed[m.value - 200];
      }
    for (auto& [n, count] : placed) {
      if (n < 280 || n > 283) {
        EXPECT_EQ(count, 1) << "creature " << n;
      }
    }
  }

  static void expect_unidentified_things_named(const std::string& thd) {
    // The unidentified things of this run have names of their own.
    std::set<std::string> names;
    int named = 0;
    for (size_t r = 1; (r + 1) * 41 <= thd.size(); ++r) {
      classic::ThdRecord t = classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + r * 41);
      bool renamed = t.name.find(" Potion") != std::string::npos || t.name.rfind("Scroll titled ", 0) == 0 ||
                     t.name.find(" Wand") != std::string::npos || t.name.find(" Staff") != std::string::npos;
      if (!renamed) continue;
      ++named;
      if (t.name != "Runed Eben Staff") {
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
      }
    }
    EXPECT_GT(named, 0);
  }
};

TEST_P(WholeAdventureTest, IsWrittenAsClassicReadsIt) {
  // Each start time of the clock gives another adventure.
  std::tm when{};
  when.tm_year = 100;
  when.tm_mday = 1;
  when.tm_hour = GetParam();
  when.tm_min = 7 * GetParam() % 60;
  pc::set_wall_clock(when);
  std::ofstream(drive() / "RNDLV3.MAP") << "seen in an earlier game";
  ASSERT_EQ(create_random_adventure(), 0);
  EXPECT_FALSE(fs::exists(drive() / "RNDLV3.MAP"));
  Adventure a = read_adventure();
  ASSERT_EQ(a.levels.size(), 18u);

  ASSERT_NO_FATAL_FAILURE(expect_dojos_and_village(a));
  ASSERT_NO_FATAL_FAILURE(expect_entrance_and_way_out(a));
  ASSERT_NO_FATAL_FAILURE(expect_stairs_lead_on(a));
  ASSERT_NO_FATAL_FAILURE(expect_levels_walkable(a));
  ASSERT_NO_FATAL_FAILURE(expect_slabbed_corners_cut_nothing_off(a));
  ASSERT_NO_FATAL_FAILURE(expect_creatures_placed_once(a));
  ASSERT_NO_FATAL_FAILURE(expect_unidentified_things_named(read_file(drive() / "RNDADV.THD")));
  EXPECT_EQ(read_file(drive() / "ADVENTS.NDV"),
            "C:\\VALE\r\nVale of the Old Mill (a short walk for new heroes)\r\nC:\\RNDADV\r\n"
            "\xC4= NdV Random Adventure by CAVEFORG 1.00 =\xC4\r\n");
}

INSTANTIATE_TEST_SUITE_P(StartTimes, WholeAdventureTest, ::testing::Range(0, 24));

// Made at the tests' usual moment, level 10's vault has three corners and level
// 11's crypt two on corridor floor.
TEST_F(WholeAdventureTest, SealedRoomsStayShutAtTheUsualMoment) {
  std::tm when{};
  when.tm_year = 100;
  when.tm_mday = 1;
  when.tm_hour = 8;
  pc::set_wall_clock(when);
  ASSERT_EQ(create_random_adventure(), 0);
  Adventure a = read_adventure();
  ASSERT_EQ(a.levels.size(), 18u);
  expect_sealed_rooms_shut(a);
}

// Made at this moment, level 8's vault has its south-east corner (25,8) on the
// one corridor into a pocket of sixteen cells east of it: slabbed, the corner
// leaves the way into the pocket open round it, and the vault stays shut.
TEST_F(WholeAdventureTest, ASlabbedCornerCutsNoCorridorOff) {
  std::tm when{};
  when.tm_year = 102;
  when.tm_mon = 5;
  when.tm_mday = 6;
  when.tm_hour = 15;
  when.tm_min = 25;
  when.tm_sec = 35;
  pc::set_wall_clock(when);
  ASSERT_EQ(create_random_adventure(), 0);
  Adventure a = read_adventure();
  ASSERT_EQ(a.levels.size(), 18u);
  ASSERT_EQ(at(a.levels[8], 25, 8), kHSlab);
  EXPECT_GT(expect_slabbed_corners_cut_nothing_off(a), 0);
  int ux = 0, uy = 0;
  for (int y = 1; y <= 23; ++y)
    for (int x = 1; x <= 40; ++x)
      if (at(a.levels[8], x, y) == kUpStairs) ux = x, uy = y;
  EXPECT_TRUE(hero_reaches(a.records[8], ux, uy - 1, 26, 8)) << "the pocket east of the vault";
  expect_sealed_rooms_shut(a);
}

// Where the hero arrives on a level (above either stair, and on the first level
// from the village too) no creature stands, where his glyph would hide it; none
// stands on a stair, hiding its glyph, and no two share a cell: every level, the
// special ones with theirs included, of three adventures made one after the
// other from start times chosen because their creatures, left where they are
// first placed, stand in each of those ways. Left there, start 6 has one
// creature on a stair, two on arrival cells and one on a cell another holds;
// start 36 one on an arrival cell and one on a cell another holds; start 86
// three on arrival cells and four on cells others hold.
TEST_F(AdventureCreatorTest, NoCreatureStandsWhereTheHeroArrivesOnAStairOrOnAnother) {
  for (int minute : {6, 36, 86}) {
    std::tm when{};
    when.tm_year = 100;
    when.tm_mday = 2;
    when.tm_hour = minute * 13 / 60 % 24;
    when.tm_min = minute * 13 % 60;
    when.tm_sec = minute % 60;
    pc::set_wall_clock(when);
    ASSERT_EQ(create_random_adventure(), 0);
    Adventure a = read_adventure();
    std::map<int, std::set<std::pair<int, int>>> arrivals, stairs;
    for (const auto& l : a.locations) {
      const bool stair = l.kind == 6 && l.text.rfind("RNDLV", 0) == 0;
      const bool entrance = l.kind == 1 && l.name == "RNDLV1";
      if (stair) arrivals[std::stoi(l.text.substr(5))].insert({l.params[0], l.params[1]});
      if (entrance) arrivals[1].insert({l.params[0], l.params[1]});
      if (l.kind == 6 && l.name.rfind("RNDLV", 0) == 0) stairs[std::stoi(l.name.substr(5))].insert({l.x, l.y});
    }
    for (int n = 1; n <= kLevels; ++n) {
      ASSERT_EQ(arrivals[n].size(), n == kLevels ? 1u : 2u) << "level " << n;
      ASSERT_EQ(stairs[n].size(), n == kLevels ? 1u : 2u) << "level " << n;
      std::set<std::pair<int, int>> held;
      for (const auto& m : a.objects[n]) {
        // A creature of number 0 counts as removed in the game and is never shown.
        if (m.kind != 4 || m.value == 0) continue;
        const std::pair<int, int> cell{m.x, m.y};
        const char* where = arrivals[n].count(cell) ? "where the hero arrives"
                            : stairs[n].count(cell) ? "on a stair"
                            : !held.insert(cell).second ? "on another creature"
                                                        : nullptr;
        EXPECT_EQ(where, nullptr) << "start " << minute << ", level " << n << ": creature " << m.value << " at "
                                  << int(m.x) << "," << int(m.y) << " " << where;
      }
    }
  }
}

TEST_F(AdventureCreatorTest, TheVillageBuildingsHoldTheirGoods) {
  ASSERT_EQ(create_random_adventure(), 0);
  auto objects = [&](const char* name) {
    std::string smb = read_file(drive() / name);
    EXPECT_EQ(smb.size(), 9113u) << name;
    std::vector<classic::MapStuff> out;
    for (size_t r = 1; r * 13 < smb.size(); ++r) {
      auto m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * 13);
      if (m.kind) out.push_back(m);
    }
    return out;
  };
  auto home = objects("RNDHOME.SMB");
  ASSERT_EQ(home.size(), 6u);
  int values[6] = {1, 5, 11, 20, 1, 13}, kinds[6] = {1, 1, 1, 1, 2, 2};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(home[size_t(i)].kind, kinds[i]);
    EXPECT_EQ(home[size_t(i)].value, values[i]);
  }
  // The tower: six key locks, its first page, and at its end the silvered
  // mail, the gold and the last page.
  auto tower = objects("RNDTW.SMB");
  ASSERT_EQ(tower.size(), 10u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tower[size_t(i)].kind, 21);
  const int tower_kinds[4] = {33, 2, 9, 33};
  const int tower_values[4] = {placed::kTowerFirstPage.value, placed::kTowerEndArmour.value, placed::kTowerEndGold.value,
                               placed::kTowerEndPage.value};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tower[size_t(6 + i)].kind, tower_kinds[i]);
    EXPECT_EQ(tower[size_t(6 + i)].value, tower_values[i]);
  }
  auto smith = objects("RNDWEAP.SMB");
  ASSERT_GE(smith.size(), 1u);
  EXPECT_EQ(smith[0].value, 301);
  std::set<int> blades;
  for (size_t i = 1; i < smith.size(); ++i) {
    EXPECT_EQ(smith[i].kind, 1);
    EXPECT_EQ(smith[i].region_x, 1);
    EXPECT_TRUE(blades.insert(smith[i].value).second) << "weapon " << smith[i].value << " twice on the shelves";
  }
  EXPECT_LE(blades.size(), 12u);
  auto office = objects("RNDTR.SMB");
  ASSERT_EQ(office.size(), 10u);
  EXPECT_EQ(office[9].kind, 21);
  EXPECT_EQ(office[9].value, 99);
}

// Every key of the random adventure opens a lock caveforg lays, and every lock
// it lays has its key: the tower's three keys, and the office key, lost in the
// caves, that opens the office's four vaults.
TEST_F(AdventureCreatorTest, EveryKeyOpensALockTheCreatorLays) {
  ASSERT_EQ(create_random_adventure(), 0);
  std::vector<std::string> files = {"RNDALCH.SMB", "RNDHOME.SMB", "RNDTW.SMB", "RNDARM.SMB", "RNDWEAP.SMB", "RNDTR.SMB"};
  for (int n = 1; n <= kLevels; ++n) files.push_back("RNDLV" + std::to_string(n) + ".SMB");
  std::set<int> locks;
  for (const std::string& name : files) {
    const std::string smb = read_file(drive() / name);
    for (size_t r = 1; (r + 1) * classic::kMapStuffBytes <= smb.size(); ++r) {
      const classic::MapStuff m =
          classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + r * classic::kMapStuffBytes);
      if (m.kind == classic::stuff::kKeyLock) locks.insert(m.value);
    }
  }
  EXPECT_EQ(locks, (std::set<int>{50, 51, 52, 99}));
  const std::string thd = read_file(drive() / "RNDADV.THD");
  std::set<int> keys;
  for (size_t at = 0; at + classic::kThdRecordBytes <= thd.size(); at += classic::kThdRecordBytes) {
    const classic::ThdRecord t = classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + at);
    if (t.type != 5 || t.subtype != 11) continue;
    keys.insert(t.count);
    EXPECT_TRUE(locks.count(t.count)) << "the " << t.name << " opens lock " << t.count << ", which nothing lays";
  }
  for (int lock : locks) EXPECT_TRUE(keys.count(lock)) << "no key opens lock " << lock;
}

// What the archive brings: the records caveforg and the village rely on.
TEST_F(AdventureCreatorTest, TheArchiveHoldsWhatTheAdventureNeeds) {
  ASSERT_EQ(create_random_adventure(), 0);
  auto records = [&](const char* name, size_t size) {
    std::string bytes = read_file(drive() / name);
    EXPECT_EQ(bytes.size() % size, 0u) << name;
    return bytes;
  };
  std::string thd = records("RNDADV.THD", classic::kThdRecordBytes);
  auto item = [&](int n) {
    return classic::decode_thd(reinterpret_cast<const uint8_t*>(thd.data()) + size_t(n) * classic::kThdRecordBytes);
  };
  ASSERT_GE(thd.size(), 403u * classic::kThdRecordBytes);
  EXPECT_EQ(item(0).name, "None");
  std::map<int, int> magic;
  for (const placed::Span& span : placed::kDrawnThings)
    for (int n = span.first; n <= span.last; ++n) {
      EXPECT_FALSE(item(n).name.empty()) << n;
      ++magic[item(n).type];
    }
  // No record lies between the draws' spans, where no rule would place it.
  for (int n = placed::kDrawnThings[0].last + 1; n < placed::kCryptPotions.first; ++n)
    EXPECT_TRUE(item(n).name.empty()) << n;
  for (int type : {2, 3, 6, 8}) EXPECT_LE(magic[type], 20) << "type " << type;
  for (int n = 39; n <= 54; ++n) EXPECT_TRUE(item(n).type == 2) << n;
  for (int n = 73; n <= 82; ++n) EXPECT_EQ(item(n).type, 6) << n;
  for (int n = 200; n <= 206; ++n) EXPECT_FALSE(item(n).name.empty()) << n;
  for (int n = 400; n <= 402; ++n) EXPECT_NE(item(n).name.find("Doom-Tower"), std::string::npos) << n;

  std::string wpd = records("RNDADV.WPD", classic::kWpdRecordBytes);
  ASSERT_EQ(wpd.size(), 40u * classic::kWpdRecordBytes);
  EXPECT_EQ(classic::decode_wpd(reinterpret_cast<const uint8_t*>(wpd.data())).name, "None");
  std::string ard = records("RNDADV.ARD", classic::kArdRecordBytes);
  ASSERT_EQ(ard.size(), size_t(placed::kTowerEndArmour.value + 1) * classic::kArdRecordBytes);
  EXPECT_EQ(classic::decode_ard(reinterpret_cast<const uint8_t*>(ard.data())).name, "None");

  std::string crd = records("RNDADV.CRD", classic::kCrdRecordBytes);
  auto creature = [&](int n) {
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + size_t(n) * classic::kCrdRecordBytes);
  };
  ASSERT_GE(crd.size(), 426u * classic::kCrdRecordBytes);
  EXPECT_EQ(creature(0).name, "None");
  std::vector<std::pair<int, int>> ranges = {{1, 129}, {201, 207}, {250, 260}, {280, 283}, {300, 305},
                                             {350, 358}, {400, 407}, {420, 425}};
  for (auto [first, last] : ranges)
    for (int n = first; n <= last; ++n) EXPECT_FALSE(creature(n).name.empty()) << "creature " << n;
  EXPECT_EQ(creature(300).role, 12) << "the general store's keeper";
  EXPECT_EQ(creature(301).role, 12);
  EXPECT_EQ(creature(305).role, 12);

  // The buildings' ways out lie where their exit records say, and the village
  // has a door at every place of its location list.
  std::string loc = read_file(drive() / "RNDADV.LOC");
  std::string out = read_file(drive() / "RNDADV.OUT");
  ASSERT_EQ(out.size(), classic::kRegionRecordBytes);
  classic::LevelRecord village;
  classic::decode_level(reinterpret_cast<const uint8_t*>(out.data()), out.size(), village);
  for (size_t r = 1; r <= 21; ++r) {
    classic::LocRecord l = classic::decode_loc(reinterpret_cast<const uint8_t*>(loc.data()) + r * 351);
    if (l.kind == 6) {
      std::string level = read_file(drive() / (l.name + ".CVE"));
      ASSERT_EQ(level.size(), classic::kCaveRecordBytes) << l.name;
      classic::LevelRecord rec;
      classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
      EXPECT_EQ(uint8_t(classic::page_row_text(rec.pages[0], l.y)[size_t(l.x - 1)]), 29) << l.name;
      EXPECT_EQ(uint8_t(classic::page_row_text(village.pages[0], l.params[1])[size_t(l.params[0] - 1)]), 250)
          << "arrival from " << l.name;
    } else {
      uint8_t door = uint8_t(classic::page_row_text(village.pages[0], l.y)[size_t(l.x - 1)]);
      EXPECT_TRUE(door == kDoor || door == kShop || door == kTrainingHall || door == kOffice || door == kTower ||
                  door == kEntrance)
          << l.name << " " << int(door);
    }
  }
  // The village lies between mountains, groves and a swamp, and a saddled
  // horse (role 4) grazes there.
  std::set<int> terrain;
  for (int y = 1; y <= 23; ++y)
    for (char c : classic::page_row_text(village.pages[0], y)) terrain.insert(uint8_t(c));
  for (int c : {kTrees, kSwamp, kRock}) EXPECT_TRUE(terrain.count(c)) << "village terrain " << c;
  std::string osm = read_file(drive() / "RNDADV.OSM");
  bool horse = false;
  for (size_t r = 1; (r + 1) * classic::kMapStuffBytes <= osm.size(); ++r) {
    classic::MapStuff m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(osm.data()) + r * 13);
    horse = horse || (m.kind == 4 && creature(m.value).role == 4);
  }
  EXPECT_TRUE(horse);
}

// --- the steps on a bare screen ------------------------------------------

class CanvasTest : public pc::testing::MachineTest {
 protected:
  struct Object {
    int record, kind, x, y, value;
  };
  struct Move {
    int record, x, y;
  };
  void SetUp() override {
    MachineTest::SetUp();
    run = RunState{};
    run.hidden = false;
    pc::crt::clrscr();
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x) map_put(x, y, kRock);
  }
  // A room whose floor is columns 6..11, rows 6..10, with the up-stair below
  // (6, 6) and the down-stair below (9, 6), the arrivals on those cells.
  static void draw_stair_room() {
    draw_room(5, 5, 8, 7);
    run.up_arrival = {6, 6};
    run.down_arrival = {9, 6};
    map_put(6, 7, kUpStairs);
    map_put(9, 7, kDownStairs);
  }
  // The level's object file, record after record.
  static std::string object_file() {
    std::string bytes(size_t(classic::kObjectFileRecords) * classic::kMapStuffBytes, '\0');
    for (int r = 0; r < classic::kObjectFileRecords; ++r)
      classic::record_read(run.objects, r, reinterpret_cast<uint8_t*>(bytes.data()) + r * classic::kMapStuffBytes);
    return bytes;
  }
  // The objects laid in a new object file; the creatures moved aside as many
  // times as asked, each time leaving every record as the moves say and no
  // other byte changed.
  static void expect_moved_aside(const std::vector<Object>& objects, const std::vector<Move>& moves, int times) {
    create_object_file("T.SMB");
    for (const Object& o : objects) write_object(o.record, o.kind, o.x, o.y, o.value);
    std::string expected = object_file();
    for (const Move& m : moves) {
      expected[size_t(m.record) * classic::kMapStuffBytes + 5] = char(m.x);
      expected[size_t(m.record) * classic::kMapStuffBytes + 6] = char(m.y);
    }
    for (int call = 1; call <= times; ++call) {
      move_creatures_aside();
      const std::string bytes = object_file();
      for (size_t r = 0; r < size_t(classic::kObjectFileRecords); ++r)
        EXPECT_EQ(bytes.substr(r * classic::kMapStuffBytes, classic::kMapStuffBytes),
                  expected.substr(r * classic::kMapStuffBytes, classic::kMapStuffBytes))
            << "move " << call << ": record " << r;
    }
    classic::record_close(run.objects);
  }
};

TEST_F(CanvasTest, ARoomOfSixBySixAndTheRockItNeeds) {
  EXPECT_TRUE(area_is_rock(5, 5, 6, 6));
  draw_room(5, 5, 6, 6);
  EXPECT_EQ(map_at(5, 5), kTopLeft);
  EXPECT_EQ(map_at(10, 5), kTopRight);
  EXPECT_EQ(map_at(5, 10), kBottomLeft);
  EXPECT_EQ(map_at(10, 10), kBottomRight);
  EXPECT_TRUE(is_room_floor(map_at(6, 6)) && is_room_floor(map_at(9, 9)));
  EXPECT_EQ(map_at(11, 7), kRock);
  // A new room needs rock from one cell before its walls to two beyond them.
  EXPECT_FALSE(area_is_rock(11, 5, 6, 6));
  EXPECT_TRUE(area_is_rock(12, 5, 6, 6));
  EXPECT_FALSE(area_is_rock(5, 11, 6, 6));
  EXPECT_TRUE(area_is_rock(5, 12, 6, 6));
  EXPECT_FALSE(area_is_rock(0, 12, 6, 6)) << "nothing outside the map is rock";
}

TEST_F(CanvasTest, RoomsTouchingThroughTwoWallsGetADoorAndCleanUpLeavesNoMarkers) {
  draw_room(5, 5, 6, 6);
  draw_room(11, 5, 6, 6);
  fix_corridors();
  bool door = false;
  for (int y = 6; y <= 9; ++y) door = door || is_door(map_at(10, y)) || is_door(map_at(11, y));
  EXPECT_TRUE(door);
  clean_up_floors();
  for (int y = 1; y <= 23; ++y)
    for (int x = 1; x <= 40; ++x) EXPECT_FALSE(is_room_floor(map_at(x, y)));
}

TEST_F(CanvasTest, DoorsComeInTheirShares) {
  std::map<int, int> count;
  for (int i = 0; i < 26000; ++i) ++count[pick_door()];
  EXPECT_EQ(run.doors, 26000);
  EXPECT_NEAR(count[22], 5000, 400);
  EXPECT_NEAR(count[127], 5000, 400);
  EXPECT_NEAR(count[254], 15000, 600);
  EXPECT_NEAR(count[3], 1000, 200);
}

TEST_F(CanvasTest, ALevelWithoutRoomsEndsEveryPickAndWalk) {
  EXPECT_FALSE(pick_room_cell().valid());
  make_corridors();
  EXPECT_EQ(map_at(10, 10), kRock);
}

TEST_F(CanvasTest, CutOffStairsAreJoinedByADugWay) {
  draw_room(3, 3, 6, 6);
  draw_room(25, 12, 6, 6);
  Cell a{5, 5}, b{27, 14};
  EXPECT_FALSE(reachable(a, b));
  EXPECT_TRUE(connect_cells(a, b));
  EXPECT_TRUE(reachable(a, b));
  EXPECT_FALSE(connect_cells(a, b));
}

TEST_F(CanvasTest, ThingsFillTheLowestOpenContainerFirst) {
  create_object_file("T.SMB");
  run.container_used[3] = run.container_used[5] = true;
  place_object(3, 4, 4, 7);
  place_object(1, 4, 5, 8);
  place_object(1, 4, 6, 9);
  place_object(4, 4, 7, 10);
  std::array<uint8_t, 13> b{};
  classic::record_read(run.objects, 110, b.data());
  EXPECT_EQ(classic::decode_map_stuff(b.data()).value, 7);
  classic::record_read(run.objects, 120, b.data());
  EXPECT_EQ(classic::decode_map_stuff(b.data()).value, 8);
  classic::record_read(run.objects, 1, b.data());
  EXPECT_EQ(classic::decode_map_stuff(b.data()).value, 9);
  classic::record_read(run.objects, 2, b.data());
  EXPECT_EQ(classic::decode_map_stuff(b.data()).kind, 4);
  // A container record that already holds something is never overwritten.
  run.container_used[7] = true;
  write_object(130, 9, 1, 1, 55);
  place_object(2, 4, 8, 11);
  classic::record_read(run.objects, 130, b.data());
  EXPECT_EQ(classic::decode_map_stuff(b.data()).value, 55);
  classic::record_read(run.objects, 3, b.data());
  EXPECT_EQ(classic::decode_map_stuff(b.data()).value, 11);
  classic::record_close(run.objects);
}

// A creature on an arrival cell, on a stair or on a cell a creature of an
// earlier record holds goes to the nearest cell of its floor, row by row within
// each ring, passing walls, arrivals and cells a creature holds; from a stair
// its floor is the arrival cell's, from furniture the room floor around it. A
// removed creature (number 0) and every other record stay as they were.
TEST_F(CanvasTest, ACreatureInTheWayMovesToTheNearestFreeFloor) {
  struct Case {
    const char* what;
    std::vector<std::pair<Cell, uint8_t>> marks;  // drawn over the room
    std::vector<Object> objects;
    std::vector<Move> moves;
  };
  // The room's floor: columns 6..11, rows 6..10; the up-stair below (6, 6), the
  // down-stair below (9, 6).
  const Case cases[] = {
      {"on the up arrival, in the room's corner, to gold it may share",
       {},
       {{1, 4, 6, 6, 5}, {2, 4, 9, 6, 0}, {3, 9, 7, 6, 30}, {4, 4, 11, 10, 7}},
       {{1, 7, 6}}},
      {"on the up-stair", {}, {{1, 4, 6, 7, 5}}, {{1, 7, 6}}},
      {"on the down-stair, its nearest cells held",
       {},
       {{1, 4, 9, 7, 5}, {2, 4, 8, 6, 6}, {3, 4, 10, 6, 7}},
       {{1, 8, 7}}},
      {"two on one cell: the later record moves", {}, {{1, 4, 10, 9, 5}, {2, 4, 10, 9, 6}}, {{2, 9, 8}}},
      {"a removed creature holds no cell", {}, {{1, 4, 10, 9, 0}, {2, 4, 10, 9, 6}}, {}},
      {"on furniture, to the room floor", {{{10, 9}, kAltar}}, {{1, 4, 10, 9, 5}, {2, 4, 10, 9, 6}}, {{2, 9, 8}}},
      {"on a tomb's slabs, to its slabs only",
       {{{10, 9}, kWallingSlab}, {{11, 10}, kWallingSlab}},
       {{1, 4, 10, 9, 5}, {2, 4, 10, 9, 6}, {3, 4, 10, 9, 7}},
       {{2, 11, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw_stair_room();
    for (const auto& [at, ch] : c.marks) map_put(at.x, at.y, ch);
    expect_moved_aside(c.objects, c.moves, 2);  // the second time finds nothing left to move
  }
}

// Of two creatures on one cell the one the place belongs to stays: an altar's
// own creature before the special rooms' wanderer, one hidden in furniture or
// a barrel (which comes out there) before any standing one; and a creature
// moved aside never lands on a hidden one.
TEST_F(CanvasTest, TheCreatureThePlaceBelongsToKeepsItsCell) {
  struct Case {
    const char* what;
    std::vector<Object> objects;
    std::vector<Move> moves;
  };
  // The room's floor: columns 6..11, rows 6..10; an altar at (10, 9).
  const Case cases[] = {
      {"the wanderer, placed first, leaves the altar's creature", {{1, 4, 10, 9, 350}, {2, 4, 10, 9, 404}}, {{1, 9, 8}}},
      {"the wanderer, placed later, leaves too", {{1, 4, 10, 9, 405}, {2, 4, 10, 9, 358}}, {{2, 9, 8}}},
      {"a standing creature leaves one hidden under the altar, placed later",
       {{1, 4, 10, 9, 5}, {2, 13, 10, 9, 7}},
       {{1, 9, 8}}},
      {"and one placed earlier", {{1, 13, 10, 9, 7}, {2, 4, 10, 9, 5}}, {{2, 9, 8}}},
      {"a standing creature leaves a barrel's creature", {{1, 4, 10, 9, 5}, {2, 20, 10, 9, 207}}, {{1, 9, 8}}},
      {"a barrel of gold or nothing holds no creature", {{1, 4, 10, 9, 5}, {2, 20, 10, 9, 310}, {3, 20, 9, 9, 1}}, {}},
      {"a removed hidden creature holds no cell", {{1, 4, 10, 9, 5}, {2, 13, 10, 9, 0}}, {}},
      {"none moves onto a hidden one", {{1, 4, 10, 9, 5}, {2, 4, 10, 9, 6}, {3, 13, 9, 8, 7}}, {{2, 10, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw_stair_room();
    map_put(10, 9, kAltar);
    expect_moved_aside(c.objects, c.moves, 1);
  }
}

TEST_F(CanvasTest, NamesRunOutWithoutEndlessDraws) {
  ASSERT_TRUE(classic::record_create(run.items, "T.THD", classic::kThdRecordBytes));
  std::array<uint8_t, classic::kThdRecordBytes> b{};
  for (int n = 0; n < 80; ++n) classic::record_write(run.items, n, b.data());
  std::set<std::string> colours;
  for (int n = 39; n < 39 + 22; ++n) {
    name_potion(n);
    classic::record_read(run.items, n, b.data());
    colours.insert(classic::decode_thd(b.data()).name);
  }
  EXPECT_EQ(colours.size(), 22u) << "twenty colours, then plain names of their own";
  EXPECT_TRUE(colours.count("Nameless No. 60 Potion"));
  name_scroll(73);
  classic::record_read(run.items, 73, b.data());
  EXPECT_EQ(classic::decode_thd(b.data()).type, 6);
  EXPECT_EQ(classic::decode_thd(b.data()).name.rfind("Scroll titled ", 0), 0u);
  classic::record_close(run.items);
}

TEST_F(CanvasTest, TheRumourLineNeverScrollsTheMap) {
  ASSERT_TRUE(classic::record_create(run.locations, "T.LOC", classic::kLocRecordBytes));
  std::array<uint8_t, classic::kLocRecordBytes> empty{};
  for (int n = 0; n <= 100; ++n) classic::record_write(run.locations, n, empty.data());
  for (auto& r : run.rumours) r = std::string(100, 'R');
  run.level = 6;
  build_level();
  classic::record_close(run.locations);
  EXPECT_EQ(map_at(1, 1), kRock);
  EXPECT_EQ(map_at(40, 23), kRock);
  EXPECT_EQ(map_at(1, 25), 'R');
  EXPECT_EQ(map_at(80, 25), ' ');
  EXPECT_EQ(fs::file_size(drive() / "RNDLV6.CVE"), 979u);
}

TEST_F(CanvasTest, LevelCreaturesComeFromTheLevelsRange) {
  struct Range {
    int level, low, high;
  };
  for (Range r : {Range{1, 0, 17}, Range{8, 0, 66}, Range{9, 50, 73}, Range{17, 106, 129}}) {
    run.level = r.level;
    int low = 1000, high = -1;
    for (int i = 0; i < 4000; ++i) {
      int n = rnd_level_creature();
      low = std::min(low, n);
      high = std::max(high, n);
    }
    EXPECT_EQ(low, r.low) << r.level;
    EXPECT_EQ(high, r.high) << r.level;
  }
  // With every creature of the range used up, the draw still ends.
  run.level = 1;
  for (int n = 0; n <= 17; ++n) run.creature_used[size_t(n)] = true;
  EXPECT_EQ(fresh_level_creature(), 0);
}

TEST_F(CanvasTest, RumoursTakeDistinctLinesAndAShortFileStillEnds) {
  read_rumours();
  EXPECT_EQ(run.rumours[1], "NDVRUMORS missing! You won`t see messages during dungeon creation.");
  EXPECT_EQ(run.rumours[50], run.rumours[1]);
  std::ofstream(drive() / "NDVRUMORS") << "one\n\ntwo\none\n";
  read_rumours();
  std::set<std::string> kept;
  for (int n = 1; n <= 50; ++n)
    if (!run.rumours[size_t(n)].empty()) {
      EXPECT_TRUE(kept.insert(run.rumours[size_t(n)]).second);
    }
  EXPECT_LE(kept.size(), 2u);
}

// The text files a player may hand in (the adventure list and the rumours),
// damaged and cut in thousands of ways: every read ends with sane results.
TEST_F(CanvasTest, DamagedListsAndRumoursAreReadSanely) {
  const std::string list = "C:\\VALE\r\nVale of the Old Mill\r\nRNDADV\r\nx\r\nC:\\OTHER\r\nAnother\r\n";
  std::string rumours;
  for (int i = 0; i < 70; ++i) rumours += "Rumour number " + std::to_string(i) + " of the village.\r\n";
  uint32_t seed = 77;
  auto next = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  auto damage = [&](std::string bytes, int round) {
    if (round % 3 == 0) bytes.resize(next(uint32_t(bytes.size()) + 1));
    for (int k = 0, hits = 1 + int(next(30)); k < hits && !bytes.empty(); ++k)
      bytes[next(uint32_t(bytes.size()))] = char(next(256));
    return bytes;
  };
  for (int round = 0; round < 600; ++round) {
    std::ofstream(drive() / "ADVENTS.NDV", std::ios::binary | std::ios::trunc) << damage(list, round);
    std::string out;
    ASSERT_TRUE(adventure_list_text("C:\\", out));
    EXPECT_LE(out.size(), 2 * list.size() + 200);

    std::ofstream(drive() / "NDVRUMORS", std::ios::binary | std::ios::trunc) << damage(rumours, round);
    read_rumours();
    std::set<std::string> kept;
    for (int n = 1; n <= 50; ++n) {
      const std::string& r = run.rumours[size_t(n)];
      EXPECT_LE(r.size(), 80u);
      if (!r.empty()) {
        EXPECT_TRUE(kept.insert(r).second);
      }
    }
  }
}

}  // namespace
}  // namespace caveforg
