// The percentile check: targets below 0 and above 95, fumbles and criticals.
#include "ndv/creatures/skill_roll.h"

#include <gtest/gtest.h>

#include <set>

#include "ndv/interface/random.h"

namespace ndv {
namespace {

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
      EXPECT_GT(successes, 3600);
    }
    if (c.value == 5) {
      EXPECT_GT(successes, 100);
      EXPECT_LT(successes, 350);
    }
  }
}

}  // namespace
}  // namespace ndv
