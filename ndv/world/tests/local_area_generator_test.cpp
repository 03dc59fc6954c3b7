// The request file and the driver: which builder a request reaches, where its
// files go, and the second entrance of a hidden cave.
#include "ndv/world/local_area_generator.h"

#include <gtest/gtest.h>

#include <random>

#include "ndv/base/safe_file.h"
#include "ndv/base/setup_record.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/tests/local_area_fixture.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"

namespace ndv {
namespace {

using LocalAreaGenerator = LocalAreaTest;

TEST_F(LocalAreaGenerator, PlaceWordsGiveKinds) {
  struct Case {
    const char* line;
    int kind;
  };
  const Case cases[] = {
      {"CAVE", kPlaceCave},
      {"HIDDEN_CAVE", kPlaceHiddenCave},  // holds "CAVE" too: the later word wins
      {"CAMP", kPlaceWarCamp},
      {"NEW SETTLED AREA!", kPlaceNewSettledArea},
      {"VILLAGE!", kPlaceVillage},
      {"SETTLEMENT!", kPlaceSettlement},
      {"DWELLING PLACE", kPlaceDwelling},
      {"VILLAGE", kPlaceNone},
      {"FOREST", kPlaceNone},
  };
  for (const Case& c : cases) EXPECT_EQ(place_kind_of(c.line), c.kind) << c.line;
}

TEST_F(LocalAreaGenerator, PlacesGoToTheCharacterTerrainToTheWorld) {
  request_place("CAVE", "3m02");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_EQ(local_area_generation.cave_level, 2);
  EXPECT_TRUE(local_area_generation.cave_flag);
  EXPECT_EQ(read_map("HERO/3m02.map").header, "INTERIOR!");
  EXPECT_EQ(host_file("HERO/3m02.dat").size(), 2200u);
  EXPECT_EQ(description_of("3m02"), "CAVE OF KIVIJOKI");

  request_place("HIDDEN_CAVE", "4m01");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_EQ(local_area_generation.place_kind, kPlaceHiddenCave);
  EXPECT_EQ(local_area_generation.cave_level, 0);
  EXPECT_TRUE(local_area_generation.cave_flag);  // kept from the cave before

  request_terrain("CONIFEREOUS", "ZOOM", 0, 6, "TKK0505");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_EQ(read_map("WORLD/TKK0505.map").header, "LOCAL!~EXIT~");
  EXPECT_FALSE(exists("HERO/TKK0505.map"));
  EXPECT_EQ(description_of("TKK0505"), "CONIFEREOUS FOREST AT KIVIJOKI");
}

TEST_F(LocalAreaGenerator, RequestsThatBuildNothing) {
  EXPECT_EQ(build_local_map(), 0);  // no request file

  request_place("VILLAGE!", "");
  EXPECT_EQ(build_local_map(), 255);

  // A place the world provides is never generated.
  std::ofstream(drive() / "WORLD/TKK0101.map") << "LOCAL!\n";
  request_place("VILLAGE!", "TKK0101");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_FALSE(exists("HERO/TKK0101.map"));

  // Names that would lead out of the game's folders.
  write_request("VILLAGE!", "", "", "", "..", "", "KIVIJOKI");
  EXPECT_EQ(build_local_map(), 0);
  write_request("CONIFEREOUS#", "ZOOM", "0", "6", "TKK0202", "", "KIVIJOKI", "..\\X");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_FALSE(exists("X"));
  EXPECT_FALSE(exists("TKK0202.map"));
}

// The game names the character's folder by its path in the game's own folder,
// as it was started ("C:\\HERO"): the place goes there; a path that leaves the
// game's folder builds nothing.
TEST_F(LocalAreaGenerator, TheCharactersFolderMayBeNamedByItsPathInTheGamesFolder) {
  const std::string kept = game_folder.base_dir;
  game_folder.base_dir = "C:\\";
  auto request = [&](const std::string& character_dir) {
    std::ofstream(drive() / "RNDHOUSE.DAT", std::ios::binary)
        << "VILLAGE!\r\n\r\n\r\n\r\nTKK0303\r\n" << character_dir << "\r\nWORLD\r\n\r\n\r\nKIVIJOKI\r\n";
  };
  request("C:\\HERO");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_TRUE(exists("HERO/TKK0303.map"));
  for (const char* outside : {"C:\\..\\X", "C:\\HERO\\SUB", "D:\\HERO", "C:\\"}) {
    std::filesystem::remove(drive() / "HERO/TKK0303.map");
    request(outside);
    EXPECT_EQ(build_local_map(), 0);
    EXPECT_FALSE(exists("HERO/TKK0303.map")) << outside;
  }
  game_folder.base_dir = kept;
}

TEST_F(LocalAreaGenerator, LongLinesAreCutNotCarriedOn) {
  // The region line is read as long as a description of the index may be
  // (78 letters), and the description made of it is cut to that too.
  const std::string region(100, 'R');
  request_place("CAVE", "5m01", region);
  ASSERT_EQ(build_local_map(), 0);
  EXPECT_EQ(description_of("5m01"), "CAVE OF " + std::string(78 - 8, 'R'));
  MapRequest long_region;
  ASSERT_TRUE(read_map_request(&long_region));
  EXPECT_EQ(long_region.region_description, std::string(78, 'R'));

  // A new map name of 9 characters keeps 8; the lines after it stay in place.
  write_request("CAVE", "", "", "", "123456789", "", "KIVIJOKI");
  MapRequest request;
  ASSERT_TRUE(read_map_request(&request));
  EXPECT_EQ(request.new_map_name, "12345678");
  EXPECT_EQ(request.character_dir, "HERO");
  EXPECT_EQ(request.region_description, "KIVIJOKI");
}

// The second way into a hidden cave: the hidden-cave cell and the exit marker
// that the map transitions follow, on the map the player came from.
TEST_F(LocalAreaGenerator, HiddenCaveMarksItsSecondEntrance) {
  // The player stands on the current map: it is marked in memory.
  loaded_map.map_header = "LOCAL!~EXIT~";
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) set_terrain(x + kMapOffsetX, y + kMapOffsetY, 15);
  set_terrain(30 + kMapOffsetX, 7 + kMapOffsetY, 250);
  std::strcpy(player.map_name, "TKK0303");
  request_place("HIDDEN_CAVE", "6m01", "FOREST AT KIVIJOKI", "TKK0303");
  ASSERT_EQ(build_local_map(), 0);
  EXPECT_EQ(get_terrain(30 + kMapOffsetX, 7 + kMapOffsetY), 242);
  EXPECT_EQ(loaded_map.map_header, "LOCAL!~EXIT~>50,19:6m01!");
  EXPECT_FALSE(exists("HERO/TKK0303.map"));

  // Another map is marked in the character's copy, made from the world's,
  // with the next save.
  std::string sheet = "WILDERNESS!\n";
  for (int y = 1; y <= kMapRows; ++y) sheet += " " + std::string(48, y == 20 ? char(250) : char(238)) + "\n";
  std::ofstream(drive() / "WORLD/NDVCC.map", std::ios::binary) << sheet;
  request_place("HIDDEN_CAVE", "7m01", "KIVIJOKI", "NDVCC");
  ASSERT_EQ(build_local_map(), 0);
  EXPECT_FALSE(exists("HERO/NDVCC.map")) << "kept for the next save";
  ASSERT_EQ(commit_files("HERO", saved_file_names("HERO"), edited_map_files({})), pc::SetWritten::kSaved);
  edited_maps_saved();
  MapFile marked = read_map("HERO/NDVCC.map");
  ASSERT_EQ(marked.rows.size(), 23u);
  EXPECT_EQ(marked.count(242), 1);
  int x = int(marked.rows[19].find(char(242)));
  EXPECT_EQ(marked.header, "WILDERNESS!>" + std::to_string(x + kMapOffsetX) + ",32:7m01!");
  EXPECT_EQ(read_map("WORLD/NDVCC.map").count(242), 0);

  // A map without open ground is left as it was.
  std::ofstream(drive() / "WORLD/NDVDD.map", std::ios::binary) << "WILDERNESS!\n";
  request_place("HIDDEN_CAVE", "8m01", "KIVIJOKI", "NDVDD");
  EXPECT_EQ(build_local_map(), 0);
  EXPECT_TRUE(exists("HERO/8m01.map"));
  EXPECT_FALSE(exists("HERO/NDVDD.map"));
}

// The request file is the game's own, but it lies in the game directory:
// damaged, it builds something sane or nothing, and never writes outside the
// game's folders.
TEST_F(LocalAreaGenerator, DamagedRequestsAreReadSafely) {
  request_place("CAVE", "9m01", "FOREST AT KIVIJOKI", "NDVKK");
  const std::string good = host_file("RNDHOUSE.DAT");
  std::mt19937 random(2024);
  for (int round = 0; round < 2000; ++round) {
    std::string bad = good;
    switch (random() % 3) {
      case 0: bad.resize(random() % bad.size()); break;
      case 1:
        for (int i = 0, n = 1 + int(random() % 4); i < n; ++i) bad[random() % bad.size()] = char(random());
        break;
      default: bad.insert(random() % bad.size(), std::string(1 + random() % 60, char(random())));
    }
    std::ofstream(drive() / "RNDHOUSE.DAT", std::ios::binary | std::ios::trunc) << bad;
    int result = build_local_map();
    ASSERT_TRUE(result == 0 || result == 255);
  }
  for (const auto& entry : std::filesystem::directory_iterator(drive())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "HERO" || name == "WORLD" || name == "COMMON.cul" || name == "RNDHOUSE.DAT" ||
                name == "DEBUG.DAT" || name == "DEBUG.MAP" || name == "CONSTANT.OBJ")
        << name;
  }
}

}  // namespace
}  // namespace ndv
