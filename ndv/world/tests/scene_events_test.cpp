// The scene over time: fires and their fuel, old marks, catch-up days, and the
// directions and bands of the wild's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/base/turn_flags.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/events.h"
#include "ndv/world/food_spoiling.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/weather.h"
#include "ndv/world/tests/local_area_fixture.h"
#include "ndv/tests/support/blank_area_creatures.h"

namespace ndv {
namespace {

class SceneTest : public LocalAreaTest {
 protected:
  void SetUp() override {
    LocalAreaTest::SetUp();
    // What a catch in a trap needs to join the scene: the area's map and the
    // creature file.
    current_character.char_name = "HERO";
    ASSERT_EQ(testing::write_blank_area_creatures(), 0);
    std::string map = "LOCAL!\n";
    for (int row = 0; row < 23; ++row) map += " " + std::string(48, char(250)) + "\n";
    std::ofstream(drive() / "WORLD/NDVKK.map", std::ios::binary) << map;
    loaded_map.map_level = kLocalMapKind;
    init_terrain_types(kLocalMapKind, 6, "TKK2010");
    for (int y = 1; y <= kGridRows; ++y)
      for (int x = 1; x <= kGridColumns; ++x) set_terrain(x, y, 250);
    player_position.player_x = 30;
    player_position.player_y = 20;
    player.day_counter = 10;
    scene_flags.fire_burned_player = 1;
  }
  int count_kind(int kind) {
    int n = 0;
    for (const Thing& t : thing_list) n += t.kind == kind;
    return n;
  }
  // An object instance of the given class, weight and freshness.
  static int32_t make_object(int object_class, const char* name, float weight, int days, int type = 0) {
    object_store.new_object = ObjectRecord{};
    object_store.new_object.object_class = uint8_t(object_class);
    object_store.new_object.type = uint8_t(type);
    std::strncpy(object_store.new_object.name, name, sizeof object_store.new_object.name - 1);
    object_store.new_object.weight = weight;
    object_store.new_object.days = uint8_t(days);
    object_store.new_object.value = 4;
    return create_object(0);
  }
  static int first_water_terrain() {
    int t = 0;
    while (t < 255 && terrain_has_flag(t, kTerrainWaterSurface) == 0) ++t;
    return t;
  }
  // The roster up to the hare 414, which a trap's catch reads.
  void write_roster_up_to_the_hare() {
    std::vector<uint8_t> roster(415 * kCreatureRecordBytes, 0);
    Creature hare{};
    hare.body = uint8_t(kBodyDeer);
    write_creature_record(hare, std::span<uint8_t, kCreatureRecordBytes>(roster.data() + 414 * kCreatureRecordBytes,
                                                                         kCreatureRecordBytes));
    std::ofstream(drive() / "HERO/CONSTANT.CRE", std::ios::binary)
        .write(reinterpret_cast<const char*>(roster.data()), std::streamsize(roster.size()));
  }
  // The draws of a TRACKING roll of 41 for a trap's catch, then the hare.
  static void script_a_roll_of_41_and_the_hare() {
    scripted_results.draws.clear();
    // The roll's run: nine draws of 41, then the run's end.
    for (int i = 0; i < 9; ++i) scripted_results.draws.insert(scripted_results.draws.end(), {0, 40});
    // The run's end, the learning draws, then a hare for the catch.
    scripted_results.draws.insert(scripted_results.draws.end(), {0, 0, 0, 40, 0, 1});
  }
  // The roster of creature kinds: 1 a wolf, 2 an elk.
  void write_roster() {
    std::vector<uint8_t> roster(3 * kCreatureRecordBytes, 0);
    const int bodies[3] = {0, kBodyWolf, kBodyDeer};
    for (int n = 1; n < 3; ++n) {
      Creature c{};
      c.body = uint8_t(bodies[n]);
      write_creature_record(c, std::span<uint8_t, kCreatureRecordBytes>(roster.data() + n * kCreatureRecordBytes,
                                                                         kCreatureRecordBytes));
    }
    std::ofstream(drive() / "HERO/CONSTANT.CRE", std::ios::binary)
        .write(reinterpret_cast<const char*>(roster.data()), std::streamsize(roster.size()));
  }
};

TEST_F(SceneTest, FlammableTerrainSparesWaterStoneGroundAndPlaces) {
  struct Case { int terrain; int burns; } cases[] = {
      {250, 0}, {4, 0},   {94, 0},  {85, 0},  {86, 0},  {87, 0},  {239, 0}, {18, 0},  {62, 0},  {60, 0},
      {29, 0},  {30, 0},  {35, 0},  {39, 0},  {46, 0},  {88, 0},  {127, 0}, {179, 0}, {191, 0}, {196, 0},
      {218, 0}, {219, 0}, {223, 0}, {233, 0}, {236, 0}, {242, 0}, {246, 0}, {249, 0}, {234, 1}, {15, 1},
      {16, 1},  {228, 1}, {251, 1}, {82, 1},  {22, 1},  {180, 1}, {217, 1}};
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

// The burnt cell's local map goes with the save of the world map that keeps
// the cell burnt, as removals of its set: until then its files stay.
TEST_F(SceneTest, AWorldFireBurnsTheCellsLocalMapWithTheNextSave) {
  loaded_map.map_level = kWorldMapKind;
  std::strcpy(player.world_sheet, "NDVKK");
  for (const char* ending : {".DAT", ".MAP", ".PLM"}) {
    std::ofstream(drive() / (std::string("HERO/TKK4025") + ending)) << "x";
  }
  set_terrain(40, 25, 234);
  add_thing(kThingFire, 40, 25, 0, 1);
  local_objects_turn();
  EXPECT_EQ(get_terrain(40, 25), 250);
  EXPECT_TRUE(exists("HERO/TKK4025.MAP"));
  EXPECT_TRUE(exists("HERO/TKK4025.DAT"));
  std::vector<std::string> removed;
  for (const pc::SetFile& file : area_files("NDVKK"))
    if (!file.write) removed.push_back(file.path);
  EXPECT_EQ(removed, (std::vector<std::string>{"HERO\\TKK4025.MAP", "HERO\\TKK4025.DAT", "HERO\\TKK4025.PLM"}));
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
    pc::reset_scene_state();
    add_thing(kThingTrap, 30, 20, 1, 1);
    area_store.area_visit.visit_day = player.day_counter - c.away;
    weather.outdoor_temperature = c.temperature;
    catch_up_days_away();
    EXPECT_EQ(area_entry.pending_world_updates, c.pending) << c.away << " days at " << c.temperature;
  }
}

// Food left lying for three days ages the three days when he comes back,
// whether he comes from the wild (a zoom) or is loaded in the place, where he
// is not in the wild (a village).
TEST_F(SceneTest, FoodLeftLyingAgesTheDaysHeWasAwayWhereverHeComesFrom) {
  for (const int in_wild : {1, 0}) {
    SCOPED_TRACE(in_wild);
    pc::reset_scene_state();
    const int32_t fish = make_object(kClassFood, "Fish", 1, 1);
    add_thing(kThingItem, 30, 20, fish, 1);
    player.in_wild = uint8_t(in_wild);
    area_store.area_visit.visit_day = player.day_counter - 3;
    weather.outdoor_temperature = 10.0f;
    catch_up_days_away();
    ASSERT_EQ(thing_list[0].kind, kThingItem);
    AnyObj(thing_list[0].id);
    EXPECT_EQ(field_text(object_store.current_object.name), "Spoiled Fish");
  }
}

// A trap left for days catches something when TRACKING, with five per day away
// and the blessing's count as bonus, beats the roll: a roll of 41 against an
// untrained tracker.
TEST_F(SceneTest, ATrapLeftForDaysCatchesWithTheDaysAndBlessingAsBonus) {
  write_roster_up_to_the_hare();
  struct Case { int days; int blessing; int caught; } cases[] = {{10, 0, 1}, {8, 0, 0}, {8, 3, 1}, {1, 90, 0}};
  for (const Case& c : cases) {
    pc::reset_scene_state();
    add_thing(kThingTrap, 30, 20, 1, 1);
    if (c.blessing != 0) add_thing(kThingBlessedTrap, 31, 20, 1, c.blessing);
    player.skill_table = SkillTable{};
    region_flags.game_scarcity = 0;
    script_a_roll_of_41_and_the_hare();
    trap_catch_up(c.days);
    scripted_results.draws.clear();
    EXPECT_EQ(count_kind(kThingCreature), c.caught) << c.days << " days, blessing " << c.blessing;
  }
}

// The same catch while the area loads, when the disk takes no new file: the
// scene cannot be saved, so nobody comes, and why is kept for the game screen
// to tell once the area is up.
TEST_F(SceneTest, ACatchThatCannotBeSavedWhileTheAreaLoadsIsToldWhenItIsUp) {
  write_roster_up_to_the_hare();
  pc::reset_scene_state();
  add_thing(kThingTrap, 30, 20, 1, 1);
  player.skill_table = SkillTable{};
  region_flags.game_scarcity = 0;
  script_a_roll_of_41_and_the_hare();
  std::filesystem::create_directories(drive() / "HERO" / "SAVE.MR$");  // the disk takes no new file
  notebox_flags.held.clear();
  notebox_flags.notes_suppressed = 1;  // as while an area loads
  trap_catch_up(10);
  notebox_flags.notes_suppressed = 0;
  scripted_results.draws.clear();
  std::filesystem::remove_all(drive() / "HERO" / "SAVE.MR$");
  EXPECT_EQ(count_kind(kThingCreature), 0) << "nobody comes";
  const std::vector<std::string> held = notebox_flags.held;
  notebox_flags.held.clear();
  EXPECT_NE(std::find(held.begin(), held.end(),
                      "!Saving failed: the disk may be full or write-protected. Your last save is kept."),
            held.end());
}

TEST_F(SceneTest, OffTheWorldMapEveryRandomEventIsAnEncounterAndACrowdRefusesIt) {
  loaded_map.map_level = kLocalMapKind;
  player.in_wild = 1;
  std::strcpy(player.map_name, "TKK3020");
  for (int i = 0; i < 5; ++i) add_thing(kThingCreature, 21 + i, 13, 1000 + i, 1);
  random_event();  // five creatures: no encounter, nothing changes
  EXPECT_EQ(count_kind(kThingCreature), 5);
}

// A village the world provides is a local map of its own: an encounter there
// does nothing, and never says the player cannot zoom.
TEST_F(SceneTest, AnEncounterInAVillageOfItsOwnDoesNothing) {
  loaded_map.map_level = kLocalMapKind;
  player.in_wild = 1;
  std::strcpy(player.map_name, "VILLA01");
  notebox_state.lastnote.clear();
  turn_flags.area_change = 0;
  random_encounter();
  EXPECT_EQ(notebox_state.lastnote, "");
  EXPECT_EQ(turn_flags.area_change, 0);
  EXPECT_EQ(field_text(player.map_name), "VILLA01");
}

// Two firewood of 5 pounds give 2 x 5 x 2.0 = 20, twice over: the fire gains 40
// turns and the wood is gone the same turn; what does not burn stays.
TEST_F(SceneTest, AFireBurnsTheFuelOnItsCell) {
  const int32_t wood = make_object(kClassTimber, "Birch logs", 5, 0);
  const int32_t axe = make_object(kClassWeapon, "Axe", 4, 0);
  std::strcpy(object_store.object_instances[axe - kFirstInstanceId].second_text, "AXE");
  add_thing(kThingFire, 40, 25, 0, 10);
  add_thing(kThingItem, 40, 25, wood, 2);
  add_thing(kThingItem, 40, 25, axe, 1);
  add_thing(kThingAshes, 40, 25, 0, 10);
  EXPECT_EQ(fire_fuel_at(40, 25, 0), 20);
  local_objects_turn();
  EXPECT_EQ(thing_list[0].count, 9 + 40);
  EXPECT_EQ(thing_list[1].kind, kThingRemoved);
  EXPECT_EQ(thing_list[2].kind, kThingItem) << "an axe does not burn";
  EXPECT_EQ(thing_list[3].kind, kThingRemoved) << "old ashes burn up";
}

// A fire that burns out in a forest spreads to its four neighbours; not when
// more than 25 fires burn, and not from plain ground with no fire beside it.
TEST_F(SceneTest, AForestFireSpreadsUnlessTooManyBurnOrNothingFeedsIt) {
  struct Case { const char* what; int burnt_terrain; int other_fires; int spread; } cases[] = {
      {"forest", 234, 0, 4}, {"forest with 26 fires elsewhere", 234, 26, 0}, {"ground alone", 250, 0, 0}};
  for (const Case& c : cases) {
    pc::reset_scene_state();
    for (int y = 24; y <= 26; ++y)
      for (int x = 39; x <= 41; ++x) set_terrain(x, y, 234);
    set_terrain(40, 25, c.burnt_terrain);
    add_thing(kThingFire, 40, 25, 0, 1);
    for (int i = 0; i < c.other_fires; ++i) add_thing(kThingFire, 22 + i, 14, 0, 50);
    // The four draws of the margin, the 1-in-50, then the new fires' turns.
    scripted_results.draws = {0, 0, 0, 0, 7, 0, 0, 0, 0};
    local_objects_turn();
    scripted_results.draws.clear();
    int spread = 0;
    for (const Thing& t : thing_list) spread += t.kind == kThingFire && t.y != 14;
    EXPECT_EQ(spread, c.spread) << c.what;
    EXPECT_EQ(get_terrain(40, 25), 250) << c.what;
  }
}

// A trail end wanders once an hour: an elk's crosses a lake, a wolf's cannot,
// nor one whose creature the roster does not hold (read after the elk's).
TEST_F(SceneTest, TrailEndsCrossWaterOnlyForCreaturesThatSwim) {
  write_roster();
  const int water = first_water_terrain();
  for (int y = 1; y <= kGridRows; ++y)
    for (int x = 1; x <= kGridColumns; ++x) set_terrain(x, y, water);
  struct Case { int creature; int to_x; } cases[] = {{2, 41}, {9, 40}, {1, 40}};
  for (const Case& c : cases) {
    pc::reset_scene_state();
    add_thing(kThingTrailEnd, 40, 25, c.creature, 0);
    scene_flags.trail_move_due = 1;
    scripted_results.draws = {0, 2};  // the first try: one column east
    move_trail_end(0);
    scripted_results.draws.clear();
    EXPECT_EQ(thing_list[0].x, c.to_x) << "creature " << c.creature;
    EXPECT_EQ(find_thing(kThingTrack, 40, 25) != kNone, c.to_x != 40) << "a track left behind";
  }
  // Nothing due: the trail end stays.
  pc::reset_scene_state();
  add_thing(kThingTrailEnd, 40, 25, 2, 0);
  scene_flags.trail_move_due = 0;
  move_trail_end(0);
  EXPECT_EQ(thing_list[0].x, 40);
}

// Food ages a day at a time and turns bad the day after its freshness ran out;
// skins rot unless cured; other things never change.
TEST_F(SceneTest, FoodAndSkinsAgeAndTurnBad) {
  struct Case {
    int object_class;
    int days;
    uint8_t cured;
    int result;
    int days_after;
    const char* name_after;
  } cases[] = {
      {kClassFood, 2, 0, 1, 1, "Fish"},          {kClassFood, 1, 0, 2, 0, "Fish"},
      {kClassFood, 0, 0, 2, 255, "Spoiled Fish"}, {kClassFood, 255, 0, 0, -1, nullptr},
      {kClassSkin, 0, 0, 2, 255, "Rotten Fish"},  {kClassSkin, 0, 1, 0, -1, nullptr},
      {kClassTool, 3, 0, 0, -1, nullptr},
  };
  for (const Case& c : cases) {
    const int32_t id = make_object(c.object_class, "Fish", 2.5f, c.days);
    object_store.object_instances[id - kFirstInstanceId].cover[0] = c.cured;
    object_store.object_instances[id - kFirstInstanceId].quality = 3;
    EXPECT_EQ(spoil_food_item(id), c.result) << c.object_class << " " << c.days;
    if (c.result == 0) continue;
    EXPECT_EQ(object_store.new_object.days, c.days_after);
    EXPECT_EQ(field_text(object_store.new_object.name), c.name_after);
    EXPECT_EQ(object_store.new_object.weight, 2.5f) << "spoiling keeps the weight";
    if (c.days_after == 255) {
      EXPECT_EQ(object_store.new_object.value, 0);
      if (c.object_class == kClassFood) {
        EXPECT_EQ(object_store.new_object.extra, 23);
      } else {
        EXPECT_EQ(object_store.new_object.quality, 0);
        for (uint8_t b : object_store.new_object.class_bytes) EXPECT_EQ(b, 1);
      }
    }
  }
}

TEST_F(SceneTest, ThePacksFoodAgesAndAFoulSmellIsTold) {
  const int32_t fish = make_object(kClassFood, "Fish", 1, 1);
  const int32_t knife = make_object(kClassWeapon, "Knife", 1, 0);
  player.inventory_ids[0] = fish;
  player.inventory_counts[0] = 3;
  player.inventory_ids[1] = knife;
  player.inventory_counts[1] = 1;
  EXPECT_EQ(spoil_food_in_pack(), 1);
  int fish_rows = 0;
  for (int slot = 0; slot < kInventoryRows; ++slot) {
    const int32_t id = player.inventory_ids[slot];
    if (id == knife) {
      EXPECT_EQ(player.inventory_counts[slot], 1);
    }
    if (id < kFirstInstanceId || id == knife) continue;
    ++fish_rows;
    EXPECT_EQ(player.inventory_counts[slot], 3);
    EXPECT_EQ(object_store.object_instances[id - kFirstInstanceId].days, 0);
  }
  EXPECT_EQ(fish_rows, 1);
  // The next day it is spoiled and smells again; after that it stays as it is.
  EXPECT_EQ(spoil_food_in_pack(), 1);
  EXPECT_EQ(spoil_food_in_pack(), 0);
}

// On the ground in the wild food ages every day; in a cellar on average every
// third day, and things of type 28 never; outside the wild nothing ages.
TEST_F(SceneTest, FoodOnTheGroundAgesSlowerInACellar) {
  struct Case { bool wild; int terrain; int type; int draw; bool ages; } cases[] = {
      {true, 250, 0, 0, true},   {true, 81, 0, 0, false}, {true, 81, 0, 2, true},
      {true, 81, 28, 2, false},  {false, 250, 0, 0, false}};
  for (const Case& c : cases) {
    pc::reset_scene_state();
    player.in_wild = c.wild ? 1 : 0;
    set_terrain(40, 25, c.terrain);
    const int32_t fish = make_object(kClassFood, "Fish", 1, 5, c.type);
    add_thing(kThingItem, 40, 25, fish, 1);
    scripted_results.draws = {c.draw};
    spoil_items_on_ground();
    scripted_results.draws.clear();
    EXPECT_EQ(thing_list[0].id != fish, c.ages) << c.terrain << " type " << c.type << " draw " << c.draw;
  }
}

// The random event's bands on the world map, each falling through to the next
// when it comes to nothing: spoiling to a lost item, a lost item to a disease,
// which in an epidemic is the epidemic's.
TEST_F(SceneTest, RandomEventBandsFallThroughToADisease) {
  loaded_map.map_level = kWorldMapKind;
  player.in_wild = 1;
  struct Case {
    int d;
    bool pack_holds_food;
    bool pack_holds_knife;
    uint8_t epidemic;
    int disease;  // the wound kind caught, 0 none
    int knives_after;
    float load_after;  // his load counted after a knife is lost; -1 when none is
  } cases[] = {
      {91, false, false, 0, 10, 0, -1}, {92, false, false, 1, 11, 0, -1}, {93, false, true, 0, 0, 1, 1},
      {91, true, true, 0, 0, 2, -1},    {95, false, true, 0, 10, 2, -1},  {94, false, false, 0, 10, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d " << c.d);
    std::memset(&player.player_wound_table, 0, sizeof player.player_wound_table);
    std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
    std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
    int row = 0;
    if (c.pack_holds_food) {
      player.inventory_ids[row] = make_object(kClassFood, "Fish", 1, 1);
      player.inventory_counts[row++] = 1;
    }
    if (c.pack_holds_knife) {
      player.inventory_ids[row] = make_object(kClassWeapon, "Knife", 1, 0);
      player.inventory_counts[row++] = 2;
    }
    region_flags.epidemic = c.epidemic;
    scripted_results.draws = {c.d - 1};
    random_event();
    scripted_results.draws.clear();
    int disease = 0;
    for (uint8_t kind : player.player_wound_table.kind) disease = kind != 0 ? kind : disease;
    EXPECT_EQ(disease, c.disease);
    int knives = 0;
    for (int slot = 0; slot < kInventoryRows; ++slot) {
      const int32_t id = player.inventory_ids[slot];
      if (id >= kFirstInstanceId && field_text(object_store.object_instances[id - kFirstInstanceId].name) == "Knife")
        knives += player.inventory_counts[slot];
    }
    EXPECT_EQ(knives, c.knives_after);
    if (c.load_after >= 0) {
      EXPECT_FLOAT_EQ(player.carried_weight, c.load_after);
    }
  }
}

}  // namespace
}  // namespace ndv
