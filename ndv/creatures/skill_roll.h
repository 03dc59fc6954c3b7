// The percentile check on which every skill test, blow and wound rests.
#pragma once

namespace ndv {

// 0 fumble, 1 failure, 2 success, 3 critical success.
enum SkillRollResult : int { kFumble = 0, kFailure = 1, kSuccess = 2, kCritical = 3 };

// The check of value minus modifier on a roll of 1..100. A failure whose roll
// ends in 0 or 5 is a fumble, a success ending so a critical success.
int skill_roll(int modifier, int value);

}  // namespace ndv
