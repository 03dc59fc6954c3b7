// Whole runs of classic on the random adventure: the extended menu of F5, the
// magic commands with their turns, potions, scrolls and wands, and every one of
// the 59 effects cast through wizard mode.
#include <gtest/gtest.h>

#include <string>

#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;

using MagicRunTest = RandomAdventureRunTest;

// With no weapon in hand at 9:05 and the music off: the menu's nine lines, the
// watch, the music, seppuku refused, and five turns on the watch shows 9:06.
TEST_F(MagicRunTest, TheExtendedMenuItsWatchMusicAndSeppuku) {
  hero_.weapons[1] = 0;
  hero_.first_weapon = 0;
  hero_.hour = 9;
  hero_.minute = 5;
  auto session = play(kIn + "{F5}{snap menu}w{snap watch} {F5}m{snap music} {F5}sy{snap weapon} ..{F5}w{snap later} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const auto menu = lines("menu.txt");
  const char* const kLines[] = {"Talk to someone",      "Name (call) an item", "Toggle Music ON/OFF",
                                "Use your pocket watch", "Seppuku (Suicide)",   "Ride with a horse",
                                "Tie/Untie horse",       "Come down from saddle", "Pull or push lever"};
  for (int i = 0; i < 9; ++i)
    EXPECT_NE(menu[size_t(2 + i)].find(kLines[i]), std::string::npos) << menu[size_t(2 + i)];
  EXPECT_NE(menu[0].find("EXTENDED COMMANDS:"), std::string::npos) << menu[0];
  EXPECT_EQ(message("watch.txt"), "Your watch is 9:05.");
  EXPECT_EQ(message("music.txt"), "Musics ON.");
  EXPECT_EQ(message("weapon.txt"), "You must have a primary weapon...");
  EXPECT_EQ(message("later.txt"), "Your watch is 9:06.");
  EXPECT_EQ(turns_shown(lines("later.txt")), 5);
  EXPECT_EQ(saved_hero().hit_points, 19);
}

// A Warrior cannot cast; a potion or scroll not chosen costs no turn, a staff
// not chosen costs one; a wand without charges does nothing and stays.
TEST_F(MagicRunTest, RefusalsAndTheirTurns) {
  classic::ThdRecord wand = item(60);
  wand.count = 0;
  put_item(60, wand);
  hero_.items[1] = 60;
  auto session =
      play(kIn + "m{snap cast} q{Esc}{snap drink} r{Esc}{snap read}Z{Esc}{snap staff}za{snap wand} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("cast.txt"), "Warriors can`t cast spells...");
  EXPECT_EQ(message("drink.txt").substr(0, 19), "Aren`t you thirsty?");
  EXPECT_EQ(message("read.txt"), "Can`t you read? Don`t shame :-)");
  EXPECT_EQ(turns_shown(lines("read.txt")), 0);
  EXPECT_EQ(turns_shown(lines("wand.txt")), 1);
  EXPECT_EQ(message("wand.txt"), "Nothing happens...");
  EXPECT_EQ(saved_hero().items[1], 60);
}

// At 5 of 20 hit points, one of two potions of Healing drunk.
TEST_F(MagicRunTest, AHealingPotionIsDrunkAndNamed) {
  hero_.hit_points = 5;
  hero_.max_hit_points = 20;
  hero_.items[1] = hero_.items[2] = 39;
  auto session = play(kIn + "qa" + keys_times(" ", 4) + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const classic::HeroRecord after = saved_hero();
  EXPECT_GT(after.hit_points, 5);
  EXPECT_LE(after.hit_points, 20);
  EXPECT_EQ((after.items[1] == 0) + (after.items[2] == 0), 1);
  EXPECT_EQ(item(39).name, "Potion of Healing");
}

// Poisoned, with WIS 18, a scroll of Remove Poison read: no turn.
TEST_F(MagicRunTest, AScrollOfRemovePoisonIsReadWithoutATurn) {
  hero_.effects[1] = 7;
  hero_.effect_turns[1] = 30;
  hero_.attributes[classic::kWis] = 18;
  hero_.items[1] = 79;
  auto session = play(kIn + "ra" + keys_times(" ", 4) + "{snap after}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const classic::HeroRecord after = saved_hero();
  for (int e = 1; e <= 100; ++e) EXPECT_NE(after.effects[size_t(e)], 7) << e;
  EXPECT_EQ(after.experience, 25);
  EXPECT_EQ(item(79).name, "Scroll of Remove Poison");
  EXPECT_EQ(turns_shown(lines("after.txt")), 0);
}

// Every effect through wizard mode: the password, yes, the number, then Escape
// for a chooser and Space for each waiting message (a yes/no question passes
// over both), and no teleport. Hiccups and groin louses speak up between the
// keys at random, so they come last and Remove Curse ends them before the
// quit; each cast starts with Escapes and Spaces for the messages still
// waiting. The run must end by the quit, never hang.
TEST_F(MagicRunTest, EveryEffectRunsThroughWizardMode) {
  hero_.hit_points = hero_.max_hit_points = 60;
  std::vector<int> order;
  for (int e = 1; e <= 59; ++e)
    if (e != 50 && e != 52) order.push_back(e);
  for (int e : {50, 52, 20}) order.push_back(e);
  std::string keys = kIn;
  for (int e : order) {
    keys += "{Esc} {Esc} {Esc} Yhrajun{Enter}y" + std::to_string(e) + "{Enter}";
    for (int k = 0; k < 20; ++k) keys += "{Esc} ";
    keys += "n";
  }
  keys += "{Esc} ";
  auto session = play(keys + "{snap end}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const classic::HeroRecord after = saved_hero();
  EXPECT_GT(after.hit_points, 0);
  bool levitating = false;  // the last timed effect cast
  for (int e = 1; e <= 100; ++e) levitating = levitating || after.effects[size_t(e)] == 58;
  EXPECT_TRUE(levitating);
}

}  // namespace
