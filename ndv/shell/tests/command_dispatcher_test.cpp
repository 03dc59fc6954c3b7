// The key tables: every key reaches its command with its name shown, the world
// map refuses the door and fighting keys without time, turns on the spot are
// counted (never on the world map), the pending scenario and a course feature
// take the turn before any key, "4" before any Make, the extended commands and
// the developer commands with and without their setting file.
#include "ndv/shell/command_dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/crafting.h"
#include "ndv/items/making.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/developer_commands.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/startup.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/weather_state.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

// Each recorder appends its call with its arguments here, in order. extended_choice and
// quit_result are the values the menu and quit recorders return, and each test sets them.
std::vector<std::string> calls;
int extended_choice = 0;
int quit_result = 0;

// Joins the recorded calls with single spaces, giving the string every table compares against.
std::string joined() {
  std::string text;
  for (const std::string& c : calls) text += (text.empty() ? "" : " ") + c;
  return text;
}

// Every command is replaced by a lambda that only records itself, so the path dispatch_key takes
// can be read from calls.
CommandCalls recorders() {
  CommandCalls c{};
  // Empty names are not recorded, which is why keys such as 'm' or '1' show no bracketed name.
  c.show_command_name = [](std::string_view name) {
    if (!name.empty()) calls.push_back("[" + std::string(name) + "]");
  };
  c.move_player = [](int d, int water, std::string_view) {
    calls.push_back("move(" + std::to_string(d) + "," + std::to_string(water) + ")");
  };
  c.enter_place = [] {
    calls.push_back("enter_place");
    return 0;
  };
  c.zoom_map = [] { calls.push_back("zoom"); };
  c.skill_by_hot_key = [](int i) { calls.push_back("hot_key(" + std::to_string(i) + ")"); };
  c.draw_heading = [] { calls.push_back("heading"); };
  c.update_view = [] { calls.push_back("view"); };
  c.character_screens = [] { calls.push_back("profile"); };
  c.debug_keys = [] { calls.push_back("debug"); };
  c.pick_up_at = [](int x, int y) { calls.push_back("pick(" + std::to_string(x) + "," + std::to_string(y) + ")"); };
  // Always reports success, so the key that spends time goes on as if the time were spent.
  c.spend_time = [](int m, std::string_view label) {
    calls.push_back("spend(" + std::to_string(m) + "," + std::string(label) + ")");
    return 1;
  };
  c.rest_player = [] { calls.push_back("rest"); };
  c.make_command = [] { calls.push_back("make"); };
  c.look_at_square = [](int x, int y) {
    calls.push_back("look(" + std::to_string(x) + "," + std::to_string(y) + ")");
  };
  // The answer is the square east of the player at 44,24, so ';' picks up at 45,24.
  c.choose_direction = [](std::string_view prompt) {
    calls.push_back("direction(" + std::string(prompt) + ")");
    prompt_answers.target_x = 45;
    prompt_answers.target_y = 24;
    return 0;
  };
  c.help_screen = [] { calls.push_back("help"); };
  c.show_armour_coverage = [](int m) { calls.push_back("armour(" + std::to_string(m) + ")"); };
  c.discard_items = [] { calls.push_back("discard"); };
  c.inventory_command = [](int letter) { calls.push_back(std::string("inventory(") + char(letter) + ")"); };
  c.show_player_log = [] { calls.push_back("log"); };
  c.quit_command = [] {
    calls.push_back("quit");
    return quit_result;
  };
  c.draw_status = [] { calls.push_back("status"); };
  c.skill_command = [] { calls.push_back("skills"); };
  c.exchange_weapons = [] { calls.push_back("exchange"); };
  // Close reports done and open reports nothing, so the door test can see turn_used follow each
  // command's result.
  c.cmd_close_door = [] {
    calls.push_back("close");
    return 1;
  };
  c.cmd_open_door = [] {
    calls.push_back("open");
    return 0;
  };
  c.cmd_hide = [] { calls.push_back("hide"); };
  c.quaff_command = [] { calls.push_back("quaff"); };
  c.read_command = [] { calls.push_back("read"); };
  c.attack_menu = [](int key) { calls.push_back(std::string("attack(") + char(key) + ")"); };
  c.show_info_topic = [](const char* t) { calls.push_back(std::string("info(") + t + ")"); };
  c.look_command = [] { calls.push_back("distant look"); };
  c.ritual_command = [] { calls.push_back("rituals"); };
  c.show_known_areas = [] { calls.push_back("areas"); };
  c.extended_menu = [] {
    calls.push_back("menu");
    return extended_choice;
  };
  c.chat_command = [] { calls.push_back("chat"); };
  c.fill_container = [] { calls.push_back("fill"); };
  c.stand_up = [] { calls.push_back("rise"); };
  c.choose_wound = [] {
    calls.push_back("wounds");
    return 0;
  };
  c.butcher_carcass = [] { calls.push_back("butcher"); };
  c.go_to_sleep = [] { calls.push_back("sleep"); };
  c.pack_command = [] { calls.push_back("pack"); };
  c.unpack_animal = [] { calls.push_back("unpack"); };
  return c;
}

// The course's calls as recorders; the start scenario's clears the pending
// scenario, as the game's own start_scenario does before it sets one up.
CourseCalls course_recorders() {
  CourseCalls c{};
  c.next_task = [] { calls.push_back("next task"); };
  c.task_screen = [] { calls.push_back("task"); };
  c.task_feature = [](int f) {
    calls.push_back("feature(" + std::to_string(f) + ")");
    return 1;
  };
  c.start_scenario = [] {
    calls.push_back("scenario");
    player.pending_scenario = 0;
  };
  return c;
}

// SetUp installs the recorders, puts the player at 44,24 with heading 0 on a local map, clears the
// task state and view layers, and sets the game to playing.
class DispatcherTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    command_calls = recorders();
    course_calls = course_recorders();
    calls.clear();
    pc::reset_run_state();
    clear_view_layers();
    loaded_map.map_level = kLocalMapKind;
    player_position.player_x = 44;
    player_position.player_y = 24;
    player_position.player_heading = 0;
    task_state = TaskState{};
    program_state.game_state = kPlaying;
    quit_result = 0;
    extended_choice = 0;
    // Cleared so a note check sees only the note this test left.
    notebox_state.lastnote.clear();
  }
  void TearDown() override {
    hand_in_call_tables();
    MachineTest::TearDown();
  }
  // The record is cleared first, so the returned string holds only this key's calls.
  std::string run(int key) {
    calls.clear();
    dispatch_key(key);
    return joined();
  }
};

// Each key is paired with the exact calls it must produce: '-' spends 1440 minutes labelled
// STANDING BY, Enter enters a place and then zooms, Alt plus n passes n to the hot-key command,
// the up and down arrows move +1 and -1 on land, and 'Z' reaches nothing.
TEST_F(DispatcherTest, EveryKeyReachesItsCommandWithItsName) {
  struct Case {
    int key;
    const char* calls;
  } cases[] = {
      {' ', "[Show profile] profile"},
      {'p', "[Show profile] profile"},
      {'#', "[Extended commands] menu"},
      {'+', "debug"},
      {',', "[Pick up something] pick(44,24)"},
      {'-', "[Stand by] spend(1440,STANDING BY)"},
      {'.', "[Rest/Pass a turn] rest"},
      {'4', "[Repeat previous 'Make'] make"},
      {':', "[Examine current loc.] look(44,24)"},
      {';', "[Pick up (from dir.)] direction(from where to pick) pick(45,24)"},
      {'?', "[Help] help"},
      {'A', "[Armour coverage] armour(0)"},
      {'D', "[Discard items] discard"},
      {'E', "[Eat something] inventory(E)"},
      {'L', "[Show logfile] log"},
      {'M', "[Make] make"},
      {'Q', "[Quit & Save] quit"},
      {'R', "[Running (on/off)] status"},
      {'S', "[Use skills] skills"},
      {'T', "[Take off something] inventory(T)"},
      {'W', "[Wear armours/clothes] inventory(W)"},
      {'X', "[Exchange weapons] exchange"},
      {'a', "[Apply a tool] inventory(a)"},
      {'c', "[Close a door] close"},
      {'d', "[Drop something] inventory(d)"},
      {'h', "[Hide (on/off)] hide"},
      {'i', "[Inventory] inventory(i)"},
      {'m', "view"},
      {'o', "[Open a door] open"},
      {'q', "[Quaff (Drink)] quaff"},
      {'r', "[Read] read"},
      {'w', "[Wield something] inventory(w)"},
      {'x', "[Look (to a given dir.)] direction(direction where to look)"},
      {'1', "attack(1)"},
      {'2', "attack(2)"},
      {'3', "attack(3)"},
      {'0', "attack(0)"},
      {'9', "attack(9)"},
      {'t', "attack(t)"},
      {'/', "[Examine distant loc.] distant look"},
      {'Z', ""},
      {kKeyF1, "info(START)"},
      {kKeyF3, "[Examine distant loc.] distant look"},
      {kKeyF4, "rituals"},
      {kKeyF5, "task"},
      {kKeyF6, "areas"},
      {13, "[Zoom (in/out)] enter_place zoom"},
      {kAltKey + 1, "hot_key(1)"},
      {kAltKey + 23, "hot_key(23)"},
      {kKeyUp, "move(1,0)"},
      {kKeyDown, "move(-1,0)"},
      {kKeyLeft, "heading"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.key), c.calls) << c.key;
  // After the whole table the last note must be the catalogue's ('X','B') note; SetUp cleared the
  // view layers, so the looked-at cell is out of view.
  EXPECT_EQ(notebox_state.lastnote, find_note('X', 'B')) << "the looked-at cell was not in view";
}

TEST_F(DispatcherTest, TheExtendedCommandsByTheirLetters) {
  struct Case {
    int letter;
    const char* calls;
  } cases[] = {
      {'T', "menu [Talk to someone] chat"},     {'F', "menu [Fill/Milk] fill"},
      {'R', "menu [Rise on your feet] rise"},   {'W', "menu [Wounds and injuries] wounds"},
      {'C', "menu [Cut a carcass] butcher"},    {'S', "menu [Sleep] sleep"},
      {'P', "menu [Pack an animal] pack"},      {'U', "menu [Unpack an animal] unpack"},
      {0, "menu"},
  };
  // The menu's answer picks the command; its name is shown after the menu call, and 0 runs nothing
  // more.
  for (const Case& c : cases) {
    extended_choice = c.letter;
    calls.clear();
    extended_commands();
    EXPECT_EQ(joined(), c.calls) << char(c.letter);
  }
}

TEST_F(DispatcherTest, TheWorldMapRefusesDoorsThrowingAndFightingWithoutTime) {
  loaded_map.map_level = kWorldMapKind;
  // On the world map each door, throwing and fighting key reaches no command, leaves the ('e','U')
  // note and uses no turn.
  for (int key : {'o', 'c', 't', '1', '2', '3', '0', '9'}) {
    notebox_state.lastnote.clear();
    EXPECT_EQ(run(key), "") << char(key);
    EXPECT_EQ(notebox_state.lastnote, find_note('e', 'U'));
    EXPECT_EQ(turn_flags.turn_used, 0);
  }
  EXPECT_EQ(run('i'), "[Inventory] inventory(i)") << "other keys work there";
}

TEST_F(DispatcherTest, TurnsOnTheSpotAreCountedOffTheWorldMapOnly) {
  struct Case {
    int key, heading;
  } turns[] = {{kKeyLeft, 1}, {kKeyRight, 0}, {kKeyHome, 2}, {kKeyPgUp, 0}, {kKeyEnd, 4}, {kKeyPgDn, 0},
               {1074, 0},     {1076, 0},      {1078, 0}};
  int counted = 0;
  for (const Case& t : turns) {
    run(t.key);
    // End and PgDn count two free actions and every other turn counts one, so the nine keys total
    // 11.
    counted += t.key == kKeyEnd || t.key == kKeyPgDn ? 2 : 1;
    EXPECT_EQ(player_position.player_heading, t.heading) << t.key;
    EXPECT_EQ(turn_flags.free_actions, counted);
    EXPECT_EQ(turn_flags.redraw_view, 1);
  }
  // On the world map, with a turn already marked used, turning counts nothing and clears
  // turn_used.
  loaded_map.map_level = kWorldMapKind;
  turn_flags.turn_used = 1;
  for (int i = 0; i < 10; ++i) {
    run(kKeyLeft);
    EXPECT_EQ(turn_flags.free_actions, 0);
    EXPECT_EQ(turn_flags.turn_used, 0);
  }
}

// In a punt, or riding pikes, the arrows pass 1 as the water argument of move_player.
TEST_F(DispatcherTest, AfloatTheArrowsTravelByWater) {
  movement_flags.in_punt = 1;
  EXPECT_EQ(run(kKeyUp), "move(1,1)");
  movement_flags.in_punt = 0;
  movement_flags.riding_pikes = 1;
  EXPECT_EQ(run(kKeyDown), "move(-1,1)");
}

// dispatch_key returns 0 when quit reports a save, ending the loop, and 1 otherwise; a door key
// sets turn_used only when its command reports 1.
TEST_F(DispatcherTest, QuitWithSavingEndsTheLoopAndDoorsUseTimeOnlyWhenDone) {
  quit_result = 1;
  EXPECT_EQ(dispatch_key('Q'), 0);
  quit_result = 0;
  EXPECT_EQ(dispatch_key('Q'), 1);
  dispatch_key('c');
  EXPECT_EQ(turn_flags.turn_used, 1) << "the door was closed";
  dispatch_key('o');
  EXPECT_EQ(turn_flags.turn_used, 0) << "nothing opened";
}

// 'R' toggles running and leaves a note each time; with posture 1 it refuses and running stays
// off.
TEST_F(DispatcherTest, RunningStartsStopsAndIsRefusedLyingOrOnSkis) {
  run('R');
  EXPECT_EQ(movement_flags.running, 1);
  EXPECT_EQ(notebox_state.lastnote, ":Running started.");
  run('R');
  EXPECT_EQ(movement_flags.running, 0);
  EXPECT_EQ(notebox_state.lastnote, ":Running stopped.");
  player.posture = 1;
  run('R');
  EXPECT_EQ(movement_flags.running, 0);
  EXPECT_EQ(notebox_state.lastnote, "!Can't run now!");
}

// With a scenario pending, command_turn runs it and returns 1 without reading a key. The recorder
// clears the pending scenario, so the next turn goes to task feature 1026, which marks the turn
// used.
TEST_F(DispatcherTest, TheScenarioAndACourseFeatureTakeTheTurnBeforeAnyKey) {
  player.pending_scenario = 3;
  EXPECT_EQ(command_turn(), 1);
  EXPECT_EQ(joined(), "scenario");
  calls.clear();
  task_state.feature = 1026;
  EXPECT_EQ(command_turn(), 1);
  EXPECT_EQ(joined(), "feature(1026)");
  EXPECT_EQ(turn_flags.turn_used, 1);
}

// With no earlier Make, '4' types nothing; once repeat_keys holds "bc", both keys are queued in
// that order.
TEST_F(DispatcherTest, RepeatMakeBeforeAnyMakeTypesNothing) {
  run('4');
  EXPECT_EQ(pc::keyboard_count(), 0);
  make_state.repeat_keys = "bc";
  run('4');
  EXPECT_EQ(pc::keyboard_count(), 2);
  EXPECT_EQ(get_key(), 'b');
  EXPECT_EQ(get_key(), 'c');
}

// The real debug_keys is installed, and terrain 250 at the player's square marks whether any
// developer command ran.
TEST_F(DispatcherTest, DeveloperKeysNeedTheirSettingFileAndSequence) {
  command_calls.debug_keys = debug_keys;
  set_terrain(44, 24, 250);
  // Without the file "+" does nothing, whatever follows.
  stuff_keyboard("zzt");
  run('+');
  EXPECT_EQ(get_terrain(44, 24), 250);
  // All three keys are still queued, so without the file '+' reads none of them.
  EXPECT_EQ(pc::keyboard_count(), 3);
  pc::keyboard_flush();
  // The file holds the sequence zz, ended by a CR LF line end.
  pc::testing::write_file(drive() / kDeveloperKeysFile, "zz\r\n");
  stuff_keyboard("zyt");  // a wrong key ends it silently
  run('+');
  EXPECT_EQ(get_terrain(44, 24), 250);
  pc::keyboard_flush();
  stuff_keyboard("zzt");  // the sequence, then "t": a camp here
  run('+');
  EXPECT_EQ(get_terrain(44, 24), 30);
}

// "r" starts the rain and offers a new ritual on the rituals screen, which
// Escape leaves; no ritual is performed.
TEST_F(DispatcherTest, TheDeveloperRainKeyOffersANewRitual) {
  // A plain LF line end is accepted as well.
  pc::testing::write_file(drive() / kDeveloperKeysFile, "zz\n");
  command_calls.debug_keys = debug_keys;
  std::memset(player.rituals_known, 0, sizeof player.rituals_known);
  weather.raining = 0;
  stuff_keyboard("zzr \x1b");  // a key after the notice, then Escape
  run('+');
  EXPECT_EQ(weather.raining, 1);
  EXPECT_EQ(weather.rain_level, 2);
  EXPECT_NE(player.rituals_known[0], 0) << "a ritual was offered";
  EXPECT_EQ(pc::keyboard_count(), 0);
}

// 'M' takes a number ended by Enter: 13 is refused and the month stays 5, while 12 is taken.
TEST_F(DispatcherTest, DeveloperNumbersAreRangeChecked) {
  pc::testing::write_file(drive() / kDeveloperKeysFile, "zz\n");
  command_calls.debug_keys = debug_keys;
  player.month = 5;
  stuff_keyboard("zzM13\r");
  run('+');
  EXPECT_EQ(player.month, 5);
  stuff_keyboard("zzM12\r");
  run('+');
  EXPECT_EQ(player.month, 12);
}

// A prompt that only waits for a key ends a run whose key script is over, so
// this wait keeps a long pause of the script ahead of it.
class DispatcherWaitTest : public DispatcherTest {
 protected:
  // The script pauses before typing '.', so the only key that arrives during the test is the one
  // the update_view recorder stores.
  void Configure(pc::Config& c) override {
    const auto script = drive() / "pause.keys";
    pc::testing::write_file(script, "{wait 60000}.");
    c.keys_path = script.string();
  }
};

TEST_F(DispatcherWaitTest, WhileWaitingForAKeyTheViewIsRedrawnTwiceASecond) {
  // The fourth redraw types a key; the clock then shows how long the wait was.
  command_calls.update_view = [] {
    calls.push_back("view");
    if (calls.size() == 4) pc::keyboard_store(pc::key_for_char('.').scan, '.');
  };
  const uint32_t start = pc::centiseconds();
  // A turn returns 1 once the stored key is read and dispatched as a rest.
  EXPECT_EQ(command_turn(), 1);
  const uint32_t waited = pc::centiseconds() - start;
  EXPECT_EQ(joined(), "view view view view [Rest/Pass a turn] rest");
  // Four redraws half a second apart put the key at about 200 centiseconds; the upper bound of 230
  // leaves slack for timing.
  EXPECT_GE(waited, 200u);
  EXPECT_LT(waited, 230u);
}

TEST_F(DispatcherTest, ADamagedSettingFileLeavesTheDeveloperKeysShut) {
  command_calls.debug_keys = debug_keys;
  set_terrain(44, 24, 250);
  // An empty file, a blank line, two words, a control character, a 17-character line and non-ASCII
  // bytes all give an empty sequence, so '+' reads no key and changes nothing.
  for (const char* text : {"", "\r\n", "zz zz\n", "zz\x01\n", "0123456789abcdefg\n", "\xff\xfe\n"}) {
    pc::testing::write_file(drive() / kDeveloperKeysFile, text);
    EXPECT_EQ(developer_key_sequence(), "") << text;
    pc::keyboard_flush();
    stuff_keyboard("zzt");
    run('+');
    EXPECT_EQ(get_terrain(44, 24), 250) << text;
    EXPECT_EQ(pc::keyboard_count(), 3) << "no key was read";
  }
}

}  // namespace
}  // namespace ndv
