// The creatures' walk: the speed contest, traders' shops, doors, trees, traps,
// villages.
#include "ndv/creatures/creature_movement.h"

#include <gtest/gtest.h>

#include "ndv/creatures/tests/scene_fixture.h"

namespace ndv {
namespace {

using testing::SceneTest;
using Movement = SceneTest;

TEST_F(Movement, AFastChaserTakesTwoStepsAndAHurtOneNone) {
  Creature& wolf = put(0, 60, 24, kBodyWolf, "Wolf");
  wolf.mode = kModeAttacking;
  wolf.speed = 40;  // scores 80 against the player's 20
  for (int i = 0; i < 3; ++i) {
    const int before = cell(0).first;
    creature_move_toward(player_position.player_x, player_position.player_y, 0);
    EXPECT_EQ(cell(0).first, before - 2);
  }
  EXPECT_GT(wolf.fatigue, 0.0f);
  // So badly hurt that its score falls below nothing: it cannot keep up.
  wolf.speed = 1;
  wolf.injury = 250;
  wolf.fatigue = 0;
  scripted_results.draws = {5};
  const int before = cell(0).first;
  creature_move_toward(player_position.player_x, player_position.player_y, 0);
  EXPECT_EQ(cell(0).first, before);
}

TEST_F(Movement, ATraderKeepsToHisShop) {
  Creature& trader = put(0, 60, 24, kBodyHuman, "Trader");
  trader.mode = kModeTrading;
  creature_move_toward(61, 24, 0);  // onto Ground: refused
  EXPECT_EQ(cell(0), std::make_pair(60, 24));
  terrain(62, 24, 100);
  creature_move_toward(62, 24, 0);
  EXPECT_EQ(cell(0), std::make_pair(60, 24));  // the step's cell is Ground: the walk ends
}

TEST_F(Movement, DoorsOpenForHandsOnly) {
  terrain(56, 24, testing::kClosedDoorCell);
  put(0, 55, 24, kBodyHare, "Hare").dexterity = 0;
  creature_move_toward(57, 24, 0);
  EXPECT_EQ(get_terrain(56, 24), testing::kClosedDoorCell);
  EXPECT_NE(cell(0), std::make_pair(56, 24));
  pc::reset_scene_state();
  put(1, 55, 24, kBodyHuman, "Villager");
  creature_move_toward(57, 24, 1);
  EXPECT_EQ(get_terrain(56, 24), testing::kOpenDoorCell);
  EXPECT_EQ(cell(1), std::make_pair(55, 24));  // the step went on opening it
  scripted_results.draws = {10};  // leaves the door open
  creature_move_toward(57, 24, 1);
  EXPECT_EQ(cell(1), std::make_pair(56, 24));
}

TEST_F(Movement, ASquirrelUpATreeStaysInTheTrees) {
  for (int x = 50; x <= 52; ++x) terrain(x, 24, testing::kTreeCell);
  Creature& squirrel = put(0, 52, 24, kBodyRodent, "Squirrel");
  squirrel.posture = 6;
  for (int i = 0; i < 20; ++i) {
    creature_move_toward(60, 24, 0);
    EXPECT_EQ(terrain_has_flag(get_terrain(cell(0).first, cell(0).second), kTerrainTrees), 1);
  }
  thing_list[size_t(creature_thing_index(0))].x = 52;
  creature_move_toward(50, 24, 0);
  EXPECT_EQ(cell(0), std::make_pair(51, 24));  // one jump a walk
  EXPECT_EQ(notebox_state.lastnote, "Squirrel jumps to another tree.");
  // An open pit at the foot of the next tree: it keeps to its tree, and no
  // jump is told.
  notebox_state.lastnote.clear();
  thing_list[size_t(creature_thing_index(0))].x = 52;
  add_thing(kThingTrap, 51, 24, 1, 1);
  creature_move_toward(50, 24, 0);
  EXPECT_EQ(cell(0), std::make_pair(52, 24));
  EXPECT_EQ(notebox_state.lastnote, "");
}

TEST_F(Movement, AVillagerTakesOneStepAndNeverLeaves) {
  player.in_wild = 0;
  Creature& v = put(0, 22, 14, kBodyHuman, "Villager");
  v.mode = kModeAttacking;
  v.speed = 50;
  v.turns_here = 500;
  for (int i = 0; i < 40; ++i) {
    const auto [x, y] = cell(0);
    creature_move_toward(20, 12, 0);
    ASSERT_NE(creature_thing_index(0), kNone);
    EXPECT_LE(std::abs(cell(0).first - x), 1);
    EXPECT_LE(std::abs(cell(0).second - y), 1);
  }
}

}  // namespace
}  // namespace ndv
