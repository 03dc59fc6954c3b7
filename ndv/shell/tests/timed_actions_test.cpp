// Timed actions and sleep on the virtual clock: the one-minute path, a long
// action cut short by a pending event, Escape, an injury or a fight, and sleep
// with its hours, its nightmare and its waking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <filesystem>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/game_clock.h"
#include "ndv/shell/startup.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/tests/open_map_fixture.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

class TimedActionTest : public testing::OpenMapTest {
 protected:
  void SetUp() override {
    OpenMapTest::SetUp();
    player.day = 5;
    player.merit = 10;
    clock_state.last_clock_hour = 12;
    notebox_state.lastnote.clear();
  }
  void TearDown() override {
    notebox_flags.notes_suppressed = 0;
    view_flags.view_drawing_held = 0;
    GraphicsTest::TearDown();
  }
  void hostile_neighbour() {
    scene_creatures.creature_table[0].body = 2;
    scene_creatures.creature_table[0].mode = 2;
    add_thing(kThingCreature, 45, 24, 1000, 1);
  }
};

TEST_F(TimedActionTest, OneMinutePassesAtOnceWithOneOfEachNeed) {
  const std::vector<uint8_t> before = frame();
  EXPECT_EQ(spend_time(1, "WAITING"), 1);
  EXPECT_EQ(player.minute, 1);
  EXPECT_EQ(player.hunger, 1);
  EXPECT_EQ(player.thirst, 1);
  EXPECT_EQ(player.tiredness, 1);
  EXPECT_EQ(timed_action.timed_task, 0);
  EXPECT_EQ(vram(600, 340), before[size_t(340) * 800 + 600]) << "no window";
}

TEST_F(TimedActionTest, ALongActionPassesItsMinutesAndNeeds) {
  prompt_answers.target_x = 50;
  prompt_answers.target_y = 20;
  EXPECT_EQ(spend_time(90, "STANDING BY"), 1);
  EXPECT_EQ(player.hour, 13);
  EXPECT_EQ(player.minute, 30);
  EXPECT_EQ(player.hunger, 180);
  EXPECT_EQ(prompt_answers.target_x, 50);
  EXPECT_EQ(prompt_answers.target_y, 20);
}

TEST_F(TimedActionTest, APendingEventCutsALongActionShortUnlessAKeyIsWaiting) {
  event_flags.pending_event = 2;
  EXPECT_EQ(spend_time(240, "STANDING BY"), 0);
  EXPECT_EQ(player.minute, 0);
  EXPECT_EQ(notebox_state.lastnote, "!Task aborted!");
  ASSERT_NO_FATAL_FAILURE(testing::type_text("x"));  // a key other than Escape: that minute goes on
  EXPECT_EQ(spend_time(240, "STANDING BY"), 0);
  EXPECT_EQ(player.minute, 1);
}

TEST_F(TimedActionTest, EscapeAborts) {
  ASSERT_NO_FATAL_FAILURE(testing::type_keys({testing::escape()}));
  EXPECT_EQ(spend_time(30, "WORKING"), 0);
  EXPECT_EQ(player.minute, 0);
  EXPECT_EQ(notebox_state.lastnote, "!Task aborted!");
}

TEST_F(TimedActionTest, AnInjuryAnsweredNoGoesOn) {
  // The frost of the next full hour bites: the pain grows in the action.
  player.minute = 59;
  weather.outdoor_temperature = -40.0f;
  player.body_warmth = -40;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("   n"));  // the notebox's more-prompts, then the answer
  EXPECT_EQ(spend_time(10, "WORKING"), 1);
  EXPECT_GT(player.pain, 0);
  EXPECT_EQ(player.hour, 13);
  EXPECT_EQ(player.minute, 9);
}

TEST_F(TimedActionTest, AFightRefusesTheActionAndTheSleep) {
  hostile_neighbour();
  EXPECT_EQ(spend_time(30, "WORKING"), 0);
  EXPECT_EQ(notebox_state.lastnote, "!Get rid of the combat situation first!");
  EXPECT_EQ(player.minute, 0);
  EXPECT_EQ(turn_flags.turn_used, 1) << "the world still gets its turn";
}

TEST_F(TimedActionTest, SleepNeedsTirednessAndLastsItsHours) {
  player.tiredness = 199;
  go_to_sleep();
  EXPECT_EQ(notebox_state.lastnote, "!You are not tired!");
  EXPECT_EQ(player.hour, 12);
  player.tiredness = 200;
  weather.outdoor_temperature = 20.0f;  // a warm night: nothing wakes him
  player.body_warmth = 40;
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));  // the more-prompt on waking
  go_to_sleep();
  EXPECT_GE(player.hour, 12 + 3);
  EXPECT_LE(player.hour, 12 + 7);
  EXPECT_EQ(player.posture, 0) << "slept out: standing; woken by " << int(sleep_state.wake_code);
  EXPECT_EQ(sleep_state.sleeping, 0);
  EXPECT_EQ(player.tiredness, 0);
}

// The game-info page THIRST tells the player that thirst rises a little
// slower than hunger: so it does on a walk through the world's forest and in
// a night's sleep.
TEST_F(TimedActionTest, ThirstRisesSlowerThanHungerAsTheThirstPageSays) {
  std::string info = testing::read_file(fs::path(NDV_GAME_DIR) / "GAME.NFO");
  std::erase(info, '\r');
  const size_t page = info.find("\n.THIRST.\n");
  ASSERT_NE(page, std::string::npos);
  std::string text = info.substr(page, info.find("***", page) - page);
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_NE(text.find("Thirst rises a little slower than hunger"), std::string::npos) << text;

  loaded_map.map_level = kWorldMapKind;
  std::memset(loaded_map.map_grid, 15, sizeof loaded_map.map_grid);
  for (int step = 0; step < 10; ++step) move_player(1, 0, "");
  ASSERT_EQ(player_position.player_x, 54);
  EXPECT_GT(player.thirst, 0);
  EXPECT_LT(player.thirst, player.hunger) << "walking";

  player.hunger = player.thirst = 0;
  player.tiredness = 500;
  weather.outdoor_temperature = 20.0f;  // a warm night: nothing wakes him
  player.body_warmth = 40;
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));  // the more-prompt on waking
  go_to_sleep();
  EXPECT_GT(player.thirst, 0);
  EXPECT_LT(player.thirst, player.hunger) << "sleeping";
}

TEST_F(TimedActionTest, OnTerrainFortySixTheNightmareComesAtOnce) {
  player.tiredness = 500;
  loaded_map.map_grid[24][44] = 46;
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));
  go_to_sleep();
  EXPECT_EQ(player.hour, 12) << "no hour passes";
  EXPECT_EQ(player.merit, 8);
  EXPECT_EQ(player.posture, 1);
}

TEST_F(TimedActionTest, WakingColdLeavesThePlayerLying) {
  player.tiredness = 900;
  weather.outdoor_temperature = -30.0f;
  player.body_warmth = -30;
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));
  go_to_sleep();
  EXPECT_EQ(sleep_state.wake_code, kColdWake);
  EXPECT_EQ(player.posture, 1);
  EXPECT_EQ(player.hour, 13);
}

}  // namespace
}  // namespace ndv
