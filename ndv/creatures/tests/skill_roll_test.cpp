// The percentile check: targets below 0 and above 95, fumbles and criticals.
#include "ndv/creatures/skill_roll.h"

#include <gtest/gtest.h>

#include <set>

#include "ndv/base/random.h"

namespace ndv {
namespace {

// Seeding makes the 4000 rolls per case repeatable, which is enough to see every result a target
// can give. The target is value minus modifier, clamped as the case comments show.
TEST(SkillRoll, TargetsAndTheirResults) {
  seed_random(11);
  struct Case {
    int modifier, value;
    std::set<int> possible;
  };
  const Case cases[] = {
      {0, 0, {kFumble, kFailure}},                       // target 0 never succeeds
      {0, 200, {kFumble, kFailure, kSuccess, kCritical}},  // target 95
      {10, 5, {kFumble, kFailure, kSuccess, kCritical}},   // -5 becomes 5
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    int successes = 0;
    for (int i = 0; i < 4000; ++i) {
      int result = skill_roll(c.modifier, c.value);
      seen.insert(result);
      successes += result >= kSuccess;
    }
    EXPECT_EQ(seen, c.possible) << c.modifier << ", " << c.value;
    if (c.value == 200) {
      // The 200 case is clamped to a target of 95, so more than 3600 of the 4000 rolls must
      // succeed, that is over 90 per cent.
      EXPECT_GT(successes, 3600);
    }
    if (c.value == 5) {
      // A target of 5 should succeed about 200 times in 4000, so 100 to 350 allows for the spread.
      EXPECT_GT(successes, 100);
      EXPECT_LT(successes, 350);
    }
  }
}

}  // namespace
}  // namespace ndv

namespace ndv {
namespace {

// Fixed rolls traced through skill_roll_outcome. With 70 - 20 = 50, a roll of 50 is critical and
// 51 fails. Against a target of 95, 94 succeeds, 95 is critical, 96 fails and 100 fumbles.
TEST(SkillRoll, OutcomeOfEachRoll) {
  struct Case {
    int roll, modifier, value, result;
  } cases[] = {
      {95, 0, 200, kCritical}, {96, 0, 200, kFailure}, {100, 0, 200, kFumble},
      {94, 0, 200, kSuccess},  {1, 10, 5, kSuccess},   {5, 10, 5, kCritical},
      {6, 10, 5, kFailure},    {10, 10, 5, kFumble},   {1, 0, 0, kFailure},
      {10, 0, 0, kFumble},     {4, 0, 4, kSuccess},    {50, 20, 70, kCritical},
      {51, 20, 70, kFailure},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skill_roll_outcome(c.roll, c.modifier, c.value), c.result)
        << c.roll << " against " << c.value << " - " << c.modifier;
}

}  // namespace
}  // namespace ndv
