// The turn loop's phases in their order, the free turns on the spot, the
// morning of a start or a load, a map change before any phase, the end of the game inside a phase,
// and the morning's starvation.
#include "ndv/base/program_state.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/shell/morning_checks.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/turn_loop.h"
#include "platform/pc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/vesa.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

std::vector<std::string> steps_run;
int commands_left = 0;
int turn_keys = 0;            // what each command adds to free_actions
bool command_uses_time = false;
bool command_changes_map = false;
std::string ending_step;        // the step in which he dies, none when empty
bool needs_fell_him = false;   // the needs phase leaves the player lying

int recorded_command() {
  steps_run.push_back("command");
  turn_flags.turn_used = 0;  // as every command begins
  turn_flags.free_actions = uint8_t(turn_flags.free_actions + turn_keys);
  if (command_uses_time) turn_flags.turn_used = 1;
  if (command_changes_map) {
    turn_flags.area_change = 1;
    turn_flags.turn_used = 1;
    command_changes_map = false;
  }
  return --commands_left > 0 ? 1 : 0;
}

void step(const char* name) {
  steps_run.push_back(name);
  if (ending_step == name) program_state.game_state = kGameOver;
}

TurnCalls turn_recorders() {
  return {
      [] { step("status"); },
      [] { step("upkeep"); },
      [] {
        step("morning");
        turn_flags.last_morning_day = player.day;  // as the checks end
      },
      [] { step("bleeding"); },
      [] {
        step("needs");
        if (needs_fell_him) player.posture = kPostureLying;
      },
      [] {
        event_flags.pending_event = 2;
        step("event timer");
      },
      [] {
        event_flags.pending_event = 0;
        step("event");
      },
      [](int) { step("phobia"); },
      [] { step("view"); },
      [] { step("traces"); },
      [] {
        step("place");
        return 0;
      },
      [](AreaEntryMode) {
        turn_flags.area_change = 0;
        step("enter area");
      },
      [] { step("heading"); },
      [] { step("fade"); },
      [] { step("unconscious"); },
      recorded_command,
  };
}

class TurnLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    steps_run.clear();
    commands_left = 1;
    turn_keys = 0;
    command_uses_time = command_changes_map = needs_fell_him = false;
    ending_step.clear();
    turn_calls = turn_recorders();
    pc::reset_run_state();
    program_state.game_state = kPlaying;
    player.hour = 9;
    player.day = 5;
    loaded_map.map_level = kLocalMapKind;
  }
  void TearDown() override {
    hand_in_call_tables();
    program_state.game_state = kPlaying;
  }
  int count(const std::string& name) { return int(std::count(steps_run.begin(), steps_run.end(), name)); }
};

TEST_F(TurnLoopTest, AfterACommandThatUsedTimeThePhasesRunInTheirOrder) {
  turn_flags.last_morning_day = 4;
  turn_flags.turn_used = 1;
  turn_flags.redraw_view = 0;
  turn_loop();
  EXPECT_EQ(steps_run, (std::vector<std::string>{"status", "upkeep", "morning", "bleeding", "needs", "event timer",
                                             "event", "phobia", "view", "command"}));
}

// A player too tired to stand collapses in the needs phase: the status panel
// is drawn again after the phases, so it shows him lying before the next key.
TEST_F(TurnLoopTest, ACollapseInThePhasesIsShownBeforeTheNextCommand) {
  turn_flags.last_morning_day = 5;
  needs_fell_him = true;
  turn_flags.turn_used = 1;
  turn_flags.redraw_view = 0;
  turn_loop();
  EXPECT_EQ(steps_run, (std::vector<std::string>{"status", "upkeep", "bleeding", "needs", "event timer", "event",
                                             "phobia", "status", "view", "command"}));
  // Phases that leave him as he was draw the panel once.
  needs_fell_him = false;
  steps_run.clear();
  commands_left = 1;
  turn_flags.turn_used = 1;
  turn_loop();
  EXPECT_EQ(count("status"), 1);
}

// A game started or loaded before 8 o'clock has that day's morning at 8; one
// started at 8 or later has its first morning the next day. Each morning
// comes once, at the first turn from 8 o'clock.
TEST_F(TurnLoopTest, AStartBeforeEightHasThatDaysMorningAndALaterOneTheNextDays) {
  const struct {
    int start_hour;
    int mornings_that_day;
  } cases[] = {{0, 1}, {7, 1}, {8, 0}, {9, 0}, {23, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start_hour);
    pc::reset_run_state();
    player.day = 5;
    player.hour = uint8_t(c.start_hour);
    settle_morning_at_start();
    steps_run.clear();
    command_uses_time = true;
    const auto turns_at = [&](int hour, int turns) {
      player.hour = uint8_t(hour);
      commands_left = turns;
      turn_flags.turn_used = 1;
      turn_loop();
    };
    if (c.start_hour < 8) turns_at(c.start_hour, 2);
    EXPECT_EQ(count("morning"), 0) << "before 8 o'clock";
    turns_at(std::max(c.start_hour, 8), 2);
    turns_at(23, 1);
    EXPECT_EQ(count("morning"), c.mornings_that_day) << "on the day of the start";
    player.day = 6;
    turns_at(7, 1);
    turns_at(8, 2);
    EXPECT_EQ(count("morning"), c.mornings_that_day + 1) << "on the next day";
  }
}

TEST_F(TurnLoopTest, EveryFourthTurnOnTheSpotCostsATurnOffTheWorldMap) {
  const struct {
    int map;
    int keys;  // 1 a turning key, 2 an about-turn
    int commands;
    int turns;
  } cases[] = {{2, 1, 3, 0}, {2, 1, 5, 1}, {2, 1, 9, 2}, {2, 1, 13, 3}, {2, 2, 3, 1}, {1, 1, 13, 0}, {1, 2, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.keys) + " " + std::to_string(c.commands));
    steps_run.clear();
    pc::reset_run_state();
    loaded_map.map_level = uint8_t(c.map);
    turn_keys = c.keys;
    commands_left = c.commands;
    turn_loop();
    EXPECT_EQ(count("command"), c.commands);
    EXPECT_EQ(count("upkeep"), c.turns);
  }
}

TEST_F(TurnLoopTest, AStepOffTheMapBuildsTheNewSceneBeforeAnyPhase) {
  commands_left = 2;
  command_changes_map = true;
  turn_loop();
  EXPECT_EQ(steps_run, (std::vector<std::string>{"view", "command", "enter area", "view", "status", "heading",
                                             "upkeep", "view", "command"}));
}

// A death in any phase (his folder is gone with it) ends the turn there:
// no later phase, no event and no command runs.
TEST_F(TurnLoopTest, TheLoopLeavesAtOnceWhenAPhaseEndsTheGame) {
  const std::vector<std::string> phases{"status", "upkeep", "morning", "bleeding", "needs",
                                        "event timer", "event", "phobia"};
  for (size_t death = 1; death < phases.size(); ++death) {
    SCOPED_TRACE(phases[death]);
    steps_run.clear();
    program_state.game_state = kPlaying;
    turn_flags.last_morning_day = 4;
    turn_flags.turn_used = 1;
    commands_left = 5;
    ending_step = phases[death];
    turn_loop();
    EXPECT_EQ(steps_run, std::vector<std::string>(phases.begin(), phases.begin() + long(death) + 1));
  }
}

// So does a death in a place entered, in the scene's first upkeep after a
// map change, and in the unconscious player's loop.
TEST_F(TurnLoopTest, TheLoopLeavesAtOnceWhenTheGameEndsOutsideThePhases) {
  const struct {
    const char* death;
    std::vector<std::string> steps;
  } cases[] = {
      {"place", {"view", "place"}},
      {"enter area", {"view", "enter area"}},
      {"upkeep", {"view", "enter area", "view", "status", "heading", "upkeep"}},
      {"unconscious", {"view", "fade", "unconscious"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.death);
    steps_run.clear();
    program_state.game_state = kPlaying;
    commands_left = 5;
    ending_step = c.death;
    turn_flags.turn_used = 0;
    turn_flags.redraw_view = 1;
    turn_flags.pending_place = ending_step == "place";
    turn_flags.area_change = ending_step == "enter area" || ending_step == "upkeep";
    player.posture = ending_step == "unconscious" ? kPostureUnconscious : kPostureStanding;
    turn_loop();
    EXPECT_EQ(steps_run, c.steps);
  }
}

TEST_F(TurnLoopTest, TheUnconsciousPlayerIsHandedToItsLoop) {
  player.posture = 4;
  turn_flags.redraw_view = 0;
  turn_loop();
  EXPECT_EQ(steps_run, (std::vector<std::string>{"fade", "unconscious", "command"}));
}

// The morning's needs, with the machine for the notes and the death screen.
class MorningTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pc::reset_run_state();
    player.day = 6;
    program_state.game_state = kPlaying;
    steps_run.clear();
    turn_calls = turn_recorders();
  }
  void TearDown() override {
    hand_in_call_tables();
    program_state.game_state = kPlaying;
    MachineTest::TearDown();
  }
};

TEST_F(MorningTest, StarvingPastAHundredEndsTheLife) {
  initgr();
  player.hunger = 3300;
  player.starvation_penalty = 96;
  stuff_keyboard("     ");  // the death screen's and the ancestors' keys
  morning_checks();
  EXPECT_EQ(player.starvation_penalty, 103);
  EXPECT_EQ(program_state.game_state, kGameOver);
  EXPECT_NE(turn_flags.last_morning_day, 6) << "nothing more runs after the death";
}

TEST_F(MorningTest, EatingAgainLowersThePenaltyNotBelowZero) {
  player.hunger = 1000;
  player.starvation_penalty = 4;
  player.day_counter = 1;
  morning_checks();
  EXPECT_EQ(player.starvation_penalty, 0);
  EXPECT_EQ(player.day_counter, 2);
  EXPECT_EQ(turn_flags.last_morning_day, 6);
  player.starvation_penalty = 30;
  morning_checks();
  EXPECT_EQ(player.starvation_penalty, 20);
  EXPECT_EQ(program_state.game_state, kPlaying);
}

// A unit test of the companions' mornings: days left drop and bring the talk
// in the last four days or without food; a companion who joined with no days
// comes at once (and leaves in that talk); a spouse never comes for it.
TEST(CompanionMorning, WhoComesToTalk) {
  const struct Case {
    const char* who;
    int mode, relation, days;
    bool ate, talks;
    int days_after;
  } cases[] = {
      {"a companion of many days with food", kModePartyMember, 0, 9, true, false, 8},
      {"a companion of many days without food", kModePartyMember, 0, 9, false, true, 8},
      {"a companion in his last days", kModePartyMember, 0, 5, true, true, 4},
      {"a companion with no days", kModePartyMember, 0, 0, true, true, 0},
      {"a spouse", kModeIdle, kRelationSpouse, 0, true, false, 0},
      {"a spouse in the party", kModePartyMember, kRelationSpouse, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    Creature companion{};
    companion.mode = uint8_t(c.mode);
    companion.relation = uint8_t(c.relation);
    companion.days_left = uint8_t(c.days);
    EXPECT_EQ(companion_comes_to_talk(companion, c.ate), c.talks) << c.who;
    EXPECT_EQ(companion.days_left, c.days_after) << c.who;
  }
}

}  // namespace
}  // namespace ndv
