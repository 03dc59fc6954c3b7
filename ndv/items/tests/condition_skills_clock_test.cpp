// The arithmetic of the body's condition, skill checks that teach by use, and
// the game clock with its hourly upkeep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/condition.h"
#include "ndv/items/game_clock.h"
#include "ndv/items/hourly_upkeep.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/base/course_progress.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/world/events.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"

namespace ndv {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::reset_run_state();
    weather.outdoor_temperature = 10.0f;
    seed_random(5);
  }
  void name_skill(int slot, const char* name, int level, int aptitude = 0) {
    record_bytes::set_text(player.skill_table.names[slot], kSkillNameBytes, name);
    player.skill_table.level[slot] = uint8_t(level);
    player.skill_table.aptitude[slot] = uint8_t(aptitude);
  }
};

using ConditionTest = PlayerTest;

// With endurance 12 the encumbrance is 2 at both 10 and 12 pounds, and 0 with nothing carried.
TEST_F(ConditionTest, EncumbranceAndPenalty) {
  player.endurance = 12;
  EXPECT_EQ(encumbrance(), 0);
  player.carried_weight = 10.0f;
  EXPECT_EQ(encumbrance(), 2);  // 20 / 12 rounded up
  player.carried_weight = 12.0f;
  EXPECT_EQ(encumbrance(), 2);
  player.pain = 3;
  player.fatigue = 2.7f;
  player.starvation_penalty = 5;
  // Fatigue 2.7 counts as 2, so the fraction is dropped; the 2 of encumbrance from 12 pounds joins
  // pain and starvation for 3 + 2 + 2 + 5 = 12.
  EXPECT_EQ(total_penalty(), 3 + 2 + 2 + 5);
  // A body without endurance divides by one rather than by nothing.
  player.endurance = 0;
  player.carried_weight = 10.0f;
  // The same 10 pounds give 20 here, the value the existing comment's 20 / 12 takes before
  // dividing, now over a divisor of one.
  EXPECT_EQ(encumbrance(), 20);
  tire_player();
  // Tiring reads the same endurance, so it must not produce an infinity or NaN when endurance is
  // 0.
  EXPECT_TRUE(std::isfinite(player.fatigue));
}

// Each row pairs extreme pain, fatigue, load and starvation with the penalty and speed they must
// give: sums past the int range stop at its ends instead of wrapping, floats beyond it (3e9,
// infinity) clamp, and NaN counts as nothing.
TEST_F(ConditionTest, PenaltyAndSpeedStayAtTheEndsOfTheirRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  const struct {
    int32_t pain;
    float fatigue, weight;
    uint8_t starvation;
    int penalty, speed;
  } cases[] = {
      {kMax, 1e6f, 1e6f, 255, kMax, 0},
      {kMax, 0, 0, 1, kMax, 0},
      {kMin, -1e6f, 0, 0, kMin, kMax},
      {0, 3e9f, 0, 0, kMax, 0},
      {0, 0, inf, 0, kMax, 0},
      {0, nan, nan, 0, 0, 255 * 5},
      {0, -inf, 0, 0, kMin, kMax},
  };
  // Endurance 1 keeps the encumbrance a plain doubling of the load; SPEED 255 gives 255 × 5 = 1275
  // as the speed with no penalty, the NaN row's expectation.
  player.endurance = 1;
  player.speed = 255;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pain << " " << c.fatigue << " " << c.weight);
    player.pain = c.pain;
    player.fatigue = c.fatigue;
    player.carried_weight = c.weight;
    player.starvation_penalty = c.starvation;
    EXPECT_EQ(total_penalty(), c.penalty);
    EXPECT_EQ(move_speed(), c.speed);
    movement_flags.running = 1;  // twice as fast, still within the int
    // A saturated speed of kMax must stay kMax when running instead of overflowing; every other
    // speed just doubles.
    EXPECT_EQ(move_speed(), c.speed == kMax ? kMax : 2 * c.speed);
    movement_flags.running = 0;
  }
}

TEST_F(ConditionTest, TiringAndResting) {
  player.endurance = 12;
  player.carried_weight = 24.0f;
  tire_player();
  EXPECT_NEAR(player.fatigue, 2.0 * 0.167 / 6.0, 1e-6);
  player.fatigue = 1.0f;
  player.endurance = 10;
  rest_player();
  EXPECT_NEAR(player.fatigue, 1.0 - 0.28, 1e-6);
  player.fatigue = 0.1f;
  rest_player();
  EXPECT_EQ(player.fatigue, 0.0f);
}

TEST_F(ConditionTest, CreatureFatigueBySlotOrId) {
  scene_creatures.creature_table[4].endurance = 10;
  add_cr_fatigue(4);
  EXPECT_NEAR(scene_creatures.creature_table[4].fatigue, 5.0 * 0.167 / 6.0, 1e-6);
  add_cr_fatigue(1004);
  EXPECT_NEAR(scene_creatures.creature_table[4].fatigue, 2 * 5.0 * 0.167 / 6.0, 1e-6);
  rest_creature(1004);
  EXPECT_EQ(scene_creatures.creature_table[4].fatigue, 0.0f);
  scene_creatures.creature_table[5].endurance = 0;
  add_cr_fatigue(5);
  EXPECT_TRUE(std::isfinite(scene_creatures.creature_table[5].fatigue));
  add_cr_fatigue(100);  // no such slot: nothing happens
}

// Each case sets posture, ski state, running flag and temperature, then checks the speed and
// whether running survived the mode.
TEST_F(ConditionTest, MoveSpeedByModeAndCold) {
  struct Case {
    const char* mode;
    int posture, ski, run;
    float temperature;
    int speed;
    int running_after;
  };
  // SPEED 10 and no penalty: 50 percent to start with.
  const Case cases[] = {
      {"walking", 0, 0, 0, 10, 50, 0},
      {"movement_flags.running", 0, 0, 1, 10, 100, 1},
      {"lying", 1, 0, 1, 10, 25, 0},
      {"skiing", 0, 7, 1, 10, 25, 0},
      {"walking in frost", 0, 0, 0, -5, 38, 0},
      {"movement_flags.running in frost", 0, 0, 1, -5, 76, 1},
      {"skiing in frost", 0, 7, 0, -5, 90, 0},
      {"weather unknown", 0, 0, 0, -100, 38, 0},
  };
  // SPEED is reset on every pass so each case starts from the same 50.
  for (const Case& c : cases) {
    player.speed = 10;
    player.posture = uint8_t(c.posture);
    movement_flags.ski_state = uint8_t(c.ski);
    movement_flags.running = uint8_t(c.run);
    weather.outdoor_temperature = c.temperature;
    // Lying and skiing both give 25 and clear the running flag; frost brings walking to 38 and
    // running to 76, and -100, an unknown weather, reads as frost.
    EXPECT_EQ(move_speed(), c.speed) << c.mode;
    EXPECT_EQ(movement_flags.running, c.running_after) << c.mode;
    // A penalty above SPEED x 5 stops every mode.
    player.pain = 60;
    movement_flags.running = uint8_t(c.run);
    EXPECT_EQ(move_speed(), 0) << c.mode;
    player.pain = 0;
  }
}

using SkillTest = PlayerTest;

// The third argument is the bonus rolled against when the name is in no slot; a result of 2 or
// more counts as a success.
TEST_F(SkillTest, AnUnknownSkillRollsAgainstTheBonusAndCountsOnTheLastSlot) {
  name_skill(49, "SINGING", 50, 100);
  for (int i = 0; i < 200; ++i) {
    int result = skill_check(0, "FLYING", 0);
    EXPECT_LT(result, 2) << "a target of 0 never succeeds";
  }
  // Every unknown check is counted as a use of slot 49, the last slot, but none as a success.
  EXPECT_EQ(player.skill_table.use_count[49], 200);
  EXPECT_EQ(player.skill_table.success_count[49], 0);
  int successes = 0;
  // The empty name is unknown too, so these 200 checks roll against 95 alone and also land on slot
  // 49.
  for (int i = 0; i < 200; ++i) successes += skill_check(0, "", 95) >= 2;
  EXPECT_GT(successes, 150) << "the bonus alone is the level";
  // Uses booked to slot 49 never raise the level of the skill it holds.
  EXPECT_EQ(player.skill_table.level[49], 50) << "singing is not learnt by flying";
}

TEST_F(SkillTest, AnUnknownSkillDrawsWhatAKnownOneDoesButLearnsNothing) {
  // The same check of a skill the character has in the last slot and of one he
  // lacks: the random numbers drawn stay in step, only the known one learns.
  int learnt = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    int next[2];
    for (const bool known : {true, false}) {
      name_skill(49, known ? "FLYING" : "SINGING", 0, 100);
      seed_random(seed);
      skill_check(0, "FLYING", 60);
      // The next draw after the check shows how many random numbers the check took; equal draws
      // mean the known and unknown paths consume the same count.
      next[known] = rnd(1000000);
      if (known) {
        learnt += player.skill_table.level[49];
      } else {
        EXPECT_EQ(player.skill_table.level[49], 0);
      }
    }
    // Over 400 seeds at level 0 and aptitude 100 some checks must teach the known skill.
    EXPECT_EQ(next[0], next[1]);
  }
  EXPECT_GT(learnt, 0);
}

// Two slots share a name; the check finds the later slot 7 and leaves slot 3 untouched.
TEST_F(SkillTest, UseTeachesUpToOneHundred) {
  name_skill(3, "BOW", 10, 5);
  name_skill(7, "BOW", 40, 100);  // the last slot of that name counts
  int successes = 0;
  // A first argument of -200 with bonus 0; the successes are summed so they can be matched against
  // the slot's own success count.
  for (int i = 0; i < 3000; ++i) successes += skill_check(-200, "BOW", 0) >= 2;
  EXPECT_EQ(player.skill_table.use_count[7], 3000);
  EXPECT_EQ(player.skill_table.success_count[7], successes);
  EXPECT_EQ(player.skill_table.use_count[3], 0);
  EXPECT_GT(player.skill_table.level[7], 40);
  EXPECT_LE(player.skill_table.level[7], 100);

  name_skill(9, "SKIING", 100, 255);
  for (int i = 0; i < 3000; ++i) skill_check(-200, "SKIING", 0);
  EXPECT_EQ(player.skill_table.level[9], 100);
  // A level already above 100 is pulled down to 100 by the next check of that skill.
  name_skill(9, "SKIING", 120, 255);
  skill_check(0, "SKIING", 0);
  EXPECT_EQ(player.skill_table.level[9], 100) << "a level above 100 is capped";
  EXPECT_EQ(player.skill_table.use_count[9], 3001);
  skill_check(0, "skiing", 0);
  EXPECT_EQ(player.skill_table.use_count[9], 3001) << "names compare exactly";
}

// skill_level matches a part of the name and takes the first slot that holds it, slot 5's 70 ahead
// of slot 6's 80; a missing skill gives kSkillNotFound.
TEST_F(SkillTest, LevelsAndRewards) {
  name_skill(2, "DAGGER", 30);
  name_skill(5, "SWIMMING", 70);
  name_skill(6, "SWIMMING", 80);
  EXPECT_EQ(skill_level("SWIM"), 70);
  EXPECT_EQ(skill_level("AGG"), 30);
  EXPECT_EQ(skill_level("BOW"), kSkillNotFound);
  raise_skill("SWIMMING");
  // raise_skill adds 20 to the first slot of exactly that name and leaves the later one alone.
  EXPECT_EQ(player.skill_table.level[5], 90);
  EXPECT_EQ(player.skill_table.level[6], 80);
  raise_skill("SWIM");
  EXPECT_EQ(player.skill_table.level[5], 90) << "only the exact name";
}

// Templates 260 to 264 become weapons of five groups; creature 3 knows only the sword group, at
// 77.
TEST_F(SkillTest, WeaponFamiliarityLearnsFourGroups) {
  for (auto& t : object_store.object_templates) t = cleared_object_record();
  const char* groups[] = {"SWORD", "AXE", "SPEAR", "BOW", "CLUB"};
  for (int i = 0; i < 5; ++i) {
    object_store.object_templates[260 + i] = cleared_object_record(kClassWeapon);
    record_bytes::set_text(object_store.object_templates[260 + i].second_text, 20, groups[i]);
  }
  Creature& c = scene_creatures.creature_table[3];
  c = Creature{};
  record_bytes::set_text(c.weapon_group[0], 12, "SWORD");
  c.weapon_skill[0] = 77;
  // A weapon whose group the creature already knows returns that slot's skill.
  EXPECT_EQ(weapon_familiarity(3, 260), 77);
  // Ids 1003 and slot 3 reach the same creature; each new group fills the next of the slots 1 to 3
  // with a value from 20 to 69, which is then returned unchanged.
  for (int i = 1; i < 4; ++i) {
    int familiarity = weapon_familiarity(1003, 260 + i);
    EXPECT_GE(familiarity, 20);
    EXPECT_LT(familiarity, 70);
    EXPECT_STREQ(c.weapon_group[i], groups[i]);
    EXPECT_EQ(weapon_familiarity(3, 260 + i), familiarity) << "kept";
  }
  // With all four slots taken the fifth group gives a fixed 30 on every call and is stored in no
  // slot.
  for (int call = 0; call < 3; ++call) EXPECT_EQ(weapon_familiarity(3, 264), 30);
  for (int i = 0; i < 4; ++i) EXPECT_STRNE(c.weapon_group[i], "CLUB");
}

using ClockTest = PlayerTest;

// Months are 30 days long in the table: minute overflow carries into hours, days, months and
// years, and a day of 31 rolls over even with no minutes to carry.
TEST_F(ClockTest, MinutesRollIntoDaysMonthsAndYears) {
  struct Case {
    int day, month, year, hour, minute;
    int want_day, want_month, want_year, want_hour, want_minute;
    int event;
  };
  // The last field is the course event expected; 60 appears in each row where the month changes, 0
  // where only the day or nothing changes.
  const Case cases[] = {
      {30, 5, 16, 23, 60, 1, 6, 16, 0, 0, 60},
      {30, 12, 16, 23, 60, 1, 1, 17, 0, 0, 60},
      {12, 3, 16, 22, 120, 13, 3, 16, 0, 0, 0},
      {12, 3, 16, 22, 119, 12, 3, 16, 23, 59, 0},
      {29, 4, 16, 23, 75, 30, 4, 16, 0, 15, 0},
      {31, 12, 16, 8, 0, 1, 1, 17, 8, 0, 60},
      {5, 2, 16, 10, 59, 5, 2, 16, 10, 59, 0},
  };
  for (const Case& c : cases) {
    player.day = uint8_t(c.day);
    player.month = uint8_t(c.month);
    player.year = uint8_t(c.year);
    player.hour = uint8_t(c.hour);
    player.minute = uint8_t(c.minute);
    course_run.last_course_event = 0;
    advance_clock();
    EXPECT_EQ((std::vector<int>{player.day, player.month, player.year, player.hour, player.minute}),
              (std::vector<int>{c.want_day, c.want_month, c.want_year, c.want_hour,
                                c.want_minute}))
        << "from day " << c.day << " " << c.hour << ":" << c.minute;
    // last_course_event is cleared before each case so it shows only what this advance set.
    EXPECT_EQ(course_run.last_course_event, c.event);
  }
}

// Two hours pass; each hour takes 60 from a bonus's minutes, and a bonus whose minutes run out is
// taken off the level.
TEST_F(ClockTest, TimedBonusesLoseAnHourEachHour) {
  name_skill(1, "SNEAKING", 45);
  player.skill_table.bonus[1] = 15;
  player.skill_table.bonus_minutes[1] = 150;
  name_skill(2, "FISHING", 25);
  player.skill_table.bonus[2] = 10;
  player.skill_table.bonus_minutes[2] = 100;
  name_skill(3, "SKIING", 5);  // the bonus outlived a cap of the level
  player.skill_table.bonus[3] = 20;
  player.skill_table.bonus_minutes[3] = 30;
  player.hour = 10;
  // 120 minutes past 10:00 end at 12:00, two hours later.
  player.minute = 59 + 61;
  advance_clock();
  EXPECT_EQ(player.hour, 12);
  EXPECT_EQ(player.minute, 0);
  // 150 − 2 × 60 = 30 minutes are left, so the sneaking bonus stays and the level keeps its 45.
  EXPECT_EQ(player.skill_table.bonus_minutes[1], 30);
  EXPECT_EQ(player.skill_table.level[1], 45);
  EXPECT_EQ(player.skill_table.bonus_minutes[2], 0);
  EXPECT_EQ(player.skill_table.bonus[2], 0);
  // 100 minutes do not last two hours: they stop at 0 and the bonus of 10 leaves the level at 25 −
  // 10 = 15.
  EXPECT_EQ(player.skill_table.level[2], 15);
  // Level 5 less a bonus of 20 would go negative; the level stops at 0.
  EXPECT_EQ(player.skill_table.level[3], 0) << "never wraps below 0";
}

// clock_state.last_clock_hour is set to the hour in progress so that rolling into 23:00 is a new
// hour and runs the upkeep.
TEST_F(ClockTest, TheHourlyUpkeepAndTheNightCheck) {
  player.day = 3;
  player.month = 1;
  player.hour = 22;
  player.minute = 60;
  player.in_wild = 1;
  player.guardian_acts = 15;
  player.carried_weight = 20.0f;
  clock_state.last_clock_hour = 22;
  // Out in the wild the new hour sets trail_move_due; 15 guardian acts do not yet raise an event.
  advance_clock();
  EXPECT_EQ(scene_flags.trail_move_due, 1);
  EXPECT_EQ(event_flags.pending_event, 0) << "15 acts are not yet too many";

  player.guardian_acts = 16;
  player.minute = 60;
  advance_clock();  // midnight
  EXPECT_EQ(player.hour, 0);
  // At 16 acts the midnight upkeep raises event 3 with wake code 7.
  EXPECT_EQ(event_flags.pending_event, 3);
  EXPECT_EQ(sleep_state.wake_code, 7);

  event_flags.pending_event = 0;
  player.in_wild = 0;
  player.hour = 3;
  player.minute = 0;
  // Hour 3 differs from the last hour seen, 0, so the upkeep runs again, now indoors.
  advance_clock();
  EXPECT_EQ(event_flags.pending_event, 0) << "indoors the night is quiet";
  // At hour 3 and 20 pounds no course event is set.
  EXPECT_EQ(course_run.last_course_event, 0) << "the load is too heavy for the early-morning event";
  player.carried_weight = 7.5f;
  player.hour = 4;
  advance_clock();
  // At hour 4 with 7.5 pounds the upkeep sets course event 38.
  EXPECT_EQ(course_run.last_course_event, 38);

  // The same hour again runs nothing.
  scene_flags.trail_move_due = 0;
  advance_clock();
  EXPECT_EQ(scene_flags.trail_move_due, 0);
}

// The clock runs the upkeep handed in through clock_calls, the game's own by
// default, once when the hour changes and not again within it.
TEST_F(ClockTest, EachNewHourRunsTheUpkeepHandedIn) {
  // Before any test changes it, the hook points at the game's own hourly_update.
  EXPECT_EQ(clock_calls.hourly_update, &hourly_update);
  // The counter is static so the captureless lambda below, which converts to a plain function
  // pointer, can reach it.
  static int runs;
  runs = 0;
  const ClockCalls saved = clock_calls;
  clock_calls.hourly_update = [] { ++runs; };
  player.hour = 10;
  player.minute = 75;
  clock_state.last_clock_hour = 10;
  // 75 minutes past 10:00 reach 11:00, an hour other than last_clock_hour, so the hook runs once.
  advance_clock();
  EXPECT_EQ(runs, 1);
  player.minute = 50;
  advance_clock();
  EXPECT_EQ(runs, 1) << "the same hour runs nothing";
  // The hook is put back so later tests run the game's own upkeep.
  clock_calls = saved;
}

}  // namespace
}  // namespace ndv
