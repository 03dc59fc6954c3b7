// The survival menu's chores, foraging and climbing: what a gathering lays,
// a fire that takes (by the check or by the ritual's token), a walk that goes round what stands in the way, and climbs that
// hold near the ground and slip higher up.
#include "ndv/items/survival.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ndv/base/text_lines.h"
#include "ndv/creatures/skill_roll.h"

#include "ndv/items/object_catalogue.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/tests/support/recorded_deaths.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

constexpr int kSpruce = 15;     // a tall tree to look around from
constexpr int kBirch = 60;      // a tree too small for it
constexpr int kWall = 61;       // nothing walks through
constexpr int kFence = 42;

class SurvivalTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(open_catalogue());
    terrain_state.terrain_types[kSpruce].flags = kTerrainTrees | kTerrainConifers | kTerrainBlocksMove;
    terrain_state.terrain_types[kBirch].flags = kTerrainTrees | kTerrainBlocksMove;
    terrain_state.terrain_types[kWall].flags = kTerrainBlocksMove;
    terrain_state.terrain_types[kFence].flags = kTerrainFence | kTerrainBlocksMove;
    terrain_state.terrain_types[4].flags = kTerrainGround;
    notebox_flags.recent.clear();
    // The time of each chore passes at once; keys typed ahead stay for the
    // questions after it.
    shell_calls.spend_time = [](int, std::string_view) { return 1; };
  }
  static int carried(const char* word) {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row) {
      if (player.inventory_ids[row] == 0) continue;
      AnyObj(player.inventory_ids[row]);
      if (ascii_upper(field_text(object_store.current_object.name)).find(word) != std::string::npos)
        n += player.inventory_counts[row];
    }
    return n;
  }
  // A plant to forage east of him, at (52, 24), and a wolf set on attacking at (x, y).
  static Creature& plant_and_attacking_wolf(int x, int y) {
    add_thing(kThingCrop, 52, 24, find_object(std::string_view("BRANCH"), 0), 1);
    Creature& wolf = scene_creatures.creature_table[0];
    std::strcpy(wolf.shown_name, "Wolf");
    wolf.mode = kModeAttacking;
    add_thing(kThingCreature, x, y, creature_id(0), 1);
    return wolf;
  }
  static int things_of_kind(int kind) {
    int n = 0;
    for (const Thing& t : thing_list)
      if (t.kind == kind) ++n;
    return n;
  }
};

TEST_F(SurvivalTest, AGatheringBringsDiceByTheCheckAndNothingLaidForAFumble) {
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kSpruce;
  struct Case {
    char key;
    int roll, dice;
    const char* word;
    int expected;
  } const cases[] = {
      {'C', 0, 0, "BRANCH", 0},  // a fumble: no dice, no thing on the cell
      {'C', 2, 4, "BRANCH", 4},
      {'G', 3, 9, "SPRUCE TWIG", 9},
  };
  for (const Case& c : cases) {
    for (auto& id : player.inventory_ids) id = 0;
    pc::reset_scene_state();
    scripted_results.skill_rolls = {c.roll};
    scripted_results.dice = {c.dice};
    notebox_state.notebox_lines = 0;
    ASSERT_NO_FATAL_FAILURE(keys(std::string(1, c.key) + (c.expected > 0 ? "\r" : "")));
    survival_menu();
    EXPECT_EQ(carried(c.word), c.expected) << c.word << " " << c.roll;
    EXPECT_EQ(things_of_kind(kThingItem), 0) << "all of it came into the pack";
  }
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kBirch;
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("G"));
  survival_menu();
  EXPECT_EQ(notebox_state.lastnote, "!To get spruce twigs you should stand nearby a spruce or a conifereous tree.");
  loaded_map.map_level = kWorldMapKind;
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("C"));
  survival_menu();
  EXPECT_EQ(notebox_state.lastnote, note("*SA"));
}

TEST_F(SurvivalTest, AFireTakesOnGroundWithEnoughWood) {
  const int branch = find_object(std::string_view("BRANCH"), 0);
  ASSERT_NE(branch, 0);
  add_thing(kThingItem, player_position.player_x + 1, player_position.player_y, branch, 60);
  ASSERT_GE(fire_fuel_at(player_position.player_x + 1, player_position.player_y, 0), 6);
  struct Case {
    int roll;
    bool fire;
  } const cases[] = {{1, false}, {2, true}};
  for (const Case& c : cases) {
    scripted_results.skill_rolls = {c.roll};
    notebox_state.notebox_lines = 0;
    ASSERT_NO_FATAL_FAILURE(keys("B6"));
    survival_menu();
    EXPECT_EQ(find_thing(kThingFire, player_position.player_x + 1, player_position.player_y) != kNone, c.fire) << c.roll;
    EXPECT_EQ(notebox_state.lastnote, note(c.fire ? "*sA" : "*SZ"));
  }
  notebox_state.notebox_lines = 0;
  // The origin-of-fire token lights the next fire whatever the check, once.
  pc::reset_scene_state();
  add_thing(kThingItem, player_position.player_x + 1, player_position.player_y, branch, 60);
  player.obligations[30] = 1;
  scripted_results.skill_rolls = {0};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("B6"));
  survival_menu();
  EXPECT_NE(find_thing(kThingFire, player_position.player_x + 1, player_position.player_y), kNone);
  EXPECT_EQ(player.obligations[30], 0);
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("B4"));
  survival_menu();
  EXPECT_EQ(notebox_state.lastnote, "!Drop or throw some firewood over there first!");
}

TEST_F(SurvivalTest, AShelterOfTrunksAndTwigsTakesFiftyFiveMinutes) {
  static int minutes = 0;
  shell_calls.spend_time = [](int m, std::string_view) {
    minutes = m;
    return 1;
  };
  carry("Hunting knife", kClassWeapon, 0.5f, 1, [](ObjectRecord& o) {
    record_bytes::set_text(o.second_text, sizeof o.second_text, "DAGGER");
  });
  carry("Slender tree trunk", kClassTimber, 10.0f, 3);
  carry("Spruce twig", kClassTimber, 0.2f, 20);
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("S6abb "));  // the trunks gone, the twigs move up to b; Space after the dialog
  survival_menu();
  EXPECT_EQ(minutes, 55);
  EXPECT_EQ(get_terrain(player_position.player_x + 1, player_position.player_y), 31);
  EXPECT_EQ(carried("TRUNK"), 0);
  EXPECT_EQ(carried("TWIG"), 0);
}

TEST_F(SurvivalTest, AWalkGoesRoundWhatStandsInTheWayAndArrivesBesideThePlant) {
  // A wall of five cells across the straight way: the walk goes round it.
  for (int y = 22; y <= 26; ++y) loaded_map.map_grid[y][48] = kWall;
  EXPECT_TRUE(walk_to(52, 24));
  EXPECT_LE(std::abs(player_position.player_x - 52), 1);
  EXPECT_LE(std::abs(player_position.player_y - 24), 1);
  EXPECT_TRUE(walk_to(52, 20));
  EXPECT_LE(std::abs(player_position.player_x - 52), 1);
  EXPECT_LE(std::abs(player_position.player_y - 20), 1);
  // A plant walled in all round cannot be reached: the player stays.
  player_position.player_x = 44, player_position.player_y = 24;
  for (int y = 28; y <= 32; ++y)
    for (int x = 48; x <= 52; ++x) loaded_map.map_grid[y][x] = y == 30 && x == 50 ? kOpen : kWall;
  EXPECT_FALSE(walk_to(50, 30));
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 24);
  // Nor is one beyond the map's own rows, in its neighbour's edge.
  EXPECT_FALSE(walk_to(44, 5));
  EXPECT_EQ(player_position.player_y, 24);
  // Already beside it, he stays and turns to it, as at the end of a walk.
  player_position.player_heading = 0;
  EXPECT_TRUE(walk_to(43, 24));
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_heading, 4);
}

TEST_F(SurvivalTest, ForagingTellsOnlyAPlantThePlayerReaches) {
  const int berries = find_object(std::string_view("BRANCH"), 0);
  add_thing(kThingCrop, 40, 20, berries, 1);
  add_thing(kThingCrop, 50, 30, berries, 1);  // the last plant, walled in
  for (int y = 28; y <= 32; ++y)
    for (int x = 48; x <= 52; ++x) loaded_map.map_grid[y][x] = y == 30 && x == 50 ? kOpen : kWall;
  scripted_results.skill_rolls = {2};
  forage();
  EXPECT_EQ(notebox_state.lastnote, note("*sI"));
  EXPECT_LE(std::abs(player_position.player_x - 40), 1);
  EXPECT_LE(std::abs(player_position.player_y - 20), 1);
  // With only the walled-in plant, nothing is found and nobody moves.
  remove_thing(find_thing(kThingCrop, 40, 20));
  player_position.player_x = 44, player_position.player_y = 24;
  notebox_state.notebox_lines = 0;
  scripted_results.skill_rolls = {2};
  forage();
  EXPECT_EQ(notebox_state.lastnote, note("*sG"));
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 24);
}

// A wolf set on attacking beside the way (dazed, it stays where it stands)
// stops the walk to the plant at the first step, and the note names it.
TEST_F(SurvivalTest, AForageWalkStoppedByAnAttackerSaysWhoAttacks) {
  plant_and_attacking_wolf(46, 24).posture = kPostureInShock;  // on the straight way
  scripted_results.skill_rolls = {2};
  forage();
  EXPECT_LT(player_position.player_x, 51) << "stopped short of the plant";
  EXPECT_NE(std::find(notebox_flags.recent.begin(), notebox_flags.recent.end(), "!Wolf attacks you!"),
            notebox_flags.recent.end());
  EXPECT_NE(notebox_state.lastnote, note("*sI"));
}

// A wolf set on attacking stands beside the way to the plant, one cell from
// its first step. The step brings him beside it, the wolf bites, and the bite
// kills him (he has no toughness left): the walk ends there, with no further
// step and no word of the plant.
TEST_F(SurvivalTest, AForageWalkEndsWhereABiteOnTheWayKillsHim) {
  const RecordedDeaths deaths;
  Creature& wolf = plant_and_attacking_wolf(46, 23);  // beside the first step, not beside him
  wolf.body = kBodyWolf;
  wolf.alert = 1;
  wolf.size = 60;
  for (int bite = 0; bite < 3; ++bite) {
    std::strcpy(wolf.attack_name[bite], "bite");
    wolf.attack_chance[bite] = 100;
    wolf.attack_kind[bite] = 1;  // teeth: an edge
  }
  scene_creatures.slot_numbers[0] = 1;
  loaded_map.map_grid[23][46] = 4;  // on ground, not at a way out
  player.endurance = 0;
  seed_random(5);  // the draws that put the bite on his head
  ASSERT_NO_FATAL_FAILURE(keys("I"));  // he ignores the bite
  scripted_results.skill_rolls = {2, kCritical};  // he finds the plant; the wolf bites hard
  scripted_results.dice = {30, 30};               // the bite's damage; its fatal dice
  forage();
  ASSERT_EQ(deaths.causes(), std::vector<std::string>{"You got a fatal wound."});
  EXPECT_EQ(player_position.player_x, 45) << "no step after the bite";
  EXPECT_FALSE(told(note("*sI")));
}

TEST_F(SurvivalTest, AFenceIsClimbedInOneCheckWhateverItsResult) {
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kFence;
  scripted_results.skill_rolls = {0};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  climb_command();
  EXPECT_TRUE(told(":You climbed succesfully."));
  EXPECT_EQ(player_position.player_x, 45);
  EXPECT_TRUE(scripted_results.skill_rolls.empty());
  notebox_flags.recent.clear();
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kBirch;
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  climb_command();
  EXPECT_EQ(notebox_state.lastnote, "!That tree isn't big enough for observing.");
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kOpen;
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  climb_command();
  EXPECT_EQ(notebox_state.lastnote, note("*ST"));
}

TEST_F(SurvivalTest, ATreeHoldsNearTheGroundAndSlipsHigherUp) {
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = kSpruce;
  // A tree of 10 metres: 30 units. The first check holds whatever it gives;
  // then a failure gains nothing and a fumble slips at one metre.
  scripted_results.draws = {0};
  scripted_results.skill_rolls = {0, 1, 0};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("6 n"));
  climb_command();
  EXPECT_TRUE(told(":Your grip slips at 1 meters from the start!"));
  EXPECT_EQ(notebox_state.lastnote, note("*sF"));
  EXPECT_EQ(player_position.player_x, 44) << "still at the foot of the tree";
  // Up the tree: three successes and a critical reach the top; from there he
  // looks east, then climbs down to where he began.
  notebox_flags.recent.clear();
  player.posture = 0;
  scripted_results.draws = {0};
  scripted_results.skill_rolls = {2, 2, 3};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("66\x1b"));
  climb_command();
  EXPECT_TRUE(told(":You climbed succesfully."));
  EXPECT_TRUE(told(":You climb down from the tree."));
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(terrain_state.see_through, 0);
}

}  // namespace
}  // namespace ndv::testing
