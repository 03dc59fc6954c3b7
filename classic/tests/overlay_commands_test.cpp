// The smaller commands of the classic game on a booted headless machine: the
// extended menu of F5, the credits, the key help, the character sheet (C),
// drinking water (D), the war machine (p) and the screen after the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "classic/core/character_sheet.h"
#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/text_screen.h"
#include "classic/places/per_turn_update.h"
#include "classic/program/key_dispatch.h"
#include "classic/program/overlay_ops.h"
#include "classic/tests/quiet_session.h"
#include "classic/tests/session_records.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::creature_record;
using testing::put_creature;

class OverlayCommandsTest : public testing::SpacesAnsweredTest {
 protected:
  void SetUp() override {
    SpacesAnsweredTest::SetUp();
    testing::lay_lit_floor_page();
    ASSERT_TRUE(record_create(files.creatures, "TEST.CRD", kCrdRecordBytes));
    for (int n = 0; n <= 3; ++n) put_creature(n, CrdRecord{});
    ASSERT_TRUE(record_create(files.weapons, "TEST.WPD", kWpdRecordBytes));
    WpdRecord knife;
    knife.name = "Bone knife";
    knife.sounds = "Swoosh";
    for (int n : {0, 1}) testing::put_weapon(n, n ? knife : WpdRecord{});
    set_random_seed(3);
  }
  void TearDown() override {
    for (RecordFile* f : {&files.creatures, &files.weapons}) record_close(*f);
    MachineTest::TearDown();
  }
  // Queues one keystroke as the BIOS keyboard would hold it, with the scan code and character that
  // key_for_char finds for c, for the game's next key read to take.
  static void press(char c) {
    pc::KeyStroke k = pc::key_for_char(uint8_t(c));
    pc::keyboard_store(k.scan, k.ascii);
  }
  static void press_f5() { pc::keyboard_store(63, 0); }
  // Joins message history entries 1 to 10, one per line, skipping entry 0, so a test can search
  // every recent message when it cannot know which entry holds the one it wants.
  static std::string said() {
    std::string all;
    for (int i = 1; i <= 10; ++i) all += messages.history[size_t(i)] + "\n";
    return all;
  }
  // Runs a key through the key table as the turn loop does.
  static void run_key(int key, bool extended) {
    game.pending_key = uint8_t(key);
    game.key_is_extended = extended;
    game.time_passes = false;
    dispatch_key();
  }
};

// Each case queues a letter and then dispatches F5 (extended key 63), whose menu reads that queued
// letter. The two 'm' cases toggle music ON and then OFF, so the settings checked after the loop
// are the second toggle's.
TEST_F(OverlayCommandsTest, TheExtendedMenuRunsItsLetterAndAlwaysCostsATurn) {
  struct Case {
    char key;
    uint8_t hour, minute;
    const char* says;
  } cases[] = {
      {'w', 9, 5, "Your watch is 9:05."},
      {'w', 12, 60, "Your watch is 12:60."},
      {'m', 9, 5, "Musics ON."},
      {'m', 9, 5, "Musics OFF."},
      {'\x1b', 9, 5, ""},
      {'q', 9, 5, ""},
  };
  for (const Case& c : cases) {
    // Without the clear, the Escape and q cases would find the previous case's message in entry 10
    // instead of an empty one.
    clear_message_history();
    hero.hour = c.hour;
    hero.minute = c.minute;
    press(c.key);
    run_key(63, true);
    EXPECT_TRUE(game.time_passes) << c.key;
    EXPECT_EQ(messages.history[10], c.says) << c.key;
  }
  EXPECT_EQ(game.music_setting, "OFF");
  EXPECT_FALSE(game.sound_on);
}

// The letter s is followed by the answer to its question. With no first weapon it is refused even
// on y; with weapon 1 set, n leaves the hero alone and y ends him.
TEST_F(OverlayCommandsTest, SeppukuNeedsAFirstWeaponAndThenEndsTheHero) {
  press('s');
  press('y');
  run_key(63, true);
  EXPECT_EQ(messages.history[10], "You must have a primary weapon...");
  EXPECT_EQ(hero.hit_points, 20);

  press('s');
  press('n');
  // Weapon record 1 is the fixture's Bone knife, which is why the death cause names it.
  hero.first_weapon = 1;
  run_key(63, true);
  EXPECT_EQ(hero.hit_points, 20);

  press('s');
  press('y');
  run_key(63, true);
  EXPECT_EQ(hero.hit_points, 0);
  EXPECT_EQ(game.death_cause, "seppuku by Bone knife");
}

// Four messages fill history entries 7 to 10, with the first of them the oldest, and entry 7 must
// name Tundravale.
TEST_F(OverlayCommandsTest, TheCreditsAreFourWaitingMessages) {
  run_key('v', false);
  EXPECT_TRUE(game.time_passes);
  for (int i = 7; i <= 10; ++i) EXPECT_NE(messages.history[size_t(i)], "") << i;
  EXPECT_NE(messages.history[7].find("Tundravale"), std::string::npos);
}

TEST_F(OverlayCommandsTest, TheKeyHelpNamesEveryCommandKeyButTheHiddenOnes) {
  const std::vector<std::string> lines = key_help_lines();
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("F5         Extended commands"));
  EXPECT_TRUE(has("C          Character sheet"));
  EXPECT_TRUE(has("D          Drink water"));
  EXPECT_TRUE(has("p          Work a warmachine"));
  EXPECT_TRUE(has("Q          Quit and save"));
  size_t hidden = 0;
  // A row with a null help text gets no help line.
  for (const KeyCommand& row : key_commands()) hidden += row.help == nullptr;
  EXPECT_EQ(hidden, 3u);  // cell visibility, the slot editor, wizard mode
  // Each row that is not hidden, Q's included, gives exactly one help line.
  EXPECT_EQ(lines.size(), key_commands().size() - hidden);  // Q among them, from its row
  // No help line may be wider than 38 characters.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 38u) << line;

  game.time_passes = true;
  run_key('?', false);  // pages through with the spaces of the script
  EXPECT_FALSE(game.time_passes);
}

// Spells show by name alone, while ailments also show their turns left.
TEST_F(OverlayCommandsTest, TheCharacterSheetShowsEffectsWithTheirTurnsAndCostsNothing) {
  hero.name = "Orm";
  hero.attributes[kStr] = 17;
  hero.virtues[kValour] = 40;
  hero.memorised_spells[1] = effect::kLight;
  hero.effects[4] = effect::kPoison;
  hero.effect_turns[4] = 12;
  hero.effects[9] = effect::kBlindness;
  hero.effect_turns[9] = 3;
  const std::vector<std::string> lines = character_sheet_lines();
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_NE(all.find("Orm\n"), std::string::npos);
  EXPECT_NE(all.find("STR 17"), std::string::npos);
  EXPECT_NE(all.find("Valour 40"), std::string::npos);
  EXPECT_NE(all.find("  Light\n"), std::string::npos);
  EXPECT_NE(all.find("  Poison: 12 turns left\n"), std::string::npos);
  EXPECT_NE(all.find("  Blindness: 3 turns left\n"), std::string::npos);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 38u) << line;
  game.time_passes = true;
  run_key('C', false);
  EXPECT_FALSE(game.time_passes);
}

// Drinking with no water beside the hero still costs a turn. Water at cell 9,11 of page 1,1 lowers
// hunger by 50 and ends a hiccup; for example 120 becomes 70, and 20 becomes 0.
TEST_F(OverlayCommandsTest, WaterBesideTheHeroEasesHungerAndAHiccup) {
  hero.hunger = 120;
  run_key('D', false);
  EXPECT_TRUE(game.time_passes);
  EXPECT_EQ(messages.history[10], "There is no water to drink here.");
  EXPECT_EQ(hero.hunger, 120);

  set_page_cell(1, 1, 9, 11, mapchar::kWater);
  add_hero_effect(effect::kHiccup, 30);
  run_key('D', false);
  EXPECT_EQ(hero.hunger, 70);
  EXPECT_FALSE(hero_has_effect(effect::kHiccup));
  hero.hunger = 20;
  run_key('D', false);
  EXPECT_EQ(hero.hunger, 0);
}

TEST_F(OverlayCommandsTest, TheWarMachineIsLoadedOverTurnsAndThrowsARockAtACreature) {
  run_key('p', false);
  EXPECT_EQ(messages.history[10], "There is no warmachine beside you.");
  EXPECT_EQ(game.loading_turns, 1);

  // With a war machine beside him, p starts a multi-turn load that sets loading_turns to
  // kWarMachineLoadingTurns + 1. Each turn_update lowers it by one until it is back at 1, when the
  // hero can act again.
  set_page_cell(1, 1, 10, 9, mapchar::kWarMachine);
  run_key('p', false);
  EXPECT_TRUE(game.time_passes);
  EXPECT_TRUE(game.multi_turn_action);
  EXPECT_EQ(game.loading_turns, kWarMachineLoadingTurns + 1);
  for (int turn = 0; turn < kWarMachineLoadingTurns; ++turn) turn_update();
  EXPECT_EQ(game.loading_turns, 1);
  EXPECT_TRUE(game.hero_can_act);

  // A rat four cells east, behind nothing: the rock finds it.
  CrdRecord rat;
  rat.name = "Rat";
  rat.glyph = "r";
  rat.active = 1;
  rat.attitude = kAttitudeHostile;
  rat.hit_points = rat.max_hit_points = 30;
  put_creature(1, rat);
  // Map slot 1 stands at 14,10 on page 1,1. Its value is 1, the same number as the creature record
  // written above, and the rat's symbol is set in slot 1 to match.
  MapStuff& m = map_stuff.slots[1];
  m.kind = 4;
  m.page_col = m.page_row = 1;
  m.x = 14;
  m.y = 10;
  m.value = 1;
  map_stuff.creature_symbols[1] = 'r';
  // Scan code 77 with character 0 is the right arrow, read as the throw's direction.
  pc::keyboard_store(77, 0);  // east
  run_key('p', false);
  EXPECT_NE(said().find("The rock hits"), std::string::npos) << said();
  EXPECT_LT(creature_record(1).hit_points, 30);
  // With random seed 3 the rock takes from 1 to 18 hit points.
  EXPECT_LE(30 - creature_record(1).hit_points, 18);
  EXPECT_FALSE(game.war_machine_loaded);
  EXPECT_EQ(game.session_state, kPlaying);

  // Loaded again, a wall in between stops the rock.
  game.war_machine_loaded = true;
  // Rock at 12,10 lies between the hero's side and the rat at 14,10.
  set_page_cell(1, 1, 12, 10, mapchar::kRock);
  const int before = creature_record(1).hit_points;
  pc::keyboard_store(77, 0);
  run_key('p', false);
  EXPECT_EQ(creature_record(1).hit_points, before);
  EXPECT_EQ(messages.history[10], "The rock crashes to the ground.");
}

// Sets a blue background, writes text at 5,5 and sets bits 0 and 1 of port 0x61, which gate the PC
// speaker. ovl_after_shell must clear the text, reset the background to 0 and clear both bits.
TEST_F(OverlayCommandsTest, AfterTheShellTheScreenIsClearedTextWithTheSpeakerQuiet) {
  pc::crt::textbackground(pc::crt::kBlue);
  pc::crt::gotoxy(5, 5);
  pc::crt::write("dir listing");
  pc::outportb(0x61, uint8_t(pc::inportb(0x61) | 3));
  ovl_after_shell();
  EXPECT_EQ(screen_char(5, 5), ' ');
  // Called for its effect on screen_colours, which the next line reads.
  screen_attr(5, 5);
  EXPECT_EQ(screen_colours.bg, 0);
  EXPECT_EQ(pc::inportb(0x61) & 3, 0);
  pc::Regs r;
  // BIOS video function 0Fh returns the mode in AL and the column count in AH: text mode 3, 80
  // columns.
  r.ah = 0x0F;
  pc::int86(0x10, r);
  EXPECT_EQ(r.al, 3);
  EXPECT_EQ(r.ah, 80);
}

}  // namespace
}  // namespace classic
