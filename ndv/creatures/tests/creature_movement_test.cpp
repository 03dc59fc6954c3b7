// The creatures' walk (the speed contest, traders' shops, doors, trees, traps,
// villages) and their idle life (warnings, sleep, feasts).
#include "ndv/creatures/creature_movement.h"

#include <gtest/gtest.h>

#include "ndv/creatures/social_life.h"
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
  for (auto& c : scene_creatures.creature_table) c = Creature{};
  thing_list = ThingList{};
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

TEST_F(Movement, WeaponWarningsByDistance) {
  player.in_wild = 0;
  const int32_t sword = create_object(object(40, kClassWeapon, "Sword", 20, 3));
  object_store.object_instances[size_t(sword - kFirstInstanceId)].flags = kWieldedPrimary;
  player.inventory_ids[0] = sword;
  player.inventory_counts[0] = 1;
  struct Case {
    int x;
    const char* warning;
  } cases[] = {{49, "Soldier says: \"Hey! Could you put your weapon away!\""},
               {48, "Soldier says: \"Hey! Could you put your weapon away!\""},
               {47, "Soldier says: \"Don't come any closer with that weapon!\""},
               {46, "Soldier says: \"Put your weapon away! Now!\""},
               {45, "Soldier shouts: \"GODDAMNED! Drop you weapon now!\""}};
  for (const Case& k : cases) {
    for (auto& c : scene_creatures.creature_table) c = Creature{};
    thing_list = ThingList{};
    notebox_state.lastnote.clear();
    Creature& s = put(0, k.x, 24, kBodyHuman, "Soldier");
    s.relation = kRelationSoldier;
    s.patience = 5;
    social_act(creature_thing_index(0));
    EXPECT_EQ(notebox_state.lastnote.substr(0, std::string(k.warning).size()), k.warning) << k.x;
    EXPECT_EQ(s.patience, 4);
  }
  // At one step with his patience run down he takes the player for an attacker.
  for (auto& c : scene_creatures.creature_table) c = Creature{};
  thing_list = ThingList{};
  Creature& s = put(0, 45, 24, kBodyHuman, "Soldier");
  s.relation = kRelationSoldier;
  s.patience = 2;
  s.courage = 5;
  social_act(creature_thing_index(0));
  EXPECT_EQ(s.mode, kModeAttacking);
}

TEST_F(Movement, SleepComesOnlyBeyondTheSleepingDistance) {
  player.hour = 2;
  struct Case {
    uint8_t body;
    int x;
    bool sleeps;
  } cases[] = {{kBodyHuman, 48, false}, {kBodyHuman, 49, true}, {kBodyWolf, 58, false}, {kBodyWolf, 59, true}};
  for (const Case& k : cases) {
    for (auto& c : scene_creatures.creature_table) c = Creature{};
    thing_list = ThingList{};
    Creature& c = put(0, k.x, 24, k.body, "Sleepy");
    c.activity = 1;
    c.temperament = 2;
    social_act(creature_thing_index(0));
    EXPECT_EQ(c.mode == kModeAsleep, k.sleeps) << int(k.body) << " at " << k.x;
  }
}

TEST_F(Movement, AFeastIsLaidOnceAndThenWalkedTo) {
  turn_flags.feast_day = 1;
  player.hour = 20;
  Creature& v = put(0, 60, 30, kBodyHuman, "Villager");
  scripted_results.draws = {1, 0, 0, 0, 0, 0, 0};
  social_act(creature_thing_index(0));
  int fires = 0;
  for (const Thing& t : thing_list) fires += t.kind == kThingFire ? 1 : 0;
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(find_thing(kThingFire, 60, 29), find_thing(kThingFire, 60, 29));
  EXPECT_NE(find_thing(kThingFire, 60, 29), kNone);
  // No culture file here: the draws give nothing, and nothing is laid for them.
  EXPECT_EQ(find_thing(kThingItem, 60, 31), kNone);
  scripted_results.draws = {1, 3};
  social_act(creature_thing_index(0));
  fires = 0;
  for (const Thing& t : thing_list) fires += t.kind == kThingFire ? 1 : 0;
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(v.goal_x, 60);
  EXPECT_EQ(v.goal_y, 29);
}

}  // namespace
}  // namespace ndv
