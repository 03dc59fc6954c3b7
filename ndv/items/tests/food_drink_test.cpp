// Eating a portion at a time, the recipes and their need lists, smoking and
// drying; drinks, their effects and the filling and emptying of containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ndv/creatures/skill_roll.h"
#include "ndv/items/drinks.h"
#include "ndv/items/eating_cooking.h"
#include "ndv/items/inventory.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/base/course_progress.h"

namespace ndv {
namespace {

using testing::enter;
using testing::escape;
using testing::extended;
using testing::type_keys;

// PackTest supplies carry, keys, told and the pack helpers; this fixture adds clock arithmetic and
// terrain set-up for food and drink.
class FoodDrinkTest : public testing::PackTest {
 protected:
  // Minutes since day 5, 12:00, at 1440 a day and 60 an hour; the tests read it as time spent, so
  // the clock is taken to start there.
  int minutes_passed() const { return (player.day - 5) * 1440 + (player.hour - 12) * 60 + player.minute; }
  std::string need_file() { return testing::read_file(drive() / kNeedFile); }
  // The first pack row holding an instance of that name, or kNoRow when none does.
  static int row_of_name(const std::string& name) {
    for (int row = 0; row < kInventoryRows; ++row)
      if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == name) return row;
    return kNoRow;
  }
  // The building north of the player: drying hangs food on its wall.
  static void building_north() {
    // Terrain type 200 is marked roofed and placed on the tile at y − 1, north of the player.
    terrain_state.terrain_types[200].flags = kTerrainRoofed;
    set_terrain(player_position.player_x, player_position.player_y - 1, 200);
  }
};

TEST_F(FoodDrinkTest, ALoafEatenByAHungryMan) {
  player.hunger = 2500;
  const int32_t loaf = carry("Rye bread", kClassFood, 1.0f);
  eat_object(row_of(loaf));
  EXPECT_EQ(minutes_passed(), 10);
  // 2500 and the ten minutes' hunger (two a minute), less a pound's 1000 and 50.
  EXPECT_EQ(player.hunger, 1450 + 20);
  EXPECT_EQ(row_of(loaf), kNoRow);
}

TEST_F(FoodDrinkTest, ASmallBiteForAManNearlyFull) {
  player.hunger = 300;
  const int32_t bite = carry("Apple", kClassFood, 0.3f);
  eat_object(row_of(bite));
  // 0.3 pound takes 3 minutes, and hunger stops at 0 instead of going below.
  EXPECT_EQ(minutes_passed(), 3);
  EXPECT_EQ(player.hunger, 0);
  EXPECT_EQ(notebox_state.lastnote, note("*FH"));
}

TEST_F(FoodDrinkTest, WhatIsNotEatenAtOnceStaysInThePack) {
  player.hunger = 1000;
  const int32_t ham = carry("Ham", kClassFood, 2.5f);
  eat_object(row_of(ham));
  EXPECT_EQ(minutes_passed(), 10);
  // A pound is eaten in 10 minutes and takes hunger to 0; the other 1.5 pounds stay on the same
  // row as Ham.
  EXPECT_EQ(player.hunger, 0);
  ASSERT_NE(player.inventory_ids[0], 0);
  EXPECT_EQ(name_of(player.inventory_ids[0]), "Ham");
  EXPECT_FLOAT_EQ(object(player.inventory_ids[0]).weight, 1.5f);
}

// A bread too big for one meal: the meal is told, then that some is left.
TEST_F(FoodDrinkTest, ALoafTooBigForOneMealIsToldAfterTheMeal) {
  player.hunger = 1000;
  const int32_t loaf = carry("Rye bread", kClassFood, 2.0f, 1, [](ObjectRecord& o) { o.extra = 2; });
  notebox_flags.recent.clear();
  eat_object(row_of(loaf));
  const auto& said = notebox_flags.recent;
  const auto whole = std::find(said.begin(), said.end(), "+You can't eat the whole Rye bread at a time.");
  const auto finish = std::find(said.begin(), said.end(), ":You finish eating the Rye bread.");
  ASSERT_NE(whole, said.end());
  ASSERT_NE(finish, said.end());
  // The finish note comes before the note that not all could be eaten, so the meal is told first.
  EXPECT_LT(finish - said.begin(), whole - said.begin());
}

// A meal broken off tells nothing of a rest, and the loaf stays whole.
TEST_F(FoodDrinkTest, AMealBrokenOffLeavesTheLoafWholeAndUntold) {
  player.hunger = 1000;
  const int32_t loaf = carry("Rye bread", kClassFood, 2.0f);
  notebox_flags.recent.clear();
  // The Escape queued ahead breaks off the meal at its first key check.
  type_keys({escape()});
  eat_object(row_of(loaf));
  EXPECT_TRUE(told("!Task aborted!"));
  EXPECT_FALSE(told("+You can't eat the whole Rye bread at a time."));
  EXPECT_FALSE(told(":You finish eating the Rye bread."));
  ASSERT_NE(row_of(loaf), kNoRow);
  EXPECT_FLOAT_EQ(object(loaf).weight, 2.0f);
  EXPECT_EQ(player.inventory_counts[row_of(loaf)], 1);
}

// The int16 at +65 is a poison code for a food and the portions of a bagged
// good: tea, salt and flour poison nobody, whatever their portions.
TEST_F(FoodDrinkTest, OnlyAPoisonCodeMakesTheEaterIll) {
  struct Case {
    const char* name;
    uint8_t type;
    int16_t extra;
    const char* note;  // the poisoning told, or none
  } const cases[] = {
      {"Bag of Tea", 98, 20, nullptr},        {"Bag of Salt", 97, 21, nullptr},
      {"Bag of rye-flour", 8, 22, nullptr},   {"Rye bread", 0, 2, nullptr},
      {"Selimir mushroom", 0, 23, "*pK"},     {"Ciame mushroom", 0, 22, "*pL"},
      {"Fistful of Werm berries", 28, 20, "*pN"},
  };
  // Each case resets the run state so an illness from one food does not carry into the next.
  for (const Case& c : cases) {
    pc::reset_run_state();
    player.hunger = 3000;
    // Static values let the captureless lambda passed to carry read each case's fields.
    static int16_t extra;
    static uint8_t type;
    extra = c.extra, type = c.type;
    const int32_t food = carry(c.name, kClassFood, 0.25f, 1, [](ObjectRecord& o) { o.extra = extra, o.type = type; });
    notebox_state.lastnote.clear();
    eat_object(row_of(food));
    bool ill = false;
    // Exactly the expected poisoning note, or none, may be told; every other code must stay
    // silent.
    for (const char* code : {"*pI", "*pJ", "*pK", "*pL", "*pM", "*pN"}) {
      const bool told_now = told(note(code));
      EXPECT_EQ(told_now, c.note != nullptr && std::string(c.note) == code) << c.name << " " << code;
      ill = ill || told_now;
    }
    EXPECT_EQ(ill, c.note != nullptr) << c.name;
  }
}

TEST_F(FoodDrinkTest, RawMeatThatWillNotGoDownIsNotEaten) {
  player.hunger = 2000;
  const int32_t meat = carry("Elk cut", kClassFood, 1.0f, 1, [](ObjectRecord& o) { o.type = 4; });
  // The scripted failure of the skill roll stands for the meat not going down.
  scripted_results.skill_rolls = {kFailure};
  eat_object(row_of(meat));
  EXPECT_EQ(notebox_state.lastnote, note("*FA"));
  EXPECT_EQ(minutes_passed(), 0);
  EXPECT_EQ(player.hunger, 2000);
  EXPECT_NE(row_of(meat), kNoRow);
}

// Month 11 and a building to the north are set up once, so the drying recipes are not refused
// before their need list is written.
TEST_F(FoodDrinkTest, EveryRecipeWritesItsNeedList) {
  player.month = 11;
  building_north();
  const struct {
    const char* recipe;
    const char* list;
  } cases[] = {
      {"ROASTED MEAT", "FIRE\nRAW MEAT\n"},
      {"SMOKED MEAT", "HEATED FIREPLACE\nRAW MEAT\nTYING EQUIPMENT\n"},
      {"DRIED MEAT", "TYING EQUIPMENT*2\nKNIFE\nRAW MEAT\n"},
      {"MEAT DISH", "BREAD\nROASTED MEAT*2\nWATER\n"},
      {"SALTED MEAT", "SALT\nRAW MEAT\n"},
      {"ROASTED FISH", "FIRE\nRAW FISH\n"},
      {"SALTED FISH", "KNIFE\nSALT\nRAW FISH\n"},
      {"DRIED FISH", "TYING EQUIPMENT*2\nKNIFE\nRAW FISH\n"},
      {"TEA", "WATER\nPOT\nFIRE\nTEA\nEMPTY CONTAINER\n"},
      {"BERRY SOUP", "FISTFUL OF BERRIES*3\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n"},
      {"PORRIDGE", "FLOUR\nWATER\nPOT\nFIRE\n"},
      {"FLAT RYE BREAD", "HEATED FIREPLACE\nFLOUR\nWATER\n"},
      {"FISH SOUP", "RAW FISH*4\nVEGETABLE OR FRUIT*2\nKNIFE\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n"},
      {"VEGETARIAN DISH", "FIRE\nBREAD\nVEGETABLE OR FRUIT*2\nWATER\n"},
      {"VEGETABLE SOUP", "VEGETABLE OR FRUIT\nFISTFUL OF BERRIES\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n"},
      {"PEA SOUP", "FISTFUL OF PEAS*10\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n"},
      {"BOILED MUSHROOM", "WATER\nPOT\nFIRE\nMUSHROOM\n"},
      {"BOILED TURNIP", "WATER\nPOT\nFIRE\nTURNIP\n"},
      {"STEWED TURNIP", "HEATED FIREPLACE\nTURNIP\n"},
  };
  for (const auto& c : cases) {
    notebox_state.notebox_lines = 0;
    // The queued Escape ends the work, so every recipe returns 0 after writing its list.
    ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));  // the work is broken off at once
    EXPECT_EQ(cook_recipe(c.recipe, 2), 0) << c.recipe;
    std::string title = std::string("prepare a ") + c.recipe;
    for (char& ch : title) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    std::string expected = title + "\n" + c.list + "*END*\n";
    std::string crlf;
    // The need file is written with CRLF line ends, so the expected text is converted before
    // comparing.
    for (char ch : expected) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(need_file(), crlf) << c.recipe;
  }
  // An unknown recipe still writes its title, with an empty list ahead of *END*.
  EXPECT_EQ(cook_recipe("BOILED SHOE", 2), 0);
  EXPECT_EQ(need_file(), "prepare a boiled shoe\r\n*END*\r\n");
}

TEST_F(FoodDrinkTest, CookingManyPortionsTakesLongerAndTheSpouseHelps) {
  // A fire one tile east; the perch have type 18 and the keys choose row a, ten portions, Enter
  // and a blank.
  add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);
  carry("Raw perch", kClassFood, 1.0f, 20, [](ObjectRecord& o) { o.type = 18; });
  ASSERT_NO_FATAL_FAILURE(keys("a10\r "));
  // With kFailure, ten portions take 40 minutes and give a poor dish of value 2.0 that keeps 7
  // days.
  ASSERT_EQ(cook_recipe("ROASTED FISH", kFailure), 1);
  EXPECT_EQ(minutes_passed(), 40);
  EXPECT_EQ(field_text_of(object_store.new_object.name), "Poor roasted fish");
  EXPECT_EQ(object_store.new_object.glyph, 121);
  EXPECT_EQ(object_store.new_object.days, 7);
  EXPECT_FLOAT_EQ(object_store.new_object.value, 2.0f);

  scene_creatures.creature_table[0].body = kBodyHuman;
  scene_creatures.creature_table[0].relation = kRelationSpouse;
  add_thing(kThingCreature, player_position.player_x + 1, player_position.player_y, creature_id(0), 1);
  // Worn flags and a cover value are planted on the new object to check that cooking clears them.
  object_store.new_object.flags = kWorn;
  object_store.new_object.cover[1] = 9;
  // The first cooking may have used up the fire; a new one is laid only when none is near.
  if (!thing_near_player(kThingFire)) add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);  // burnt down
  ASSERT_NO_FATAL_FAILURE(keys("a10\r "));
  ASSERT_EQ(cook_recipe("ROASTED FISH", kFumble), 1);
  // With the spouse beside him the second ten portions add 20 minutes, half of the first 40.
  EXPECT_EQ(minutes_passed(), 60);
  EXPECT_EQ(field_text_of(object_store.new_object.name), "Tasty roasted fish");
  EXPECT_EQ(object_store.new_object.quality, 3);
  EXPECT_EQ(object_store.new_object.flags, 0) << "a dish is never born worn";
  EXPECT_EQ(object_store.new_object.cover[1], 0);
}

// Each refusal comes before any work, so the clock never moves.
TEST_F(FoodDrinkTest, DryingWantsTheColdMonthsAndAWallOutside) {
  player.month = 7;
  EXPECT_EQ(cook_recipe("DRIED MEAT", 2), 0);
  EXPECT_EQ(notebox_state.lastnote, "!The climate now is too hot and humid.");
  player.month = 11;
  notebox_state.notebox_lines = 0;
  EXPECT_EQ(cook_recipe("DRIED FISH", 2), 0);
  EXPECT_EQ(notebox_state.lastnote, "!You should be standing beside the building!");
  // Standing on the roofed tile itself is refused in turn: the food must be hung from outside.
  terrain_state.terrain_types[200].flags = kTerrainRoofed;
  set_terrain(player_position.player_x, player_position.player_y, 200);
  notebox_state.notebox_lines = 0;
  EXPECT_EQ(cook_recipe("DRIED MEAT", 2), 0);
  EXPECT_EQ(notebox_state.lastnote, "!You should be outside of the building!");
  EXPECT_EQ(minutes_passed(), 0);
}

TEST_F(FoodDrinkTest, SmokedMeatHangsReadyInSixteenDays) {
  // A ground tile east with ashes on it is the fireplace for smoking.
  terrain_state.terrain_types[4].flags = kTerrainGround;
  set_terrain(player_position.player_x + 1, player_position.player_y, 4);
  add_thing(kThingAshes, player_position.player_x + 1, player_position.player_y, 0, 1);
  carry("Raw elk meat", kClassFood, 1.0f, 3, [](ObjectRecord& o) { o.type = 4; });
  carry("Rope", kClassTool, 1.0f, 1, [](ObjectRecord& o) { o.type = 9; });
  ASSERT_NO_FATAL_FAILURE(keys("M4b\ra "));
  cooking_menu(kSuccess);
  int hung = 0;
  for (const Thing& t : thing_list) {
    if (t.kind != kThingPreparing) continue;
    ++hung;
    // The meat hangs on the player's column and is due 16 days after the current day counter.
    EXPECT_EQ(t.count, player.day_counter + 16);
    EXPECT_EQ(t.x, player_position.player_x);
    EXPECT_EQ(name_of(t.id), "Smoked meat");
  }
  // Three pieces of meat give a single hanging, the count of the rope taken last.
  EXPECT_EQ(hung, 1) << "the rope is the last material taken: its one piece counts";
  EXPECT_EQ(notebox_state.lastnote, "+You should heat the fireplace up from time to time during this process.");
  for (int row = 0; row < kInventoryRows; ++row)
    EXPECT_NE(pack_entry(row), PackEntry::kInstance) << "nothing comes into the pack yet";
}

TEST_F(FoodDrinkTest, ADishComesIntoThePackWithItsTaste) {
  add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);
  carry("Raw elk meat", kClassFood, 1.0f, 2, [](ObjectRecord& o) { o.type = 4; });
  ASSERT_NO_FATAL_FAILURE(keys("M1a\r "));
  // A critical result makes the dish delicious and worth 1.0 × 1.5 × 1.5, and sets course event
  // 33.
  cooking_menu(kCritical);
  EXPECT_EQ(notebox_state.lastnote, "+You cooked yourself 2 * Delicious roasted meat.");
  const int dish = row_of_name("Delicious roasted meat");
  ASSERT_NE(dish, kNoRow);
  EXPECT_EQ(player.inventory_counts[dish], 2);
  EXPECT_FLOAT_EQ(object(player.inventory_ids[dish]).value, 1.0f * 1.5f * 1.5f);
  EXPECT_EQ(course_run.last_course_event, 33);
}

TEST_F(FoodDrinkTest, TheMushroomsPoisonComesFromTheMushroomUsed) {
  const struct {
    int poison, dish;
  } cases[] = {{25, 22}, {22, 0}, {31, 0}, {0, 0}};
  // Water one tile west and a pot carried; each pass adds one mushroom and sets its poison code.
  terrain_state.terrain_types[7].flags = kTerrainWater;
  set_terrain(player_position.player_x - 1, player_position.player_y, 7);
  carry("Empty pot", kClassTool, 2.0f);
  for (const auto& c : cases) {
    if (!thing_near_player(kThingFire)) add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);  // burnt down
    carry("Solmop mushroom", kClassFood, 0.2f, 1, [](ObjectRecord&) {});
    for (int row = 0; row < kInventoryRows; ++row)
      if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == "Solmop mushroom")
        object(player.inventory_ids[row]).extra = int16_t(c.poison);
    // The pot, then the mushroom (one of one: no question).
    ASSERT_NO_FATAL_FAILURE(keys("ab "));
    // A poison of 25 gives the soup a code of 22; 22, 31 and 0 give a soup with none.
    ASSERT_EQ(cook_recipe("BOILED MUSHROOM", 2), 1);
    EXPECT_EQ(object_store.new_object.extra, c.dish) << c.poison;
  }
}

// A unit test with a recorder of the time under which the pack closes up
// while the tea brews: the tea goes into the empty cup chosen, and no other
// row is renamed.
TEST_F(FoodDrinkTest, UnitTeaGoesIntoTheCupChosenWhenThePackClosesUp) {
  // close_up_first_row is installed as the time recorder and closes up the pack's first row while
  // the tea brews, moving the rows the keys chose.
  shell_calls.spend_time = close_up_first_row;
  add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);
  carry("Wooden cup of Water", kClassContainer, 3.0f, 1, [](ObjectRecord& o) {
    o.type = kWater;
    o.full_weight = 3.0f;
  });
  carry("Empty clay jar", kClassContainer, 0.5f, 1, [](ObjectRecord& o) {
    o.type = kEmptyContainer;
    o.full_weight = 1.0f;
  });
  carry("Clay pot", kClassTool, 2.0f);
  carry("Bag of Tea", kClassFood, 0.1f);
  ASSERT_NO_FATAL_FAILURE(keys("STacdb "));
  cooking_menu(kSuccess);
  // The brewing is one spell of 15 minutes.
  EXPECT_EQ(minutes_each(), std::vector<int>{15});
  EXPECT_NE(row_of_name("clay jar of Tea"), kNoRow);
  EXPECT_NE(row_of_name("Clay pot"), kNoRow) << "the pot is kept as it was";
  EXPECT_EQ(row_of_name("Empty clay jar"), kNoRow);
}

TEST_F(FoodDrinkTest, AMugOfWaterDrunkEmpty) {
  player.thirst = 1500;
  const int32_t mug = carry("Wooden mug of water", kClassContainer, 1.0f, 1, [](ObjectRecord& o) { o.type = kWater; });
  drink_object(row_of(mug));
  // From 1500 the mug's water leaves thirst at 501.
  EXPECT_EQ(player.thirst, 501);
  EXPECT_EQ(notebox_state.lastnote, "+Wooden mug is empty now.");
  ASSERT_NE(player.inventory_ids[0], 0);
  const ObjectRecord& empty = object(player.inventory_ids[0]);
  EXPECT_EQ(field_text_of(empty.name), "Empty Wooden mug");
  EXPECT_EQ(empty.type, kEmptyContainer);
  // The mug left over weighs 0.05 pound, and the player's load is only that.
  EXPECT_FLOAT_EQ(empty.weight, 0.05f);
  EXPECT_FLOAT_EQ(player.carried_weight, 0.05f);
  // From an empty container nothing is drunk and no time passes.
  const int before = minutes_passed();
  // Row 0 now holds the empty mug, which gives the note and no time.
  drink_object(0);
  EXPECT_EQ(notebox_state.lastnote, note("*FN"));
  EXPECT_EQ(minutes_passed(), before);
}

// Two mugs of water share one record: drinking from one in a full pack lays
// the other down beside the player, still full, instead of emptying both.
TEST_F(FoodDrinkTest, OneMugOfAStackDrunkInAFullPack) {
  // Stones fill every row but the last, so nothing can split off into a new row.
  for (int row = 0; row < kInventoryRows - 1; ++row)
    carry(("Stone " + std::to_string(row)).c_str(), kClassTool, 1.0f);
  player.thirst = 1500;
  const int32_t mugs = carry("Wooden mug of water", kClassContainer, 1.0f, 2, [](ObjectRecord& o) { o.type = kWater; });
  ASSERT_EQ(row_of(mugs), kInventoryRows - 1);
  drink_object(kInventoryRows - 1);
  EXPECT_EQ(player.thirst, 501);
  // The row keeps one empty mug, and the full one is laid on the ground as the first thing in the
  // list.
  EXPECT_EQ(player.inventory_counts[kInventoryRows - 1], 1);
  EXPECT_EQ(object(player.inventory_ids[kInventoryRows - 1]).type, kEmptyContainer);
  ASSERT_EQ(thing_list[0].kind, kThingItem);
  EXPECT_EQ(thing_list[0].count, 1);
  EXPECT_EQ(name_of(thing_list[0].id), "Wooden mug of water");
  EXPECT_EQ(object(thing_list[0].id).type, kWater);
  EXPECT_FLOAT_EQ(object(thing_list[0].id).weight, 1.0f);
}

TEST_F(FoodDrinkTest, TheEffectsOfDrinks) {
  player.tiredness = 301;
  // Tiredness is halved with the fraction dropped, 301 to 150, and 0 stays 0.
  drink_effect(0);
  EXPECT_EQ(player.tiredness, 150);
  player.tiredness = 0;
  drink_effect(0);
  EXPECT_EQ(player.tiredness, 0);
  player.hunger = 400;
  // Milk takes 375 from 400; pea soup takes hunger to 0; an unknown liquid 101 has no name and
  // changes nothing.
  EXPECT_EQ(liquid_effect(kMilk), "Milk");
  EXPECT_EQ(player.hunger, 25);
  EXPECT_EQ(liquid_effect(kPeaSoup), "Pea soup");
  EXPECT_EQ(player.hunger, 0);
  EXPECT_EQ(liquid_effect(101), "");
  player.thirst = 500;
  quench_thirst();
  EXPECT_EQ(player.thirst, 0);
  EXPECT_EQ(notebox_state.lastnote, note("*FJ"));
}

TEST_F(FoodDrinkTest, AnUnknownDrinkQuenchesButKeepsItsName) {
  player.thirst = 2000;
  const int32_t jar = carry("Clay jar of murk", kClassContainer, 2.0f, 1, [](ObjectRecord& o) { o.type = 101; });
  drink_object(row_of(jar));
  // An unknown liquid keeps the container's name; of its 2 pounds one is drunk, off the object and
  // the load together.
  EXPECT_EQ(name_of(player.inventory_ids[0]), "Clay jar of murk");
  EXPECT_FLOAT_EQ(object(player.inventory_ids[0]).weight, 1.0f);
  EXPECT_FLOAT_EQ(player.carried_weight, 1.0f) << "the pound drunk is off his load at once";
  EXPECT_EQ(notebox_state.lastnote, note("*FK"));
}

TEST_F(FoodDrinkTest, OneOfThreeCupsIsFilled) {
  const int32_t cups = carry("Empty wooden cup", kClassContainer, 0.05f, 3, [](ObjectRecord& o) {
    o.type = kEmptyContainer;
    o.full_weight = 1.0f;
  });
  // Filling one of three splits it off: the stack drops to 2 and the full cup takes row 1 at its
  // full weight of 1.0.
  make_liquid(row_of(cups), kWater);
  EXPECT_EQ(player.inventory_counts[row_of(cups)], 2);
  ASSERT_NE(player.inventory_ids[1], 0);
  const ObjectRecord& full = object(player.inventory_ids[1]);
  EXPECT_EQ(field_text_of(full.name), "wooden cup of Water");
  EXPECT_EQ(full.type, kWater);
  EXPECT_FLOAT_EQ(full.weight, 1.0f);
  EXPECT_EQ(player.inventory_counts[1], 1);
}

// In a full pack the cup filled is put down beside him: the two empty ones
// are all of the cups he carries.
TEST_F(FoodDrinkTest, OneOfThreeCupsFilledInAFullPackIsPutDown) {
  for (int row = 0; row < kInventoryRows - 1; ++row)
    carry(("Stone " + std::to_string(row)).c_str(), kClassTool, 1.0f);
  const int32_t cups = carry("Empty wooden cup", kClassContainer, 0.05f, 3, [](ObjectRecord& o) {
    o.type = kEmptyContainer;
    o.full_weight = 1.0f;
  });
  make_liquid(row_of(cups), kWater);
  EXPECT_EQ(player.inventory_counts[row_of(cups)], 2);
  ASSERT_EQ(thing_list[0].kind, kThingItem);
  EXPECT_EQ(name_of(thing_list[0].id), "wooden cup of Water");
  // Only the stones and the two empty cups remain on his load.
  EXPECT_FLOAT_EQ(player.carried_weight, float(kInventoryRows - 1) + 2 * 0.05f);
}

}  // namespace
}  // namespace ndv
