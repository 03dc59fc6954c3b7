// The per-turn update, step by step, on a booted headless machine with a small
// dungeon page, object file and weapon, armour and item files.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/info_record.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/message_line_record.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/text_screen.h"
#include "classic/places/per_turn_update.h"
#include "classic/tests/quiet_session.h"
#include "classic/tests/session_records.h"
#include "classic/tests/typed_keys.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::type_text;

// Each test starts from a booted headless machine with a quiet session and a plain hero at noon.
// The hero has strength, physique and agility 10. The level is a single page whose rows 1 to 23
// are filled with byte 250, which the wolf test writes back as open ground.
class TurnUpdateTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::start_quiet_session();
    testing::place_plain_hero();
    hero.sex = 1;
    hero.hour = 12;
    hero.attributes[kStr] = hero.attributes[kPhy] = 10;
    hero.attributes[kAgi] = 10;
    cnf.game_path = "C:\\";
    blank_remembered_view();
    // The level is reset to a fresh LevelRecord before the grid is set, so no page or region from
    // an earlier test survives.
    LevelRecord& level = level_view.level;
    level = LevelRecord{};
    level.set_page_grid(1, 1);
    level.set_last_region(0, 0);
    for (auto& page : level.pages)
      for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char(250)));
    // Every one of the kObjectFileRecords records is written as zeroes, so each map slot starts
    // with kind 0 until a test places something.
    ASSERT_TRUE(record_create(files.objects, "TEST.SMB", kMapStuffBytes));
    std::array<uint8_t, kMapStuffBytes> empty{};
    for (int i = 0; i < kObjectFileRecords; ++i) record_write(files.objects, i, empty.data());
    // Each of the three files gets two identical records, so record 0 and record 1 name the same
    // thing. The sword weighs 8 and the mail 5; the weight test's sums rest on these values.
    WpdRecord sword;
    sword.name = "Iron sword";
    sword.weight = 8;
    ASSERT_NO_FATAL_FAILURE((testing::write_records<WpdRecord, kWpdRecordBytes>(files.weapons, "TEST.WPD", {sword, sword})));
    ArdRecord mail;
    mail.name = "Chain mail";
    mail.weight = 5;
    ASSERT_NO_FATAL_FAILURE((testing::write_records<ArdRecord, kArdRecordBytes>(files.armours, "TEST.ARD", {mail, mail})));
    ThdRecord rope;
    rope.name = "Rope";
    ASSERT_NO_FATAL_FAILURE((testing::write_records<ThdRecord, kThdRecordBytes>(files.items, "TEST.THD", {rope, rope})));
  }
  // The creature, info and message files are closed here as well, though only some tests create
  // them. Any of them left open would carry over into the next test.
  void TearDown() override {
    for (RecordFile* f : {&files.objects, &files.weapons, &files.armours, &files.items, &files.creatures,
                          &files.info, &files.messages})
      record_close(*f);
    MachineTest::TearDown();
  }
  // Pending keys are drained first, so keys left over from an earlier step are not read as answers
  // to this step's prompts.
  static void typed(const std::string& keys) {
    while (pc::dos_kbhit()) pc::dos_getch();
    type_text(keys);
  }
  static bool said(const std::string& text) { return testing::said_blanks_aside(text); }
  // Turns pass quietly: no weight recount draws a drop, no night.
  static void turns(int n) {
    // Each call is one full turn_update, with nothing typed between turns.
    for (int i = 0; i < n; ++i) turn_update();
  }
};

// Each rest turn costs 2 hunger: 45 turns give 90. Turn 46 heals 1 point and costs 4, giving 94.
// The next heal comes 45 turns later, at turn 91: 44 more turns add 88 to reach 182, and turn 91
// adds 4 more to reach 186.
TEST_F(TurnUpdateTest, RestHealsOnTurn46ThenEvery45AndCostsHunger) {
  hero.hit_points = 10;
  game.resting = true;
  game.rest_turns = 0;
  struct Case {
    int turns_so_far;
    int hit_points;
    int hunger;
  };
  // The turn counts are cumulative, so each case runs only the turns since the previous case.
  const Case cases[] = {{45, 10, 90}, {46, 11, 94}, {90, 11, 182}, {91, 12, 186}};
  int done = 0;
  for (const Case& c : cases) {
    turns(c.turns_so_far - done);
    done = c.turns_so_far;
    EXPECT_EQ(hero.hit_points, c.hit_points) << "after rest turn " << c.turns_so_far;
    EXPECT_EQ(hero.hunger, c.hunger) << "after rest turn " << c.turns_so_far;
  }
}

// Below ground, minute_steps counts turns and the fifth turn moves the clock. With steps 4, one
// turn moves 10:59 to 10:60. From 10:60 with steps 0, the fifth turn gives 11:00, and 22:60 rolls
// to 0:00. Four turns from steps 0 change nothing. Outdoors, each turn adds a minute: three turns
// give 10:03.
TEST_F(TurnUpdateTest, TheClockStepsAMinuteEveryFifthTurnBelowAndEveryTurnOutdoors) {
  struct Case {
    bool outdoors;
    uint8_t hour, minute, steps;
    int turns;
    uint8_t hour_after, minute_after;
  };
  const Case cases[] = {
      {false, 10, 59, 4, 1, 10, 60},  // 60 shows for one step
      {false, 10, 60, 0, 5, 11, 0},
      {false, 22, 60, 4, 1, 0, 0},    // after hour 22 comes 0
      {false, 10, 0, 0, 4, 10, 0},
      {true, 10, 0, 0, 3, 10, 3},
  };
  for (const Case& c : cases) {
    game.outdoors = c.outdoors;
    hero.hour = c.hour;
    hero.minute = c.minute;
    game.minute_steps = c.steps;
    // One Space per turn is typed to answer any message the turn shows before the clock is read.
    typed(std::string(size_t(c.turns), ' '));  // a night hour is told
    turns(c.turns);
    EXPECT_EQ(hero.hour, c.hour_after) << int(c.hour) << ":" << int(c.minute);
    EXPECT_EQ(hero.minute, c.minute_after) << int(c.hour) << ":" << int(c.minute);
  }
}

// Against the previous values {10,10,10,10,200}, the first and fourth virtues jump by 240 and 101;
// both come back as 1. Rises of 2 and 55 stand, and an unchanged 10 stays 10. The stored previous
// values are then copied from the result.
TEST_F(TurnUpdateTest, VirtuesThatWrappedBelowZeroAndTheLawCounter) {
  game.virtue_previous = {10, 10, 10, 10, 200};
  hero.virtues = {250, 12, 10, 111, 255};
  struct Law {
    uint16_t before, after;
  };
  turn_update();
  EXPECT_EQ(hero.virtues, (std::array<uint8_t, 5>{1, 12, 10, 1, 255}));
  EXPECT_EQ(game.virtue_previous, hero.virtues);
  // The law counter drops from 100 or 70 down to 51, while 51 and 40 are left as they are.
  for (const Law& l : {Law{100, 51}, Law{70, 51}, Law{51, 51}, Law{40, 40}}) {
    hero.law_counter = l.before;
    // At 100 the guards come: their four words, the crime, "follow us", and
    // the hero who will not follow fights them.
    if (l.before == 100) typed("      n   ");
    turn_update();
    EXPECT_EQ(hero.law_counter, l.after) << l.before;
  }
}

// The guards' judge, who comes between the two virtue checks of a turn, takes
// 20 honour from a hero who has 10: it wraps below 0 and the second check sets it to 0.
class TurnUpdateWithAnswersTest : public TurnUpdateTest {
 protected:
  // The answers come from a keys file written into the test drive and named in the machine's
  // config. That file holds 200 "y " pairs, enough for every question and message of the guards'
  // visit.
  void Configure(pc::Config& c) override {
    std::string keys;
    for (int i = 0; i < 200; ++i) keys += "y ";  // yes to each question, Space for each message
    std::ofstream(drive() / "keys.txt") << keys;
    c.keys_path = (drive() / "keys.txt").string();
  }
};

// Crime kind 2 with the counter at 100 brings the guards and their judge in this turn. The counter
// then ends at 51, as in the plain law test.
TEST_F(TurnUpdateWithAnswersTest, AVirtueThatWrapsBetweenTheChecksBecomesZero) {
  hero.law_counter = 100;
  hero.crime_kind = 2;
  hero.virtues = {50, 10, 50, 50, 50};
  game.virtue_previous = hero.virtues;
  turn_update();
  EXPECT_EQ(hero.virtues[kHonour], 0) << "honour";
  EXPECT_EQ(game.virtue_previous, hero.virtues);
  EXPECT_EQ(hero.law_counter, 51);
}

// Each countdown is run from 3. The first turn leaves 2 and the hero held. The second leaves 1,
// frees the hero, and tells the finishing message. Loading has no message, so its check is
// skipped.
TEST_F(TurnUpdateTest, CountdownsHoldTheHeroAndFreeHimAtOne) {
  struct Case {
    uint8_t GameState::*counter;
    const char* done;
  };
  for (const Case& c : {Case{&GameState::loading_turns, nullptr},
                        Case{&GameState::dressing_turns, "You finished your armor dressing..."},
                        Case{&GameState::undressing_turns, "You finished taking of your armors..."},
                        Case{&GameState::eating_turns, "You finished eating..."}}) {
    clear_message_history();
    // The test reaches each GameState counter through a member pointer, so one loop body serves
    // all four countdowns.
    game.*c.counter = 3;
    turn_update();
    EXPECT_EQ(game.*c.counter, 2);
    EXPECT_FALSE(game.hero_can_act);
    // The Space answers the finishing message, which shows on the turn that brings the counter to
    // 1.
    typed(" ");
    turn_update();
    EXPECT_EQ(game.*c.counter, 1);
    EXPECT_TRUE(game.hero_can_act);
    if (c.done) { EXPECT_TRUE(said(c.done)) << c.done; }
  }
  // Poison ends a meal at once.
  game.eating_turns = 9;
  add_hero_effect(effect::kPoison, 5);
  typed(" ");
  turn_update();
  EXPECT_EQ(game.eating_turns, 1);
  EXPECT_EQ(game.death_cause, "poisoning");
  EXPECT_EQ(hero.hit_points, 19);
}

// One turn with the attack flag set ends rest and learning, brings eating to 1 (the same end value
// the countdowns reach), and clears the flag itself. Three Spaces are typed for its messages.
TEST_F(TurnUpdateTest, AnAttackStopsEatingRestAndLearning) {
  game.hero_attacked = game.resting = game.learning = true;
  game.eating_turns = 5;
  typed("   ");
  turn_update();
  EXPECT_FALSE(game.resting);
  EXPECT_FALSE(game.learning);
  EXPECT_FALSE(game.hero_attacked);
  EXPECT_EQ(game.eating_turns, 1);
  EXPECT_TRUE(said("You spit the food out from your mouth and prepare to combat."));
}

// A kind-8 slot at (10,10) on page (1,1) is the trap under the hero. With levitation the marker is
// passed over. Without it the trap is told, and trap_sprung is clear again after the turn.
TEST_F(TurnUpdateTest, TrapsUnderfootAndLevitation) {
  map_stuff.slots[1] = MapStuff{8, 0, 0, 1, 1, 10, 10, 3, {0, 0}};
  game.marker_underfoot = true;
  add_hero_effect(effect::kLevitation, 5);
  turn_update();
  EXPECT_FALSE(said("You activated a trap!"));
  remove_hero_effect(effect::kLevitation);
  game.marker_underfoot = true;
  typed(std::string(12, ' '));
  turn_update();
  EXPECT_TRUE(said("You activated a trap!"));
  EXPECT_FALSE(game.trap_sprung);
}

// Info records 1 and 2 hold a three-line story and a two-line note; a kind-19 marker's value picks
// the record.
TEST_F(TurnUpdateTest, StoryAndMessageMarkers) {
  InfRecord story;
  story.lines[0] = "An old mill";
  story.lines[1] = "by the river.";
  story.lines[2] = "Its wheel turns no more.";
  InfRecord note;
  note.lines[0] = "A cairn";
  note.lines[1] = "of grey stones.";
  ASSERT_TRUE(record_create(files.info, "TEST.INF", kInfRecordBytes));
  std::array<uint8_t, kInfRecordBytes> b{};
  encode_inf(story, b.data());
  record_write(files.info, 1, b.data());
  encode_inf(note, b.data());
  record_write(files.info, 2, b.data());

  // Asked twice: no to deleting keeps the story for the next visit.
  for (const auto& [keys, kind] : {std::pair{std::string("nn"), 19}, std::pair{std::string("ny"), 100}}) {
    map_stuff.slots[1] = MapStuff{19, 0, 0, 1, 1, 10, 10, 1, {0, 0}};
    game.marker_underfoot = true;
    game.time_passes = true;
    typed(keys);
    turn_update();
    EXPECT_EQ(map_stuff.slots[1].kind, kind) << keys;
    EXPECT_FALSE(game.time_passes);
  }
  map_stuff.slots[1] = MapStuff{19, 0, 0, 1, 1, 10, 10, 2, {0, 0}};
  game.marker_underfoot = true;
  turn_update();
  // The note's lines are joined with one space into a single history entry.
  EXPECT_EQ(messages.history[10], "A cairn of grey stones.");

  In2Record line;
  line.first = "Here lies Orm,";
  line.second = "who fished too far.";
  ASSERT_TRUE(record_create(files.messages, "TEST.IN2", kIn2RecordBytes));
  std::array<uint8_t, kIn2RecordBytes> m{};
  encode_in2(line, m.data());
  record_write(files.messages, 3, m.data());
  // A kind-30 marker reads record 3 of the message file. Its first part is padded with blanks to a
  // line's width, so the first 35 characters are the words and then blanks.
  map_stuff.slots[1] = MapStuff{30, 0, 0, 1, 1, 10, 10, 3, {0, 0}};
  game.marker_underfoot = true;
  turn_update();
  EXPECT_EQ(testing::without_blanks(messages.history[10]), "HereliesOrm,whofishedtoofar.");
  EXPECT_EQ(messages.history[10].substr(0, 35), "Here lies Orm,                     ") << "padded to a line";

  // A marker whose file is missing is passed over.
  record_close(files.messages);
  // With both files closed, neither marker kind adds anything to the history.
  record_close(files.info);
  clear_message_history();
  for (uint8_t kind : {uint8_t(19), uint8_t(30)}) {
    map_stuff.slots[1] = MapStuff{kind, 0, 0, 1, 1, 10, 10, 3, {0, 0}};
    game.marker_underfoot = true;
    turn_update();
    EXPECT_EQ(messages.history[10], "") << int(kind);
  }
}

TEST_F(TurnUpdateTest, TooMuchWeightDropsThingsWhereThereIsRoom) {
  hero.attributes[kStr] = hero.attributes[kPhy] = 1;  // carries 4
  for (int i = 1; i <= 40; ++i) hero.weapons[size_t(i)] = 1;
  for (int i = 1; i <= 10; ++i) hero.armours[size_t(i)] = 1;
  for (int i = 1; i <= 40; ++i) hero.items[size_t(i)] = 1;
  // 40 swords at 8, 10 mails at 5 and 40 ropes counted at 1 each give 320 + 50 + 40 = 410.
  EXPECT_EQ(carried_weight_now(), 40 * 8 + 10 * 5 + 40);
  // Six swords: each drops one time in six, each drop told.
  hero.weapons = {};
  hero.armours = {};
  hero.items = {};
  for (int i = 1; i <= 6; ++i) hero.weapons[size_t(i)] = 1;
  int carried = 6, laid = 0;
  // Seeds are tried from 1 until a turn lays at least one sword. The weight flag is set again
  // before every try, and eight Spaces answer the drop messages.
  for (uint32_t seed = 1; laid == 0; ++seed) {
    game.weight_changed = true;
    set_random_seed(seed);
    typed(std::string(8, ' '));
    turn_update();
    carried = laid = 0;
    for (int i = 1; i <= 40; ++i) carried += hero.weapons[size_t(i)] != 0;
    // A slot of kind 1 is counted as a sword on the floor; the total is checked against the six
    // carried.
    for (int i = 1; i <= kPlaySlots; ++i) laid += map_stuff.slots[size_t(i)].kind == 1;
  }
  EXPECT_EQ(carried + laid, 6) << "every dropped sword lies on the floor";
  // The flag is still set after the drops, so the next turn recounts the weight again.
  EXPECT_TRUE(game.weight_changed);
  EXPECT_TRUE(said("Your Iron sword drops down."));
  EXPECT_TRUE(said("You are carrying too much! It is time to drop something!"));

  // With no room on the level nothing leaves the pack.
  for (int i = 1; i <= kPlaySlots; ++i) map_stuff.slots[size_t(i)].kind = 100;
  for (int i = 1; i <= 40; ++i) hero.weapons[size_t(i)] = 1;
  game.weight_changed = true;
  typed("  ");
  turn_update();
  for (int i = 1; i <= 40; ++i) ASSERT_EQ(hero.weapons[size_t(i)], 1);
  EXPECT_TRUE(said("There is no room left here to put anything down."));
}

// Creature record 2 holds a wolf that fled (attitude 13) with 3 of 12 hit points and a price of
// 40. Slot 1 is a kind-4 marker for that record at (30,5).
TEST_F(TurnUpdateTest, TheOldEnemyComesBackUnlessTheHeroIsBoxedIn) {
  CrdRecord fled;
  fled.name = "Grey wolf";
  fled.attitude = 13;
  fled.max_hit_points = 12;
  fled.hit_points = 3;
  fled.price = 40;  // it served for a price once
  fled.raw[150] = 1;
  ASSERT_TRUE(record_create(files.creatures, "TEST.CRD", kCrdRecordBytes));
  std::array<uint8_t, kCrdRecordBytes> b{};
  for (int i = 0; i <= 3; ++i) record_write(files.creatures, i, b.data());
  encode_crd(fled, b.data());
  // Byte 150 is set again on the encoded bytes, after encode_crd has filled the record.
  b[150] = 1;
  record_write(files.creatures, 2, b.data());
  map_stuff.slots[1] = MapStuff{4, 0, 0, 1, 1, 30, 5, 2, {0, 0}};
  uint32_t seed = 0;
  // The loop finds the first seed whose first roll(1000) is 25. Both turns below are re-seeded
  // with it, so they start from the same random state.
  for (;; ++seed) {
    set_random_seed(seed);
    if (roll(1000) == 25) break;
  }
  // Boxed in by rock: nothing happens to the wolf.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) set_page_cell(1, 1, 10 + dx, 10 + dy, 219);
  // All eight neighbours of (10,10) are byte 219, so the wolf has no cell to appear in.
  set_random_seed(seed);
  typed(" ");
  turn_update();
  EXPECT_EQ(map_stuff.slots[1].kind, 4);
  load_crd_record(2);
  EXPECT_EQ(current_creature.attitude, 13);

  // With the cell east of the hero open, the same seed brings the wolf back. Its marker moves to
  // (11,10) and keeps record 2, and slot 2 stays empty.
  set_page_cell(1, 1, 11, 10, 250);  // east is open
  set_random_seed(seed);
  typed("      ");
  turn_update();
  // Its old record is spent and taken again for the new place beside the hero.
  EXPECT_EQ(map_stuff.slots[1].kind, 4);
  EXPECT_EQ(map_stuff.slots[1].x, 11);
  EXPECT_EQ(map_stuff.slots[1].y, 10);
  EXPECT_EQ(map_stuff.slots[1].value, 2);
  EXPECT_EQ(map_stuff.slots[2].kind, 0);
  // The record is rewritten with attitude 2, full hit points, first attack type 1 and price 0.
  load_crd_record(2);
  EXPECT_EQ(current_creature.attitude, 2);
  EXPECT_EQ(current_creature.hit_points, 12);
  EXPECT_EQ(current_creature.attack_types[0], 1);
  EXPECT_EQ(current_creature.price, 0) << "byte 102 cleared";
  // Its glyph blinks white on blue beside the hero.
  screen_attr(screen_column_of(11), 11);
  EXPECT_EQ(screen_colours.fg, pc::crt::kWhite);
  EXPECT_EQ(screen_colours.bg, 0x8 | pc::crt::kBlue) << "blinking on blue";
  EXPECT_TRUE(said("You recognize it! Your old enemy, for reason or another."));
  EXPECT_TRUE(said("Grey wolf growls and attack like maniac!"));
}

}  // namespace
}  // namespace classic
