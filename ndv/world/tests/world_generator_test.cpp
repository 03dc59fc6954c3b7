// The world generator: the files of a world, the bytes of its sheets, sheets
// that meet at their edges, and worlds that play (a village and a cave) from
// every seed of a sweep.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/campaign_selection.h"
#include "ndv/world/country_map.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/region_names.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/world_generator.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

using pc::testing::read_file;

// Every byte a generated sheet may hold.
const std::set<int> kSheetBytes = {247, 233, 236, 235, 15, 238, 250, 127, 94, 16, 237, 251, 46, 239, 228, 18};

// Counts of each terrain byte over the inner cells of all sheets, and whether every file kept the
// expected layout.
struct WorldCounts {
  std::map<int, int> terrain;
  bool files_sound = true;
};

class WorldGeneratorTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The country map and the campaign file are copied into the test drive, where generation reads
    // them.
    fs::copy_file(fs::path(NDV_GAME_DIR) / "allmap.dat", drive() / "allmap.dat");
    fs::copy_file(fs::path(NDV_GAME_DIR) / "RNDCAMP.0", drive() / "RNDCAMP.0");
    fs::create_directories(drive() / "HERO");
    current_character.char_dir = "HERO";
    world_generation.directory = "HERO";
  }
  // Reads back all 400 sheets and counts their terrain.
  WorldCounts read_world() {
    WorldCounts counts;
    for (char column = 'A'; column <= 'T'; ++column) {
      for (char row = 'A'; row <= 'T'; ++row) {
        // Sheets are named NDV plus a column and a row letter, each A..T: 20 by 20 gives the 400
        // sheets.
        std::string text = read_file(drive() / "HERO" / (std::string("NDV") + column + row + ".MAP"));
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);
        // getline splits at '\n' only, so the '\r' of each CR LF ending stays on the line.
        if (line != "WILDERNESS!\r") counts.files_sound = false;
        int rows = 0;
        while (std::getline(lines, line)) {
          ++rows;
          // A row is a leading space, 48 terrain bytes at 1..48 and the '\r'; only the 48 are
          // counted.
          if (line.size() != 50 || line[0] != ' ' || line[49] != '\r') counts.files_sound = false;
          for (size_t x = 1; x < 49 && x < line.size(); ++x) ++counts.terrain[static_cast<unsigned char>(line[x])];
        }
        if (rows != 24) counts.files_sound = false;
      }
    }
    return counts;
  }
};

TEST_F(WorldGeneratorTest, AWorldIsFourHundredSoundSheetsWithItsIndexAndStart) {
  seed_random(11);
  ASSERT_TRUE(generate_world());
  EXPECT_EQ(world_menu.world_state, 1);
  WorldCounts counts = read_world();
  EXPECT_TRUE(counts.files_sound);
  for (const auto& [terrain, n] : counts.terrain) EXPECT_TRUE(kSheetBytes.count(terrain)) << terrain;
  // Each village and each cave takes exactly one cell of its byte, so the counts match the
  // generator's own tallies; an absent byte counts as 0.
  EXPECT_EQ(counts.terrain.count(239) ? counts.terrain[239] : 0, world_generation.village_count);
  EXPECT_EQ(counts.terrain.count(18) ? counts.terrain[18] : 0, world_generation.cave_count);

  std::string start = read_file(drive() / "HERO/STARTMAP");
  EXPECT_EQ(start, std::string("NDV") + world_generation.start_column + world_generation.start_row + "\r\n\r");
  EXPECT_GE(world_generation.start_column, 'H');
  EXPECT_LE(world_generation.start_column, 'K');
  EXPECT_EQ(read_file(drive() / "HERO/RNDCAMP.0"), read_file(drive() / "RNDCAMP.0"));

  std::string index = read_file(drive() / "HERO/GLOBNFO.NFO");
  size_t entries = 0;
  // Counts each ".NFO\r\n" entry; ++at moves past the match so find does not return it again.
  for (size_t at = 0; (at = index.find(".NFO\r\n", at)) != std::string::npos; ++at) ++entries;
  EXPECT_EQ(entries, 400u);
  // Both corner sheets, NDVAA and NDVTT, must have a description in the index.
  EXPECT_NE(get_map_description("NDVAA", ""), "UNKNOWN");
  EXPECT_NE(get_map_description("NDVTT", ""), "UNKNOWN");
}

TEST_F(WorldGeneratorTest, EverySheetLoadsWithNamedTerrain) {
  seed_random(5);
  ASSERT_TRUE(generate_world());
  pc::reset_run_state();
  player.month = 7;
  for (const char* sheet : {"NDVAA", "NDVJK", "NDVTT", "NDVKA"}) {
    SCOPED_TRACE(sheet);
    load_map(sheet, "HERO");
    ASSERT_EQ(loaded_map.map_level, kWorldMapKind);
    init_terrain_types(loaded_map.map_level, player.month, sheet);
    EXPECT_NE(get_map_description(sheet, ""), "UNKNOWN");
    std::string text = read_file(drive() / "HERO" / (std::string(sheet) + ".MAP"));
    for (int y = 13; y <= 35; ++y) {
      for (int x = 21; x <= 68; ++x) {
        const int terrain = get_terrain(x, y);
        // The header "WILDERNESS!\r\n" is 13 bytes and each row 51 (50 plus '\n'); +1 skips the
        // leading space, so map cell (21, 13) is text[14].
        EXPECT_EQ(terrain, static_cast<unsigned char>(text[13 + size_t(y - 13) * 51 + 1 + size_t(x - 21)]));
        EXPECT_FALSE(terrain_name(terrain).empty()) << terrain;
        EXPECT_EQ(terrain_has_flag(terrain, kTerrainWater) != 0, terrain == 247) << terrain;
        // Only 247 is water, and only 247 and 94 block movement.
        EXPECT_EQ(terrain_has_flag(terrain, kTerrainBlocksMove) != 0, terrain == 247 || terrain == 94) << terrain;
      }
    }
  }
  // The borders hold the neighbours' edges: west of NDVJK is NDVIK's east part.
  load_map("NDVJK", "HERO");
  std::string west = read_file(drive() / "HERO/NDVIK.MAP");
  // Column 20 is the west border, holding NDVIK's row byte 48, its easternmost terrain cell.
  for (int y = 13; y <= 35; ++y) EXPECT_EQ(get_terrain(20, y), static_cast<unsigned char>(west[13 + size_t(y - 13) * 51 + 48]));
}

TEST_F(WorldGeneratorTest, EverySeedOfASweepGivesAVillageACaveAndVariedLand) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A new character's folder holds no sheets yet (and rewriting files in
    // place makes the host flush each one).
    fs::remove_all(drive() / "HERO");
    fs::create_directories(drive() / "HERO");
    // Multiplying by 7919 spreads the twenty seeds apart.
    seed_random(seed * 7919);
    ASSERT_TRUE(generate_world());
    EXPECT_GE(world_generation.village_count, 1);
    EXPECT_GE(world_generation.cave_count, 1);
    // Only seeds 1, 6, 11 and 16 read back all 400 sheets, keeping the sweep short.
    if (seed % 5 != 1) continue;
    WorldCounts counts = read_world();

    // 400 sheets of 48 by 24 cells, 460,800 in all, so each share is a fraction of the whole
    // world.
    const int cells = 400 * 48 * 24;
    auto share = [&](std::initializer_list<int> terrains) {
      int n = 0;
      for (int t : terrains) n += counts.terrain.count(t) ? counts.terrain[t] : 0;
      return double(n) / cells;
    };
    EXPECT_GT(share({247}), 0.02);                  // lakes
    EXPECT_LT(share({247}), 0.35);
    EXPECT_GT(share({15, 16, 235, 238, 228}), 0.2);  // forest
    EXPECT_GT(share({233, 236}), 0.005);            // bog
    EXPECT_LT(share({233, 236}), 0.3);
    EXPECT_GT(share({127, 94}), 0.01);              // fells and mountains
    EXPECT_LT(share({127, 94}), 0.3);
  }
}

TEST_F(WorldGeneratorTest, NeighbouringSheetsShareTheirEdgeHeights) {
  // A country of one roughness: every sheet has the same amplitude, so the
  // edges of neighbours, also across blocks, must meet exactly.
  CountryMap country;
  country.bytes.assign(size_t(kCountryRowsNeeded) * kCountryRowBytes, 0);
  // Three bytes per country cell: a first byte cycling through 60..209, the kind 1 and 40.
  for (size_t at = 0; at < country.bytes.size(); at += 3) {
    country.bytes[at] = uint8_t(60 + (at / 3) % 150);
    country.bytes[at + 1] = 1;  // one kind: no ridges where kinds meet
    country.bytes[at + 2] = 40;
  }
  BlockParameters left, right;
  make_block_parameters(country, 100, 90, 400, 360, left);
  // The right block starts four sheets on (404 against 400), so the left block's column 4 and the
  // right's column 0 lie on the same line.
  make_block_parameters(country, 101, 90, 404, 360, right);
  for (int y = 0; y <= 4; ++y) EXPECT_EQ(left[4][y].height, right[0][y].height) << y;
  for (int sy = 0; sy < 4; ++sy) {
    SheetGrids west{}, inner{}, east{};
    make_sheet_heights(left, 2, sy, 402, 360 + sy, west);
    make_sheet_heights(left, 3, sy, 403, 360 + sy, inner);
    make_sheet_heights(right, 0, sy, 404, 360 + sy, east);
    for (int y = 0; y <= 24; ++y) {
      // Height grids run 0..48 by 0..24, so column 48 of one sheet and column 0 of the next are
      // the same points.
      EXPECT_EQ(west.height[48][y], inner.height[0][y]) << sy << "," << y;
      EXPECT_EQ(inner.height[48][y], east.height[0][y]) << sy << "," << y;
    }
  }
  SheetGrids north{}, south{};
  make_sheet_heights(left, 1, 1, 401, 361, north);
  make_sheet_heights(left, 1, 2, 401, 362, south);
  // Row 24 of the upper sheet and row 0 of the lower one are the same line.
  for (int x = 0; x <= 48; ++x) EXPECT_EQ(north.height[x][24], south.height[x][0]) << x;
}

TEST_F(WorldGeneratorTest, AMissingOrShortCountryMapIsAClearError) {
  fs::remove(drive() / "allmap.dat");
  EXPECT_FALSE(generate_world());
  EXPECT_NE(world_generation.error.find("allmap.dat is missing"), std::string::npos);
  // A file of 116 × 387 bytes of 'x' is still rejected as damaged.
  std::ofstream(drive() / "allmap.dat", std::ios::binary) << std::string(116 * 387, 'x');
  EXPECT_FALSE(generate_world());
  EXPECT_NE(world_generation.error.find("damaged"), std::string::npos);
  // A failed generation leaves no sheet behind.
  EXPECT_FALSE(fs::exists(drive() / "HERO/NDVAA.MAP"));
}

TEST_F(WorldGeneratorTest, RegionNamesJoinTheirParts) {
  // ALKU and UKKO, where U meets U, are hyphenated; the other pairs are joined directly.
  EXPECT_EQ(join_region_name("ALKU", "UKKO"), "ALKU-UKKO");
  EXPECT_EQ(join_region_name("KIVI", "JOKI"), "KIVIJOKI");
  EXPECT_EQ(join_region_name("KUMO", "AHO"), "KUMOAHO");
  seed_random(3);
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) names.insert(make_region_name());
  // At least 150 distinct names out of 200 draws, each of five or more letters.
  EXPECT_GT(names.size(), 150u);
  for (const std::string& name : names) EXPECT_GE(name.size(), 5u) << name;
}

}  // namespace
}  // namespace ndv
