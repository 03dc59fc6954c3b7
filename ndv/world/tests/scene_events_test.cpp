// The scene over time: fires and their fuel, old marks, catch-up days, and the
// directions and bands of the wild's events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/weather.h"
#include "ndv/world/tests/local_area_fixture.h"

namespace ndv {
namespace {

class SceneTest : public LocalAreaTest {
 protected:
  void SetUp() override {
    LocalAreaTest::SetUp();
    // What a catch in a trap needs to join the scene: the area's map and the
    // creature file.
    char_name = "HERO";
    ASSERT_EQ(create_area_creature_file(), 0);
    std::string map = "LOCAL!\n";
    for (int row = 0; row < 23; ++row) map += " " + std::string(48, char(250)) + "\n";
    std::ofstream(drive() / "WORLD/NDVKK.map", std::ios::binary) << map;
    thing_list = ThingList{};
    map_level = 2;
    init_terrain_types(2, 6, "TKK2010");
    for (int y = 1; y <= kGridRows; ++y)
      for (int x = 1; x <= kGridColumns; ++x) set_terrain(x, y, 250);
    player_x = 30;
    player_y = 20;
    player.day_counter = 10;
    scene_flags = SceneFlags{};
    scene_flags.fire_burned_player = 1;
  }
  int count_kind(int kind) {
    int n = 0;
    for (const Thing& t : thing_list) n += t.kind == kind;
    return n;
  }
};

TEST_F(SceneTest, FlammableTerrainSparesWaterStoneGroundAndPlaces) {
  struct Case { int terrain; int burns; } cases[] = {
      {250, 0}, {4, 0}, {94, 0}, {85, 0}, {86, 0}, {87, 0}, {239, 0}, {18, 0}, {62, 0}, {60, 0}, {234, 1}};
  for (const Case& c : cases) EXPECT_EQ(is_flammable(c.terrain), c.burns) << c.terrain;
  int water = 0;
  while (water < 255 && terrain_has_flag(water, kTerrainWater) == 0) ++water;
  EXPECT_EQ(is_flammable(water), 0);
}

TEST_F(SceneTest, AFireOnAFireplaceGoesOutWithoutChangingTheCell) {
  set_terrain(40, 25, 4);
  add_thing(kThingFire, 40, 25, 0, 1);
  local_objects_turn();
  EXPECT_EQ(get_terrain(40, 25), 4);
  EXPECT_EQ(count_kind(kThingFire), 0);
  EXPECT_EQ(count_kind(kThingAshes), 1);  // off the world map ashes stay
}

TEST_F(SceneTest, AWorldFireDeletesTheBurntCellsLocalMap) {
  map_level = 1;
  std::strcpy(player.world_sheet, "NDVKK");
  for (const char* ending : {".DAT", ".MAP", ".PLM"}) {
    std::ofstream(drive() / (std::string("HERO/TKK4025") + ending)) << "x";
  }
  set_terrain(40, 25, 234);
  add_thing(kThingFire, 40, 25, 0, 1);
  local_objects_turn();
  EXPECT_EQ(get_terrain(40, 25), 250);
  EXPECT_FALSE(exists("HERO/TKK4025.MAP"));
  EXPECT_FALSE(exists("HERO/TKK4025.DAT"));
  EXPECT_EQ(count_kind(kThingAshes), 0);
}

TEST_F(SceneTest, OldMarksGoAfterADay) {
  player.day_counter = 3;
  add_thing(kThingBlood, 21, 13, 0, 1);    // laid on day 1: old
  add_thing(kThingAshes, 22, 13, 0, 2);    // yesterday's ashes stay
  add_thing(kThingAshes, 23, 13, 0, 1);
  clear_old_marks();
  EXPECT_EQ(thing_list[0].kind, kThingRemoved);
  EXPECT_EQ(thing_list[1].kind, kThingAshes);
  EXPECT_EQ(thing_list[2].kind, kThingRemoved);
}

TEST_F(SceneTest, ThingsBeingPreparedAreReadyOnTheirDay) {
  add_thing(kThingPreparing, 21, 13, 55, 10);
  add_thing(kThingPreparing, 22, 13, 56, 11);
  age_map_things();
  EXPECT_EQ(thing_list[0].kind, kThingItem);
  EXPECT_EQ(thing_list[0].count, 1);
  EXPECT_EQ(thing_list[1].kind, kThingPreparing);
}

TEST_F(SceneTest, TracksFadeAndGo) {
  add_thing(kThingTrack, 21, 13, 5, 2);
  local_objects_turn();
  EXPECT_EQ(thing_list[0].count, 1);
  local_objects_turn();
  EXPECT_EQ(thing_list[0].kind, kThingRemoved);
}

TEST_F(SceneTest, DirectionWords) {
  struct Case { int x, y; const char* word; } cases[] = {
      {30, 20, "east"},  {20, 22, "west"},      {31, 30, "south"},      {28, 5, "north"},
      {40, 10, "north-east"}, {40, 30, "south-east"}, {20, 10, "north-west"}, {30, 30, "south"}};
  for (const Case& c : cases) EXPECT_EQ(direction_word(c.x, c.y), c.word) << c.x << "," << c.y;
}

TEST_F(SceneTest, CatchUpDaysAreCappedAndSlowedByCold) {
  // A trap with the days; the TRACKING bonus is what the catch-up days give.
  struct Case { int away; float temperature; int pending; } cases[] = {
      {100, 10.0f, 250}, {1, 10.0f, 150}, {100, -20.0f, 250}, {5, -20.0f, 150}, {12, 0.0f, 250}, {11, 0.0f, 150}};
  for (const Case& c : cases) {
    thing_list = ThingList{};
    add_thing(kThingTrap, 30, 20, 1, 1);
    area_store.area_visit.visit_day = player.day_counter - c.away;
    weather.outdoor_temperature = c.temperature;
    catch_up_days_away();
    EXPECT_EQ(area_entry.pending_world_updates, c.pending) << c.away << " days at " << c.temperature;
  }
}

TEST_F(SceneTest, OffTheWorldMapEveryRandomEventIsAnEncounterAndACrowdRefusesIt) {
  map_level = 2;
  player.in_wild = 1;
  std::strcpy(player.map_name, "TKK3020");
  for (int i = 0; i < 5; ++i) add_thing(kThingCreature, 21 + i, 13, 1000 + i, 1);
  random_event();  // five creatures: no encounter, nothing changes
  EXPECT_EQ(count_kind(kThingCreature), 5);
}

}  // namespace
}  // namespace ndv
