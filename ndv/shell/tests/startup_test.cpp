// The command line's words and the run state's reset.
#include "ndv/shell/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/death_cause.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/program_state.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/shell/call_tables.h"
#include "ndv/creatures/combat_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_life.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/needs.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/guardians.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/making.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/set_aside_rows.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/game_screen.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/conversation_state.h"
#include "ndv/talk/dialogue_screen.h"
#include "ndv/talk/topic_writer.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/events.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/weather.h"
#include "ndv/world/world_cell_marks.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

TEST(CommandLine, WordsCountInAnyCaseAndOrderAndOthersAreIgnored) {
  const struct {
    std::vector<const char*> words;
    bool nosound;
    int gfx_fix;
  } cases[] = {
      {{"ndv"}, false, 0},
      {{"ndv", "NOSOUND"}, true, 0},
      {{"ndv", "nosound"}, true, 0},
      {{"ndv", "GfxFix", "NoSound"}, true, 2},
      {{"ndv", "gfxfix", "SOUND", "NOSOUNDS"}, false, 2},
  };
  for (const auto& c : cases) {
    sound_system.nosound = false;
    video.gfx_fix = 0;
    std::vector<char*> argv;
    for (const char* w : c.words) argv.push_back(const_cast<char*>(w));
    read_command_line(int(argv.size()), argv.data());
    EXPECT_EQ(sound_system.nosound, c.nosound) << c.words.size();
    EXPECT_EQ(video.gfx_fix, c.gfx_fix) << c.words.size();
  }
  sound_system.nosound = false;
  video.gfx_fix = 0;
}

// Every value of the run state away from its start, as a game may leave it.
void leave_a_game_behind() {
  turn_flags.turn_used = turn_flags.area_change = turn_flags.pending_place = 7;
  turn_flags.free_actions = turn_flags.last_morning_day = turn_flags.feast_day = 7;
  turn_flags.redraw_view = 0;
  view_flags.view_drawing_held = 1;
  notebox_flags.notes_suppressed = notebox_flags.new_command = 1;
  set_more_topic("TRAPS");
  game_screen_flags.redraw_mode = kRedrawMapSetUpOnly;
  make_state.repeat_keys = "ab";
  combat.last_attack = "c";
  combat.repeat_attack = 0;
  combat.hit_side = 1;
  course_run.course_countdown = -1;
  set_aside_rows.rows = 2;
  movement_flags.running = movement_flags.ski_state = movement_flags.in_punt = movement_flags.riding_pikes = 1;
  movement_flags.player_hidden = 1;
  sleep_state.sleeping = 1;
  sleep_state.wake_code = 5;
  ritual_state.night_safety = 1;
  event_flags.pending_event = 3;
  event_flags.trail_creature = 9;
  weather.cloudiness = 99;
  weather.outdoor_temperature = 12.0f;
  weather.raining = weather.weather_change = 1;
  weather.rain_level = weather.last_rain_level = weather.cold_level = 2;
  area_entry.pending_world_updates = 0;
  scene_flags.player_away = scene_flags.trader_watching = movement_flags.dragging = 1;
  scene_flags.arrival_picture_shown = scene_flags.fire_burned_player = 1;
  scene_flags.pick_up_flag = scene_flags.map_exit_flag = 1;
  death_cause.damage_cause = "Burned by fire";
  area_entry.zoom_rebuilding = true;
  area_entry.game_area_entered = true;
  combat_narration = {7, 7, 7, 3, "The wolf bites.", "leg", {}};
  set_combat_pronouns(kCreatureOnPlayer, "wolf");
  inventory_screen.command_key = 'd';
  inventory_screen.cursor = 5;
  pick_up_state.fish_only_pickup = 1;
  need.special_row = 4;
  need.piece_name = "Birch bark";
  barter_offer.offer_result = 1;
  conversation_state.gift_worth = 9;
  conversation_state.talk_over = 1;
  dialogue_screen.speech_x = 0;
  knowledge_state.script = "HELLO\n";
  movement.step_counter = 9;
  timed_action.timed_task = 1;
  creation_work.portrait_letter = 'A';
  area_store.area_visit.visit_day = 9;
  edited_maps.maps.emplace_back().name = "NDVKK";
  world_cell_marks.arrival_pending = 1;
  world_cell_marks.marks.x = 4;
  player.hour = 7;
  player.hunger = 300;
  creature_life.attack_target = 3;
  creature_life.walk_reached = 1;
  description_index_cache.loaded = true;
}

// The reset's table of start values.
void expect_the_start_values() {
  EXPECT_EQ(turn_flags.redraw_view, 1);
  EXPECT_EQ(course_run.course_countdown, 2);
  EXPECT_EQ(combat.repeat_attack, 1);
  EXPECT_EQ(weather.cloudiness, 50);
  EXPECT_EQ(weather.outdoor_temperature, -100.0f);
  EXPECT_EQ(area_entry.pending_world_updates, 100);
  EXPECT_EQ(make_state.repeat_keys, "");
  EXPECT_EQ(combat.last_attack, "");
  EXPECT_EQ(combat.hit_side, kNoSide);
  EXPECT_EQ(inventory_screen.command_key, 'i');
  EXPECT_EQ(need.special_row, -1);
  EXPECT_EQ(need.piece_name, "");
  EXPECT_EQ(conversation_state.gift_worth, 1);
  EXPECT_EQ(dialogue_screen.speech_x, dialogue_layout::kSpeechLeft);
  EXPECT_EQ(knowledge_state.script, "");
  EXPECT_EQ(creation_work.portrait_letter, 'E');
  EXPECT_EQ(creature_life.attack_target, 1000);
  const struct {
    const char* name;
    int value;
  } zeros[] = {
      {"turn_used", turn_flags.turn_used},
      {"area_change", turn_flags.area_change},
      {"pending_place", turn_flags.pending_place},
      {"free_actions", turn_flags.free_actions},
      {"last_morning_day", turn_flags.last_morning_day},
      {"feast_day", turn_flags.feast_day},
      {"view_drawing_held", view_flags.view_drawing_held},
      {"notes_suppressed", notebox_flags.notes_suppressed},
      {"new_command", notebox_flags.new_command},
      {"more_topic_armed", notebox_flags.more_topic_armed},
      {"redraw_mode", game_screen_flags.redraw_mode},
      {"running", movement_flags.running},
      {"ski_state", movement_flags.ski_state},
      {"in_punt", movement_flags.in_punt},
      {"riding_pikes", movement_flags.riding_pikes},
      {"player_hidden", movement_flags.player_hidden},
      {"sleeping", sleep_state.sleeping},
      {"wake_code", sleep_state.wake_code},
      {"night_safety", ritual_state.night_safety},
      {"pending_event", event_flags.pending_event},
      {"trail_creature", event_flags.trail_creature},
      {"raining", weather.raining},
      {"rain_level", weather.rain_level},
      {"weather_change", weather.weather_change},
      {"last_rain_level", weather.last_rain_level},
      {"cold_level", weather.cold_level},
      {"player_away", scene_flags.player_away},
      {"arrival_picture_shown", scene_flags.arrival_picture_shown},
      {"fire_burned_player", scene_flags.fire_burned_player},
      {"trader_watching", scene_flags.trader_watching},
      {"dragging", movement_flags.dragging},
      {"pick_up_flag", scene_flags.pick_up_flag},
      {"map_exit_flag", scene_flags.map_exit_flag},
      {"inventory cursor", inventory_screen.cursor},
      {"fish_only_pickup", pick_up_state.fish_only_pickup},
      {"offer_result", barter_offer.offer_result},
      {"talk_over", conversation_state.talk_over},
      {"step_counter", movement.step_counter},
      {"timed_task", timed_action.timed_task},
      {"visit_day", area_store.area_visit.visit_day},
      {"arrival_pending", world_cell_marks.arrival_pending},
      {"marked cell", world_cell_marks.marks.x},
      {"the last character's hour", player.hour},
      {"the last character's hunger", player.hunger},
      {"walk_reached", creature_life.walk_reached},
      {"description index kept", description_index_cache.loaded},
      {"rows set aside", set_aside_rows.rows},
      {"maps edited", int(edited_maps.maps.size())},
  };
  for (const auto& z : zeros) EXPECT_EQ(z.value, 0) << z.name;
  EXPECT_EQ(death_cause.damage_cause, "");
  EXPECT_EQ(notebox_flags.more_topic, "");
  EXPECT_FALSE(area_entry.zoom_rebuilding);
  EXPECT_FALSE(area_entry.game_area_entered);
  EXPECT_EQ(combat_narration.attacker_result, 0);
  EXPECT_EQ(combat_narration.defender_result, 0);
  EXPECT_EQ(combat_narration.exchange_dice, 0);
  EXPECT_EQ(combat_narration.hit_sound_level, 1);
  EXPECT_EQ(combat_narration.narration, "");
  EXPECT_EQ(combat_narration.wound_part_word, "");
  EXPECT_EQ(expand_narration("& # $ @"), "You your it its");
}

TEST(RunState, TheResetSetsItsTable) {
  leave_a_game_behind();
  pc::reset_run_state();
  expect_the_start_values();
}

// A fresh scene is an empty map: its things and creatures go, and the rest of
// the game, the player and the map's terrain with it, stays as it was.
TEST(RunState, TheSceneResetEmptiesTheMapAndKeepsTheGame) {
  pc::reset_run_state();
  leave_a_game_behind();
  thing_list[0] = Thing{44, 24, kThingFire, 50, 0};
  thing_list[kThingListSize - 1] = Thing{45, 24, kThingItem, 1, 7};
  scene_creatures.creature_table[3].body = 2;
  scene_creatures.slot_numbers[3] = 103;
  scene_creatures.partner_record.body = 2;
  terrain_state.terrain_types[250].flags = kTerrainGround;
  object_store.object_templates[5].weight = 2.0f;
  pc::reset_scene_state();
  for (const Thing& t : thing_list) EXPECT_EQ(t.kind, 0);
  EXPECT_EQ(thing_list[kThingListSize - 1].id, 0);
  EXPECT_EQ(scene_creatures.creature_table[3].body, 0);
  EXPECT_EQ(scene_creatures.slot_numbers[3], 0);
  EXPECT_EQ(scene_creatures.partner_record.body, 0);
  EXPECT_EQ(player.hour, 7);
  EXPECT_EQ(weather.cloudiness, 99);
  EXPECT_EQ(scene_flags.trader_watching, 1);
  EXPECT_EQ(terrain_state.terrain_types[250].flags, kTerrainGround);
  EXPECT_EQ(object_store.object_templates[5].weight, 2.0f);
  std::vector<std::string> scene = pc::scene_state_reset_names();
  std::sort(scene.begin(), scene.end());
  EXPECT_EQ(scene, (std::vector<std::string>{"scene_creatures", "thing_list"}));
  // The game's reset takes the scene with it.
  thing_list[0] = Thing{44, 24, kThingFire, 50, 0};
  scene_creatures.creature_table[3].body = 2;
  pc::reset_run_state();
  expect_the_start_values();
  EXPECT_EQ(thing_list[0].kind, 0);
  EXPECT_EQ(scene_creatures.creature_table[3].body, 0);
}

// The structs that start afresh with every game, by the names they join the
// reset list under: each one is on it once, and none more.
TEST(RunState, EveryStructOfAGameIsOnTheResetList) {
  std::vector<std::string> expected = {
      "turn_flags",       "view_flags",       "notebox_flags",    "game_screen_flags", "make_state",
      "combat",           "inventory_screen", "pick_up_state",    "need",              "barter_offer",
      "conversation_state", "dialogue_screen", "knowledge_state", "course_run",        "movement_flags",
      "movement",         "sleep_state",      "timed_action",     "ritual_state",      "creation_work",
      "event_flags",      "weather",          "area_entry",       "scene_flags",       "area_store",
      "world_cell_marks", "death_cause",      "combat_narration", "creature_life",     "description_index_cache",
      "set_aside_rows",   "player",           "thing_list",       "scene_creatures",   "object_store",
      "terrain_state",    "edited_maps",
  };
  std::vector<std::string> listed = pc::run_state_reset_names();
  std::sort(expected.begin(), expected.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, expected);
}

// What outlives a game stays: the temperature trend, the logo's flag, the
// phobia's watch and the first-run notice of the screen caches.
TEST(RunState, TheResetLeavesWhatTheWholeRunKeeps) {
  temperature_trend = {1, 7};
  program_state.area_entered_this_run = 1;
  screen_caches.first_run_notice_shown = true;
  phobia_state = {3, 7, "ACROPHOBIA"};
  pc::reset_run_state();
  EXPECT_EQ(temperature_trend.direction, 1);
  EXPECT_EQ(temperature_trend.hours_left, 7);
  EXPECT_EQ(program_state.area_entered_this_run, 1);
  EXPECT_TRUE(screen_caches.first_run_notice_shown);
  EXPECT_EQ(phobia_state.last_phobia, 3);
  EXPECT_EQ(phobia_state.pause, 7);
  EXPECT_EQ(phobia_state.stimulated, "ACROPHOBIA");
  phobia_state = {};
  screen_caches = {};
  program_state = {};
  temperature_trend = {};
}

// A unit test of play_chosen_game, the way from the title's choice to the
// title again, taken twice: recorders stand for the start of a game
// (shell_calls.start_game) and for every call of the turn loop, so no game is
// played. The first "game" leaves every value of the run state away from its
// start; the second one's start settles the weather and the scene as entering
// the first area does, and its first view finds what the start settled and
// the reset table's values for the rest.
class SecondGame : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    shell_calls.start_game = [] {
      if (++games_started != 2) return;
      weather.outdoor_temperature = 14.0f;
      scene_flags.fire_burned_player = 1;
    };
    turn_calls = TurnCalls{[] {},       [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [](int) {},
                           look_at_the_start, [] {}, [] { return 0; }, [](AreaEntryMode) {}, [] {}, [] {}, [] {},
                           command_of_a_game};
    program_state.game_state = kPlaying;
    games_started = commands = looks = 0;
  }
  void TearDown() override {
    hand_in_call_tables();
    program_state = {};
    pc::reset_run_state();
    MachineTest::TearDown();
  }
  // The loop's first view of the second game sees the run state as the game
  // begins, before the loop itself touches it.
  static void look_at_the_start() {
    if (games_started != 2 || looks++ > 0) return;
    EXPECT_EQ(weather.outdoor_temperature, 14.0f) << "the weather the start settled";
    EXPECT_EQ(scene_flags.fire_burned_player, 1);
    weather.outdoor_temperature = kTemperatureNotSet;
    scene_flags.fire_burned_player = 0;
    expect_the_start_values();
  }
  // The one command of each game: the first game leaves its state behind;
  // each then ends its game.
  static int command_of_a_game() {
    ++commands;
    if (games_started == 1) leave_a_game_behind();
    return 0;
  }
  static inline int games_started = 0, commands = 0, looks = 0;
};

TEST_F(SecondGame, ASecondGameFromTheTitleBeginsFromTheResetTable) {
  current_character.char_name = "AINO";
  play_chosen_game();
  EXPECT_EQ(current_character.char_name, "");
  current_character.char_name = "AINO";
  play_chosen_game();
  EXPECT_EQ(games_started, 2);
  EXPECT_EQ(commands, 2);
  EXPECT_EQ(looks, 1);
}

}  // namespace
}  // namespace ndv
