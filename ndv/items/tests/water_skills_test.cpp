// Swimming, drinking from nature and fishing: strokes across deep water and
// drowning, the net's catch over the days, the species of each way of
// fishing, and a club that lands its fish.
#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/items/water_skills.h"

#include <algorithm>
#include <string>

#include "ndv/items/inventory.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/tests/pack_fixture.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

// Holds the text passed to player_died. SetUp clears it, so an empty string means no death was
// reported during the test.
std::string death;
void record_death(const std::string& text) { death = text; }

class WaterSkillsTest : public PackTest {
 protected:
  // Sends spent time to record_time and deaths to record_death. TearDown refills the call tables,
  // so these redirects do not carry over into other tests.
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(open_catalogue());
    death.clear();
    shell_calls.spend_time = record_time;
    shell_calls.player_died = record_death;
  }
  void TearDown() override {
    ndv::testing::fill_test_call_tables();
    PackTest::TearDown();
  }
  // Terrain kind used for deep water. deep_water gives it the water-surface and water flags before
  // placing it.
  static constexpr int kDeep = 9;
  // Deep water east of the player (and under him when he starts in it).
  void deep_water(bool under_player) {
    terrain_state.terrain_types[kDeep].flags = kTerrainWaterSurface | kTerrainWater;
    // The cell east of the player, so the direction key "6" used by the tests points into the
    // water.
    loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kDeep;
    if (under_player) loaded_map.map_grid[player_position.player_y][player_position.player_x] = kDeep;
  }
  // Runs the note code through note() first, so the tests can pass codes like "*SI" and match them
  // against the texts that were actually shown.
  static bool told(const char* code) {
    return PackTest::told(note(code));
  }
  // Adds up the counts of every pack row that holds an instance of object type 18, the type the
  // caught fish are checked against.
  static int fish_in_pack() {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row)
      if (pack_entry(row) == PackEntry::kInstance && object_of(player.inventory_ids[row]).type == 18)
        n += player.inventory_counts[row];
    return n;
  }
  // AnyObj loads into object_store.current_object, so the returned reference shows the next object
  // loaded after it, not a copy.
  static const ObjectRecord& object_of(int32_t id) {
    AnyObj(id);
    return object_store.current_object;
  }
};

TEST_F(WaterSkillsTest, ALocalRiverIsSwumInTwoStrokesWhateverTheRolls) {
  deep_water(false);
  const int start_x = player_position.player_x;
  // All three rolls are fumbles, yet the local swim still ends on the far cell after two minutes.
  scripted_results.skill_rolls = {0, 0, 0};
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  swim_across();
  EXPECT_EQ(minutes_spent(), 2);
  EXPECT_EQ(player_position.player_x, start_x + 1);
  EXPECT_EQ(notebox_state.lastnote, note("*SI"));
  EXPECT_TRUE(death.empty());
  // Dry land is not swum to.
  ASSERT_NO_FATAL_FAILURE(keys("4"));
  swim_across();
  EXPECT_EQ(notebox_state.lastnote, note("*SE"));
}

TEST_F(WaterSkillsTest, ThreeFumblesInARowDrownOnTheWorldMap) {
  // Per case: whether the player starts in the water, the answer to the question *XU, the scripted
  // skill rolls, which of asked / turned back / drowned are expected, and the last note.
  struct Case {
    bool in_water;
    const char* answer;
    std::deque<int> rolls;
    bool asked, turned_back, drowned;
    const char* last;
  } const cases[] = {
      {false, "n", {0, 0, 0}, true, false, true, "*SH"},
      {true, "", {0, 0, 0}, false, false, true, "*SH"},
      {false, "y", {0, 0}, true, true, false, "*XV"},
      {false, "n", {0, 0, 2, 0, 0, 0}, true, false, true, "*SH"},
      {false, "n", {0, 0, 1, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, true, false, false,
       "*SK"},
  };
  for (const Case& c : cases) {
    // The loop does not reset the scene, so the map kind, position, grid and notes are all set
    // again for every case.
    loaded_map.map_level = kWorldMapKind;
    player_position.player_x = 44;
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    deep_water(c.in_water);
    death.clear();
    notebox_flags.recent.clear();
    scripted_results.skill_rolls = c.rolls;
    // "6" chooses east, and the answer (if any) replies to the turn-back question *XU. The case
    // that starts in the water is not asked, so its answer is empty.
    ASSERT_NO_FATAL_FAILURE(keys(std::string("6") + c.answer));
    swim_across();
    EXPECT_EQ(told("*XU"), c.asked) << c.rolls.size();
    EXPECT_EQ(told("*XV"), c.turned_back) << c.rolls.size();
    EXPECT_EQ(death == "You drowned.", c.drowned) << c.rolls.size();
    EXPECT_EQ(notebox_state.lastnote, note(c.last)) << c.rolls.size();
    // Only the case ending in *SK reaches the far bank at x 45. Every other case leaves the player
    // at 44.
    EXPECT_EQ(player_position.player_x, c.last == std::string("*SK") ? 45 : 44) << c.rolls.size();
  }
}

// net_catch is random, so each case is drawn 50 times and every result must fall within low..high.
// Days 29 to 2 count as three days, just like days 5 to 8.
TEST_F(WaterSkillsTest, ANetCatchesByTheDaysItLayAcrossTheMonthsEnd) {
  struct Case {
    int quality, set_day, today, low, high;
  } const cases[] = {
      {2, 5, 8, 6, 36},    // three days of a good throw
      {2, 29, 2, 6, 36},   // three days across the month's end
      {3, 5, 5, 0, 0},     // the same day: nothing
      {1, 5, 20, 0, 0},    // a poor throw: nothing
      {3, 1, 21, 20, 49},  // too many become 20..49
  };
  for (const Case& c : cases)
    for (int i = 0; i < 50; ++i) {
      const int fish = net_catch(c.quality, c.set_day, c.today);
      EXPECT_GE(fish, c.low) << c.set_day << ".." << c.today;
      EXPECT_LE(fish, c.high) << c.set_day << ".." << c.today;
    }
}

TEST_F(WaterSkillsTest, AClubLandsOneFishAndAMapCatchesNothing) {
  carry("Wrapped map", kClassWritten, 0.1f, 1, [](ObjectRecord& o) { o.type = 2; });
  ASSERT_NO_FATAL_FAILURE(keys("a"));
  go_fishing();
  EXPECT_EQ(notebox_state.lastnote, "!You can't fish with that!");
  carry("Oaken club", kClassWeapon, 3.0f, 1, [](ObjectRecord& o) {
    record_bytes::set_text(o.second_text, sizeof o.second_text, "CLUB");
  });
  // The single scripted roll lets the club land exactly one fish.
  scripted_results.skill_rolls = {3};
  ASSERT_NO_FATAL_FAILURE(keys("a"));
  go_fishing();
  EXPECT_EQ(fish_in_pack(), 1);
  // A net picked up on the day it was set brings nothing.
  check_net(3, player.day, player.day);
  EXPECT_EQ(notebox_state.lastnote, note("*SL"));
  EXPECT_EQ(fish_in_pack(), 1);
}

TEST_F(WaterSkillsTest, WaterBesideThePlayerIsDrunk) {
  player.thirst = 500;
  // With no water next to the player and no rain, nothing is drunk and 0 is returned.
  EXPECT_EQ(drink_water(), 0) << "summer, dry land, no rain";
  terrain_state.terrain_types[7].flags = kTerrainWater;
  loaded_map.map_grid[player_position.player_y][player_position.player_x - 1] = 7;
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  EXPECT_EQ(drink_water(), 1);
  EXPECT_LT(player.thirst, 500);
}

}  // namespace
}  // namespace ndv::testing
