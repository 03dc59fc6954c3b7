// The percentile check on which every skill test, blow and wound rests, and the
// dice beside it.
#pragma once

namespace ndv {

// 0 fumble, 1 failure, 2 success, 3 critical success.
enum SkillRollResult : int { kFumble = 0, kFailure = 1, kSuccess = 2, kCritical = 3 };

// The check of value minus modifier on a roll of 1..100. A failure whose roll
// ends in 0 or 5 is a fumble, a success ending so a critical success.
int skill_roll(int modifier, int value);
// The result of one roll of 1..100 against value minus modifier.
int skill_roll_outcome(int roll, int modifier, int value);

// The sum of n six-sided dice; 0 for n <= 0.
int roll_d6(int n);
// (a + b) / 10, truncated toward zero: the condition tens of the balance and
// grip checks.
int split_tens(int a, int b);

}  // namespace ndv
