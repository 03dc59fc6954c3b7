// The creatures' idle life: weapon warnings, sleep, feasts, and a soldier's
// questions.
#include "ndv/creatures/social_life.h"

#include <gtest/gtest.h>

#include "ndv/creatures/tests/scene_fixture.h"

namespace ndv {
namespace {

using testing::SceneTest;
using SocialLife = SceneTest;

TEST_F(SocialLife, WeaponWarningsByDistance) {
  player.in_wild = 0;
  const int32_t sword = create_object(object(40, kClassWeapon, "Sword", 20, 3));
  // Flags the sword as the primary wielded weapon in inventory slot 0, which the soldier's
  // warnings respond to.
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
  // Each case moves the soldier one column nearer, from 49 to 45, and expects a sharper warning.
  for (const Case& k : cases) {
    // Resets the scene so each case holds only creature slot 0.
    pc::reset_scene_state();
    notebox_state.lastnote.clear();
    Creature& s = put(0, k.x, 24, kBodyHuman, "Soldier");
    s.relation = kRelationSoldier;
    s.patience = 5;
    social_act(creature_thing_index(0));
    // Only the prefix is compared, so the note may go on past the quoted warning.
    EXPECT_EQ(notebox_state.lastnote.substr(0, std::string(k.warning).size()), k.warning) << k.x;
    // Each warning costs exactly one point of patience, 5 to 4.
    EXPECT_EQ(s.patience, 4);
  }
  // At one step with his patience run down he takes the player for an attacker.
  pc::reset_scene_state();
  Creature& s = put(0, 45, 24, kBodyHuman, "Soldier");
  s.relation = kRelationSoldier;
  // With patience 2 and courage 5 at column 45, the soldier attacks instead of warning.
  s.patience = 2;
  s.courage = 5;
  social_act(creature_thing_index(0));
  EXPECT_EQ(s.mode, kModeAttacking);
}

// At hour 2 a human sleeps from column 49 and a wolf only from 59. The sleeping distance depends
// on the body.
TEST_F(SocialLife, SleepComesOnlyBeyondTheSleepingDistance) {
  player.hour = 2;
  struct Case {
    uint8_t body;
    int x;
    bool sleeps;
  } cases[] = {{kBodyHuman, 48, false}, {kBodyHuman, 49, true}, {kBodyWolf, 58, false}, {kBodyWolf, 59, true}};
  for (const Case& k : cases) {
    pc::reset_scene_state();
    Creature& c = put(0, k.x, 24, k.body, "Sleepy");
    c.activity = 1;
    c.temperament = 2;
    social_act(creature_thing_index(0));
    EXPECT_EQ(c.mode == kModeAsleep, k.sleeps) << int(k.body) << " at " << k.x;
  }
}

TEST_F(SocialLife, AFeastIsLaidOnceAndThenWalkedTo) {
  turn_flags.feast_day = 1;
  player.hour = 20;
  Creature& v = put(0, 60, 30, kBodyHuman, "Villager");
  // The scripted draws lay the feast. The fire appears at (60, 29), one row above the villager.
  scripted_results.draws = {1, 0, 0, 0, 0, 0, 0};
  social_act(creature_thing_index(0));
  int fires = 0;
  for (const Thing& t : thing_list) fires += t.kind == kThingFire ? 1 : 0;
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(find_thing(kThingFire, 60, 29), find_thing(kThingFire, 60, 29));
  EXPECT_NE(find_thing(kThingFire, 60, 29), kNone);
  // No culture file here: the draws give nothing, and nothing is laid for them.
  EXPECT_EQ(find_thing(kThingItem, 60, 31), kNone);
  // A second idle act with new draws lays no second fire. It sends the villager toward the
  // existing fire as its goal.
  scripted_results.draws = {1, 3};
  social_act(creature_thing_index(0));
  fires = 0;
  for (const Thing& t : thing_list) fires += t.kind == kThingFire ? 1 : 0;
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(v.goal_x, 60);
  EXPECT_EQ(v.goal_y, 29);
}

TEST_F(SocialLife, ASoldierQuestionsThePlayerOnce) {
  // Two villains keep the soldier coming back after each talk.
  region_flags.villain_count = 2;
  Creature& soldier = put(0, 47, 24, kBodyHuman, "Soldier");
  soldier.relation = kRelationSoldier;
  soldier.attitude = 1;
  // The first call moves attitude from 1 to 2. Further calls step it on to 4, when he speaks his
  // line.
  villager_comes_to_talk(creature_thing_index(0));
  EXPECT_EQ(soldier.attitude, 2);
  // The loop is bounded at five calls so a stuck attitude fails the next check instead of looping
  // forever.
  for (int i = 0; i < 5 && soldier.attitude == 2; ++i) villager_comes_to_talk(creature_thing_index(0));
  EXPECT_EQ(soldier.attitude, 4);
  EXPECT_EQ(notebox_state.lastnote, "Soldier says: \"I have something to say to you...\"");
  notebox_state.lastnote.clear();
  villager_comes_to_talk(creature_thing_index(0));
  EXPECT_EQ(soldier.attitude, 2);  // villains still about: he will come again
}

}  // namespace
}  // namespace ndv
