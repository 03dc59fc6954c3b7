// What the hero carries: the slot selectors, wielding, wearing and taking off,
// burning items, eating food and corpses, and dropping and selling, on a
// booted headless machine with small weapon, armour, item and creature files.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/text_screen.h"
#include "classic/tests/quiet_session.h"
#include "classic/tests/session_records.h"
#include "classic/tests/typed_keys.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::put_armour;
using testing::put_creature;
using testing::type_text;
using testing::write_records;

// Weapons 1..3, armours 1..12 (1..10 chests of protection 1, 11 a helmet, 12
// a heavy cuirass), items 1..6.
class CarriedThingsTest : public pc::testing::MachineTest {
 protected:
  // Each case starts from a booted headless machine and a plain hero standing at (5,5). The object
  // file TEST.SMB gets kObjectFileRecords blank records, so any record the commands read holds
  // zeros. Record 0 of the weapon, armour and item files is a "None" entry, so the hero's slots
  // hold record numbers from 1 up.
  void SetUp() override {
    MachineTest::SetUp();
    testing::start_quiet_session();
    testing::place_plain_hero();
    hero.sex = 1;
    hero.x = hero.y = 5;
    cnf.game_path = "C:\\";
    blank_remembered_view();
    ASSERT_TRUE(record_create(files.objects, "TEST.SMB", kMapStuffBytes));
    std::array<uint8_t, kMapStuffBytes> empty{};
    for (int i = 0; i < kObjectFileRecords; ++i) record_write(files.objects, i, empty.data());

    // The extra parentheses keep the template's comma from splitting the macro's arguments. The
    // dagger costs 6 and the club 1; the shop cases rely on these prices.
    ASSERT_NO_FATAL_FAILURE((write_records<WpdRecord, kWpdRecordBytes>(
        files.weapons, "TEST.WPD",
        {weapon("None", 0), weapon("Dagger", 6), weapon("Old club", 1), weapon("Long sword", 40)})));
    std::vector<ArdRecord> armours = {armour("None", 0, 0, 0, 0)};
    // Records 1..10 are coats of place 5, protection 1 and weight 1. Record 11 is the helmet at
    // place 1 with protection 3 and weight 2. Record 12 is the cuirass at place 5 with weight 50,
    // the weight that makes wearing it fail.
    for (int i = 1; i <= 10; ++i) armours.push_back(armour("Leather coat " + std::to_string(i), 5, 1, 1, 20));
    armours.push_back(armour("Iron helmet", 1, 3, 2, 30));
    armours.push_back(armour("Heavy cuirass", 5, 4, 50, 90));
    ASSERT_NO_FATAL_FAILURE((write_records<ArdRecord, kArdRecordBytes>(files.armours, "TEST.ARD", armours)));
    // Bread (type 1, count 300) and dog biscuit (type 1, count 50, subtype 5) are the foods. The
    // potion, scroll and staff are the types fire destroys; the rope is a type it spares.
    ASSERT_NO_FATAL_FAILURE((write_records<ThdRecord, kThdRecordBytes>(
        files.items, "TEST.THD",
        {item("None", 0, 0, 0, 0), item("Bread", 1, 300, 4, 0), item("Red potion", 2, 0, 10, 0),
         item("Old scroll", 6, 0, 10, 0), item("Ash staff", 8, 5, 10, 0), item("Rope", 5, 0, 12, 0),
         item("Dog biscuit", 1, 50, 1, 5)})));
  }
  void TearDown() override {
    // The creature file is closed here as well, though only the corpse case opens it.
    for (RecordFile* f : {&files.objects, &files.weapons, &files.armours, &files.items, &files.creatures})
      record_close(*f);
    MachineTest::TearDown();
  }

  // Every weapon rolls a six-sided die with +1 to hit and +2 damage; DescribingAWeapon reads these
  // back as "1-6", "+1" and "+2".
  static WpdRecord weapon(const std::string& name, int price) {
    WpdRecord w;
    w.name = name;
    w.price = uint8_t(price);
    w.damage_die = 6;
    w.to_hit = 1;
    w.damage_bonus = 2;
    return w;
  }
  static ArdRecord armour(const std::string& name, int place, int protection, int weight, int price) {
    ArdRecord a;
    a.name = name;
    a.place = uint8_t(place);
    a.protection = uint8_t(protection);
    a.weight = uint8_t(weight);
    a.price = int16_t(price);
    return a;
  }
  static ThdRecord item(const std::string& name, int type, int count, int price, int subtype) {
    ThdRecord t;
    t.name = name;
    t.type = uint8_t(type);
    t.count = int16_t(count);
    t.price = uint8_t(price);
    t.subtype = uint8_t(subtype);
    return t;
  }
  // Keys left over from the case before are dropped.
  static void typed(const std::string& keys) {
    while (pc::dos_kbhit()) pc::dos_getch();
    type_text(keys);
  }
  // Reads the 80 columns of one screen row as text; the eating case reads the status text from row
  // 22 with it.
  static std::string row_text(int row) {
    std::string out;
    for (int column = 1; column <= 80; ++column) out += char(screen_char(column, row));
    return out;
  }
  static bool said(const std::string& text) { return testing::said_blanks_aside(text); }
};

TEST_F(CarriedThingsTest, SelectorsCompactTheirSlotsAndTakeOnlyWhatTheyAccept) {
  struct Case {
    const char* what;
    std::string keys;
    int expected;
  };
  // Items: potion in slot 3, bread in slot 7: compacted to a) potion, b) bread.
  const Case food[] = {
      {"a potion is no food, the bread is", "ab", 2},
      {"an empty slot's letter is refused", "cb", 2},
      {"Escape", "\x1b", 0},
      {"Space", " ", 0},
      {"a letter past the items", "Nb", 2},
  };
  // The slots are reset before each case. Whatever the keys answer, the potion must end up in slot
  // 1 and the bread in slot 2, with slot 7 empty. With the food filter 1, 'a' (the potion) is
  // refused and 'b' returns slot 2; Escape and Space both return 0.
  for (const Case& c : food) {
    hero.items = {};
    hero.items[3] = 2;
    hero.items[7] = 1;
    typed(c.keys);
    EXPECT_EQ(choose_item_slot("What would you like to eat", 1), c.expected) << c.what;
    EXPECT_EQ(hero.items[1], 2);
    EXPECT_EQ(hero.items[2], 1);
    EXPECT_EQ(hero.items[7], 0);
  }
  typed("a");
  // With kAnyItemType the potion in slot 1 is accepted.
  EXPECT_EQ(choose_item_slot("Select item you wanna drop", kAnyItemType), 1) << "any named item";

  // A piece worn in slot 13 is moved down to the first worn slot, 11. The chooser returns that
  // slot number, not the record.
  hero.armours[13] = 11;
  typed("a");
  EXPECT_EQ(choose_worn_armour_slot("Take Off Which Armor"), 11);
  EXPECT_EQ(hero.armours[11], 11);
  // 'b' names no spell once the one spell is listed first, so 'a' picks it and slot 1 comes back.
  hero.memorised_spells[4] = 7;
  typed("ba");
  EXPECT_EQ(choose_spell_slot("Cast which"), 1);
  hero.weapons[40] = 1;
  typed("a");
  EXPECT_EQ(choose_weapon_slot("Select weapon you want to wield"), 1);
  // How a chooser looks while it waits: WindowsRunTest.EveryChooserAndBoxGivesTheMapBackWhole.
}

// The first 'a' wields the dagger into the first hand. The club then moves to slot 1, and the
// second 'a' puts it into the second hand. Escape ends the third prompt, and the long sword is
// left in slot 1.
TEST_F(CarriedThingsTest, WieldingFillsTheFirstHandThenTheSecondAndRefusesAThird) {
  hero.weapons[1] = 1;
  hero.weapons[2] = 2;
  hero.weapons[3] = 3;
  typed("aa\x1b");
  wield_weapon();
  EXPECT_EQ(hero.first_weapon, 1);
  EXPECT_EQ(hero.second_weapon, 2);
  EXPECT_EQ(hero.weapons[1], 3) << "the selector compacts what is left";
  EXPECT_EQ(hero.weapons[2], 0);
  // Both hands are full, so picking the sword is refused; the space dismisses the message.
  typed("a ");
  wield_weapon();
  EXPECT_TRUE(said("Take some weapon off first..."));
  EXPECT_EQ(hero.weapons[1], 3) << "the third stays carried";
}

TEST_F(CarriedThingsTest, WearingAndTakingOffArmour) {
  // A chest piece (place 5, protection 1, weight 1) and the helmet (protection 3).
  hero.armours[1] = 1;
  hero.armours[2] = 11;
  // The coat goes to worn slot 11 and the helmet to slot 12. Speed drops by both weights,
  // 10-1-2=7, and the armour level by both protections, 9-1-3=5.
  typed("aa\x1b");
  wear_armour();
  EXPECT_EQ(hero.armours[11], 1);
  EXPECT_EQ(hero.armours[12], 11);
  EXPECT_EQ(hero.speed, 10 - 1 - 2);
  EXPECT_EQ(hero.armour_level, 9 - 1 - 3);
  EXPECT_EQ(game.dressing_turns, 1 + 3 + 5);

  struct Refusal {
    int16_t armour;
    uint8_t speed;
    const char* message;
  };
  // Carried coat 2 and the cuirass share place 5 with the worn coat, so both are refused; the
  // cuirass is refused even at speed 40. A second helmet is refused by the worn one. The space
  // dismisses each refusal.
  for (const Refusal& r : {Refusal{2, 10, "Take your Leather coat 1 off first."},
                           Refusal{12, 40, "Take your Leather coat 1 off first."},
                           Refusal{11, 10, "Take your Iron helmet off first."}}) {
    clear_message_history();
    hero.armours[1] = r.armour;
    hero.speed = r.speed;
    typed("a ");
    wear_armour();
    EXPECT_TRUE(said(r.message)) << r.message;
    EXPECT_EQ(hero.armours[1], r.armour) << "nothing changes";
  }
  // Nothing is worn now, so the cuirass is refused only because its weight of 50 exceeds speed 10.
  hero.armours[11] = hero.armours[12] = 0;
  hero.armours[1] = 12;
  hero.speed = 10;
  typed("a ");
  wear_armour();
  EXPECT_TRUE(said("You are wearing too much armors - you cab hardly walk!"));

  // Taking off: the level never passes 9; ten carried armours leave no room.
  hero.armours = {};
  // Taking the helmet off would raise the level to 8+3=11, but it stops at 9. Speed gets the
  // helmet's weight back, 5+2=7.
  hero.armours[11] = 11;
  hero.armour_level = 8;
  hero.speed = 5;
  game.undressing_turns = 1;
  typed("a\x1b");
  take_off_armour();
  EXPECT_EQ(hero.armours[1], 11);
  EXPECT_EQ(hero.armour_level, 9);
  EXPECT_EQ(hero.speed, 7);
  EXPECT_EQ(game.undressing_turns, 1 + 4);
  // All ten carried slots hold armour, so the helmet has nowhere to go and stays in slot 11.
  for (int i = 1; i <= 10; ++i) hero.armours[size_t(i)] = int16_t(i);
  hero.armours[11] = 11;
  typed("a ");
  take_off_armour();
  EXPECT_TRUE(said("You carry too much armors!"));
  EXPECT_EQ(hero.armours[11], 11);
}

// No worn slot is free, so the helmet takes slot 20 and record 31 moves to carried slot 1. Speed
// is 10+3-2=11: the piece's weight comes back and the helmet's is charged. The level is 1+2-3=0.
TEST_F(CarriedThingsTest, WearingIntoAFullSetSwapsTheLastPieceAndGivesItsWeightBack) {
  // Worn slots 11..20 hold pieces of places 2..11 (records 22..31: protection 2,
  // weight 3); the helmet (place 1) goes into slot 20 and its piece is carried.
  for (int place = 2; place <= 11; ++place) {
    put_armour(20 + place, armour("Piece " + std::to_string(place), place, 2, 3, 10));
    hero.armours[size_t(9 + place)] = int16_t(20 + place);
  }
  hero.armours[1] = 11;
  hero.speed = 10;
  hero.armour_level = 1;
  typed("a\x1b");
  wear_armour();
  EXPECT_EQ(hero.armours[20], 11);
  EXPECT_EQ(hero.armours[1], 31) << "the swapped piece is carried";
  EXPECT_EQ(hero.speed, 10 + 3 - 2);
  EXPECT_EQ(hero.armour_level, 0) << "1 + 2 back, 3 off";
}

TEST_F(CarriedThingsTest, TheTakeOffMenuPutsWeaponsAway) {
  // '1' puts the first-hand weapon into carried slot 1.
  hero.first_weapon = 1;
  hero.second_weapon = 2;
  typed("1\x1b");
  take_off_menu();
  EXPECT_EQ(hero.first_weapon, 0);
  EXPECT_EQ(hero.weapons[1], 1);
  // With all 40 carried slots full, '0' tries both hands and each is refused in its own message.
  // The spaces answer those messages and Escape closes the menu.
  for (int i = 1; i <= 40; ++i) hero.weapons[size_t(i)] = 1;
  hero.first_weapon = 3;
  typed("0  \x1b");
  take_off_menu();
  EXPECT_TRUE(said("You have too much weapons! Can`t take off 1st weapon!"));
  EXPECT_TRUE(said("You have too much weapons! Can`t take off 2nd weapon!"));
  EXPECT_EQ(hero.first_weapon, 3);
}

TEST_F(CarriedThingsTest, FireBurnsPotionsScrollsAndStaffsOnly) {
  // A fixed seed keeps the rolls the same on every run. The test checks only that the bread and
  // rope survive and that at least one of the three burnable items is gone, whichever it was.
  set_random_seed(7);
  hero.items[1] = 2;  // potion
  hero.items[2] = 3;  // scroll
  hero.items[3] = 4;  // staff
  hero.items[4] = 1;  // bread
  hero.items[5] = 5;  // rope
  typed("    ");
  items_catch_fire();
  EXPECT_EQ(game.death_cause, "fire");
  EXPECT_EQ(hero.items[4], 1);
  EXPECT_EQ(hero.items[5], 5);
  int burnt = 0;
  for (int i = 1; i <= 3; ++i) burnt += hero.items[size_t(i)] == 0;
  EXPECT_GE(burnt, 1);
  EXPECT_TRUE(said("Your Red potion boils and explodes!") || said("Your Old scroll catches the fire and burns!") ||
              said("Your Ash staff starts to smoulder and becomes useless!"));
}

TEST_F(CarriedThingsTest, DescribingAWeapon) {
  typed("   ");
  describe_weapon(1);
  // The description ends in history entries 8..10. The spacing of the bonus line is not checked.
  EXPECT_EQ(messages.history[8], "This is normal Dagger.");
  EXPECT_EQ(messages.history[9], "Normal damage is 1-6.");
  EXPECT_EQ(testing::without_blanks(messages.history[10]),
            testing::without_blanks("Bonuses are +1 to hit and +2 to damage."));
}

TEST_F(CarriedThingsTest, EatingByHungerAndQuality) {
  struct Case {
    const char* what;
    int16_t food;
    uint16_t hunger;
    uint16_t hunger_after;
    const char* status;
    const char* message;
    int effect;
  };
  const Case cases[] = {
      {"a full meal", 1, 250, 0, "Yeah! That`s enough... BBBRUP!", "Delicious. NJAM!", 0},
      {"a small one when starving", 1, 1400, 1100, "Food or not, I`m hungry anyway!!!", "Delicious. NJAM!", 0},
      {"dog food", 6, 1200, 1150, "Food or not, I`m hungry anyway!!!",
       "You wipe the vomit off your face and spit. You feel yourself weak!", effect::kWeakness},
      {"half full", 6, 400, 350, "I am quite full... NJAM!", "This was dog food! You throw up!", effect::kWeakness},
  };
  // Every case ends with the food gone and eating_turns set to 10, whatever it was before. The
  // bread's count of 300 brings hunger 250 down to 0, not below it, and 1400 to 1100. The
  // biscuit's 50 brings 1200 to 1150 and 400 to 350, and it adds weakness. The status text starts
  // at screen column 44.
  for (const Case& c : cases) {
    hero.effects = {};
    hero.items = {};
    hero.items[1] = c.food;
    hero.hunger = c.hunger;
    game.eating_turns = 1;
    typed("a    ");
    eat_cmd();
    EXPECT_EQ(hero.hunger, c.hunger_after) << c.what;
    EXPECT_EQ(row_text(22).substr(43, std::string(c.status).size()), c.status) << c.what;
    EXPECT_TRUE(said(c.message)) << c.what;
    EXPECT_EQ(hero.items[1], 0) << c.what;
    EXPECT_EQ(game.eating_turns, 10) << c.what;
    if (c.effect) {
      EXPECT_TRUE(hero_has_effect(c.effect)) << c.what;
    }
  }
  // Eating when full still uses the food up, and hurts a little.
  hero.items[1] = 1;
  hero.hunger = 0;
  typed("a ");
  eat_cmd();
  EXPECT_EQ(hero.items[1], 0);
  EXPECT_EQ(hero.hit_points, 19);
  EXPECT_TRUE(said("BBURP. You satiated your stomach! Yuck"));
}

TEST_F(CarriedThingsTest, CorpsesAreEatenLimbByLimb) {
  CrdRecord wolf;
  wolf.name = "Grey wolf";
  wolf.max_hit_points = 30;
  CrdRecord snake = wolf;
  snake.name = "Marsh viper";
  snake.attack_types = {14, 14, 15, 6};
  ASSERT_NO_FATAL_FAILURE(
      (write_records<CrdRecord, kCrdRecordBytes>(files.creatures, "TEST.CRD", {CrdRecord{}, wolf, snake})));

  // At hunger 900 the corpse is refused and hunger is unchanged.
  hero.hunger = 900;
  typed(" ");
  eat_corpse(1);
  EXPECT_TRUE(said("You have to be more hungry until you can cram this to your mouth!"));
  EXPECT_EQ(hero.hunger, 900);

  // Limbs of type 0 never make the hero ill, whatever the clock gives.
  for (int i = 0; i < 20; ++i) {
    hero.effects = {};
    hero.hunger = 1500;
    // The delay moves the clock, so each meal draws at a different moment. Every meal takes 300
    // off hunger, 1500 to 1200.
    pc::delay_ms(37);
    typed(" ");
    eat_corpse(1);
    EXPECT_EQ(hero.hunger, 1200);
    for (int e = 1; e <= 100; ++e) ASSERT_EQ(hero.effects[size_t(e)], 0);
  }
  // Stings and rust make the hero ill on most meals: four draws, not one.
  int ill = 0;
  for (int i = 0; i < 20; ++i) {
    hero.effects = {};
    hero.hunger = 1500;
    pc::delay_ms(37);
    typed("  ");
    eat_corpse(2);
    bool any = false;
    for (int e = 1; e <= 100; ++e) any = any || hero.effects[size_t(e)] != 0;
    ill += any;
  }
  // Attack types 14, 14, 15 and 6 made the hero ill in all 20 meals.
  EXPECT_EQ(ill, 20) << "a roll below 12 always makes ill";
  // Each limb draws from the clock anew: four mild limbs eaten in one moment
  // make the hero ill when that moment's first roll does, not four times as often.
  snake.attack_types = {1, 1, 1, 1};
  put_creature(2, snake);
  int expected_ill = 0;
  ill = 0;
  for (int i = 0; i < 40; ++i) {
    hero.effects = {};
    hero.hunger = 1500;
    pc::delay_ms(37);
    // randomize reseeds from the clock. The roll taken right after stands for the first roll this
    // meal makes at the same moment, so the test predicts exactly which meals make the hero ill.
    randomize();
    expected_ill += roll(10) < 2;
    typed("  ");
    eat_corpse(2);
    bool any = false;
    for (int e = 1; e <= 100; ++e) any = any || hero.effects[size_t(e)] != 0;
    ill += any;
  }
  EXPECT_EQ(ill, expected_ill);
  // Blood cures poison and a horn cures blindness.
  snake.attack_types = {11, 8, 0, 0};
  put_creature(2, snake);
  hero.effects = {};
  add_hero_effect(effect::kPoison, 5);
  add_hero_effect(effect::kBlindness, 5);
  hero.hunger = 1500;
  typed("        ");
  eat_corpse(2);
  EXPECT_TRUE(said("When you eat this you feel that you aren`t poisoned anymore!"));
  EXPECT_TRUE(said("WOW! As you eat this you notice that you can see again!"));
  EXPECT_FALSE(hero_has_effect(effect::kBlindness));
}

TEST_F(CarriedThingsTest, DroppingGoldCostsExperienceDownToOne) {
  struct Case {
    std::string typed;
    uint16_t gold_after;
    int32_t experience_after;
    int32_t laid;
  };
  const Case cases[] = {
      {"50\r", 50, 1, 50},
      {"10\r", 90, 20, 10},
      {"0\r ", 100, 30, 0},
      {"101\r ", 100, 30, 0},
      {"x\r ", 100, 30, 0},
  };
  // The leading "0" picks gold from the drop menu; the amount and Enter follow. Experience falls
  // by the amount dropped but stays at least 1: 30-50 gives 1 and 30-10 gives 20. Zero, more than
  // the purse holds, and a non-number change nothing, and the trailing space dismisses the
  // refusal. Dropped gold lies in slot 1 as kind 9, with the amount as its value.
  for (const Case& c : cases) {
    map_stuff = MapStuffTable{};
    hero.gold = 100;
    hero.experience = 30;
    typed("0" + c.typed);
    drop_item_cmd();
    EXPECT_EQ(hero.gold, c.gold_after) << c.typed;
    EXPECT_EQ(hero.experience, c.experience_after) << c.typed;
    EXPECT_EQ(map_stuff.slots[1].kind, c.laid ? 9 : 0) << c.typed;
    EXPECT_EQ(map_stuff.slots[1].value, c.laid) << c.typed;
  }
}

TEST_F(CarriedThingsTest, DroppingInShops) {
  struct Case {
    const char* what;
    uint8_t shop;
    std::string keys;
    bool dagger_kept;
    uint16_t gold_after;
    uint8_t laid_kind;
    const char* message;
  };
  const Case cases[] = {
      {"sold", 1, "1a y \x1b", false, 103, 1, "\"OK. Here`s your gold ... \""},
      {"declined", 1, "1a n ", true, 100, 0, "Shopkeeper: \"Keep your stuff then\""},
      {"a weapon in the armory", 2, "1a ", true, 100, 0,
       "Shopkeeper orders you not to drop your items around the shop!"},
      {"the smith's fine weapons only", 1, "1b  ", true, 100, 0, "I won`t buy that kind of weapon."},
  };
  // '1' opens the weapons and 'a' picks the dagger; 'y' or 'n' answers the offer. The sale pays 3
  // for the dagger of price 6, and the dagger lies in the shop as kind 1. Compaction can move the
  // dagger, so either slot counts as kept.
  for (const Case& c : cases) {
    clear_message_history();
    map_stuff = MapStuffTable{};
    hero.weapons = {};
    hero.weapons[1] = 1;  // a dagger of price 6
    hero.weapons[2] = 2;  // an old club of price 1
    hero.gold = 100;
    game.shopkeeper_present = true;
    game.current_shop_kind = c.shop;
    typed(c.keys);
    drop_item_cmd();
    EXPECT_EQ(hero.weapons[1] == 1 || hero.weapons[2] == 1, c.dagger_kept) << c.what;
    EXPECT_EQ(hero.gold, c.gold_after) << c.what;
    EXPECT_EQ(map_stuff.slots[1].kind, c.laid_kind) << c.what;
    EXPECT_TRUE(said(c.message)) << c.what;
  }
}

// The shop's pay that a nearly full purse cannot hold lies on the floor.
TEST_F(CarriedThingsTest, ASaleIntoAFullPurseLaysTheRestOfThePayDown) {
  map_stuff = MapStuffTable{};
  hero.weapons = {};
  hero.weapons[1] = 1;  // a dagger of price 6, bought for 3
  // Only 1 of the 3 gold fits below 65535, the most a uint16_t holds. The other 2 lie in slot 2 as
  // gold.
  hero.gold = 65534;
  game.shopkeeper_present = true;
  game.current_shop_kind = 1;
  typed("1a y \x1b");
  drop_item_cmd();
  EXPECT_EQ(hero.gold, 65535);
  EXPECT_EQ(map_stuff.slots[1].kind, 1) << "the dagger stays in the shop";
  EXPECT_EQ(map_stuff.slots[2].kind, 9);
  EXPECT_EQ(map_stuff.slots[2].value, 2);
}

TEST_F(CarriedThingsTest, ADropWithNoRoomOnTheLevelKeepsTheThing) {
  // Every play slot holds something, so the item ('3', then 'a') and 50 gold are both kept. Gold
  // and experience are unchanged.
  for (int i = 1; i <= kPlaySlots; ++i) map_stuff.slots[size_t(i)].kind = 100;
  hero.items[1] = 5;
  typed("3a ");
  drop_item_cmd();
  EXPECT_EQ(hero.items[1], 5);
  EXPECT_TRUE(said("There is no room left here to put anything down."));
  hero.gold = 60;
  hero.experience = 30;
  typed("050\r ");
  drop_item_cmd();
  EXPECT_EQ(hero.gold, 60);
  EXPECT_EQ(hero.experience, 30);
}

}  // namespace
}  // namespace classic
