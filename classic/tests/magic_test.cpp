// The magic of the classic game on a booted headless machine: the table of the
// 59 effects, a few effects of each family, and the ends of timed effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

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
#include "classic/places/magic_commands.h"
#include "classic/places/magic_effects.h"
#include "classic/places/per_turn_update.h"
#include "classic/program/overlay_ops.h"
#include "classic/tests/quiet_session.h"
#include "classic/tests/session_records.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::creature_record;
using testing::put_armour;
using testing::put_creature;
using testing::put_item;

// Fixture for the magic tests: a lit floor page and three record files. The creature file holds
// blank records, the armour file holds chain mail as record 1, and the item file holds a healing
// potion as record 1 and a healing wand as record 2. The helpers place a creature, press keys,
// read messages, and apply or end effects.
class MagicTest : public testing::SpacesAnsweredTest {
 protected:
  void SetUp() override {
    SpacesAnsweredTest::SetUp();
    testing::lay_lit_floor_page();
    ASSERT_TRUE(record_create(files.creatures, "TEST.CRD", kCrdRecordBytes));
    // Six blank creature records, so beast_east can rewrite any record from 1 to 5 in place.
    for (int n = 0; n <= 5; ++n) put_creature(n, CrdRecord{});
    ASSERT_TRUE(record_create(files.armours, "TEST.ARD", kArdRecordBytes));
    ArdRecord mail;
    mail.name = "Chain mail";
    mail.place = 5;
    mail.protection = 3;
    mail.weight = 20;
    // Record 0 stays blank and record 1 is the chain mail. The tests put armour 1 into a hero
    // armour slot to mean this mail.
    for (int n : {0, 1}) put_armour(n, n ? mail : ArdRecord{});
    ASSERT_TRUE(record_create(files.items, "TEST.THD", kThdRecordBytes));
    ThdRecord potion;
    potion.name = "Bubbling potion";
    potion.type = 2;
    potion.subtype = effect::kHealing;
    ThdRecord wand;
    wand.name = "Bent wand";
    wand.type = 3;
    wand.subtype = effect::kHealing;
    // Item 1 is the potion and item 2 is the wand. Both carry kHealing as their subtype, which is
    // the effect they apply.
    for (int n : {0, 1, 2}) put_item(n, n == 1 ? potion : n == 2 ? wand : ThdRecord{});
    // A fixed seed makes each test's random draws the same on every run.
    set_random_seed(7);
  }
  // Closes the three record files before the machine itself is torn down.
  void TearDown() override {
    for (RecordFile* f : {&files.creatures, &files.armours, &files.items}) record_close(*f);
    MachineTest::TearDown();
  }
  // Creature n with these hit points east of the hero, in map-stuff slot n.
  static void beast_east(int n, int hit_points, uint8_t kind = 4) {
    CrdRecord c;
    c.name = "Rat";
    c.glyph = "r";
    c.active = 1;
    c.attitude = kAttitudeHostile;
    // Maximum hit points equal current ones, so the creature starts unhurt.
    c.hit_points = c.max_hit_points = uint8_t(hit_points);
    put_creature(n, c);
    MapStuff& m = map_stuff.slots[size_t(n)];
    m.kind = kind;
    // Same page as the hero, on the cell just east of him, which is where press_east aims.
    m.page_col = m.page_row = 1;
    m.x = uint8_t(hero.x + 1);
    m.y = hero.y;
    // The slot's value names creature record n, which is how the map thing is tied to its record.
    m.value = n;
    map_stuff.creature_symbols[size_t(n)] = 'r';
  }
  // Queues the Right arrow key (scan code 77 with no character) as the answer to the next
  // direction prompt.
  static void press_east() { pc::keyboard_store(77, 0); }
  static std::string said() {
    std::string all;
    for (int i = 1; i <= 10; ++i) all += messages.history[size_t(i)] + "\n";
    return all;
  }
  // Clears effect_identified first, so after the call it reflects this application alone.
  static void apply(int e) {
    game.effect_identified = false;
    ovl_apply_magic_effect(e);
  }
  // Ends the first of the hero's effect slots 1 to 100 that holds e and returns that slot. Returns
  // 0 and ends nothing when e is absent.
  static int end_of(int e) {
    for (int i = 1; i <= 100; ++i)
      if (hero.effects[size_t(i)] == e) {
        end_magic_effect(i);
        return i;
      }
    return 0;
  }
};

// Walks effects 1 to 59. Each row must carry its own number, its name, an apply function and a
// description. A row is timed exactly when it has an end text, or when it is one of the two
// effects whose end acts on the map. Seventeen rows are timed.
TEST_F(MagicTest, EveryEffectHasARowAndTheTimedOnesEndThroughTheirTexts) {
  int timed = 0;
  for (int n = 1; n <= 59; ++n) {
    const MagicEffect& row = kMagicEffects[size_t(n)];
    EXPECT_EQ(row.number, n);
    EXPECT_EQ(row.name, effect_name(n));
    EXPECT_NE(row.apply, nullptr) << n;
    EXPECT_NE(std::string(row.does), "") << n;
    bool is_timed = row.family == EffectFamily::kTimed;
    if (is_timed) { EXPECT_GT(effect_base_turns(n), 0) << n; }
    // Unmateriality and Visio end by acting on the map (the choking check, the hidden creature
    // shown again), so they may have no end text.
    bool ends_on_map = n == effect::kUnmateriality || n == effect::kVisio;
    EXPECT_EQ(is_timed, ends_on_map || std::string(row.end_text) != "") << n;
    timed += is_timed;
  }
  EXPECT_EQ(timed, 17);
  // Effects outside 1 to 59 identify nothing and leave the last of the ten history lines empty.
  for (int e : {0, 60, 255}) {
    apply(e);
    EXPECT_FALSE(game.effect_identified);
    EXPECT_EQ(messages.history[10], "");
  }
}

// Every timed effect except Visio, which needs a looked-at creature, is started on a fresh hero.
// Its turns must lie between 1 and its base, it must end, and the speed must come back to 10
// afterwards.
TEST_F(MagicTest, TimedEffectsStartCountAndEnd) {
  for (int e = 1; e <= 59; ++e) {
    if (kMagicEffects[size_t(e)].family != EffectFamily::kTimed || e == effect::kVisio) continue;
    // A fresh hero per effect, so the effect takes slot 1 and nothing left by the previous effect
    // counts.
    hero = HeroRecord{};
    hero.speed = 10;
    hero.page_col = hero.page_row = 1;
    hero.x = hero.y = 10;
    apply(e);
    EXPECT_TRUE(game.effect_identified) << e;
    ASSERT_TRUE(hero_has_effect(e)) << e;
    EXPECT_GE(hero.effect_turns[1], 1) << e;
    EXPECT_LE(hero.effect_turns[1], effect_base_turns(e)) << e;
    end_of(e);
    EXPECT_FALSE(hero_has_effect(e)) << e;
    EXPECT_EQ(hero.speed, 10) << e;
  }
}

TEST_F(MagicTest, VisioHidesTheLookedCreatureAndItsEndNamesIt) {
  apply(effect::kVisio);
  // With no looked-at creature, Visio does nothing and is not recorded.
  EXPECT_FALSE(game.effect_identified) << "nobody looked at: no Visio";
  EXPECT_FALSE(hero_has_effect(effect::kVisio));

  beast_east(2, 10);
  game.looked_creature = 2;
  apply(effect::kVisio);
  EXPECT_TRUE(game.effect_identified);
  EXPECT_EQ(creature_record(2).active, 0);
  game.looked_creature = 0;  // looking elsewhere since changes nothing at the end
  end_of(effect::kVisio);
  EXPECT_EQ(creature_record(2).active, 1);
  // The end message names the creature that was hidden.
  EXPECT_NE(said().find("Rat don`t hunt the unknown"), std::string::npos) << said();
}

TEST_F(MagicTest, VisioGivesBackWhatTheCreatureWas) {
  // Checks a creature that was active and one that was already inactive: the end restores
  // whichever it was.
  for (uint8_t was : {0, 1}) {
    beast_east(2, 10);
    CrdRecord c = creature_record(2);
    c.active = was;
    put_creature(2, c);
    game.looked_creature = 2;
    apply(effect::kVisio);
    EXPECT_EQ(creature_record(2).active, 0);
    end_of(effect::kVisio);
    EXPECT_EQ(creature_record(2).active, was) << "an inactive creature stays so";
  }
  // Visio on a second creature while the first is hidden: the first is seen again.
  beast_east(2, 10);
  // A second rat, used to check what happens when Visio is cast again while the first is still
  // hidden.
  beast_east(3, 10);
  game.looked_creature = 2;
  apply(effect::kVisio);
  game.looked_creature = 3;
  apply(effect::kVisio);
  // Casting on creature 3 gives creature 2 back its active flag at once. Only creature 3 is left
  // for the end to restore.
  EXPECT_EQ(creature_record(2).active, 1);
  EXPECT_EQ(creature_record(3).active, 0);
  end_of(effect::kVisio);
  EXPECT_EQ(creature_record(3).active, 1);
}

// Weakness lowers the fighting skills and STR by 3 at the next turn, whatever
// gave it, and only once; its end, a cure (the effect removed) and a lifted
// curse give them back. Ended before a turn has passed, it gives nothing.
TEST_F(MagicTest, WeaknessWeakensAtTheNextTurnAndEveryWayOutGivesBack) {
  using Values = std::array<uint8_t, 4>;
  // Reads the four values a weakness lowers, in the same order as strong and weak.
  const auto values = [] { return Values{hero.skill_short, hero.skill_long, hero.skill_defending, hero.attributes[kStr]}; };
  // weak is strong with 3 taken from each of the four values.
  const Values strong = {12, 7, 10, 10}, weak = {9, 4, 7, 7};
  hero.skill_short = 12;
  hero.skill_long = 7;
  hero.skill_defending = 10;
  hero.attributes[kStr] = 10;
  enum Way { kEnd, kCure, kRemoveCurse };
  for (Way way : {kEnd, kCure, kRemoveCurse}) {
    apply(effect::kWeakness);
    // apply only records the effect; the lowering waits for turn_update.
    EXPECT_EQ(values(), strong) << way << ": not before the turn";
    turn_update();
    EXPECT_EQ(values(), weak) << way;
    turn_update();
    // A second turn must not lower the values again.
    EXPECT_EQ(values(), weak) << way << ": lowered once";
    if (way == kEnd) end_of(effect::kWeakness);
    if (way == kCure) remove_hero_effect(effect::kWeakness);
    if (way == kRemoveCurse) apply(effect::kRemoveCurse);
    EXPECT_FALSE(hero_has_effect(effect::kWeakness)) << way;
    EXPECT_EQ(values(), strong) << way;
    turn_update();
    EXPECT_EQ(values(), strong) << way;
  }
  // Ended by a cure or by its end before any turn has passed, the effect took nothing and gives
  // nothing back.
  apply(effect::kWeakness);
  remove_hero_effect(effect::kWeakness);
  EXPECT_EQ(values(), strong);
  apply(effect::kWeakness);
  end_of(effect::kWeakness);
  EXPECT_EQ(values(), strong);

  // What came meanwhile stays: the end gives back the 3 it took, no old value.
  apply(effect::kWeakness);
  // A second cast while the first is active still lowers the values only once.
  apply(effect::kWeakness);
  turn_update();
  ++hero.attributes[kStr];  // a Gain Ability
  hero.skill_long = 3;      // an injury, under the 5 a weakness lowers from
  turn_update();
  end_of(effect::kWeakness);
  // Worked through: 12,7,10,10 falls to 9,4,7,7 after the first turn. STR then rises to 8 and
  // skill_long is set to 3. The end adds back 3 to each value, giving 12,6,10,11.
  EXPECT_EQ(values(), (Values{12, 6, 10, 11}));

  // A skill of 0 is not lowered, and the rest only once.
  hero.skill_short = 0;
  apply(effect::kWeakness);
  for (int turn = 0; turn < 3; ++turn) turn_update();
  EXPECT_EQ(values(), (Values{0, 3, 7, 8}));
  end_of(effect::kWeakness);
  EXPECT_EQ(values(), (Values{0, 6, 10, 11}));
}

// Magic and the services draw from one table of base turns.
TEST_F(MagicTest, MagicDurationsComeFromTheBaseTurns) {
  struct Case {
    int effect, base;
  } cases[] = {{effect::kWeakness, 30}, {effect::kConfusion, 60}, {effect::kBooze, 180}, {effect::kGroinLouse, 600}};
  for (const Case& c : cases) {
    EXPECT_EQ(effect_base_turns(c.effect), c.base) << c.effect;
    // Turns are capped at 255 because they fit in a byte. Groin louse, with a base of 600, can
    // therefore last at most 255 turns.
    const int most = std::min(255, c.base);
    int longest = 0;
    for (int i = 0; i < 400; ++i) {
      const int turns = effect_duration(c.effect);
      ASSERT_GE(turns, 1) << c.effect;
      ASSERT_LE(turns, most) << c.effect;
      longest = std::max(longest, turns);
    }
    // Over 400 draws, the longest must pass three quarters of the cap. For example, booze must
    // reach past 135 and groin louse past 191.
    EXPECT_GT(longest, most * 3 / 4) << c.effect;
  }
}

// A speed spell changes the speed by 5 within a byte, once however often it is
// cast; its end gives back exactly what it changed, whatever else moved the
// speed meanwhile (armour worn, the law's stripping, the other spell).
TEST_F(MagicTest, SpeedChangesStayWithinAByte) {
  // Each case gives the starting speed, the number of casts, and the speed expected while the
  // spell lasts. For example, 253 plus 5 stops at 255, and 3 minus 5 stops at 0.
  struct Case {
    int effect, speed, casts, during;
  } cases[] = {{effect::kIncreaseSpeed, 253, 1, 255}, {effect::kIncreaseSpeed, 3, 1, 8},
               {effect::kDecreaseSpeed, 3, 1, 0},     {effect::kDecreaseSpeed, 253, 1, 248},
               {effect::kIncreaseSpeed, 12, 2, 17},   {effect::kDecreaseSpeed, 12, 3, 7},
               {effect::kIncreaseSpeed, 254, 2, 255}, {effect::kDecreaseSpeed, 1, 2, 0}};
  // After each case ends, the speed must be back at the starting value, so the end undoes only the
  // amount the clamp let through.
  for (const Case& c : cases) {
    hero.speed = uint8_t(c.speed);
    for (int i = 0; i < c.casts; ++i) apply(c.effect);
    EXPECT_EQ(hero.speed, c.during) << c.effect << " at " << c.speed << ", cast " << c.casts;
    end_of(c.effect);
    EXPECT_FALSE(hero_has_effect(c.effect));
    EXPECT_EQ(hero.speed, c.speed) << c.effect << " at " << c.speed << ", cast " << c.casts;
  }

  // Increase, then decrease, leaves 12. Armour takes 4, giving 8. Ending the increase takes its 5
  // back, giving 3. Ending the decrease returns its 5, giving 8.
  hero.speed = 12;
  apply(effect::kIncreaseSpeed);
  apply(effect::kDecreaseSpeed);
  EXPECT_EQ(hero.speed, 12) << "the two cancel";
  hero.speed = uint8_t(hero.speed - 4);  // armour put on
  end_of(effect::kIncreaseSpeed);
  EXPECT_EQ(hero.speed, 3);
  end_of(effect::kDecreaseSpeed);
  EXPECT_EQ(hero.speed, 8);

  // The decrease could take only 2, leaving 0. The armour's 6 brings the speed to 6, and the end
  // returns just the 2, giving 8.
  hero.speed = 2;
  apply(effect::kDecreaseSpeed);
  hero.speed = uint8_t(hero.speed + 6);  // armour taken off
  end_of(effect::kDecreaseSpeed);
  EXPECT_EQ(hero.speed, 8) << "2, and the 6 the armour took";

  // Read back from the save, the change still goes back at the end.
  hero.speed = hero.max_speed = 12;
  apply(effect::kIncreaseSpeed);
  std::array<uint8_t, kHeroRecordBytes> b{};
  encode_hero(hero, b.data());
  hero = decode_hero(b.data());
  set_hero_speed(hero.max_speed);  // as the law strips him: full speed, the spell still on
  EXPECT_EQ(hero.speed, 17);
  end_of(effect::kIncreaseSpeed);
  EXPECT_EQ(hero.speed, 12);
}

TEST_F(MagicTest, UnmaterialityEndingBoxedInChokesAndRenews) {
  // Rock fills all eight cells around the hero's cell at 10,10.
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x)
      if (x != 10 || y != 10) set_page_cell(1, 1, x, y, mapchar::kRock);
  apply(effect::kUnmateriality);
  end_of(effect::kUnmateriality);
  // Ending while boxed in costs 1 hit point, records the cause of death, and leaves the effect in
  // place.
  EXPECT_EQ(hero.hit_points, 19);
  EXPECT_EQ(game.death_cause, "Choking inside compact material");
  EXPECT_TRUE(hero_has_effect(effect::kUnmateriality));
  // Once a neighbouring cell is freed, the effect ends without further harm.
  set_page_cell(1, 1, 11, 10, mapchar::kFloor);
  end_of(effect::kUnmateriality);
  EXPECT_EQ(hero.hit_points, 19);
  EXPECT_FALSE(hero_has_effect(effect::kUnmateriality));
}

// Healing works only on a hurt hero and Remove Poison only on a poisoned one. Fire resistance
// halves the fire damage of the same draw.
TEST_F(MagicTest, HeroEffectsWorkOnlyWhereThereIsSomethingToWorkOn) {
  apply(effect::kHealing);
  EXPECT_FALSE(game.effect_identified);
  hero.hit_points = 5;
  apply(effect::kHealing);
  EXPECT_TRUE(game.effect_identified);
  EXPECT_GT(hero.hit_points, 5);
  EXPECT_LE(hero.hit_points, 20);

  apply(effect::kRemovePoison);
  EXPECT_FALSE(game.effect_identified);
  add_hero_effect(effect::kPoison, 5);
  add_hero_effect(effect::kWeakness, 5);
  // A second poison entry is written straight into slot 3, so the check shows that removal clears
  // every poison slot while the weakness in slot 2 stays.
  hero.effects[3] = effect::kPoison;
  hero.effect_turns[3] = 5;
  apply(effect::kRemovePoison);
  EXPECT_TRUE(game.effect_identified);
  EXPECT_FALSE(hero_has_effect(effect::kPoison));
  EXPECT_TRUE(hero_has_effect(effect::kWeakness));

  hero.hit_points = 20;
  // The same seed before each Fire makes both damage draws equal, so only the resistance differs.
  // Resisted damage is the plain damage halved and rounded down.
  set_random_seed(7);
  apply(effect::kFire);
  const int plain = 20 - hero.hit_points;
  hero.hit_points = 20;
  add_hero_effect(effect::kResistFire, 9);
  set_random_seed(7);
  apply(effect::kFire);
  const int resisted = 20 - hero.hit_points;
  EXPECT_EQ(resisted, plain / 2);
  EXPECT_LT(resisted, plain);
}

// Armour slot 11 holds the chain mail. Destroying it sets armour_level to 9 from either starting
// level, and the mail's weight of 20 comes off the speed, giving the maximum of 30.
TEST_F(MagicTest, DestroyArmourUndoesItsProtectionAndWeight) {
  for (int level : {6, 9}) {
    hero.armours[11] = 1;
    hero.armour_level = uint8_t(level);
    hero.max_speed = 30;
    hero.speed = 10;  // the chain mail's 20 taken by wearing it
    // Answers the item prompt with 'a', choosing the first entry.
    pc::keyboard_store(0x1e, 'a');
    apply(effect::kDestroyArmor);
    EXPECT_TRUE(game.effect_identified);
    EXPECT_EQ(hero.armours[11], 0);
    EXPECT_EQ(hero.armour_level, 9);
    EXPECT_EQ(hero.speed, 30);
  }
  // The armour slot is now empty, so there is nothing to destroy and nothing is identified.
  apply(effect::kDestroyArmor);
  EXPECT_FALSE(game.effect_identified);
}

TEST_F(MagicTest, EnchantingArmourAndRefiningFoodWorkOnTheChosenThing) {
  hero.armours[12] = 1;
  hero.armour_level = 6;
  // Esc at the prompt cancels without identifying the effect.
  pc::keyboard_store(0x01, 27);
  apply(effect::kEnchantArmor);
  EXPECT_FALSE(game.effect_identified);
  pc::keyboard_store(0x1e, 'a');
  apply(effect::kEnchantArmor);
  EXPECT_TRUE(game.effect_identified);
  // Enchanting lowers armour_level from 6 to 5. It also writes the mail's record, raising its
  // protection from 3 to 4.
  EXPECT_EQ(hero.armour_level, 5);
  std::array<uint8_t, kArdRecordBytes> b{};
  // Reads armour record 1 back from the file to see that the change was stored there.
  record_read(files.armours, 1, b.data());
  EXPECT_EQ(decode_ard(b.data()).protection, 4);

  ThdRecord fish;
  fish.name = "Rotten fish";
  fish.type = 1;
  fish.count = 200;
  fish.subtype = 2;  // poisoned
  put_item(2, fish);
  hero.items[1] = 1;  // a potion, which refining passes over
  hero.items[2] = 2;
  // 'b' picks the second carried item, the fish. Refining clears its poisoned subtype and keeps
  // its count of 200.
  pc::keyboard_store(0x30, 'b');
  apply(effect::kRefineFood);
  EXPECT_TRUE(game.effect_identified);
  load_thd_record(2);
  EXPECT_EQ(current_item.subtype, 0);
  EXPECT_EQ(current_item.count, 200);
  pc::keyboard_store(0x01, 27);
  apply(effect::kRefineFood);
  EXPECT_FALSE(game.effect_identified);
}

// Each case sets the cell east of the hero, casts at it, and checks the new cell and whether the
// effect was identified. A spell that does not fit the cell leaves it unchanged and unidentified.
TEST_F(MagicTest, MapEffectsChangeOnlyTheCellsTheyFit) {
  struct Case {
    int effect;
    uint8_t before, after;
    bool identified;
  } cases[] = {
      {effect::kMakeWall, mapchar::kFloor, mapchar::kRock, true},
      {effect::kMakeWall, mapchar::kDoor, mapchar::kDoor, false},
      {effect::kCreateWater, mapchar::kFloor, mapchar::kWater, true},
      {effect::kKnock, mapchar::kLockedDoor, mapchar::kOpenDoor, true},
      {effect::kKnock, mapchar::kKeyholeDoor, mapchar::kKeyholeDoor, false},
      {effect::kLockDoor, mapchar::kDoor, mapchar::kLockedDoor, true},
      {effect::kLockDoor, mapchar::kOpenDoor, mapchar::kLockedDoor, true},
      {effect::kLockDoor, mapchar::kFloor, mapchar::kFloor, false},
  };
  for (const Case& c : cases) {
    set_page_cell(1, 1, 11, 10, c.before);
    press_east();
    apply(c.effect);
    EXPECT_EQ(raw_page_cell(11, 10), c.after) << c.effect << " on " << int(c.before);
    EXPECT_EQ(game.effect_identified, c.identified) << c.effect << " on " << int(c.before);
  }

  // Nothing is built where the hero stands ("here", Space), nor where a thing
  // lies that a wall or water would bury; a door under him stays a door.
  for (int e : {effect::kMakeWall, effect::kCreateWater, effect::kLockDoor}) {
    set_page_cell(1, 1, 10, 10, e == effect::kLockDoor ? mapchar::kOpenDoor : mapchar::kLitFloor);
    // Space answers the direction prompt with the hero's own cell, which the three effects refuse
    // with a message.
    pc::keyboard_store(0x39, ' ');
    apply(e);
    EXPECT_EQ(raw_page_cell(10, 10), e == effect::kLockDoor ? mapchar::kOpenDoor : mapchar::kLitFloor) << e;
    EXPECT_FALSE(game.effect_identified) << e;
    EXPECT_NE(said().find("You stand there yourself"), std::string::npos) << e;
  }
  set_page_cell(1, 1, 11, 10, mapchar::kLitFloor);
  // Gold lying on the target cell makes a wall or water refuse, so the cell stays lit floor.
  add_map_stuff(stuff::kGold, 1, 1, 11, 10, 30);
  for (int e : {effect::kMakeWall, effect::kCreateWater}) {
    press_east();
    apply(e);
    EXPECT_EQ(raw_page_cell(11, 10), mapchar::kLitFloor) << e << ": the gold stays in reach";
  }
}

TEST_F(MagicTest, CreatureEffectsAndTheContest) {
  // A rat of 1 hit point never wins against the hero's 20: it dies and leaves its corpse.
  beast_east(1, 1);
  press_east();
  apply(effect::kTotalDeath);
  EXPECT_TRUE(game.effect_identified);
  // Kind 5 in the slot is the dead rat's corpse. Raise Dead turns it back to kind 4, a serving
  // creature with 1 hit point.
  EXPECT_EQ(map_stuff.slots[1].kind, 5);
  press_east();
  apply(effect::kRaiseDead);
  EXPECT_TRUE(game.effect_identified);
  EXPECT_EQ(map_stuff.slots[1].kind, 4);
  EXPECT_EQ(creature_record(1).attitude, kAttitudeServing);
  EXPECT_EQ(creature_record(1).hit_points, 1);

  // Total Death kills whatever style the last blow had, and leaves it so.
  hero.max_hit_points = 250;  // the rat seldom resists
  int killed = 0;
  // Six styles times eight seeds gives 48 tries. Tries where the rat resists are skipped, and more
  // than 40 must end in a kill.
  for (uint8_t style = 0; style <= 5; ++style)
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      // The map and the messages are cleared on every try, so said() sees only this try's text.
      map_stuff = MapStuffTable{};
      clear_message_history();
      beast_east(1, 5);
      set_random_seed(seed);
      game.attack_style = style;
      press_east();
      apply(effect::kTotalDeath);
      EXPECT_EQ(game.attack_style, style);
      if (said().find("resists your magic") != std::string::npos) continue;
      EXPECT_EQ(map_stuff.slots[1].kind, 5) << "style " << int(style) << " seed " << seed;
      ++killed;
    }
  EXPECT_GT(killed, 40);
  game.attack_style = 0;
  hero.max_hit_points = 20;

  // A giant of 250 hit points against a hero of 1 resists.
  map_stuff = MapStuffTable{};
  // A hero with 1 maximum hit point cannot beat a creature with 250, so Fear is resisted and the
  // creature stays hostile.
  hero.max_hit_points = 1;
  beast_east(1, 250);
  press_east();
  apply(effect::kFear);
  EXPECT_FALSE(game.effect_identified);
  EXPECT_EQ(creature_record(1).attitude, kAttitudeHostile);

  hero.max_hit_points = 250;
  beast_east(1, 1);
  press_east();
  apply(effect::kTameCreature);
  // Taming prefixes the name and makes the creature serving.
  EXPECT_EQ(creature_record(1).name, "Tame Rat");
  EXPECT_EQ(creature_record(1).attitude, kAttitudeServing);

  press_east();
  apply(effect::kEnchantSnake);
  EXPECT_FALSE(game.effect_identified);  // a rat is no snake

  // With the map stuff cleared, the cell east of the hero is empty.
  map_stuff = MapStuffTable{};
  press_east();
  apply(effect::kFear);
  EXPECT_FALSE(game.effect_identified);  // nobody there
}

TEST_F(MagicTest, APotionIsDrunkAndNamedWhenItsEffectIsKnown) {
  hero.items[1] = hero.items[2] = 1;
  // Esc at the potion prompt passes no time and gives the thirsty message.
  pc::keyboard_store(1, 27);
  drink_potion();
  EXPECT_FALSE(game.time_passes);
  EXPECT_EQ(messages.history[10].substr(0, 19), "Aren`t you thirsty?");
  hero.hit_points = 5;
  pc::keyboard_store(0x1e, 'a');
  drink_potion();
  EXPECT_TRUE(game.time_passes);
  EXPECT_GT(hero.hit_points, 5);
  EXPECT_LE(hero.hit_points, 20);
  // Both slots hold potion 1, and exactly one of them is emptied by drinking.
  EXPECT_EQ((hero.items[1] == 0) + (hero.items[2] == 0), 1);
  EXPECT_EQ(item_name_of(1), "Potion of Healing");
}

TEST_F(MagicTest, NamingAnItemWritesItsRecordUnlessCancelled) {
  hero.items[1] = 1;
  pc::keyboard_store(0x1e, 'a');
  // The line is emptied first, so the typed name replaces the old one.
  pc::keyboard_store(0x1d, 25);  // Ctrl+Y empties the line
  for (char c : std::string("Red"))
    pc::keyboard_store(0, uint8_t(c));
  pc::keyboard_store(0x1c, 13);
  ovl_name_item();
  EXPECT_EQ(item_name_of(1), "Red");
  pc::keyboard_store(0x1e, 'a');
  pc::keyboard_store(0x1d, 25);
  // Esc cancels the second naming, and the record keeps "Red".
  pc::keyboard_store(0x01, 27);
  ovl_name_item();
  EXPECT_EQ(item_name_of(1), "Red");
}

TEST_F(MagicTest, AWandWithoutChargesDoesNothingAndStays) {
  // Wand 2 has a count of 0 from the fixture's default record. Using it spends the turn but
  // neither empties the slot nor applies the effect.
  hero.items[1] = 2;
  pc::keyboard_store(0x1e, 'a');
  use_wand();
  EXPECT_TRUE(game.time_passes);
  EXPECT_EQ(hero.items[1], 2);
  EXPECT_NE(said().find("Nothing happens..."), std::string::npos);
}

TEST_F(MagicTest, AWandsLastChargeIsSpentAndAConfusedReaderLosesTheScroll) {
  hero.attributes[kWis] = 18;  // every check of wisdom holds
  hero.hit_points = 5;
  ThdRecord wand;
  wand.name = "Bent wand";
  wand.type = 3;
  wand.subtype = effect::kHealing;
  wand.count = 1;
  put_item(2, wand);
  ThdRecord scroll;
  scroll.name = "Scroll";
  scroll.type = 6;
  scroll.subtype = effect::kHealing;
  put_item(3, scroll);
  hero.items[1] = 2;
  hero.items[2] = 3;
  pc::keyboard_store(0x1e, 'a');
  use_wand();
  // The last charge takes the count from 1 to 0. The test expects no healing and the wand to stay
  // in its slot.
  EXPECT_NE(said().find("Nothing happens."), std::string::npos) << said();
  EXPECT_EQ(hero.hit_points, 5);
  load_thd_record(2);
  EXPECT_EQ(current_item.count, 0);
  EXPECT_EQ(hero.items[1], 2) << "the empty wand stays";

  // A confused reader gets no effect from the scroll and loses it. The scroll's name stays
  // unchanged.
  add_hero_effect(effect::kConfusion, 5);
  pc::keyboard_store(0x30, 'b');
  read_scroll();
  EXPECT_NE(said().find("You are confused"), std::string::npos) << said();
  EXPECT_EQ(hero.hit_points, 5);
  EXPECT_EQ(hero.items[2], 0);
  EXPECT_EQ(item_name_of(3), "Scroll");
}

// One use in 30 (a draw of 15 after a reseed from the clock) the wand bursts:
// the slot is emptied and the hero gains 30 experience instead of the effect.
TEST_F(MagicTest, AWandSometimesExplodes) {
  hero.attributes[kWis] = 18;
  ThdRecord wand;
  wand.name = "Bent wand";
  wand.type = 3;
  wand.subtype = effect::kWater;
  // A count of 1000 keeps the wand from running out of charges within the 300 tries.
  wand.count = 1000;
  put_item(2, wand);
  hero.items[1] = 2;
  int uses = 0;
  for (; uses < 300 && hero.items[1] != 0; ++uses) {
    // Experience is zeroed before each use, so after the burst it holds only the 30 the burst
    // gave.
    hero.experience = 0;
    pc::keyboard_store(0x1e, 'a');
    use_wand();
  }
  ASSERT_EQ(hero.items[1], 0) << "no burst in " << uses << " uses";
  // At least two uses are needed before the burst.
  EXPECT_GT(uses, 1);
  EXPECT_EQ(hero.experience, 30);
  EXPECT_NE(said().find("Cra-koom! Your wand expoleds..."), std::string::npos) << said();
}

}  // namespace
}  // namespace classic
