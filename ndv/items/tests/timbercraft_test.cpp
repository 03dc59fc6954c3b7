// Felling and chopping wood beside the player, barking a thicket tree and
// breaking a hole into ice: the minutes of the work by the axe and the skill,
// what lies on the cell after, and the refusals that cost no time.
#include "ndv/items/timbercraft.h"

#include <string>
#include <utility>
#include <vector>

#include "ndv/base/text_lines.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/skill_use.h"
#include "ndv/items/tests/pack_fixture.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

// Fixture for the timbercraft tests: terrain 60 and 61 both carry only the trees flag and differ
// by name alone, 62 is named Ice with no flags set, and each spend_time call goes to record_time
// so the tests can read the minutes and label of each piece of work back from `spent`.
class TimbercraftTest : public PackTest {
 protected:
  // These numbers are local to this fixture and differ from the survival tests' constants, where
  // 60 is a birch.
  static constexpr int kSpruce = 60, kThicket = 61, kIce = 62;
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(open_catalogue());
    terrain_state.terrain_types[kSpruce].flags = kTerrainTrees;
    set_terrain_name(kSpruce, "Spruce forest");
    terrain_state.terrain_types[kThicket].flags = kTerrainTrees;
    set_terrain_name(kThicket, "Willow Thicket");
    set_terrain_name(kIce, "Ice");
    // The giving-up test swaps this for a lambda that returns 0, which abandons the work.
    shell_calls.spend_time = record_time;
  }
  // A weapon of the group in the first hand.
  static int32_t wield(const char* name, const char* group) {
    // Assigning the flags replaces any flags carry set, so kWieldedPrimary ends up as the only
    // flag on the weapon.
    const int32_t id = carry(name, kClassWeapon, 3.0f);
    record_bytes::set_text(object(id).second_text, sizeof object(id).second_text, group);
    object(id).flags = kWieldedPrimary;
    return id;
  }
  // The cell east of the player, which the key "6" chooses.
  int east_x() const { return player_position.player_x + 1; }
  // How many of the named wood lie on the cell east of the player.
  int wood_east(const char* name) const {
    // The sum runs over every matching thing on the cell, so pieces split across several list
    // entries are counted together.
    int n = 0;
    for (const Thing& t : thing_list)
      if (t.kind == kThingItem && t.x == east_x() && t.y == player_position.player_y && t.id == find_object(std::string_view(name), 1))
        n += t.count;
    return n;
  }
  void lay_east(const char* name, int count = 1) const {
    add_thing(kThingItem, east_x(), player_position.player_y, find_object(std::string_view(name), 1), count);
  }
};

// At roll 2 the stone-axe takes four times the iron axe's minutes (120 against 30), and at roll 3
// the stone-axe gets no faster, while the iron axe drops to 20.
TEST_F(TimbercraftTest, ABigTreeFallsInMinutesByTheAxeAndTheSkill) {
  struct Case {
    const char* axe;
    int roll, minutes;
  } const cases[] = {
      {"Iron axe", 2, 30}, {"Iron axe", 3, 20}, {"Iron axe", 0, 60},
      {"Stone-axe", 1, 240}, {"Stone-axe", 2, 120}, {"Stone-axe", 3, 120},
  };
  for (const Case& c : cases) {
    // The pack is emptied each round so that the previous case's axe is no longer carried or
    // wielded.
    for (int row = 0; row < kInventoryRows; ++row) player.inventory_ids[row] = player.inventory_counts[row] = 0;
    // Clearing the scene removes the last round's trunk, so wood_east finds exactly one trunk
    // after each felling.
    pc::reset_scene_state();
    spent.clear();
    loaded_map.map_grid[player_position.player_y][east_x()] = kSpruce;
    wield(c.axe, "AXE");
    scripted_results.skill_rolls = {c.roll};
    ASSERT_NO_FATAL_FAILURE(keys("6 "));
    fell_tree();
    ASSERT_EQ(spent.size(), 1u) << c.axe << " " << c.roll;
    EXPECT_EQ(spent[0], std::make_pair(c.minutes, std::string("DOING TIMBERWORK"))) << c.axe << " " << c.roll;
    EXPECT_EQ(get_terrain(east_x(), player_position.player_y), kOpen);
    EXPECT_EQ(wood_east(kTreeTrunkName), 1);
  }
  EXPECT_EQ(notebox_state.lastnote, ":The tree falls down.");
}

// The skill's menu, a direction and the requirement dialog's closing key.
TEST_F(TimbercraftTest, TheSkillsMenuFellsTheTreeBesideThePlayer) {
  wield("Iron axe", "AXE");
  loaded_map.map_grid[player_position.player_y][east_x()] = kSpruce;
  ASSERT_NO_FATAL_FAILURE(keys("16 "));
  dispatch_skill("TIMBERCRAFT");
  EXPECT_EQ(wood_east(kTreeTrunkName), 1);
  EXPECT_EQ(get_terrain(east_x(), player_position.player_y), kOpen);
  // On the world map the skill is refused with the same note the survival menu's gathering gives
  // there.
  loaded_map.map_level = kWorldMapKind;
  dispatch_skill("TIMBERCRAFT");
  EXPECT_EQ(notebox_state.lastnote, note("*SA"));
}

// No skill roll is scripted and the trunk count varies from run to run, so twenty runs check the
// bounds of 1 to 5.
TEST_F(TimbercraftTest, AThicketGivesOneToFiveSlenderTrunksToAKnife) {
  wield("Hunting knife", "DAGGER");
  for (int i = 0; i < 20; ++i) {
    pc::reset_scene_state();
    loaded_map.map_grid[player_position.player_y][east_x()] = kThicket;
    ASSERT_NO_FATAL_FAILURE(keys("6 "));
    fell_tree();
    EXPECT_EQ(get_terrain(east_x(), player_position.player_y), kOpen);
    EXPECT_GE(wood_east(kSlenderTrunkName), 1);
    EXPECT_LE(wood_east(kSlenderTrunkName), 5);
  }
}

// Every refusal in this test must leave `spent` empty and the log on the cell untouched, which is
// checked once at the end.
TEST_F(TimbercraftTest, WhatIsNoTreeOrHasNoWoodIsRefusedWithoutTime) {
  wield("Iron axe", "AXE");
  // The east cell still holds its open ground here, so felling is refused as no tree.
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  fell_tree();
  EXPECT_EQ(notebox_state.lastnote, note("*SC"));
  lay_east(kLogName);
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  chop_wood(kChopLog);
  EXPECT_EQ(notebox_state.lastnote, "+You'll need a tree trunk (big, not slender one).");
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  chop_wood(kChopFirewood);
  EXPECT_EQ(notebox_state.lastnote, "+You'll need a block of wood.");
  loaded_map.map_grid[player_position.player_y][east_x()] = kSpruce;
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  remove_bark();
  EXPECT_EQ(notebox_state.lastnote, "You may only remove bark of trees from thickets.");
  EXPECT_TRUE(spent.empty());
  EXPECT_EQ(wood_east(kLogName), 1);
}

// Example: with a log and roll 3, six blocks appear after 33 minutes, while a trunk at roll 0
// gives the same six blocks in 100 minutes.
TEST_F(TimbercraftTest, ChoppingTakesOnePieceAndLaysItsProducts) {
  wield("Iron axe", "AXE");
  struct Case {
    const char* from;
    int mode, roll;
    const char* product;
    int count, minutes;
  } const cases[] = {
      {kLogName, kChopBlocks, 3, kBlockOfWoodName, 6, 33},
      {kTreeTrunkName, kChopBlocks, 0, kBlockOfWoodName, 6, 100},
      {kTreeTrunkName, kChopLog, 1, kLogName, 1, 45},
      {kBlockOfWoodName, kChopFirewood, 2, kFirewoodName, 8, 15},
  };
  for (const Case& c : cases) {
    pc::reset_scene_state();
    spent.clear();
    // Two pieces are laid so that taking exactly one leaves one behind, which wood_east(c.from)
    // checks.
    lay_east(c.from, 2);
    scripted_results.skill_rolls = {c.roll};
    ASSERT_NO_FATAL_FAILURE(keys("6 "));
    chop_wood(c.mode);
    ASSERT_EQ(spent.size(), 1u) << c.product;
    EXPECT_EQ(spent[0].first, c.minutes) << c.product;
    EXPECT_EQ(wood_east(c.from), 1) << c.product;
    EXPECT_EQ(wood_east(c.product), c.count) << c.product;
  }
}

// With the map's list of things full no cell could take the wood: the work
// is not begun, the piece to chop stays whole and no time passes.
TEST_F(TimbercraftTest, OnAMapWhoseListOfThingsIsFullNoWoodIsChopped) {
  wield("Iron axe", "AXE");
  lay_east(kLogName, 2);
  // Every empty slot (kind 0) becomes a track, so no free entry remains for the chopped products.
  for (Thing& t : thing_list)
    if (t.kind == 0) t = Thing{30, 20, kThingTrack, 25, 1};
  spent.clear();
  ASSERT_NO_FATAL_FAILURE(keys("6 "));
  chop_wood(kChopBlocks);
  EXPECT_TRUE(spent.empty());
  EXPECT_EQ(wood_east(kLogName), 2);
  EXPECT_EQ(notebox_state.lastnote, "!There is no room left here to put it down.");
}

TEST_F(TimbercraftTest, GivingUpTheWorkLeavesTheTreeStanding) {
  wield("Iron axe", "AXE");
  loaded_map.map_grid[player_position.player_y][east_x()] = kSpruce;
  // A result of 0 from spend_time means the work was given up, so neither the terrain change nor
  // the trunk may follow.
  shell_calls.spend_time = [](int, std::string_view) { return 0; };
  ASSERT_NO_FATAL_FAILURE(keys("6 "));
  fell_tree();
  EXPECT_EQ(get_terrain(east_x(), player_position.player_y), kSpruce);
  EXPECT_EQ(wood_east(kTreeTrunkName), 0);
}

TEST_F(TimbercraftTest, BarkComesOffAThicketTreeIntoThePack) {
  wield("Hunting knife", "DAGGER");
  loaded_map.map_grid[player_position.player_y][east_x()] = kThicket;
  ASSERT_NO_FATAL_FAILURE(keys("6 "));
  remove_bark();
  // Bark takes between 30 and 59 minutes, so only the range is checked.
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_GE(spent[0].first, 30);
  EXPECT_LT(spent[0].first, 60);
  EXPECT_EQ(notebox_state.lastnote, "+You slowly and carefully remove the bark getting a one big sheet of it.");
  bool bark = false;
  // The bark goes into the pack, not onto the cell, and the thicket itself stays standing.
  for (int row = 0; row < kInventoryRows; ++row)
    if (player.inventory_ids[row] != 0) bark |= ascii_upper(name_of(player.inventory_ids[row])) == kBarkName;
  EXPECT_TRUE(bark);
  EXPECT_EQ(get_terrain(east_x(), player_position.player_y), kThicket);
}

TEST_F(TimbercraftTest, IceBreaksIntoWaterUnderAWieldedBlade) {
  loaded_map.map_grid[player_position.player_y][east_x()] = kIce;
  // Key 4 chooses the west cell, which is not ice, so the first attempt fails before the blade is
  // checked.
  ASSERT_NO_FATAL_FAILURE(keys("4"));
  cut_ice_hole();
  EXPECT_EQ(notebox_state.lastnote, "!There's no ice!");
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  cut_ice_hole();
  EXPECT_EQ(notebox_state.lastnote, "!You should be wielding some weapon capable of breaking ice!");
  EXPECT_TRUE(spent.empty());
  // Only after a blade is wielded does the east ice turn into terrain 247, taking between 30 and
  // 89 minutes.
  wield("Iron axe", "AXE");
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  cut_ice_hole();
  EXPECT_EQ(get_terrain(east_x(), player_position.player_y), 247);
  EXPECT_EQ(notebox_state.lastnote, "You made a hole in the ice.");
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_GE(spent[0].first, 30);
  EXPECT_LT(spent[0].first, 90);
}

}  // namespace
}  // namespace ndv::testing
