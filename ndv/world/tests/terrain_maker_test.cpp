// Zoomed local maps: the look of each terrain class, the wild plants by the
// season, the arrival point and extras, the scenes and a second encounter.
#include "ndv/world/terrain_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ndv/base/map_descriptions.h"
#include "platform/dos/file_faults_internal.h"

#include "ndv/world/map_editing.h"
#include "ndv/world/tests/local_area_fixture.h"

namespace ndv {
namespace {

using TerrainMaker = LocalAreaTest;

TEST_F(TerrainMaker, WaterAndIceAreAllWater) {
  for (const char* word : {"WATER", "ICE"}) {
    request_terrain(word, "ZOOM", 0, 8, word);
    ASSERT_EQ(build_local_map(), 0);
    MapFile map = read_map(std::string("WORLD/") + word + ".map");
    ASSERT_EQ(map.rows.size(), 23u);
    EXPECT_EQ(map.count(247), 23 * 48) << word;  // no arrival point either
    EXPECT_EQ(count_kind(read_things(std::string("WORLD/") + word + ".dat"), 0), 200) << word;
  }
  EXPECT_EQ(description_of("ICE"), "ICE FIELD AT KIVIJOKI");
}

TEST_F(TerrainMaker, ClassesLookTheirPart) {
  struct Case {
    const char* word;
    uint8_t typical;
    int least;
    const char* description;
  };
  const Case cases[] = {
      {"CONIFEREOUS", 15, 200, "CONIFEREOUS FOREST AT KIVIJOKI"},
      {"GROVE", 16, 200, "LEAF-TREE FOREST AT KIVIJOKI"},
      {"HILLS", 127, 40, "HILLS AT KIVIJOKI"},
      {"MOUNTAINS", '^', 900, "MOUNTAINS AT KIVIJOKI"},
      {"PINE", 236, 100, "PINE SWAMP AT KIVIJOKI"},
      {"OPEN", 233, 100, "OPEN BOG AT KIVIJOKI"},
      {"FIELD", 82, 150, "FIELD AT KIVIJOKI"},
      {"HEATHLAND", 238, 200, "HEATHLAND AT KIVIJOKI"},
      {"RUGGED", 234, 200, "RUGGED HEATHLAND AT KIVIJOKI"},
      {"BACKWOODS", 235, 200, "BACKWOODS AT KIVIJOKI"},
      {"ROAD", 250, 800, "OPEN AREA AT KIVIJOKI"},
      {"MEADOW", 250, 800, "ZOOM-MAP  AT KIVIJOKI"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "C" + std::to_string(++n);
    request_terrain(c.word, "ZOOM", 0, 8, name);
    ASSERT_EQ(build_local_map(), 0);
    MapFile map = read_map("WORLD/" + name + ".map");
    EXPECT_EQ(map.header, "LOCAL!~EXIT~") << c.word;
    ASSERT_EQ(map.rows.size(), 23u) << c.word;
    for (const std::string& row : map.rows) EXPECT_EQ(row.size(), 49u) << c.word;
    EXPECT_GE(map.count(c.typical), c.least) << c.word;
    EXPECT_EQ(description_of(name), c.description);
    // The arrival point is ground.
    for (auto [x, y] : {std::pair{24, 11}, std::pair{24, 12}, std::pair{25, 12}, std::pair{24, 13}})
      EXPECT_EQ(map.at(x, y), 250) << c.word;
    for (const Thing& t : read_things("WORLD/" + name + ".dat")) {
      if (t.kind == kThingItem || t.kind == kThingCreature || t.kind == kThingCrop) {
        EXPECT_NE(t.id, 0) << c.word;
        EXPECT_TRUE(t.x >= 1 && t.x <= 48 && t.y >= 1 && t.y <= 23) << c.word;
      }
    }
  }
}

TEST_F(TerrainMaker, WildPlantsGrowInSummerOnly) {
  int crops_in_august = 0;
  for (int month = 1; month <= 12; ++month) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      seed_random(seed);
      const std::string name = "M" + std::to_string(month) + "S" + std::to_string(seed);
      request_terrain("CONIFEREOUS", "ZOOM", 0, month, name);
      ASSERT_EQ(build_local_map(), 0);
      int crops = count_kind(read_things("WORLD/" + name + ".dat"), kThingCrop);
      if (month <= 4 || month >= 11) {
        EXPECT_EQ(crops, 0) << month;
      }
      if (month == 8) crops_in_august += crops;
    }
  }
  EXPECT_GT(crops_in_august, 0);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    seed_random(seed);
    request_terrain("HEATHLAND", "ZOOM", 0, 8, "H" + std::to_string(seed));
    ASSERT_EQ(build_local_map(), 0);
    EXPECT_EQ(count_kind(read_things("WORLD/H" + std::to_string(seed) + ".dat"), kThingCrop), 0);
  }
}

TEST_F(TerrainMaker, PlacesAreNotTerrain) {
  for (const char* word : {"VILLAGE", "SETTLEMENT", "CAMP", "DWELLING", "CAVE", "SINGLE"}) {
    request_terrain(word, "ZOOM", 0, 6, word);
    ASSERT_EQ(build_local_map(), 0);
    EXPECT_FALSE(exists(std::string("WORLD/") + word + ".map")) << word;
    EXPECT_FALSE(exists(std::string("WORLD/") + word + ".dat")) << word;
  }
}

TEST_F(TerrainMaker, ASecondEncounterOnlyAddsItsCreature) {
  request_terrain("CONIFEREOUS", "ENCOUNTER", 0, 6, "TKK0909");
  ASSERT_EQ(build_local_map(), 0);
  const std::string map = host_file("WORLD/TKK0909.map");
  const ThingList first = read_things("WORLD/TKK0909.dat");
  request_terrain("CONIFEREOUS", "ENCOUNTER", 300, 6, "TKK0909");
  ASSERT_EQ(build_local_map(), 0);
  EXPECT_EQ(host_file("WORLD/TKK0909.map"), map);
  const ThingList second = read_things("WORLD/TKK0909.dat");
  EXPECT_EQ(count_kind(second, kThingCreature), count_kind(first, kThingCreature) + 1);
  for (size_t i = 0; i < second.size(); ++i) {
    if (first[i].kind != 0) {
      EXPECT_EQ(second[i].kind, first[i].kind);
      EXPECT_EQ(second[i].id, first[i].id);
      continue;
    }
    if (second[i].kind == 0) continue;
    EXPECT_EQ(second[i].kind, kThingCreature);
    EXPECT_EQ(second[i].id, 300);
    EXPECT_EQ(second[i].count, 10);
    break;
  }
}

TEST_F(TerrainMaker, ScenesSetUpTheirThings) {
  struct Case {
    const char* scene;
    int kind;
    int least;
  };
  const Case cases[] = {{"SCENE1", kThingBlood, 4},     {"SCENE1", kThingCreature, 2},
                        {"SCENE2", kThingTrap, 1},      {"SCENE3", kThingItem, 5},
                        {"SCENE4", kThingCreature, 1},  {"SCENE5", kThingGroundwork, 2},
                        {"SCENE5", kThingItem, 6}};
  for (const Case& c : cases) {
    seed_random(9);
    request_terrain("BACKWOODS", c.scene, 0, 2, c.scene);  // in winter: no plants in the way
    ASSERT_EQ(build_local_map(), 0);
    EXPECT_GE(count_kind(read_things(std::string("WORLD/") + c.scene + ".dat"), c.kind), c.least) << c.scene;
  }
  MapFile fence = read_map("WORLD/SCENE2.map");
  EXPECT_GE(fence.count('*'), 15);
}

// Many seeds over every class, kind of request and month: whole maps, and
// every item, creature and plant on a map cell with a number.
TEST_F(TerrainMaker, ManySeedsMakeSoundMaps) {
  const char* words[] = {"CONIFEREOUS", "OPEN GROUND", "GROVE", "HILLS", "BUSHES", "MOUNTAINS", "PINE",
                         "FIELD", "HEATHLAND", "RUGGED", "BACKWOODS", "OPEN", "WATER", "ICE", "MEADOW"};
  const char* kinds[] = {"ZOOM", "ENCOUNTER", "SCENE1", "SCENE2", "SCENE3", "SCENE4", "SCENE5"};
  for (unsigned seed = 1; seed <= 200; ++seed) {
    seed_random(seed);
    const std::string name = "Z" + std::to_string(seed % 20);  // every map is made, then gains things
    request_terrain(words[seed % 15], kinds[seed % 7], 0, 1 + int(seed % 12), name);
    ASSERT_EQ(build_local_map(), 0);
    MapFile map = read_map("WORLD/" + name + ".map");
    ASSERT_EQ(map.rows.size(), 23u) << seed;
    for (const std::string& row : map.rows) ASSERT_EQ(row.size(), 49u) << seed;
    for (const Thing& t : read_things("WORLD/" + name + ".dat")) {
      if (t.kind != kThingItem && t.kind != kThingCreature && t.kind != kThingCrop) continue;
      EXPECT_NE(t.id, 0) << seed;
      EXPECT_TRUE(t.x >= 1 && t.x <= 48 && t.y >= 1 && t.y <= 23) << seed;
    }
  }
}

// A new map whose making is stopped at any of its file-changing calls by a
// full disk leaves no map file but a whole one or none: never one that no
// game could enter. Asked for again, it is made whole, with its description.
TEST_F(TerrainMaker, AMapWhoseWriteFailsIsLeftWholeOrNotAtAllAndIsMadeNextTime) {
  auto make = [&] {
    request_terrain("CONIFEREOUS", "ZOOM", 0, 8, "TKK1010");
    ASSERT_EQ(build_local_map(), 0);
  };
  auto forget = [&] {
    for (const char* file : {"WORLD/TKK1010.map", "WORLD/TKK1010.dat"}) std::filesystem::remove(drive() / file);
  };
  pc::set_file_fault_plan({});
  make();
  pc::clear_file_fault_plan();
  const long steps = pc::file_changes_counted();
  ASSERT_GT(steps, 3);
  for (long at = 0; at < steps; ++at) {
    SCOPED_TRACE("failed at step " + std::to_string(at));
    forget();
    description_index_replaced();
    pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kFullDisk});
    make();
    pc::clear_file_fault_plan();
    if (exists("WORLD/TKK1010.map")) {
      EXPECT_EQ(read_map("WORLD/TKK1010.map").rows.size(), 23u);
    }
    for (const char* left : {"WORLD/TKK1010.ma$", "WORLD/TKK1010.da$"}) EXPECT_FALSE(exists(left)) << left;
    make();
    const MapFile map = read_map("WORLD/TKK1010.map");
    ASSERT_EQ(map.rows.size(), 23u);
    for (const std::string& row : map.rows) EXPECT_EQ(row.size(), 49u);
    EXPECT_EQ(description_of("TKK1010"), "CONIFEREOUS FOREST AT KIVIJOKI");
  }
}

// A map of the maker's that an older game's failed write left empty or cut
// short would end every game that enters it: it is drawn again, and what its
// object file holds (what he left there) stays. A whole map whose header grew
// long with the ways into its places is no such map: it stays as it is.
TEST_F(TerrainMaker, AMapLeftEmptyOrCutShortIsDrawnAgainWithItsThings) {
  request_terrain("CONIFEREOUS", "ZOOM", 0, 8, "TKK1111");
  ASSERT_EQ(build_local_map(), 0);
  const std::string whole = host_file("WORLD/TKK1111.map");
  ThingList his = read_things("WORLD/TKK1111.dat");
  his[0] = Thing{7, 7, kThingItem, 1, 50123};  // his knife
  const size_t third_row = whole.find('\n', whole.find('\n', whole.find('\n') + 1) + 1);
  std::string long_header = "LOCAL!~EXIT~";
  while (long_header.size() < 700) long_header += ">40,20:" + std::to_string(long_header.size()) + "m01!";
  const struct {
    const char* what;
    std::string map;
    bool drawn_again;
  } cases[] = {
      {"empty", "", true},
      {"cut after two rows", whole.substr(0, third_row + 1), true},
      {"whole, with a long header", long_header + whole.substr(whole.find('\n')), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(drive() / "WORLD/TKK1111.map", std::ios::binary);
      out << c.map;
    }
    write_map_things("WORLD\\TKK1111.dat", his);
    request_terrain("CONIFEREOUS", "ZOOM", 0, 8, "TKK1111");
    ASSERT_EQ(build_local_map(), 0);
    const MapFile map = read_map("WORLD/TKK1111.map");
    ASSERT_EQ(map.rows.size(), 23u);
    for (const std::string& row : map.rows) EXPECT_EQ(row.size(), 49u);
    if (c.drawn_again) {
      EXPECT_EQ(map.header, "LOCAL!~EXIT~");
    } else {
      EXPECT_EQ(host_file("WORLD/TKK1111.map"), c.map) << "left as it was";
    }
    const ThingList things = read_things("WORLD/TKK1111.dat");
    EXPECT_EQ(things[0].id, 50123) << "his knife stays";
    EXPECT_EQ(count_kind(things, kThingItem), count_kind(his, kThingItem)) << "no second set of rocks and branches";
  }
}

// A map made by a zoom that was stopped before the index got its description
// gets it when the map is asked for again, before anyone enters it.
TEST_F(TerrainMaker, AMapMadeWithoutItsDescriptionGetsItWhenAskedForAgain) {
  write_map_descriptions("HERO", {{"NDVKK", "KIVIJOKI"}});
  hold_description_writes();
  request_terrain("GROVE", "ZOOM", 0, 8, "TKK1212");
  ASSERT_EQ(build_local_map(), 0);
  description_index_cache = DescriptionIndexCache{};  // the program stopped: the held description never went out
  EXPECT_EQ(description_of("TKK1212"), "UNKNOWN");
  const std::string map = host_file("WORLD/TKK1212.map");
  request_terrain("GROVE", "ZOOM", 0, 8, "TKK1212");
  ASSERT_EQ(build_local_map(), 0);
  EXPECT_EQ(host_file("WORLD/TKK1212.map"), map) << "the map itself is not drawn again";
  description_index_replaced();
  EXPECT_EQ(description_of("TKK1212"), "LEAF-TREE FOREST AT KIVIJOKI");
}

TEST_F(TerrainMaker, AFullListTakesNoMore) {
  terrain_making.things = ThingList{};
  for (Thing& t : terrain_making.things) t = Thing{1, 1, kThingCrop, 1, 50};
  terrain_making.month = 8;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) terrain_making.cells[y][x] = 250;
  scatter_seasonal_things(1000, 250, kThingCrop, 52);
  for (const Thing& t : terrain_making.things) EXPECT_EQ(t.id, 50);
  add_terrain_thing(kThingItem, 2, 2, 7, 1);
  for (const Thing& t : terrain_making.things) EXPECT_EQ(t.id, 50);
}

}  // namespace
}  // namespace ndv
