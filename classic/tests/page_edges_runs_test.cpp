// Whole runs of classic from the front menu, the hero set down at every corner
// of every page of a level of our own, outdoors and in a dungeon, and stepping
// off it slanting: he comes onto the page beyond both edges, or along the
// level's end where it ends beyond one; a cell he cannot stand on keeps him
// where he stood; and at every wait he stands on a cell of a page, drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/tests/program_runs.h"
#include "classic/tests/screen_check.h"

namespace {

using namespace classic::testing;
namespace mapchar = classic::mapchar;

// A region of the levels here is 2 by 2 pages. A cell of the whole level by
// its column 1.. and row 1.. counted over its regions and pages: the level is
// one map, and a step off a page is a step on it.
constexpr int kPages = 2;
constexpr int kRegionColumns = kPages * classic::kPageColumns, kRegionRows = kPages * classic::kPageRows;

struct LevelCell {
  int column, row;
  auto operator<=>(const LevelCell&) const = default;
};

// A cell's place as the hero's save and the F1 line give it.
struct Place {
  int region_x, region_y, page_col, page_row, x, y;
};

Place place_of(LevelCell c) {
  const int column = c.column - 1, row = c.row - 1;
  return {column / kRegionColumns, row / kRegionRows, column % kRegionColumns / classic::kPageColumns + 1,
          row % kRegionRows / classic::kPageRows + 1, column % classic::kPageColumns + 1,
          row % classic::kPageRows + 1};
}

LevelCell cell_of(const Place& p) {
  return {p.region_x * kRegionColumns + (p.page_col - 1) * classic::kPageColumns + p.x,
          p.region_y * kRegionRows + (p.page_row - 1) * classic::kPageRows + p.y};
}

class PageEdgeRunTest : public RandomAdventureRunTest {
 protected:
  // The level: outdoors the random adventure's open land of regions by
  // regions, else its first dungeon level (one region); open ground, and rock
  // on the cells of `rocks`.
  struct Level {
    bool outdoors;
    int regions_x, regions_y;
    std::set<LevelCell> rocks;
    int columns() const { return regions_x * kRegionColumns; }
    int rows() const { return regions_y * kRegionRows; }
  };

  void write_level(const Level& level) {
    const uint8_t ground = level.outdoors ? mapchar::kFloor : mapchar::kLitFloor;
    std::string file;
    const int records = level.outdoors ? level.regions_x + 20 * (level.regions_y - 1) : 1;
    for (int index = 0; index < records; ++index) {
      const int rx = index % 20, ry = index / 20;
      classic::LevelRecord region;
      region.set_page_grid(kPages, kPages);
      region.set_last_region(level.regions_x - 1, level.regions_y - 1);
      for (int page_col = 1; page_col <= kPages; ++page_col)
        for (int page_row = 1; page_row <= kPages; ++page_row)
          for (int y = 1; y <= classic::kPageRows; ++y) {
            std::string row(classic::kPageColumns, char(ground));
            for (int x = 1; x <= classic::kPageColumns; ++x)
              if (level.rocks.count(cell_of({rx, ry, page_col, page_row, x, y}))) row[size_t(x - 1)] = char(mapchar::kRock);
            classic::set_page_row_text(region.pages[size_t(classic::page_slot(page_row, page_col))], y, row);
          }
      std::string bytes(classic::kRegionRecordBytes, '\0');
      classic::encode_level(region, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
      file += bytes;
    }
    write_file(folder_ / (level.outdoors ? "RNDADV.OUT" : "RNDLV1.CVE"), file);
    if (level.outdoors) write_file(folder_ / "RNDADV.OSM", objects_);
  }

  // The hero at `from` on the level, his step by (dx, dy) with `key`, a
  // Space for a message that may wait, and F1: the screens at every key read
  // from the step on.
  std::vector<ScreenAtKey> step(const Level& level, const Place& from, const std::string& key,
                               const std::string& after = " {wait 1}{F1}{wait 1}") {
    hero_.level_name = level.outdoors ? "" : "RNDLV1";
    // A dungeon keeps the region of the open land its stairs were entered from.
    hero_.region_x = uint8_t(level.outdoors ? from.region_x : 1);
    hero_.region_y = uint8_t(level.outdoors ? from.region_y : 1);
    hero_.page_col = uint8_t(from.page_col);
    hero_.page_row = uint8_t(from.page_row);
    hero_.x = uint8_t(from.x);
    hero_.y = uint8_t(from.y);
    lay_out_hero();
    write_level(level);
    std::vector<ScreenAtKey> screens = screens_at_keys(folder_, kIn + key + "{wait 1}" + after);
    // The screens from the step's key on.
    return std::vector<ScreenAtKey>(screens.begin() + std::min(screens.size(), size_t(welcome_reads(screens))),
                                    screens.end());
  }
  // The keys read before the game's first command.
  static size_t welcome_reads(const std::vector<ScreenAtKey>& screens) {
    for (size_t i = 0; i < screens.size(); ++i)
      if (screens[i].command) return i + 1;
    return screens.size();
  }

  // Steps off every corner of every page of `level`, slanting outward, each
  // checked against the level as one map.
  void every_corner(const Level& level) {
    struct Corner {
      int x, y, dx, dy;
      const char* key;
    };
    const Corner corners[] = {{1, 1, -1, -1, "{Home}"},
                              {classic::kPageColumns, 1, 1, -1, "{PgUp}"},
                              {1, classic::kPageRows, -1, 1, "{End}"},
                              {classic::kPageColumns, classic::kPageRows, 1, 1, "{PgDn}"}};
    const int regions_x = level.outdoors ? level.regions_x : 1, regions_y = level.outdoors ? level.regions_y : 1;
    for (int rx = 0; rx < regions_x; ++rx)
      for (int ry = 0; ry < regions_y; ++ry)
        for (int page_col = 1; page_col <= kPages; ++page_col)
          for (int page_row = 1; page_row <= kPages; ++page_row)
            for (const Corner& corner : corners) {
              const Place from{rx, ry, page_col, page_row, corner.x, corner.y};
              SCOPED_TRACE("region " + std::to_string(rx) + "," + std::to_string(ry) + " page " +
                           std::to_string(page_col) + "," + std::to_string(page_row) + " at " +
                           std::to_string(corner.x) + "," + std::to_string(corner.y) + " " + corner.key);
              ASSERT_NO_FATAL_FAILURE(check_step(level, from, corner.dx, corner.dy, corner.key));
            }
  }

  void check_step(const Level& level, const Place& from, int dx, int dy, const std::string& key) {
    // On the level as one map: the level's end takes away the part of the
    // step across it, and rock keeps him where he stood. The open land says
    // where it ends to the north and south.
    const LevelCell start = cell_of(from);
    const LevelCell onto{std::clamp(start.column + dx, 1, level.columns()), std::clamp(start.row + dy, 1, level.rows())};
    const bool blocked = onto != start && level.rocks.count(onto);
    const Place to = place_of(blocked ? start : onto);
    const bool map_ends = level.outdoors && !blocked && onto.row != start.row + dy;

    const std::vector<ScreenAtKey> screens = step(level, from, key);
    ASSERT_FALSE(screens.empty());
    const std::string hero = "☻";
    bool ends_said = false;
    for (const ScreenAtKey& s : screens) {
      const bool waits = s.lines.size() > 17 && s.lines[17].find("-- More (Press Space) --") != std::string::npos;
      if (!waits && !s.command) continue;
      ends_said = ends_said || s.message() == "Map of this module ends here.";
      EXPECT_EQ(s.at(to.x + 1, to.y + 1), hero) << "he stands on his cell at every wait:\n" << s.text();
      EXPECT_EQ(s.count_in_map(hero), 1) << s.text();
    }
    EXPECT_EQ(ends_said, map_ends);
    const std::string told = "Loc: " + std::to_string(to.x) + "," + std::to_string(to.y) + " Map: " +
                             std::to_string(to.page_col) + "," + std::to_string(to.page_row) + " Record: " +
                             std::to_string(level.outdoors ? to.region_x : 1) + "," +
                             std::to_string(level.outdoors ? to.region_y : 1);
    EXPECT_EQ(screens.back().message().rfind(told, 0), 0u) << told << "\n" << screens.back().text();
  }
};

// The open land of 2 by 2 regions: where pages follow and where the level
// ends, within a region and over regions' edges, and rock where a corner's
// step comes onto it (over the corner of four regions, over the corner of four
// pages of a region, and along the level's north end).
TEST_F(PageEdgeRunTest, EveryCornerOfTheOpenLand) {
  Level level{true, 2, 2, {}};
  level.rocks = {{kRegionColumns + 1, kRegionRows + 1},
                 {classic::kPageColumns + 1, 1},
                 {kRegionColumns + classic::kPageColumns + 1, kRegionRows + classic::kPageRows + 1}};
  every_corner(level);
  // Straight steps over a page's edge: onto rock beyond it, onto open ground,
  // and against the level's north end.
  const struct {
    Place from;
    int dx, dy;
    const char* key;
  } straight[] = {{{0, 0, 1, 1, 40, 1}, 1, 0, "{Right}"},
                  {{0, 0, 1, 1, 40, 2}, 1, 0, "{Right}"},
                  {{1, 0, 2, 1, 1, 1}, -1, 0, "{Left}"},
                  {{0, 0, 1, 1, 20, 1}, 0, -1, "{Up}"}};
  for (const auto& s : straight) {
    SCOPED_TRACE(std::string(s.key) + " from " + std::to_string(s.from.x) + "," + std::to_string(s.from.y));
    ASSERT_NO_FATAL_FAILURE(check_step(level, s.from, s.dx, s.dy, s.key));
  }
}

// The sky's lightning at a crossing, for a word of talk that angers it there:
// its three messages wait with the hero on the cell beyond, drawn there.
TEST_F(PageEdgeRunTest, TheLightningStrikesOnceHeStandsBeyondTheEdge) {
  const Level level{true, 1, 1, {}};
  hero_.warning = "5";
  const std::vector<ScreenAtKey> screens = step(level, {0, 0, 1, 1, 40, 2}, "{Right}", " {wait 1} {wait 1} {wait 1}");
  int waits = 0;
  for (const ScreenAtKey& s : screens) {
    if (s.lines.size() <= 17 || s.lines[17].find("-- More (Press Space) --") == std::string::npos) continue;
    ++waits;
    EXPECT_EQ(s.at(2, 3), "☻") << s.text();
    EXPECT_EQ(s.count_in_map("☻"), 1) << s.text();
    EXPECT_NE(s.lines[0].find(" MAP "), std::string::npos) << s.text();
  }
  EXPECT_GE(waits, 3);
}

// A dungeon of 2 by 2 pages, entered from the open land's region 1,1: its
// edges are the level's end on every side, and rock where a corner's step
// comes onto it (over the corner of its four pages, and along its west end).
TEST_F(PageEdgeRunTest, EveryCornerOfADungeon) {
  Level level{false, 1, 1, {}};
  level.rocks = {{classic::kPageColumns + 1, classic::kPageRows + 1}, {1, classic::kPageRows + 1}};
  every_corner(level);
}

}  // namespace
