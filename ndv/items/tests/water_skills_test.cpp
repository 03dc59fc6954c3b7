// Drinking from nature and fishing: the net's catch over the days, the
// species of each way of fishing, and a club that lands its fish.
#include "ndv/items/water_skills.h"

#include "ndv/items/object_catalogue.h"
#include "ndv/items/tests/pack_fixture.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

class WaterSkillsTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
    ASSERT_EQ(create_catalogue("HERO"), 0);
    ASSERT_EQ(load_templates("HERO"), 0);
  }
  static int fish_in_pack() {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] >= kFirstObjectRowId && object_of(player.inventory_ids[row]).type == 18)
        n += player.inventory_counts[row];
    return n;
  }
  static const ObjectRecord& object_of(int32_t id) {
    AnyObj(id);
    return current_object;
  }
};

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

TEST_F(WaterSkillsTest, TheSpeciesOfEachWayOfFishing) {
  struct Case {
    int roll, method;
    const char* fish;
  } const cases[] = {
      {1, kFishByNet, "PERCH"}, {8, kFishByNet, "ROACH"}, {14, kFishByNet, "BREAM"},
      {17, kFishByNet, "PIKE-PERCH"}, {21, kFishByNet, "LAVARET"}, {16, kFishByClub, "PIKE"},
      {18, kFishByClub, "ROACH"}, {21, kFishByClub, "PERCH"}, {8, kFishByRod, "PERCH"},
      {16, kFishByRod, "ROACH"}, {19, kFishByRod, "PIKE-PERCH"}, {21, kFishByRod, "SALMON"},
  };
  for (const Case& c : cases) EXPECT_EQ(fish_of_roll(c.roll, c.method), c.fish) << c.roll << " " << c.method;
}

TEST_F(WaterSkillsTest, AClubLandsOneFishAndAMapCatchesNothing) {
  carry("Wrapped map", kClassWritten, 0.1f, 1, [](ObjectRecord& o) { o.type = 2; });
  keys("a");
  go_fishing();
  EXPECT_EQ(lastnote, "!You can't fish with that!");
  carry("Oaken club", kClassWeapon, 3.0f, 1, [](ObjectRecord& o) {
    record_bytes::set_text(o.second_text, sizeof o.second_text, "CLUB");
  });
  scripted_results.skill_rolls = {3};
  keys("a");
  go_fishing();
  EXPECT_EQ(fish_in_pack(), 1);
  // A net picked up on the day it was set brings nothing.
  check_net(3, player.day, player.day);
  EXPECT_EQ(lastnote, note("*SL"));
  EXPECT_EQ(fish_in_pack(), 1);
}

TEST_F(WaterSkillsTest, WaterBesideThePlayerIsDrunk) {
  player.thirst = 500;
  EXPECT_EQ(drink_water(), 0) << "summer, dry land, no rain";
  terrain_types[7].flags = kTerrainWater;
  map_grid[player_y][player_x - 1] = 7;
  keys("y");
  EXPECT_EQ(drink_water(), 1);
  EXPECT_LT(player.thirst, 500);
}

}  // namespace
}  // namespace ndv::testing
