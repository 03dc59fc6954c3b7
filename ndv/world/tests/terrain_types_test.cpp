// The terrain table on each kind of map and in each season, checked against an
// independent transcription of the designed table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

// The designed table, row for row: bytes | names | flags | sprite | underlay.
// Values that differ by map kind read world map / local map / interior.
constexpr const char* kDesignedTable = R"(
4 | "Fireplace" | 4+8+2048 | 4 | -
15 | "Conifereous forest" / "Spruce" / "Spruce" | 2+8+64+1024 / 2+4+8+64+1024 / same | 15 | 250
16 | "Grove" / "Birch" / "Birch" | 2+8+64 / 2+4+8+64 / same | 14 (16 in winter on world and local maps) | 250
17 | "Big stone" | 4 | 17 | 250
18 | "Cave" | 2 | 18 | 94
19 | "Sleeping bunk" | 2+2048 | 19 | 95
20 | "Curtain" | 2+8 | 20 | -
22 | "Open door" | 2+2048 | 22 | -
23 | "Shutter" | 4+2048 | 23 | 250
28 | "Bench" | 2+2048 | 28 | 95
29 | "Exit to open air" | 2 | 29 | 58
30 | "Camp" | 2+8 | 30 | 250
31 | "Shelter" | 2+8+2048 | 31 | 250
35 | "Very hard rock" | 4+8 | 219 | -
39 | "Big rock" | 4+8 | 9 | 250
42 | "Fence" | 4+512 | 42 | 250
46 | "Road" | 2 | 7 | 250
58 | "Surface of the Earth" | 2 | 229 | -
60 | "Up staircase" | 2 | 60 | 250
62 | "Down staircase" | 2 | 62 | 250
65 | "Sauna" | 2 | 76 | -
66 | "Bar" | 2 | 74 | -
70 | "Animal shed" | 2 | 75 | -
73 | "Inn" | 2 | 73 | -
78 | (none) | 2048 | 78 | -
81 | "Cellar" | 2 | 81 | 250
82 | "Prepared soil" | 2 | 82 | 250
85 | "Single house" | 2 | 86 | 250
86 | "Settlement" / "Building groundwork" / "Building groundwork" | 2 | 86 | 250
87 | "Settlement" | 2 | 86 | 250
88 | "Building site" | 4 | 7 | 250
94 | "Mountains" / "Mountains" / "Chasm above" | 4+8 / 4+8 / 2 | 94 / 94 / 242 | 250 / 250 / 251
95 | "Building groundwork" | 2+2048 | 78 | -
97 | "'Armory'" | 4+8+2048 | 160 | 208
98 | "'Weaponsmith'" | 4+8+2048 | 125 | 208
99 | "Food storehouse" | 4+8+2048 | 145 | 208
100 | "Fish storehouse" | 4+8+2048 | 121 | 208
101 | "'Fishing shed'" | 4+8+2048 | 157 | 208
102 | "'Bowyer'" | 4+8+2048 | 146 | 208
103 | "'Hideworker'" | 4+8+2048 | 144 | 208
105 | "Granary" | 4+8+2048 | 148 | 208
106 | "'Goods shed'" | 4+8+2048 | 163 | 208
107 | "'Chandler'" | 4+8+2048 | 5 | 208
108 | "'Metalsmith'" | 4+8+2048 | 149 | 208
109 | "'Apotechary'" | 4+8+2048 | 173 | 208
127 | "Foothills" / "Foothills" / "Locked door" | 2+8 / 2+8 / 4+8 | 127 / 127 / 77 | 250 / 250 / -
178 | "Carpet" | 2 | 178 | 250
179, 180, 182, 187, 188, 189, 191-197, 199, 200, 201, 205, 207, 208, 209, 211, 217, 218 | "'Building'" | 4+8+2048 | the byte | 250
219-223 | "Hard rock" | 4+8 | the byte | 250
215, 224, 225, 226, 227, 241, 245, 247, 248 | "Water" | 4+16+32+128 / same / 4+16+128 | the byte | 250
244 | "Water" | 4+16+128 | 244 | 250
228 | "Thicket" | 2+8+64 / 2+4+8+64 / same | 228 | 250
233 | "Open bog" | 2+256 | 233 | 250
234 | "Rugged heathland" / "Pine" / "Pine" | 2+8+64+1024 / 2+4+8+64+1024 / same | 234 | 250
235 | "Backwoods" | 2+8+64+1024 / 2+4+8+64+1024 / same | 235 | 250
236 | "Pine swamp" | 2+256 | 236 | 250
237 | "Bushes" | 2 | 237 | 250
238 | "Heathland" / "Pine" / "Pine" | 2+8+64+1024 / 2+4+8+64+1024 / same | 238 | 250
239 | "Village" | 2 | 239 | 250
240 | "Table" | 2048 | 240 | 95
242 | "Hidden cave" / "Hidden cave" / "Chasm in the floor" | 2 | 242 | 250
243 | "Bad floor" | 2 | the ground sprite | -
246 | "Ice" | 2 | 40 | -
250 | "Ground" | 2 | the ground sprite | -
251 | "Field" | 2 | 230 | 250
254 | "Closed door" | 4+8 | 77 | -
)";

// One designed row as seen on one kind of map; an empty name stands for "(none)" and an underlay
// of 0 for "-".
struct Expected {
  std::string name;
  int flags = 0;
  int sprite = 0;  // -1: the byte itself, -2: the ground sprite
  int underlay = 0;
};

// Strips spaces only, so a tab stays; an empty or all-space text gives "", and "  15 " gives "15".
std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// Every occurrence of the separator ends a piece, so n separators give n+1 trimmed pieces, empty
// ones included, and a text without it gives one piece; a table row with four "|" gives the five
// cells designed_table expects.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    parts.push_back(trim(text.substr(start, at - start)));
  }
  parts.push_back(trim(text.substr(start)));
  return parts;
}

// The value for map kind column k (0 world, 1 local, 2 interior) of a cell.
std::string variant(const std::vector<std::string>& variants, int k) {
  // A cell with one value holds for all three kinds of map.
  if (variants.size() == 1) return variants[0];
  std::string value = variants[size_t(k)];
  // "same" takes the nearest earlier column, so for "2+8+64 / 2+4+8+64 / same" with k 2 the value
  // is "2+4+8+64".
  for (int i = k; value == "same" && i > 0; --i) value = variants[size_t(i - 1)];
  return value;
}

// Adds the "+"-separated terms with atoi, so "4+8+2048" gives 2060; a term that is no number adds
// 0.
int sum(const std::string& text) {
  int total = 0;
  for (const std::string& term : split(text, "+")) total += std::atoi(term.c_str());
  return total;
}

// Builds the expected entry of every byte for column k by parsing each non-blank row; a row naming
// several bytes gives each of them a copy of the same entry.
std::map<int, Expected> designed_table(int k) {
  std::map<int, Expected> table;
  std::istringstream lines(kDesignedTable);
  for (std::string line; std::getline(lines, line);) {
    if (trim(line).empty()) continue;
    std::vector<std::string> cells = split(line, "|");
    // A row of the wrong shape is reported but still parsed, so the check goes on to show which
    // bytes it spoils.
    EXPECT_EQ(cells.size(), 5u) << line;
    Expected e;
    std::string name = variant(split(cells[1], " / "), k);
    // Drops the double quotes around the name; single quotes, as in "'Armory'", stay part of it.
    e.name = name == "(none)" ? "" : name.substr(1, name.size() - 2);
    e.flags = sum(variant(split(cells[2], " / "), k));
    std::string sprite = variant(split(cells[3], " / "), k);
    e.sprite = sprite == "the byte" ? -1 : sprite == "the ground sprite" ? -2 : std::atoi(sprite.c_str());
    std::string underlay = variant(split(cells[4], " / "), k);
    e.underlay = underlay == "-" ? 0 : std::atoi(underlay.c_str());
    // A byte item is a number or a dash range: for "191-197" atoi reads 191, and the text after
    // the dash gives 197, so bytes 191 to 197 all get this row.
    for (const std::string& item : split(cells[0], ",")) {
      size_t dash = item.find('-');
      int first = std::atoi(item.c_str());
      int last = dash == std::string::npos ? first : std::atoi(item.c_str() + dash + 1);
      for (int b = first; b <= last; ++b) table[b] = e;
    }
  }
  return table;
}

// Each test starts with a character directory HERO made and current, run state reset and the month
// June.
class TerrainTypesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pc::dos_mkdir("HERO");
    current_character.char_dir = "HERO";
    pc::reset_run_state();
    player.month = 6;
  }
  // Sets the player's month and the loaded map's level to match the arguments, rebuilds the table
  // for that map name, then settles the temperature for that kind of map.
  void rebuild(int map_kind, int month, const std::string& map = "NDVAA") {
    player.month = uint8_t(month);
    loaded_map.map_level = uint8_t(map_kind);
    init_terrain_types(map_kind, month, map);
    settle_temperature(map_kind);
  }
};

TEST_F(TerrainTypesTest, EveryByteMatchesTheDesignedTableOnEachKindOfMap) {
  // The kinds are in the order of the designed table's columns: world map, local map, interior.
  const int kinds[3] = {kWorldMapKind, kLocalMapKind, 0};
  // In June the ground sprite is 229 outdoors and 78 indoors, which the seasons test below also
  // checks.
  const int ground_sprites[3] = {229, 229, 78};
  for (int k = 0; k < 3; ++k) {
    rebuild(kinds[k], 6);
    std::map<int, Expected> table = designed_table(k);
    for (int b = 0; b < 256; ++b) {
      SCOPED_TRACE("byte " + std::to_string(b) + " on map kind " + std::to_string(kinds[k]));
      const Terrain_type& type = terrain_state.terrain_types[size_t(b)];
      auto row = table.find(b);
      // A byte the table does not name has no name, flags or underlay, and its sprite is the byte
      // itself up to 244 and 0 above it.
      if (row == table.end()) {
        EXPECT_EQ(type.name[0], 0);
        EXPECT_EQ(type.flags, 0);
        EXPECT_EQ(type.underlay, 0);
        EXPECT_EQ(type.sprite, b <= 244 ? b : 0);
        continue;
      }
      const Expected& e = row->second;
      EXPECT_EQ(std::string(type.name), e.name);
      EXPECT_EQ(type.flags, e.flags);
      EXPECT_EQ(type.underlay, e.underlay);
      // A type drawn over an underlay gets its composed sprite in its own slot.
      int sprite = e.sprite == -1 ? b : e.sprite == -2 ? ground_sprites[k] : e.sprite;
      // Byte 15 has underlay 250, so its sprite is 15, its own slot; byte 35 has no underlay, so
      // its sprite must be 219.
      EXPECT_EQ(type.sprite, e.underlay != 0 ? b : sprite);
      // Animation follows the water flag and nothing else.
      EXPECT_EQ(type.animated, (e.flags & kTerrainWater) != 0 ? 1 : 0);
      EXPECT_EQ(type.spare, 0);
    }
  }
}

TEST_F(TerrainTypesTest, ByteMeaningsChangeWithTheKindOfMap) {
  rebuild(kWorldMapKind, 6);
  // 180 is 4+16+32+128, the world-map water row.
  EXPECT_EQ(terrain_state.terrain_types[247].flags, 180);
  EXPECT_EQ(terrain_state.terrain_types[244].flags, 4 + 16 + 128);
  EXPECT_EQ(terrain_name(242), "Hidden cave");
  EXPECT_EQ(terrain_name(127), "Foothills");
  // The spruce byte does not block movement on the world map, but indoors it does.
  EXPECT_EQ(terrain_has_flag(15, kTerrainBlocksMove), 0);
  // Byte 249 is in no row: it has no name and no flags.
  EXPECT_EQ(terrain_name(249), "");
  EXPECT_EQ(terrain_state.terrain_types[249].flags, 0);

  rebuild(0, 6);
  // Indoors the same water byte loses the 32, giving 148.
  EXPECT_EQ(terrain_state.terrain_types[247].flags, 4 + 16 + 128);
  EXPECT_EQ(terrain_name(242), "Chasm in the floor");
  EXPECT_EQ(terrain_name(127), "Locked door");
  EXPECT_EQ(terrain_has_flag(15, kTerrainBlocksMove), 1);
  EXPECT_EQ(terrain_glyph(250), 78);
}

// The rock floor gives interiors a fixed 15 degrees, while the winter outdoor value is kept aside
// until the player is outside again.
TEST_F(TerrainTypesTest, InteriorsAreWarmAndTheOutdoorTemperatureWaitsOutside) {
  rebuild(kWorldMapKind, 1);  // winter
  EXPECT_LE(weather.outdoor_temperature, 0.0f);
  EXPECT_GE(weather.outdoor_temperature, -30.0f);
  const float outside = weather.outdoor_temperature;
  rebuild(0, 1);
  EXPECT_EQ(weather.outdoor_temperature, 15.0f);
  EXPECT_EQ(weather.saved_outdoor_temperature, outside);
  rebuild(kWorldMapKind, 1);
  EXPECT_LE(std::abs(weather.outdoor_temperature - outside), 2.0f);  // one step from where it was
}

TEST_F(TerrainTypesTest, SeasonsChangeTheGroundAndTheBirches) {
  rebuild(kWorldMapKind, 12);
  // In December the ground on the world map is drawn with 246 instead of 229, and the birch keeps
  // 250 as its underlay.
  EXPECT_EQ(terrain_glyph(250), 246);
  EXPECT_EQ(terrain_state.terrain_types[16].underlay, 250);
  rebuild(kWorldMapKind, 6);
  EXPECT_EQ(terrain_glyph(250), 229);
  rebuild(0, 12);  // indoors it is never winter
  EXPECT_EQ(terrain_glyph(250), 78);
}

// Interiors of maps described as a cave or a camp get floor 79, a house gets 78, and 11M01, which
// has no description, gets the ordinary 78 even though its name ends in "1M01".
TEST_F(TerrainTypesTest, CaveAndCampRegionsHaveRockFloors) {
  set_map_description("1M01", "CAVE OF THE NORTH");
  set_map_description("2M01", "HUNTERS' CAMP");
  set_map_description("3M01", "HOUSE IN KIVIJOKI");
  const struct {
    const char* map;
    int floor;
  } cases[] = {{"1M01", 79}, {"2M01", 79}, {"3M01", 78}, {"11M01", 78}};
  for (const auto& c : cases) {
    rebuild(0, 6, c.map);
    EXPECT_EQ(terrain_glyph(250), c.floor) << c.map;
  }
}

TEST_F(TerrainTypesTest, LookingFromATreeTopSeesThroughEverything) {
  rebuild(kWorldMapKind, 6);
  // With see_through set, the mountain byte stops blocking sight but still blocks movement.
  terrain_state.see_through = 1;
  EXPECT_EQ(terrain_has_flag(94, kTerrainBlocksSight), 0);
  EXPECT_EQ(terrain_has_flag(94, kTerrainBlocksMove), 1);
  terrain_state.see_through = 0;
  EXPECT_EQ(terrain_has_flag(94, kTerrainBlocksSight), 1);
  // A name given to a byte the table leaves empty is still there after the table is rebuilt.
  set_terrain_name(249, "Strange stone");
  rebuild(kWorldMapKind, 6);
  EXPECT_EQ(terrain_name(249), "Strange stone");  // names outlive rebuilds
}

}  // namespace
}  // namespace ndv
