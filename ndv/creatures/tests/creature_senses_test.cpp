// What the creatures sense of the player: the hours they are up, noticing him
// by distance, and the noises that wake them.
#include "ndv/creatures/creature_senses.h"

#include <gtest/gtest.h>

#include "ndv/creatures/tests/scene_fixture.h"

namespace ndv {
namespace {

using testing::SceneTest;
using Senses = SceneTest;

TEST_F(Senses, ActiveHours) {
  struct Case {
    int activity, hour, active;
  } cases[] = {{0, 22, 1}, {0, 12, 0}, {0, 6, 1}, {0, 7, 0}, {1, 8, 1},  {1, 7, 0}, {1, 22, 0},
               {2, 20, 1}, {2, 19, 0}, {3, 6, 1}, {3, 19, 1}, {3, 12, 0}, {3, 23, 0}, {4, 3, 1},
               {5, 12, 0}};
  for (const Case& k : cases) EXPECT_EQ(active_at_hour(k.activity, k.hour), k.active) << k.activity << " " << k.hour;
  turn_flags.feast_day = 1;
  EXPECT_EQ(active_at_hour(5, 12), 1);
  turn_flags.feast_day = 0;
  area_entry.pending_world_updates = 3;
  EXPECT_EQ(active_at_hour(0, 12), 1);
}

TEST_F(Senses, NoticingTheplayerByDistance) {
  Creature& c = put(0, 58, 24, kBodyWolf, "Wolf");
  c.hearing = c.smell = 50;
  c.mode = kModeAsleep;
  c.saved_mode = kModeHostile;
  scripted_results.skill_rolls = {kSuccess, kSuccess};
  creature_notice(58, 24, 2, 0);  // 14 steps: never
  EXPECT_EQ(c.mode, kModeAsleep);
  EXPECT_EQ(scripted_results.skill_rolls.size(), 2u);
  scripted_results.skill_rolls = {kSuccess, kFailure};
  creature_notice(57, 24, 2, 0);
  EXPECT_EQ(c.mode, kModeHostile);
  EXPECT_EQ(c.activity, 4);
  EXPECT_EQ(c.alert, 1);
  scripted_results.skill_rolls.clear();
  // One step off the rolls have no penalty: 95 of the roll's 100 faces succeed.
  int noticed = 0;
  seed_random(7);
  for (int i = 0; i < 200; ++i) {
    c.mode = kModeIdle;
    c.alert = 0;
    c.saved_mode = kModeAttacking;
    creature_notice(45, 24, 2, 0);
    noticed += c.mode == kModeAttacking ? 1 : 0;
  }
  EXPECT_GT(noticed, 180);
  c.relation = kRelationLeashed;
  c.mode = kModeIdle;
  c.alert = 0;
  scripted_results.skill_rolls = {kSuccess, kSuccess};
  creature_notice(45, 24, 2, 0);
  EXPECT_EQ(c.alert, 0);  // a leashed animal notices nothing
}

TEST_F(Senses, NoiseWakesSleepersNearby) {
  Creature& c = put(0, 46, 24, kBodyHuman, "Sleeper");
  c.hearing = 10;
  c.mode = kModeAsleep;
  c.saved_mode = kModeIdle;
  scripted_results.skill_rolls = {kSuccess, kFailure};
  noise_wakes_creatures(4);
  EXPECT_EQ(c.mode, kModeIdle);
  EXPECT_EQ(notebox_state.lastnote, "Sleeper suddenly wakes up.");
}

}  // namespace
}  // namespace ndv
