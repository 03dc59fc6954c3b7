// Sleep, picking up in shops and temples, the confessional and the altar.
#include <gtest/gtest.h>

#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/map_stuff.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/places/confession_prayer.h"
#include "classic/places/locations.h"
#include "classic/places/pick_up_and_shops.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "classic/places/sleep.h"
#include "classic/tests/places_fixture.h"
#include "classic/tests/typed_keys.h"

namespace classic {
namespace {

using testing::PlacesTest;
using testing::type_text;

// Reads and throws away every key still pending, so spaces a previous step did not use cannot
// answer the next command's prompts.
void drain_keys() {
  while (pc::dos_kbhit()) pc::dos_getch();
}

// hour_after_sleep is checked at four pairs of clock hour and sleep length: 20 with 300 wakes at
// 8, 10 with 30 at 11, 10 with 719 at 21, and 23 with 59 at 8.
TEST_F(PlacesTest, SleepsClockAndCountdowns) {
  struct Hour {
    int hour, w, woke;
  };
  for (Hour h : {Hour{20, 300, 8}, Hour{10, 30, 11}, Hour{10, 719, 21}, Hour{23, 59, 8}})
    EXPECT_EQ(hour_after_sleep(h.hour, h.w), h.woke) << h.hour << " " << h.w;
  // These three results match the low byte of the argument: 300 gives 44, 256 gives 0, and 255
  // stays 255.
  EXPECT_EQ(sleep_countdowns(300), 44);
  EXPECT_EQ(sleep_countdowns(256), 0);
  EXPECT_EQ(sleep_countdowns(255), 255);
}

TEST_F(PlacesTest, SleepIsRefusedOnAnEmptyStomachAndTheHorseStaysOffTheFloor) {
  // A hunger of 1401 is high enough to refuse sleep; the riding flag and position check that the
  // refusal leaves the hero at column 7.
  hero.hunger = 1401;
  hero.riding = 1;
  hero.x = 7;
  hero.y = 10;
  // The row holds no floor: the horse stays where it is.
  type_text("    ");
  sleep_hero();
  EXPECT_TRUE(said("You are so hungry!")) << history();
  EXPECT_EQ(hero.x, 7);
  // The first refusal may leave typed spaces unread, and they must not reach the second attempt.
  drain_keys();
  // With a shopkeeper present, sleep is refused with the shop's own message instead.
  game.shopkeeper_present = true;
  type_text("  ");
  sleep_hero();
  EXPECT_TRUE(said("People in shop are chatting")) << history();
}

// A hostile creature near the sleeper creeps up to the first free cell of
// north, south, east, west, then the corners.
TEST_F(PlacesTest, TheSleepersCreepUpTriesNorthSouthEastWestThenTheCorners) {
  // Creature record 0 is left empty, so the wolf is record 1.
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, person("Wolf", 0, 1)}));
  struct Case {
    std::initializer_list<std::pair<int, int>> walls;
    int x, y;
  };
  // Each case walls off the cell the case before it expected, so the creature must take the next
  // choice: north (10,9), south (10,11), east (11,10), west (9,10), and at last the corner (11,9).
  const Case cases[] = {
      {{}, 10, 9},
      {{{10, 9}}, 10, 11},
      {{{10, 9}, {10, 11}}, 11, 10},
      {{{10, 9}, {10, 11}, {11, 10}}, 9, 10},
      {{{10, 9}, {10, 11}, {11, 10}, {9, 10}}, 11, 9},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh one-page level whose rows 1 to 23 are all code 250; only the
    // case's wall cells are set to 219.
    level_view.level = LevelRecord{};
    level_view.level.set_page_grid(1, 1);
    for (int y = 1; y <= 23; ++y) set_page_row_text(level_view.level.pages[0], y, std::string(40, char(250)));
    for (auto [x, y] : c.walls) set_page_cell(1, 1, x, y, 219);
    hero.x = hero.y = 10;
    stand(1, 1, 15, 14);
    EXPECT_TRUE(creatures_creep_up());
    // Map slot 1 holds the creature after stand, so its position is where it crept to.
    EXPECT_EQ(map_stuff.slots[1].x, c.x) << c.walls.size();
    EXPECT_EQ(map_stuff.slots[1].y, c.y) << c.walls.size();
  }
}

// The price steps with the count: 9 arrows cost 1, 10 and 12 cost 3, and 30 and 40 cost 5.
TEST_F(PlacesTest, ArrowPrices) {
  struct Case {
    long count, price;
  };
  for (Case c : {Case{9, 1}, Case{12, 3}, Case{40, 5}, Case{10, 3}, Case{30, 5}})
    EXPECT_EQ(arrows_price(c.count), c.price) << c.count;
}

// A shop with a serving shopkeeper as creature 1, a sword costing 30 as weapon 1, and a hero at
// 10,10 with 50 gold and every virtue at 50.
class ShopTest : public PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    CrdRecord keeper = person("Shopkeeper", kRoleShopkeeper, kAttitudeServing);
    ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, keeper}));
    WpdRecord sword;
    sword.name = "Sword";
    sword.price = 30;
    ASSERT_NO_FATAL_FAILURE(write_weapons({WpdRecord{}, sword}));
    hero.x = hero.y = 10;
    hero.hero_class = 1;
    hero.gold = 50;
    hero.virtues = {50, 50, 50, 50, 50};
    game.shopkeeper_present = true;
  }
  // Clears a map slot and lays an object of the given kind and value on page 1,1 at cell 10,10,
  // under the hero.
  void lay(int slot, uint8_t kind, int32_t value) {
    MapStuff& m = map_stuff.slots[size_t(slot)];
    m = MapStuff{};
    m.kind = kind;
    m.page_col = m.page_row = 1;
    m.x = m.y = 10;
    m.value = value;
  }
  // A seed whose first draw of 1..10 is not 1: the shopkeeper keeps looking.
  static void seed_watching() {
    // Tries seeds from 1 upward. The probe uses up a draw, so the found seed is set again and the
    // shop's own first draw repeats the probed value.
    for (uint32_t seed = 1;; ++seed) {
      set_random_seed(seed);
      if (random_below(10) != 0) {
        set_random_seed(seed);
        return;
      }
    }
  }
};

TEST_F(ShopTest, AWatchedSwordIsBoughtAnUnwatchedOneStolen) {
  stand(1, 1, 11, 10);  // the shopkeeper beside the hero
  lay(2, 1, 1);
  seed_watching();
  // Two words, yes, and not in the hand.
  type_text("    yn");
  pick_up_cmd(0);
  // The sword's price of 30 comes out of 50 gold, leaving 20; the slot's kind turns to 100, and no
  // crime is counted.
  EXPECT_EQ(hero.gold, 20);
  EXPECT_EQ(hero.weapons[1], 1);
  EXPECT_EQ(hero.law_counter, 0);
  EXPECT_EQ(map_stuff.slots[2].kind, 100);
  EXPECT_TRUE(game.shopkeeper_present);

  // Out of sight across the shop: taken for nothing, and remembered.
  drain_keys();
  // The shopkeeper stands at 30,20, far from the hero, so taking the sword costs nothing but
  // counts a crime of kind 4 and a stealing sin, and drops honour from 50 to 40.
  stand(1, 1, 30, 20);
  lay(2, 1, 1);
  type_text("  yy");
  pick_up_cmd(0);
  EXPECT_EQ(hero.gold, 20);
  EXPECT_EQ(hero.first_weapon, 1);
  EXPECT_EQ(hero.law_counter, 1);
  EXPECT_EQ(hero.crime_kind, 4);
  EXPECT_EQ(hero.sins[kStealingSin], 1);
  EXPECT_EQ(hero.virtues[kHonour], 40);
  EXPECT_TRUE(game.shopkeeper_present) << "the shop watches again after the command";

  // Declining what could have been taken unseen is honest.
  drain_keys();
  // The shopkeeper is still far away; refusing the sword raises honour from 40 to 50 and honesty
  // from 50 to 55.
  lay(2, 1, 1);
  type_text("  n");
  pick_up_cmd(0);
  EXPECT_EQ(hero.virtues[kHonour], 50);
  EXPECT_EQ(hero.virtues[kHonesty], 55);
}

TEST_F(ShopTest, GoldAndArrowsStopAtWhatThePurseAndQuiverHold) {
  game.shopkeeper_present = false;
  // With no shopkeeper, 100 gold on the floor meets a purse of 65500. Only 35 fit under 65535, so
  // 35 are taken and given as experience, and 65 stay in the slot.
  lay(1, 9, 100);
  hero.gold = 65500;
  const int32_t xp = hero.experience;
  type_text("  ");
  pick_up_cmd(0);
  EXPECT_EQ(hero.gold, 65535);
  EXPECT_EQ(hero.experience, xp + 35);
  EXPECT_EQ(map_stuff.slots[1].kind, 9);
  EXPECT_EQ(map_stuff.slots[1].value, 65);
  EXPECT_TRUE(said("You got 35 gold pieces...")) << history();
  EXPECT_FALSE(said("You got 100 gold pieces...")) << history();
  drain_keys();
  // The same cap holds for arrows: 250 plus 12 stops at 255, taking 5 and leaving 7.
  lay(1, 14, 12);
  hero.arrows = 250;
  type_text("y");
  pick_up_cmd(0);
  EXPECT_EQ(hero.arrows, 255);
  EXPECT_EQ(map_stuff.slots[1].kind, 14);
  EXPECT_EQ(map_stuff.slots[1].value, 7);
}

// A shop sells only the arrows that fit the quiver, at the price of that many;
// the rest stays on the floor, and with the quiver full nothing is sold.
TEST_F(ShopTest, ArrowsAreSoldAsFarAsTheQuiverHolds) {
  struct Case {
    uint8_t quiver;
    int32_t bundle;
    uint8_t quiver_after;
    uint16_t gold_after;
    uint8_t kind_after;
    int32_t bundle_after;
  };
  const Case cases[] = {
      {0, 40, 40, 45, 100, 40},     // the whole bundle, 5 gold
      {250, 40, 255, 49, 14, 35},   // 5 fit: 1 gold, 35 stay
      {240, 40, 255, 47, 14, 25},   // 15 fit: 3 gold, 25 stay
      {255, 40, 255, 50, 14, 40},   // none fit: no sale
      {200, 300, 255, 45, 14, 245}, // an oversized bundle loses nothing
  };
  // Each case clears leftover keys, puts the shopkeeper beside the hero, and reseeds so the sale
  // is watched rather than a theft.
  for (const Case& c : cases) {
    drain_keys();
    stand(1, 1, 11, 10);
    lay(2, 14, c.bundle);
    hero.arrows = c.quiver;
    hero.gold = 50;
    seed_watching();
    type_text("  y ");  // a full quiver says so, with a wait
    pick_up_cmd(0);
    EXPECT_EQ(hero.arrows, c.quiver_after) << int(c.quiver) << " + " << c.bundle;
    EXPECT_EQ(hero.gold, c.gold_after) << int(c.quiver) << " + " << c.bundle;
    EXPECT_EQ(map_stuff.slots[2].kind, c.kind_after) << int(c.quiver) << " + " << c.bundle;
    EXPECT_EQ(map_stuff.slots[2].value, c.bundle_after) << int(c.quiver) << " + " << c.bundle;
    EXPECT_EQ(hero.law_counter, 0);
  }
}

TEST_F(PlacesTest, TheTemplesFloorIsTheGods) {
  // Twelve spaces are enough keys for every prompt and wait this command may show.
  ASSERT_NO_FATAL_FAILURE(script_keys(std::string(12, ' ')));
  set_current_place("TEMPLE");
  map_stuff.slots[1].kind = 3;
  map_stuff.slots[1].page_col = map_stuff.slots[1].page_row = 1;
  map_stuff.slots[1].x = map_stuff.slots[1].y = 10;
  map_stuff.slots[1].value = 1;
  hero.x = hero.y = 10;
  hero.hero_class = 2;
  hero.hit_points = 1;
  hero.max_hit_points = 10;
  hero.virtues = {20, 100, 50, 50, 50};
  // Taking an object from a temple floor with spirituality 20 and honour 100 leaves spirituality
  // at 10 and honour at 70, adds a stealing sin and weakness, and leaves the object in place.
  pick_up_cmd(0);
  EXPECT_EQ(hero.hit_points, 1) << "one hit point takes no damage";
  EXPECT_TRUE(hero_has_effect(effect::kWeakness));
  EXPECT_EQ(hero.virtues[kSpirituality], 10);
  EXPECT_EQ(hero.virtues[kHonour], 70);
  EXPECT_EQ(hero.sins[kStealingSin], 1);
  EXPECT_EQ(map_stuff.slots[1].kind, 3) << "nothing is taken";
  EXPECT_TRUE(said("Tanduhim shouts")) << history();
}

TEST_F(PlacesTest, ConfessionSums) {
  struct Case {
    const char* typed;
    std::array<uint8_t, 6> sins;
    uint8_t justice_after, spirituality_after;
    std::array<uint8_t, 6> sins_after;
  };
  // Every case starts with all virtues at 100. A named sin the hero has is cleared and raises
  // justice, as stealing does to 115. A sin the hero lacks lowers it, as LIE does to 90. The
  // lower-case "stealing" is still recognised.
  const Case cases[] = {
      {"stealing", {0, 0, 0, 0, 0, 1}, 115, 110, {0, 0, 0, 0, 0, 0}},
      {"LIE", {0, 0, 0, 0, 0, 0}, 90, 110, {0, 0, 0, 0, 0, 0}},
      {"SEX WITH WHORE", {0, 1, 0, 0, 0, 0}, 80, 110, {0, 1, 0, 1, 0, 0}},
      {"INJUSTICE", {0, 0, 1, 0, 1, 0}, 110, 110, {0, 0, 1, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 1}, 100, 95, {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    hero.virtues = {100, 100, 100, 100, 100};
    hero.sins = c.sins;
    ASSERT_NO_FATAL_FAILURE(script_keys(std::string(c.typed) + "{Enter}  "));
    confession();
    EXPECT_EQ(hero.virtues[kJustice], c.justice_after) << c.typed;
    EXPECT_EQ(hero.virtues[kSpirituality], c.spirituality_after) << c.typed;
    EXPECT_EQ(hero.sins, c.sins_after) << c.typed;
  }
  // A virtue of 10 or less is not lowered by a blank confession.
  hero.virtues = {10, 11, 50, 5, 50};
  ASSERT_NO_FATAL_FAILURE(script_keys(" {Enter}  "));
  confession();
  // Only the 11 drops, by 5 to 6; the 10 and the 5 stay as they were.
  EXPECT_EQ(hero.virtues, (std::array<uint8_t, 5>{10, 6, 50, 5, 50}));
}

TEST_F(PlacesTest, HolyFigures) {
  struct Case {
    int virtue;
    std::array<std::string, 3> rows;
    bool right;
  };
  const Case cases[] = {
      {1, {" ***** ", " * * * ", "   *   "}, true},
      {1, {"  *****   ", "  * * * * ", "    *     "}, true},
      {1, {"*****     ", " * * *    ", "   *      "}, false},  // the first row wants a blank before
      {3, {"   *      ", "  * *     ", " *****    "}, true},
      {4, {"  ***  ", " * * * ", "  ***  "}, true},
      {5, {"  *  *  ", " **  ** ", "  ****  "}, true},
      {5, {"  *  *  ", " ** ** ", "  ****  "}, false},
  };
  // A figure may sit at any column, as the second case shows with the first shape moved right. The
  // last case differs from the one before it only in the gap of its middle row, and fails.
  for (const Case& c : cases) EXPECT_EQ(figure_matches(c.virtue, c.rows), c.right) << c.virtue << c.rows[0];
}

// Spirituality's figure drawn from the starting cell, the mantra "UMA JEMM",
// and the answer: the virtue's value.
TEST_F(PlacesTest, APrayerIsAnsweredWithTheVirtuesValue) {
  ASSERT_NO_FATAL_FAILURE(
      script_keys("1{Up}{Left}{Left}{Down}{Down}{Up}{Up}{Left}{Left}{Down} UMA JEMM{Enter}{wait 12000}  "));
  hero.virtues = {100, 50, 50, 50, 50};
  pray_at_altar();
  // A range is checked because the rise over 100 is between 1 and 3, not a fixed amount.
  EXPECT_GE(hero.virtues[kSpirituality], 101);
  EXPECT_LE(hero.virtues[kSpirituality], 103);
  EXPECT_TRUE(said("Any key to get up.")) << history();
}

TEST_F(PlacesTest, MantrasGoneWrong) {
  struct Case {
    const char* mantra;
    const char* answer;
  };
  for (Case c : {Case{"TAR JEM", "Virtue mantra is wrong!"}, Case{"XYZ JEMM", "Sub-mantra is wrong!"},
                 Case{"XYZ HAMU", "Both mantras are wrong!"}, Case{"TAR", "You can not pray without mantra!"}}) {
    ASSERT_NO_FATAL_FAILURE(
        script_keys("1{Up}{Left}{Left}{Down}{Down}{Up}{Up}{Left}{Left}{Down} " + std::string(c.mantra) + "{Enter}  "));
    // The history is cleared before each prayer, so said() sees only this mantra's answer.
    clear_message_history();
    pray_at_altar();
    EXPECT_TRUE(said(c.answer)) << c.mantra << "\n" << history();
  }
}

}  // namespace
}  // namespace classic
