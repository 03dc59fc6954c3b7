// Scripted results stand in for the generator while they last.
#include "ndv/base/random.h"

#include <gtest/gtest.h>

#include "ndv/creatures/skill_roll.h"

namespace ndv {
namespace {

TEST(ScriptedResults, TakenInOrderThenTheGeneratorAgain) {
  scripted_results = {};
  scripted_results.draws = {7, 12, -1};
  scripted_results.skill_rolls = {kCritical};
  scripted_results.dice = {17};
  EXPECT_EQ(rnd(10), 7);
  EXPECT_EQ(rnd(10), 2);
  EXPECT_EQ(rnd(10), 9);
  EXPECT_EQ(skill_roll(0, 50), kCritical);
  EXPECT_EQ(roll_d6(3), 17);
  seed_random(5);
  for (int i = 0; i < 50; ++i) {
    int d = roll_d6(2);
    EXPECT_GE(d, 2);
    EXPECT_LE(d, 12);
  }
  EXPECT_EQ(rnd(0), 0);
}

}  // namespace
}  // namespace ndv
