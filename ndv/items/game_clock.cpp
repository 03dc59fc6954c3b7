/*
 * Brings the calendar in the player record back into range after time was added. Minutes over 59
 * become hours, hours over 23 become days, day 31 starts a new month, and a thirteenth month
 * starts a new year. Each hour taken from the minutes also ages the timed skill bonuses, and each
 * month change raises kNewMonthEvent. The hourly upkeep in clock_calls runs whenever the hour
 * differs from clock_state.last_clock_hour.
 */
#include "ndv/items/game_clock.h"

#include "ndv/base/player.h"
#include "ndv/base/course_progress.h"

namespace ndv {

ClockCalls clock_calls;

ClockState clock_state;

namespace {

constexpr int kDaysInMonth = 30;
constexpr int kMonthsInYear = 12;

// An hour passes for the timed skill bonuses.
void age_skill_bonuses() {
  SkillTable& s = player.skill_table;
  for (int i = 0; i < kSkillCount; ++i) {
    if (s.bonus_minutes[i] == 0) continue;
    // A bonus with 60 minutes or less expires this hour. For example, 90 minutes become 30, and
    // the next hour takes the bonus off the level.
    if (s.bonus_minutes[i] <= 60) {
      // Never below 0, even when the level was capped while the bonus lasted.
      s.level[i] = s.level[i] >= s.bonus[i] ? uint8_t(s.level[i] - s.bonus[i]) : 0;
      s.bonus[i] = 0;
      s.bonus_minutes[i] = 0;
    } else {
      s.bonus_minutes[i] = uint8_t(s.bonus_minutes[i] - 60);
    }
  }
}

void next_month() {
  ++player.month;
  task_event(kNewMonthEvent);
}

void roll_year() {
  if (player.month == kMonthsInYear + 1) {
    player.month = 1;
    ++player.year;
  }
}

}  // namespace

void advance_clock() {
  while (player.minute > 59) {
    age_skill_bonuses();
    player.minute = uint8_t(player.minute - 60);
    ++player.hour;
  }
  if (player.day > kDaysInMonth) {
    player.day = 1;
    next_month();
  }
  roll_year();
  while (player.hour > 23) {
    player.hour = uint8_t(player.hour - 24);
    if (player.day == kDaysInMonth) {
      player.day = 0;
      next_month();
      roll_year();
    }
    ++player.day;
  }
  if (player.hour != clock_state.last_clock_hour) {
    clock_state.last_clock_hour = player.hour;
    clock_calls.hourly_update();
  }
}

}  // namespace ndv
