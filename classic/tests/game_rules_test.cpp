// Rules of the classic game core on a booted headless machine: directions and
// steps, page crossings, the location line, map stuff, effects, the panel's
// wording, the free-space check and the speaker's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "classic/core/configuration.h"
#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/page_crossing.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/war_machine.h"
#include "classic/places/magic_commands.h"
#include "classic/places/places.h"
#include "classic/places/step_consequences.h"
#include "classic/program/developer_commands.h"
#include "classic/program/extended_menu.h"
#include "classic/program/hero_movement.h"
#include "classic/program/key_dispatch.h"
#include "classic/program/overlay_ops.h"
#include "classic/program/turn_loop.h"
#include "classic/tests/quiet_session.h"
#include "classic/tests/session_records.h"
#include "classic/tests/typed_keys.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::type_text;

class ClassicRulesTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::start_quiet_session();
    testing::place_plain_hero();
    hero.sex = 1;
    hero.hour = 12;
    cnf.game_path = "C:\\";
    blank_remembered_view();
    ASSERT_TRUE(record_create(files.save, "TEST.NVS", kHeroRecordBytes));
    ASSERT_TRUE(record_create(files.objects, "TEST.SMB", kMapStuffBytes));
    std::array<uint8_t, kMapStuffBytes> empty{};
    for (int i = 0; i < kObjectFileRecords; ++i) record_write(files.objects, i, empty.data());
    fill_level(' ');
  }
  void TearDown() override {
    for (RecordFile* f : {&files.save, &files.objects, &files.level, &files.creatures}) record_close(*f);
    MachineTest::TearDown();
  }
  // Every page of the level filled with one character; regions 0..last.
  void fill_level(uint8_t ch, int page_cols = 1, int page_rows = 1, int last_col = 0, int last_row = 0) {
    LevelRecord& level = level_view.level;
    level = LevelRecord{};
    level.set_page_grid(page_rows, page_cols);
    level.set_last_region(last_col, last_row);
    for (auto& page : level.pages)
      for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char(ch)));
  }
  // An outdoor level file of region records 0..count-1 (each the level in memory).
  void write_region_file(int count) {
    ASSERT_TRUE(record_create(files.level, "TEST.OUT", kRegionRecordBytes));
    std::vector<uint8_t> b(kRegionRecordBytes);
    encode_level(level_view.level, b.data(), b.size());
    for (int i = 0; i < count; ++i) record_write(files.level, i, b.data());
    files.cave_level = false;
  }
  static void cell(int x, int y, uint8_t ch) { set_page_cell(hero.page_col, hero.page_row, x, y, ch); }
};

TEST_F(ClassicRulesTest, DirectionWordsAndTheirKeys) {
  hero.x = 5;
  hero.y = 5;
  step_target("lo");
  EXPECT_EQ(step_state.target_x, 4);
  EXPECT_EQ(step_state.target_y, 6);
  step_target("M");
  EXPECT_EQ(step_state.target_x, 5);
  EXPECT_EQ(step_state.target_y, 5);
  // Every key the dialog can read: the cursor keys (a 0 byte, then the scan
  // code), Space, and every other character code, which gives no direction
  // unless it is the code of a cursor key's scan (a capital letter).
  const std::map<int, std::string> words = {{'H', "p"}, {'P', "e"}, {'M', "i"}, {'K', "l"}, {'I', "ko"},
                                            {'Q', "ka"}, {'O', "lo"}, {'G', "lu"}, {' ', "M"}};
  for (int code = 1; code < 256; ++code) {
    if (code == '?') continue;  // the help topic, then the dialog asks again
    type_text(std::string(1, char(code)));
    auto it = words.find(code);
    EXPECT_EQ(choose_direction_word("Which way?", "", ""), it == words.end() ? "" : it->second) << code;
  }
  struct Extended {
    uint8_t scan;
    std::string word;
  };
  for (const Extended& e : {Extended{72, "p"}, Extended{80, "e"}, Extended{77, "i"}, Extended{75, "l"},
                            Extended{73, "ko"}, Extended{81, "ka"}, Extended{79, "lo"}, Extended{71, "lu"},
                            Extended{59, ""}, Extended{82, ""}, Extended{83, ""}}) {
    pc::keyboard_store(e.scan, 0);
    EXPECT_EQ(choose_direction_word("", "", ""), e.word) << int(e.scan);
  }
  EXPECT_EQ(step_letter_of("ko"), 'i');
  EXPECT_EQ(step_letter_of("lu"), 'l');
  EXPECT_EQ(step_letter_of("e"), 'e');
}

TEST_F(ClassicRulesTest, WhatTheHeroMayStepOn) {
  struct Case {
    uint8_t target;
    bool outdoors;
    int expected;
  };
  const Case cases[] = {
      {250, false, 1}, {219, false, 2}, {254, false, 2}, {254, true, 1}, {127, true, 1},  {127, false, 2},
      {186, false, 2}, {186, true, 1},  {205, false, 2}, {247, false, 2}, {232, false, 2}, {'_', true, 2},
      {176, true, 2},  {19, false, 1},
  };
  for (const Case& c : cases) {
    game.outdoors = c.outdoors;
    game.trap_sprung = false;
    hero.x = 10;
    hero.y = 10;
    cell(10, 10, mapchar::kFloor);
    cell(11, 10, c.target);
    EXPECT_EQ(try_hero_step("i"), c.expected) << int(c.target) << (c.outdoors ? " outdoors" : " in a dungeon");
  }
  // On a table the hero reaches over a 232; water at the page border lets him out.
  cell(10, 10, mapchar::kTable);
  cell(11, 10, mapchar::kHoleInWall);
  EXPECT_EQ(try_hero_step("i"), 1);
  hero.x = 40;
  cell(40, 10, mapchar::kFloor);
  cell(39, 10, mapchar::kWater);
  EXPECT_EQ(try_hero_step("l"), 1);
}

TEST_F(ClassicRulesTest, TheTownGateIsShutAtNight) {
  game.outdoors = true;
  hero.x = 10;
  hero.y = 10;
  cell(11, 10, mapchar::kTownGate);
  type_text("  ");  // each refusal waits for Space
  for (auto [hour, minute, expected] : {std::tuple{5, 59, 2}, std::tuple{23, 0, 2}, std::tuple{6, 0, 1}}) {
    hero.hour = uint8_t(hour);
    hero.minute = uint8_t(minute);
    EXPECT_EQ(try_hero_step("i"), expected) << hour << ":" << minute;
  }
  EXPECT_EQ(messages.history[10], "Gates are locked.");
}

TEST_F(ClassicRulesTest, ATrapCellHoldsTheHero) {
  hero.x = 10;
  hero.y = 10;
  cell(11, 10, '.');
  EXPECT_EQ(try_hero_step("i"), 1);
  EXPECT_TRUE(game.trap_sprung);
  hero.x = 11;
  EXPECT_EQ(try_hero_step("i"), 2) << "held while the trap is sprung";
  EXPECT_EQ(game.run_key, kNoRun);
}

TEST_F(ClassicRulesTest, SteppingOffThePageGivesTheEdge) {
  hero.y = 10;
  hero.x = 40;
  EXPECT_EQ(try_hero_step("i"), 1) << "the hero may walk against the level's end";
  hero.x = 0;
  EXPECT_EQ(try_hero_step("l"), 4);
}

TEST_F(ClassicRulesTest, CreaturesKeepOffTheBorderColumnsAndRows) {
  struct Case {
    int x, y;
    const char* word;
    int expected;
  };
  for (const Case& c : {Case{38, 10, "i", 2}, Case{10, 22, "e", 2}, Case{10, 10, "i", 1}, Case{2, 10, "l", 2}}) {
    cell(c.x + (c.word[0] == 'i' ? 1 : c.word[0] == 'l' ? -1 : 0), c.y + (c.word[0] == 'e' ? 1 : 0), 250);
    step_state.target_x = uint8_t(c.x);
    step_state.target_y = uint8_t(c.y);
    current_creature.attitude = 2;
    EXPECT_EQ(creature_can_step(c.word), c.expected) << c.x << "," << c.y << " " << c.word;
  }
}

TEST_F(ClassicRulesTest, PageCellsAndSeenRecords) {
  cell(4, 5, '3');
  cell(5, 5, '4');
  EXPECT_EQ(page_cell(4, 5), 249);
  EXPECT_EQ(page_cell(5, 5), 250);
  EXPECT_EQ(raw_page_cell(4, 5), '3');
  EXPECT_EQ(page_cell(0, 5), ' ');
  EXPECT_EQ(seen_record_number(3, 2, 1), 11);
  EXPECT_EQ(seen_record_number(3, 2, 2), 51);
}

TEST_F(ClassicRulesTest, TheLocationLine) {
  hero.x = 7;
  hero.y = 9;
  hero.page_col = 2;
  hero.page_row = 3;
  hero.region_x = 1;
  hero.region_y = 2;
  EXPECT_EQ(location_text(), "Loc: 7,9 Map: 2,3 Record: 1,2 Full coordinates: 207,239");
  show_location();
  EXPECT_EQ(messages.history[10], "Loc: 7,9 Map: 2,3 Record: 1,2      Full coordinates: 207,239");
}

TEST_F(ClassicRulesTest, CrossingTheEdgesOfPagesAndRegions) {
  // Outdoors, south from the last page row of the last region row: the map ends.
  game.outdoors = true;
  ASSERT_NO_FATAL_FAILURE(write_region_file(1));
  type_text(" ");
  hero.x = 10;
  hero.y = 24;
  cross_page_edge();
  EXPECT_EQ(hero.y, 23);
  EXPECT_EQ(messages.history[10], "Map of this module ends here.");
  // The same in a dungeon says nothing.
  clear_message_history();
  game.outdoors = false;
  hero.y = 24;
  cross_page_edge();
  EXPECT_EQ(hero.y, 23);
  EXPECT_EQ(messages.history[10], "");
  // North from the top of a dungeon keeps the hero on row 1.
  hero.y = 0;
  cross_page_edge();
  EXPECT_EQ(hero.y, 1);
  EXPECT_EQ(hero.page_row, 1);
  // West from page column 1 of region column 0.
  hero.y = 10;
  hero.x = 0;
  cross_page_edge();
  EXPECT_EQ(hero.x, 1);
}

TEST_F(ClassicRulesTest, EastOverARegionEdgeOutdoors) {
  game.outdoors = true;
  fill_level(mapchar::kFloor, 4, 1, 1, 0);
  ASSERT_NO_FATAL_FAILURE(write_region_file(2));
  hero.page_col = 4;
  hero.x = 41;
  hero.y = 10;
  cross_page_edge();
  EXPECT_EQ(hero.region_x, 1);
  EXPECT_EQ(hero.page_col, 1);
  EXPECT_EQ(hero.x, 1);
  // No region to the east of the last one: the hero stays at x 40.
  hero.page_col = 4;
  hero.x = 41;
  cross_page_edge();
  EXPECT_EQ(hero.region_x, 1);
  EXPECT_EQ(hero.x, 40);
}

TEST_F(ClassicRulesTest, DungeonPagesAndTheSeenMapSwitch) {
  game.outdoors = false;
  fill_level(mapchar::kFloor, 2, 1, 1, 1);
  files.seen_map_name = "TEST.MAP";
  for (int explored : {1, 0}) {
    cnf.explored_maps = uint8_t(explored);
    hero.page_col = 1;
    hero.x = 41;
    hero.y = 12;
    level_view.remembered[12] = std::string(40, 'x');
    cross_page_edge();
    EXPECT_EQ(hero.page_col, 2);
    EXPECT_EQ(hero.x, 1);
    // Back west: the first page's view comes back only with the switch on.
    hero.x = 0;
    cross_page_edge();
    EXPECT_EQ(hero.page_col, 1);
    EXPECT_EQ(hero.x, 40);
    // (The cells around the hero at x 40 are seen anew.)
    EXPECT_EQ(level_view.remembered[12].substr(0, 38), std::string(38, explored ? 'x' : ' ')) << explored;
    pc::dos_unlink("TEST.MAP");
  }
}

TEST_F(ClassicRulesTest, MapStuffSlotsAndSearches) {
  // A creature of number 0 is read as removed.
  std::array<uint8_t, kMapStuffBytes> b{};
  encode_map_stuff(MapStuff{4, 0, 0, 1, 1, 5, 5, 0, {0, 0}}, b.data());
  record_write(files.objects, 1, b.data());
  encode_map_stuff(MapStuff{1, 3, 3, 1, 1, 6, 6, 2, {0, 0}}, b.data());
  record_write(files.objects, 3, b.data());
  load_map_stuff();
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  // Behind the first empty slot nothing is seen.
  EXPECT_FALSE(map_stuff_exists_at(6, 6));
  EXPECT_EQ(map_stuff_index_at(5, 5), 1) << "a removed creature is still a record";
  // Additions fill slots 1..300 and are dropped when all are used.
  for (int i = 1; i <= kPlaySlots; ++i) map_stuff.slots[size_t(i)].kind = 9;
  add_map_stuff(1, 1, 1, 8, 8, 7);
  for (int i = 1; i <= kMapStuffSlots; ++i) EXPECT_FALSE(map_stuff.slots[size_t(i)].x == 8) << i;
  map_stuff.slots[120].kind = 0;
  add_map_stuff(1, 1, 1, 8, 8, 7);
  EXPECT_EQ(map_stuff.slots[120].x, 8);
  EXPECT_EQ(map_stuff.slots[120].value, 7);
  save_map_stuff();
  record_read(files.objects, 120, b.data());
  EXPECT_EQ(decode_map_stuff(b.data()).value, 7);
}

TEST_F(ClassicRulesTest, CreatureNamesGetTheirWords) {
  std::string bear = fill_creature_name("! bear");
  EXPECT_NE(bear, "! bear");
  EXPECT_TRUE(bear[0] >= 'A' && bear[0] <= 'Z') << bear;
  EXPECT_EQ(bear.substr(bear.size() - 5), " bear");
  EXPECT_EQ(fill_creature_name("Cave rat"), "Cave rat");
  EXPECT_LE(fill_creature_name("!!!!!!!!!!!!!!").size(), 30u);
}

TEST_F(ClassicRulesTest, TheHerosEffectList) {
  add_hero_effect(effect::kPoison, 10);
  add_hero_effect(effect::kPoison, 5);
  EXPECT_EQ(hero.effects[1], 7);
  EXPECT_EQ(hero.effect_turns[1], 15);
  hero.effect_turns[1] = 100;
  add_hero_effect(effect::kPoison, 200);
  EXPECT_EQ(hero.effect_turns[1], 44) << "the counter wraps at 256";
  add_hero_effect(effect::kIdentifyWeapon, 3);
  remove_hero_effect(effect::kPoison);
  add_hero_effect(effect::kPoison, 9);
  EXPECT_EQ(hero.effects[1], 7) << "the lowest free entry is taken again";
  add_hero_effect(effect::kConfusion, 1);
  hero.effects[4] = 43;
  remove_hero_effect(effect::kConfusion);
  EXPECT_TRUE(hero_has_effect(effect::kConfusion)) << "only the lower of two entries goes";
  for (int i = 1; i <= 100; ++i) hero.effects[size_t(i)] = 1;
  add_hero_effect(effect::kLevitation, 5);
  EXPECT_FALSE(hero_has_effect(effect::kLevitation));
  EXPECT_EQ(effect_name(4), "Sleep");
  EXPECT_EQ(effect_name(53), "Sleep");
  EXPECT_EQ(effect_name(59), "Enchant Snake");
}

TEST_F(ClassicRulesTest, ThePanelsWording) {
  EXPECT_EQ(health_words(15, 100), "Laying in your own guts!!!");
  EXPECT_EQ(health_words(21, 100), "You are going to die!!!");
  EXPECT_EQ(health_words(91, 100), "You feel yourself strong and healthy");
  EXPECT_EQ(hunger_circles(499), 0);
  EXPECT_EQ(hunger_circles(1000), 1);
  EXPECT_EQ(hunger_circles(1001), 2);
  EXPECT_EQ(hunger_circles(1601), 6);
  EXPECT_EQ(experience_circles(300, 1, 1), 10);
  EXPECT_EQ(experience_circles(10000, 1, 1), 10);
  EXPECT_EQ(experience_circles(0, 1, 1), 0);
  hero.armour_level = 12;
  hero.max_hit_points = hero.hit_points = 10;
  draw_hero_panel();
  EXPECT_EQ(hero.armour_level, 0);
  std::string row5;
  for (int c = 44; c < 56; ++c) row5 += char(screen_char(c, 5));
  EXPECT_EQ(row5, "Full armored");
  screen_attr(79, 4);
  EXPECT_EQ(screen_colours.fg, 15) << "nine white circles";
}

// The weapons line holds both names in its 26 columns inside the panel's box:
// a pair that fits is shown whole; otherwise a short name stays whole and the
// other is cut to the rest, two long ones to half each, a cut name ending in ".".
TEST_F(ClassicRulesTest, TheWeaponsLineShowsBothNames) {
  ASSERT_TRUE(record_create(files.weapons, "TEST.WPD", kWpdRecordBytes));
  struct Case {
    const char* first;
    const char* second;
    const char* shown;
  };
  const Case cases[] = {
      {"Short sword", "", "Short sword\x09"},
      {"", "Short bow", "\x09" "Short bow"},
      {"Longsword of Ayinar", "Club", "Longsword of Ayinar\x09" "Club"},
      {"Longsword of Ayinar", "Dagger", "Longsword of Ayinar\x09" "Dagger"},
      {"Hunting knife", "Iron-shod staff", "Hunting kni.\x09" "Iron-shod st."},
      {"Short sword", "Dwarven war hammer", "Short sword\x09" "Dwarven war h."},
      {"Dwarven war hammer", "Short sword", "Dwarven war h.\x09" "Short sword"},
      {"Curved blade of Ulf", "Spiked morning star", "Curved blad.\x09" "Spiked morni."},
  };
  for (const Case& c : cases) {
    WpdRecord w;
    w.name = c.first;
    testing::put_weapon(1, w);
    w.name = c.second;
    testing::put_weapon(2, w);
    hero.first_weapon = *c.first ? 1 : 0;
    hero.second_weapon = *c.second ? 2 : 0;
    draw_hero_panel();
    std::string line;
    for (int column = 53; column <= 78; ++column) line += char(screen_char(column, 20));
    std::string expected = c.shown;
    expected.resize(26, ' ');
    EXPECT_EQ(line, expected) << c.first << " / " << c.second;
    EXPECT_EQ(screen_char(79, 20), 0xBA) << "the box's right side stays";
  }
  record_close(files.weapons);
}

TEST_F(ClassicRulesTest, FreeSpaceLimits) {
  EXPECT_EQ(free_space_problem(82000, 200000), 0);
  EXPECT_EQ(free_space_problem(81999, 200000), 1);
  EXPECT_EQ(free_space_problem(82000, 199999), 2);
  EXPECT_GT(drive_free_bytes('C'), kGameDriveNeed);
  EXPECT_EQ(drive_free_bytes('Q'), 0u) << "a drive that cannot be asked counts as full";
}

TEST_F(ClassicRulesTest, TheSpeakersTiming) {
  game.sound_on = true;
  pc::Nanos start = pc::now_ns();
  speaker_note(440, 125);
  EXPECT_EQ((pc::now_ns() - start) / pc::kNanosPerMs, 375 + 60);

  // A list stops at two blanks in a row; unknown names are skipped.
  start = pc::now_ns();
  play_sound_list("Chop");
  pc::Nanos one_chop = pc::now_ns() - start;
  EXPECT_GT(one_chop, 0);
  start = pc::now_ns();
  play_sound_list("Chop  Chop");
  EXPECT_EQ(pc::now_ns() - start, one_chop);
  start = pc::now_ns();
  play_sound_list("Nothing Chop");
  EXPECT_EQ(pc::now_ns() - start, one_chop);
  EXPECT_EQ(next_blank("ab cd", 1), 3u);
  EXPECT_EQ(next_blank("ab cd", 4), 6u);

  // A key ends the sounds at once, however many tunes the list holds, and is
  // read and kept for the caller: no message after the sounds takes it.
  type_text("k");
  start = pc::now_ns();
  play_sound_list("DragonsBreath MysticTune");
  EXPECT_LT(pc::now_ns() - start, 100 * pc::kNanosPerMs);
  EXPECT_EQ(pc::keyboard_count(), 0);
  EXPECT_EQ(game.key_during_sounds, 'k');

  // With the sound off nothing plays and no key is taken.
  game.sound_on = false;
  type_text("j");
  play_sound_list("DragonsBreath");
  EXPECT_EQ(pc::keyboard_count(), 1);
}

// A save or level handed in may be damaged: each is refused or read into bounds.
TEST_F(ClassicRulesTest, DamagedSavesAndLevelsAreRefusedOrReadSanely) {
  game.save_name = "HERO.NVS";
  HeroRecord good;
  good.name = "Hero";
  good.adventure_base = "C:\\ADV";
  good.level_name = "ADV1";
  good.x = 5;
  good.y = 5;
  good.page_col = good.page_row = 1;
  good.light = 9;
  std::vector<uint8_t> save(kHeroRecordBytes);
  encode_hero(good, save.data());
  fill_level(mapchar::kFloor);
  std::vector<uint8_t> level(kCaveRecordBytes);
  encode_level(level_view.level, level.data(), level.size());
  std::vector<uint8_t> objects(kObjectFileRecords * kMapStuffBytes, 0);
  MapStuff gold;  // record 1: gold under the hero
  gold.kind = 9;
  gold.x = gold.y = 5;
  encode_map_stuff(gold, objects.data() + kMapStuffBytes);
  std::mt19937 gen(20261214);
  int loaded = 0;
  for (int round = 0; round < 3000; ++round) {
    auto damage = [&](std::vector<uint8_t> bytes) {
      int kind = int(gen() % 3);
      if (kind == 0) bytes.resize(gen() % (bytes.size() + 1));
      int flips = 1 + int(gen() % 8);
      for (int i = 0; i < flips && !bytes.empty(); ++i) bytes[gen() % bytes.size()] = uint8_t(gen());
      return bytes;
    };
    auto write = [](const char* name, const std::vector<uint8_t>& bytes) {
      int h = pc::dos_creat(name);
      if (!bytes.empty()) pc::dos_write(h, bytes.data(), unsigned(bytes.size()));
      pc::dos_close(h);
    };
    int target = int(gen() % 3);
    write("HERO.NVS", target == 0 ? damage(save) : save);
    write("ADV1.CVE", target == 1 ? damage(level) : level);
    write("ADV1.SMB", target == 2 ? damage(objects) : objects);
    if (!ovl_load_save()) continue;
    // A damaged level file or object file stops the program before the level
    // is read (tried in level_file_faults_test); every other is read and drawn.
    if (damaged_level_file()) continue;
    if (!ovl_load_level()) continue;
    ++loaded;
    game.session_started = true;
    load_map_stuff();
    ovl_prepare_level();
    redraw_map_window();
    EXPECT_LE(hero.view_half, 2);
  }
  EXPECT_GT(loaded, 100);
  record_close(files.save);
}

// A save's experience changed to any number is loaded within what the game's
// rewards can add to: the largest and the smallest number, a negative one, and
// one in range, which stays as it is.
TEST_F(ClassicRulesTest, ASavesExperienceIsLoadedWithinReckoning) {
  game.save_name = "HERO.NVS";
  const struct {
    int32_t stored, loaded;
  } cases[] = {{std::numeric_limits<int32_t>::max(), 1000000000},
               {std::numeric_limits<int32_t>::min(), 0},
               {-1, 0},
               {345, 345}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    HeroRecord stored;
    stored.name = "Hero";
    stored.experience = c.stored;
    std::vector<uint8_t> save(kHeroRecordBytes);
    encode_hero(stored, save.data());
    const int h = pc::dos_creat("HERO.NVS");
    pc::dos_write(h, save.data(), unsigned(save.size()));
    pc::dos_close(h);
    ASSERT_TRUE(ovl_load_save());
    EXPECT_EQ(hero.experience, c.loaded);
    EXPECT_LE(int64_t(hero.experience) + 1000000, std::numeric_limits<int32_t>::max()) << "a reward still fits";
  }
  record_close(files.save);
}

TEST_F(ClassicRulesTest, AMarkerUnderTheHeroForcesOneTurnPerArrival) {
  game.outdoors = false;
  fill_level(mapchar::kFloor);
  hero.x = 10;
  hero.y = 10;
  map_stuff.slots[1] = MapStuff{30, 0, 0, 1, 1, 10, 10, 1, {0, 0}};
  redraw_map_window();
  EXPECT_TRUE(game.marker_underfoot);
  game.marker_underfoot = false;
  redraw_map_window();
  EXPECT_FALSE(game.marker_underfoot) << "standing on, no more forced turns";
  hero.x = 11;
  redraw_map_window();
  hero.x = 10;
  redraw_map_window();
  EXPECT_TRUE(game.marker_underfoot) << "coming back speaks again";
}

// A creature the map shows that the redraw before did not is a new sight; one
// already shown is not, one that left the view and comes back is again, and
// on another page every creature shown is new.
TEST_F(ClassicRulesTest, ACreatureComingIntoViewIsANewSight) {
  game.outdoors = false;
  fill_level(mapchar::kFloor, 2, 1);
  hero.x = 10;
  hero.y = 10;
  map_stuff.creature_symbols[7] = 'w';
  map_stuff.slots[1] = MapStuff{stuff::kCreature, 0, 0, 1, 1, 13, 10, 7, {0, 0}};
  struct Step {
    int creature_x;
    int page_col;
    bool new_sight;
  };
  const Step steps[] = {{13, 1, false}, {11, 1, true}, {11, 1, false}, {10, 1, false},
                        {13, 1, false}, {11, 1, true}, {11, 2, true},  {11, 2, false}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    map_stuff.slots[1].x = uint8_t(steps[i].creature_x);
    map_stuff.slots[1].page_col = hero.page_col = uint8_t(steps[i].page_col);
    game.new_sight = false;
    redraw_map_window();
    EXPECT_EQ(game.new_sight, steps[i].new_sight) << "step " << i;
  }
}

// A new sight that came with a step ends the run and shows what lies under
// the hero; one that came while he stood is no news to the run's next step.
TEST_F(ClassicRulesTest, ANewSightEndsTheRunOfTheStepThatBroughtIt) {
  game.outdoors = false;
  fill_level(mapchar::kFloor);
  hero.x = hero.y = 10;
  hero.hit_points = hero.max_hit_points = 10;
  game.hero_can_act = true;
  const uint8_t east = direction_of_keypad_digit(6)->scan;
  // Seen while standing: the run goes on one step east.
  game.run_key = east;
  game.new_sight = true;
  game.step_tried = false;
  turn_loop_pass();
  EXPECT_EQ(hero.x, 11);
  EXPECT_EQ(game.run_key, east);
  EXPECT_FALSE(testing::said_blanks_aside("There is floor of the cave here."));
  EXPECT_FALSE(game.new_sight) << "what he saw standing is no news";
  EXPECT_TRUE(game.step_tried);
  // Seen on that step: the run ends, the hero looks, and no step is taken.
  game.new_sight = true;
  type_text(" ");
  turn_loop_pass();
  EXPECT_EQ(game.run_key, kNoRun);
  EXPECT_EQ(hero.x, 11);
  EXPECT_TRUE(testing::said_blanks_aside("There is floor of the cave here."));
  EXPECT_FALSE(game.new_sight);
  EXPECT_FALSE(game.step_tried);
}

TEST_F(ClassicRulesTest, StaffsOfOneRecordShareTheirCharges) {
  ASSERT_TRUE(record_create(files.items, "TEST.THD", kThdRecordBytes));
  ThdRecord staff;
  staff.name = "Rowan staff";
  staff.type = 8;
  staff.count = 5;
  testing::put_item(0, staff);
  testing::put_item(1, staff);
  hero.items[1] = hero.items[2] = 1;
  EXPECT_EQ(use_item_charge(1), 4);
  EXPECT_EQ(use_item_charge(2), 3);
  EXPECT_EQ(item_name_of(1), "Rowan staff");
  EXPECT_EQ(current_item.count, 3);
  // A number past the file (a damaged level's) names nothing and stops nothing.
  EXPECT_EQ(item_name_of(30000), "");
  EXPECT_EQ(item_name_of(-1), "");
  record_close(files.items);
}

TEST_F(ClassicRulesTest, DirectionsUnderConfusionBoozeAndReverseControl) {
  const int all[8] = {71, 72, 73, 75, 77, 79, 80, 81};
  const int opposite[8] = {81, 80, 79, 77, 75, 73, 72, 71};
  add_hero_effect(effect::kReverseControl, 10);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(modified_direction(all[i]), opposite[i]) << all[i];
  hero.riding = 1;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(modified_direction(all[i]), all[i]) << "not reversed on horseback";
  hero.riding = 0;
  remove_hero_effect(effect::kReverseControl);
  add_hero_effect(effect::kConfusion, 10);
  for (int i = 0; i < 40; ++i) {
    int d = modified_direction(72);
    EXPECT_TRUE(std::find(std::begin(all), std::end(all), d) != std::end(all)) << d;
  }
  remove_hero_effect(effect::kConfusion);
  EXPECT_EQ(modified_direction(72), 72);
}

// Where the hero can walk from his cell without a key: through the doors his
// hands open, never through a key door, a wall or water. Each room is a row
// of floor behind a door of its kind east of the hero's room.
TEST_F(ClassicRulesTest, TheCellsAHeroWalksToWithoutAKey) {
  fill_level(mapchar::kRock);
  struct Case {
    uint8_t door;
    bool walked_to;
  };
  const Case cases[] = {{mapchar::kDoor, true},        {mapchar::kLockedDoor, true}, {mapchar::kHiddenDoor, true},
                        {mapchar::kOpenDoor, true},    {mapchar::kKeyholeDoor, false}, {mapchar::kWater, false},
                        {mapchar::kRampart, false},    {mapchar::kRock, false}};
  // The hero's room is a column of floor; the rooms lie on every other row,
  // with rock between them, so none leads into another.
  auto row_of = [](size_t i) { return 2 + 2 * int(i); };
  for (int y = 2; y <= row_of(std::size(cases) - 1); ++y) cell(2, y, mapchar::kFloor);
  for (size_t i = 0; i < std::size(cases); ++i) {
    cell(3, row_of(i), cases[i].door);
    for (int x = 4; x <= 6; ++x) cell(x, row_of(i), mapchar::kFloor);
  }
  hero.x = 2;
  hero.y = 2;
  const WalkableCells reach = cells_walkable_without_key();
  EXPECT_TRUE(reach[2][size_t(row_of(std::size(cases) - 1))]);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(reach[6][size_t(row_of(i))], cases[i].walked_to) << "door " << int(cases[i].door);
  EXPECT_FALSE(reach[10][10]) << "rock all round";
  hero.x = 0;
  EXPECT_FALSE(cells_walkable_without_key()[2][2]) << "off the page he walks nowhere on it";
}

// A horse on a swamp never keeps its rider's way: every step takes a random
// direction, and one step in five the rider is told why. Each step is pressed
// at a moment of its own, as the draws are seeded from the clock.
TEST_F(ClassicRulesTest, AHorseOnASwampRunsWildAtEveryStep) {
  constexpr int kSteps = 400;
  constexpr int kUp = 72;
  fill_level(mapchar::kSwamp);
  hero.x = hero.y = 10;
  hero.riding = 1;
  std::map<int, int> ways;
  int told = 0;
  for (int step = 0; step < kSteps; ++step) {
    pc::advance_ns(int64_t(130 + 17 * (step % 7)) * 1'000'000);
    clear_message_history();
    type_text(" ");
    ++ways[modified_direction(kUp)];
    told += testing::said_blanks_aside("Your horse doesn`t like swamps. It gets wild.");
    while (pc::dos_kbhit()) pc::dos_getch();
  }
  EXPECT_EQ(ways.size(), 8u) << "every way comes up";
  for (auto [scan, times] : ways) EXPECT_LT(times, kSteps / 4) << "scan " << scan << ": the way is drawn anew";
  EXPECT_GT(told, kSteps / 10) << "one step in five is told";
  EXPECT_LT(told, kSteps * 3 / 10);
  // Off the swamp the horse goes where the rider says.
  fill_level(mapchar::kFloor);
  for (int step = 0; step < 20; ++step) {
    pc::advance_ns(130'000'000);
    EXPECT_EQ(modified_direction(kUp), kUp);
  }
}

TEST(DirectionTable, EachKeyStepsItsWayRunsFromItsDigitAndTurnsUnderBoozeAndReverseControl) {
  struct Case {
    const char* key;
    int scan, digit;
    std::string word;
    int dx, dy;
    int tipsy, opposite;
  };
  const Case cases[] = {
      {"Right", 77, 6, "i", 1, 0, 81, 75},   {"Left", 75, 4, "l", -1, 0, 71, 77},
      {"Up", 72, 8, "p", 0, -1, 73, 80},     {"Down", 80, 2, "e", 0, 1, 79, 72},
      {"PgUp", 73, 9, "ko", 1, -1, 72, 79},  {"PgDn", 81, 3, "ka", 1, 1, 77, 71},
      {"End", 79, 1, "lo", -1, 1, 80, 73},   {"Home", 71, 7, "lu", -1, -1, 75, 81},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Direction* d = direction_of_scan(c.scan);
    ASSERT_NE(d, nullptr) << c.key;
    EXPECT_EQ(d, &kDirections[i]) << c.key << ": the rows stand in the order of the random draw";
    EXPECT_EQ(d->word, c.word) << c.key;
    EXPECT_EQ(d->dx, c.dx) << c.key;
    EXPECT_EQ(d->dy, c.dy) << c.key;
    EXPECT_EQ(d->tipsy_scan, c.tipsy) << c.key;
    EXPECT_EQ(direction_of_step(-d->dx, -d->dy)->scan, c.opposite) << c.key;
    EXPECT_EQ(direction_of_keypad_digit(c.digit), d) << c.key;
    EXPECT_EQ(find_direction(c.word), d) << c.key;
    EXPECT_EQ(direction_word_of_scan(c.scan), c.word) << c.key;
  }
  // "here" is a word of the direction dialog, never a step or a run.
  const Direction* here = find_direction("M");
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(direction_of_scan(here->scan), nullptr);
  for (int other : {0, 5, 10, 48})
    EXPECT_EQ(direction_of_keypad_digit(other), nullptr) << other;
  for (int other : {0, 57, 74, 76, 78})
    EXPECT_EQ(direction_word_of_scan(other), "") << other;
}

TEST_F(ClassicRulesTest, TheKeyTableFindsEachKeysCommand) {
  cnf.visibility_key = 'V';
  cnf.slot_editor_keys[0] = 'Y';
  cnf.wizard_key = 104;  // an extended key too
  struct Case {
    int key;
    bool extended;
    void (*run)();  // nullptr: another row of the table's own, named by `row_key`
    int row_key;
    bool takes_time;
  };
  const Case cases[] = {
      {'0', false, kick_cmd, '0', true},           {48, true, kick_cmd, '0', true},
      {'?', false, ovl_key_help, '?', false},      {59, true, show_location, 59, false},
      {60, true, look_here_cmd, 60, false},        {61, true, examine_target_creature, 61, false},
      {'i', false, inventory_cmd, 'i', false},     {62, true, special_abilities, 62, false},
      {63, true, extended_menu, 63, true},         {'E', false, eat_cmd, 'E', true},
      {'a', false, apply_tool_cmd, 'a', true},     {'w', false, wear_wield_menu, 'w', true},
      {'q', false, drink_potion, 'q', false},      {'T', false, take_off_menu, 'T', true},
      {'d', false, drop_item_cmd, 'd', true},      {'v', false, show_credits, 'v', true},
      {'p', false, ovl_command_p, 'p', true},      {'t', false, missile_attack_cmd, 't', false},
      {'g', false, grab_container, 'g', true},     {'W', false, nullptr, 'W', true},
      {13, false, nullptr, 13, false},             {'R', false, nullptr, 'R', false},
      {18, false, nullptr, 18, false},             {'.', false, nullptr, '.', false},
      {1, false, nullptr, kRunKeys, false},        {9, true, nullptr, kRunKeys, false},
      {72, true, nullptr, kDirectionKeys, false},  {71, true, nullptr, kDirectionKeys, false},
      {'V', false, cell_visibility_check, kVisibilityKey, false},
      {'Y', false, inventory_slot_editor, kSlotEditorKey, false},
      {104, true, wizard_mode, kWizardKey, false}, {104, false, wizard_mode, kWizardKey, false},
  };
  for (const Case& c : cases) {
    const KeyCommand* row = find_key_command(c.key, c.extended);
    ASSERT_NE(row, nullptr) << c.key << (c.extended ? " extended" : "");
    if (c.run) { EXPECT_EQ(row->run, c.run) << c.key; }
    EXPECT_EQ(row->key, c.row_key) << c.key;
    EXPECT_EQ(row->takes_time, c.takes_time) << c.key;
  }
  // Keys that run nothing: the wrong kind, the fifth digit, a weapon not held,
  // an unset developer key.
  cnf.visibility_key = 0;
  for (auto [key, extended] : {std::pair{'w', true}, {72, false}, {5, false}, {'1', false}, {'2', false},
                               {0, false}, {0, true}, {'Y', true}})
    EXPECT_EQ(find_key_command(key, extended), nullptr) << key << (extended ? " extended" : "");
  hero.first_weapon = 3;
  hero.second_weapon = 4;
  EXPECT_NE(find_key_command('1', false), nullptr);
  EXPECT_NE(find_key_command('2', false), nullptr);
  // Every fixed key reaches its own row: no row above takes it first.
  for (const KeyCommand& row : key_commands()) {
    if (row.key < 0) continue;
    EXPECT_EQ(find_key_command(row.key, row.from == KeyFrom::kExtended), &row) << row.key;
  }
}

// A table's bonus, 2 short fighting and 2 defending, goes as far as 255 and
// no further; the step off takes back exactly what the climb gave, and a save
// made on the table holds his own skills. A skill lowered on the table (a
// Weakness) loses no more than it has.
TEST_F(ClassicRulesTest, ATablesBonusGoesBackAsItCame) {
  struct Case {
    int own, on_table;
  };
  for (const Case c : {Case{10, 12}, Case{0, 2}, Case{253, 255}, Case{254, 255}, Case{255, 255}}) {
    SCOPED_TRACE(c.own);
    hero.skill_short = hero.skill_defending = uint8_t(c.own);
    climb_table();
    climb_table();
    EXPECT_EQ(int(hero.skill_short), c.on_table);
    EXPECT_EQ(int(hero.skill_defending), c.on_table);
    write_hero_record();
    std::array<uint8_t, kHeroRecordBytes> b{};
    record_read(files.save, 0, b.data());
    EXPECT_EQ(int(decode_hero(b.data()).skill_short), c.own);
    EXPECT_EQ(int(decode_hero(b.data()).skill_defending), c.own);
    leave_table();
    leave_table();
    EXPECT_EQ(int(hero.skill_short), c.own);
    EXPECT_EQ(int(hero.skill_defending), c.own);
  }
  hero.skill_short = hero.skill_defending = 10;
  climb_table();
  hero.skill_short = 1;
  leave_table();
  EXPECT_EQ(hero.skill_short, 0);
  EXPECT_EQ(hero.skill_defending, 10);
}

TEST_F(ClassicRulesTest, TurnsOfTheLoop) {
  game.outdoors = false;
  fill_level(mapchar::kFloor);
  hero.x = 10;
  hero.y = 10;
  hero.hit_points = hero.max_hit_points = 10;
  hero.skill_short = 10;
  hero.skill_defending = 10;
  cell(11, 10, mapchar::kTable);
  // 1 without a first weapon: nothing, and no time.
  type_text("1");
  turn_loop_pass();
  EXPECT_EQ(game.turn_count, 0);
  // Onto the table and off it again: the two skills rise by 2 and fall back.
  pc::keyboard_store(77, 0);
  type_text(" ");
  turn_loop_pass();
  EXPECT_EQ(hero.x, 11);
  EXPECT_EQ(hero.skill_short, 12);
  EXPECT_EQ(hero.skill_defending, 12);
  EXPECT_EQ(messages.history[10].rfind("You are climbing to the table.", 0), 0u) << messages.history[10];
  pc::keyboard_store(77, 0);
  type_text("  ");
  turn_loop_pass();
  EXPECT_EQ(hero.x, 12);
  EXPECT_EQ(messages.history[9], "You jumped down from the table!") << messages.history[9];
  EXPECT_EQ(messages.history[10].rfind("What a pity! There was not any", 0), 0u)
      << messages.history[10];
  EXPECT_EQ(hero.skill_short, 10);
  EXPECT_GE(game.turn_count, 2);
  // The light fades in a dungeon with a warning from 9 turns on.
  hero.light = 10;
  type_text(". ");
  turn_loop_pass();
  EXPECT_EQ(hero.light, 9);
  EXPECT_NE(messages.history[10].find("faint..."), std::string::npos) << messages.history[10];
  game.outdoors = true;
  clear_message_history();
  type_text(".");
  turn_loop_pass();
  EXPECT_EQ(hero.light, 9);
  EXPECT_EQ(messages.history[10], "");
}

}  // namespace
}  // namespace classic
