// The creatures of the classic game on a booted headless machine: their records,
// their turn, how they move and fight, the hero's blows and missiles, wounds and
// deaths, and the small scenes of beggars, traders and hidden creatures.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_attacks.h"
#include "classic/core/creature_encounters.h"
#include "classic/core/creature_movement.h"
#include "classic/core/creature_records.h"
#include "classic/core/creature_turns.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/text_screen.h"
#include "classic/core/wounding.h"
#include "classic/tests/quiet_session.h"
#include "classic/tests/session_records.h"
#include "classic/tests/typed_keys.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::type_text;
using testing::creature_record;
using testing::put_armour;
using testing::put_creature;
using testing::put_item;
using testing::put_weapon;

// Weapons of the fixture's weapon file.
enum { kSword = 1, kMagicSword, kBow, kDagger, kDart, kThrustOnly, kNoStyle, kAxe, kWeapons };

class CreaturesTest : public testing::SpacesAnsweredTest {
 protected:
  void SetUp() override {
    SpacesAnsweredTest::SetUp();
    hero.attributes[kStr] = 10;
    cnf.game_path = "C:\\";
    map_window.lit_room = {1, 1, 39, 22};  // the whole page lies in the light
    blank_remembered_view();
    fill(250);
    ASSERT_TRUE(record_create(files.creatures, "TEST.CRD", kCrdRecordBytes));
    for (int n = 0; n <= 20; ++n) put_creature(n, CrdRecord{});
    ASSERT_TRUE(record_create(files.weapons, "TEST.WPD", kWpdRecordBytes));
    put_weapon(0, WpdRecord{});
    put_weapon(kSword, weapon("Sword", 6, 0, 0, 0, "XXXXX"));
    WpdRecord magic = weapon("Runeblade", 6, 0, 0, 0, "XXXXX");
    magic.magical = 1;
    magic.to_hit = 2;
    magic.damage_bonus = 3;
    put_weapon(kMagicSword, magic);
    put_weapon(kBow, weapon("Short bow", 6, 30, 2, 0, "---X-"));
    put_weapon(kDagger, weapon("Dagger", 4, 15, 1, 1, "XX---"));
    put_weapon(kDart, weapon("Dart", 0, 15, 1, 1, "X----"));
    put_weapon(kThrustOnly, weapon("Spear", 6, 0, 0, 0, "-X---"));
    put_weapon(kNoStyle, weapon("Broken hilt", 2, 0, 0, 0, "-----"));
    WpdRecord axe = weapon("Axe", 6, 0, 0, 0, "XXXXX");
    axe.weight = 4;
    put_weapon(kAxe, axe);
    ASSERT_TRUE(record_create(files.armours, "TEST.ARD", kArdRecordBytes));
    ArdRecord helmet;
    helmet.name = "Helmet";
    helmet.place = 1;
    helmet.protection = 2;
    helmet.weight = 3;
    for (int n : {0, 1}) put_armour(n, n ? helmet : ArdRecord{});
    ASSERT_TRUE(record_create(files.items, "TEST.THD", kThdRecordBytes));
    ThdRecord apple;
    apple.name = "Apple";
    apple.price = 5;
    for (int n : {0, 1}) put_item(n, n ? apple : ThdRecord{});
    set_random_seed(7);
  }
  void TearDown() override {
    for (RecordFile* f : {&files.creatures, &files.weapons, &files.armours, &files.items}) record_close(*f);
    MachineTest::TearDown();
  }

  static WpdRecord weapon(const char* name, int die, int range, int cls, int throwable, const char* modes) {
    WpdRecord w;
    w.name = name;
    w.sounds = "Swoosh";
    w.hands = 1;
    w.damage_die = uint8_t(die);
    w.range = uint8_t(range);
    w.weapon_class = uint8_t(cls);
    w.throwable = uint8_t(throwable);
    w.weight = 2;
    for (int i = 0; i < 5; ++i) w.modes[size_t(i)] = uint8_t(modes[i]);
    return w;
  }
  // An awake, active creature with a bite.
  static CrdRecord beast(const char* name, uint8_t attitude) {
    CrdRecord c;
    c.name = name;
    c.glyph = "w";
    c.active = 1;
    c.attitude = attitude;
    c.hit_points = c.max_hit_points = 10;
    c.speed = 10;
    c.attack_types[0] = 2;
    c.damage_dice[0] = 4;
    c.wits = 1;
    return c;
  }
  // Creature n standing in slot `slot` at (x, y) of the hero's page.
  static void place(int slot, int n, int x, int y, uint8_t kind = 4) {
    MapStuff& m = map_stuff.slots[size_t(slot)];
    m = MapStuff{};
    m.kind = kind;
    m.page_col = hero.page_col;
    m.page_row = hero.page_row;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = n;
    map_stuff.creature_symbols[size_t(n)] = 'w';
  }
  static void fill(uint8_t ch) {
    LevelRecord& level = level_view.level;
    level = LevelRecord{};
    level.set_page_grid(1, 1);
    for (auto& page : level.pages)
      for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char(ch)));
  }
  static void cell(int x, int y, uint8_t ch) { set_page_cell(hero.page_col, hero.page_row, x, y, ch); }
  // Runs of blanks as one: the message area lays texts out in 35-column lines.
  static std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
      if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
  }
  // The message history, oldest first, one message a line (a long message's
  // two pieces joined again).
  static std::string said() {
    std::string all;
    for (int i = 1; i <= 10; ++i) {
      std::string line = messages.history[size_t(i)];
      if (line.empty()) continue;
      if (line.back() == '>') line.pop_back();
      else line += "\n";
      all += line;
    }
    return squeezed(all);
  }
  static bool heard(const std::string& text) { return said().find(squeezed(text)) != std::string::npos; }
  static std::string last() { return squeezed(messages.history[10]); }
};

// ---- Records -----------------------------------------------------------------

TEST_F(CreaturesTest, ModesNamesAndBodyParts) {
  struct Case {
    uint8_t role, mode;
    uint8_t role_after;
    bool shop_after, bar_after;
  };
  for (const Case& c : {Case{kRoleBanker, 13, 0, true, true}, Case{kRoleShopkeeper, 13, kRoleShopkeeper, false, true},
                        Case{kRoleBarkeeper, 1, 0, true, false}, Case{kRoleMagician, 1, kRoleMagician, false, true},
                        Case{kRoleBanker, 12, kRoleBanker, true, true}}) {
    game.shopkeeper_present = game.barkeeper_present = true;
    CrdRecord r = beast("Keeper", 12);
    r.role = c.role;
    put_creature(3, r);
    set_creature_mode(c.mode, 3);
    CrdRecord after = creature_record(3);
    EXPECT_EQ(after.attitude, c.mode);
    EXPECT_EQ(after.role, c.role_after) << int(c.role);
    EXPECT_EQ(game.shopkeeper_present, c.shop_after) << int(c.role);
    EXPECT_EQ(game.barkeeper_present, c.bar_after) << int(c.role);
    EXPECT_EQ(current_creature.name, "Keeper");
  }
  put_creature(2, beast("Cave rat", 2));
  game.outdoors = true;
  EXPECT_EQ(creature_display_name(2), "Cave rat");
  hero.light = 0;
  EXPECT_EQ(creature_display_name(2), "Some creature");
  hero.light = 5;
  add_hero_effect(19, 5);
  EXPECT_EQ(creature_display_name(2), "Some creature");
  EXPECT_EQ(current_creature.name, "Cave rat") << "the buffer holds the creature all the same";
  for (int side : {2, 3, 4, 6, 7, 10}) {
    std::string word = body_part_word(side);
    EXPECT_TRUE(word.rfind("left ", 0) == 0 || word.rfind("right ", 0) == 0) << word;
  }
  const std::string side = body_part_word(10);
  EXPECT_EQ(side.substr(side.find(' ')), " side");
  EXPECT_EQ(body_part_word(1), "head");
  EXPECT_EQ(body_part_word(11), "face");
  EXPECT_EQ(body_part_word(12), "");
}

TEST_F(CreaturesTest, AnUnreadableCreatureIsReportedSkippedAndNeverWritten) {
  put_creature(4, beast("Wolf", 1));
  for (int n : {0, 21, 501}) {
    ASSERT_TRUE(load_crd_record(4));
    clear_message_history();
    EXPECT_FALSE(load_crd_record(n));
    EXPECT_EQ(last(), "FAILED TO READ CREATURE #" + std::to_string(n) + "! INFORM TO PROGRAMMER!");
    EXPECT_EQ(current_creature.name, "Wolf");
    save_crd_record(n);
  }
  EXPECT_EQ(record_count(files.creatures), 21) << "nothing was written past the file's end";
  // The turn loop skips it and goes on with the next; it was said once, and
  // is not said again at every turn.
  clear_message_history();
  place(1, 21, 12, 10);
  place(2, 4, 11, 10);
  hero.hit_points = 20;
  CrdRecord wolf = beast("Wolf", 1);
  wolf.attack_skill = 20;
  hero.armour_level = 0;
  put_creature(4, wolf);
  run_creatures();
  run_creatures();
  EXPECT_FALSE(heard("FAILED TO READ CREATURE #21")) << said();
  EXPECT_TRUE(heard("Wolf tries to bite you. It hits!")) << said();
}

// ---- The creatures' turn -----------------------------------------------------

TEST_F(CreaturesTest, HowManyActionsACreatureGets) {
  struct Case {
    uint8_t attitude, speed;
    int actions;
  };
  // A fleeing creature flies a cell an action, away from the hero at (10, 10);
  // a hostile one bites once an action; a friendly one acts once whatever its speed.
  for (const Case& c : {Case{13, 10, 1}, Case{13, 11, 2}, Case{13, 30, 2}, Case{13, 31, 3}, Case{1, 20, 2},
                        Case{1, 5, 1}}) {
    map_stuff = MapStuffTable{};
    CrdRecord r = beast("Hare", c.attitude);
    r.speed = c.speed;
    put_creature(5, r);
    place(1, 5, 10, c.attitude == 13 ? 14 : 11);
    clear_message_history();
    run_creatures();
    if (c.attitude == 13) {
      EXPECT_EQ(map_stuff.slots[1].y, 14 + c.actions) << int(c.speed);
    } else {
      const std::string all = said();
      int bites = 0;
      for (size_t at = all.find("tries to bite you"); at != std::string::npos; at = all.find("tries to bite you", at + 1))
        ++bites;
      EXPECT_EQ(bites, c.actions) << int(c.speed);
    }
  }
}

TEST_F(CreaturesTest, WhoActsInTheWalk) {
  CrdRecord hare = beast("Hare", 13);
  put_creature(5, hare);
  put_creature(6, hare);
  struct Case {
    int x;
    bool acts;
  };
  for (const Case& c : {Case{20, true}, Case{21, false}}) {
    map_stuff = MapStuffTable{};
    place(1, 5, c.x, 10);
    run_creatures();
    EXPECT_EQ(map_stuff.slots[1].x != c.x, c.acts) << c.x;
  }
  // A hole in the table ends the walk.
  map_stuff = MapStuffTable{};
  place(1, 5, 12, 10);
  place(3, 6, 12, 12);
  run_creatures();
  EXPECT_EQ(map_stuff.slots[1].x, 13);
  EXPECT_EQ(map_stuff.slots[3].x, 12);
}

TEST_F(CreaturesTest, VanishingTriggersAndTheCreatureBesideTheHero) {
  CrdRecord ghost = beast("Ghost", 4);
  ghost.vanish_countdown = 1;
  put_creature(5, ghost);
  place(1, 5, 11, 10);
  run_creatures();
  EXPECT_TRUE(heard("Ghost disappears..."));
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  clear_message_history();
  run_creatures();
  EXPECT_FALSE(heard("Ghost"));

  CrdRecord guard = beast("Watchman", 4);
  guard.trigger_row = 10;
  guard.role = kRoleStandsStill;
  guard.vanish_countdown = 9;
  put_creature(6, guard);
  place(1, 6, 15, 10);
  run_creatures();
  EXPECT_TRUE(heard("Watchman turns towards you..."));
  CrdRecord after = creature_record(6);
  EXPECT_EQ(after.role, 0);
  EXPECT_EQ(after.vanish_countdown, 0);
  EXPECT_EQ(after.trigger_row, 0);

  CrdRecord sitter = beast("Old man", 12);
  sitter.role = kRoleSitting;
  put_creature(7, sitter);
  map_stuff = MapStuffTable{};
  place(1, 7, 10, 10);
  run_creatures();
  EXPECT_EQ(last(), "There is Old man just beside you.");
}

// Outdoors a friendly creature that stands still lets the hero pass onto its
// cell; its turn leaves the hero drawn there while the message tells of it.
TEST_F(CreaturesTest, ACreatureUnderTheHeroOutdoorsLeavesTheHeroDrawn) {
  game.outdoors = true;
  CrdRecord bear = beast("Tattooed bear", 4);
  bear.role = kRoleStandsStill;
  put_creature(5, bear);
  place(1, 5, 10, 10);
  draw_hero_glyph();
  const int column = screen_column_of(10);
  ASSERT_EQ(screen_char(column, 11), game.hero_glyph);
  clear_message_history();
  run_creatures();
  EXPECT_EQ(last(), "There is Tattooed bear just beside you.");
  EXPECT_EQ(screen_char(column, 11), game.hero_glyph) << "the meadow drawn over the hero";
  EXPECT_EQ(map_stuff.slots[1].x, 10);
}

TEST_F(CreaturesTest, ATameAnimalDropsWhatItCarriesAndGoesOn) {
  CrdRecord dog = beast("Tame dog", 12);
  dog.items[0] = 1;
  put_creature(5, dog);
  place(1, 5, 11, 10);
  run_creatures();
  EXPECT_TRUE(heard("Tame dog drops Apple"));
  EXPECT_EQ(creature_record(5).items[0], 0);
  EXPECT_EQ(map_stuff.slots[2].kind, 3);
  EXPECT_EQ(map_stuff.slots[2].value, 1);
}

TEST_F(CreaturesTest, SpeechCodesAndTheOgre) {
  CrdRecord clumsy = beast("Farmer", 5);
  clumsy.speech = "$Sorry, friend.";
  put_creature(5, clumsy);
  place(1, 5, 11, 10);
  run_creatures();
  EXPECT_TRUE(heard("Farmer bumps to you (by mistake?)."));
  EXPECT_TRUE(heard("Farmer says: \"Sorry, friend.\""));
  CrdRecord ogre = beast("Miller", 5);
  ogre.fierceness = 3;
  put_creature(5, ogre);
  clear_message_history();
  run_creatures();
  EXPECT_TRUE(heard("Ogre growls and attacks!")) << said();
  CrdRecord after = creature_record(5);
  EXPECT_EQ(after.name, "Ogre");
  EXPECT_EQ(after.fierceness, 2);
  EXPECT_EQ(after.attitude, 1);
}

// ---- Movement ----------------------------------------------------------------

TEST_F(CreaturesTest, WanderingKeepsOffTheEdges) {
  struct Case {
    int x, y, to_x, to_y;
  };
  for (const Case& c : {Case{2, 10, 3, 10}, Case{2, 21, 2, 20}, Case{38, 10, 37, 10}, Case{20, 2, 20, 3}}) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      set_random_seed(seed);
      put_creature(5, beast("Hare", 5));
      load_crd_record(5);
      place(1, 5, c.x, c.y);
      wander_step(1);
      EXPECT_EQ(map_stuff.slots[1].x, c.to_x) << c.x << "," << c.y;
      EXPECT_EQ(map_stuff.slots[1].y, c.to_y) << c.x << "," << c.y;
    }
  }
}

TEST_F(CreaturesTest, WanderersPickUpGoldAndItems) {
  struct Case {
    uint8_t wits, gold;
    int pile;
    uint8_t kind;
    int value_after;
    uint8_t gold_after;
  };
  // Row 2 makes the creature step south from (20, 2) onto the pile at (20, 3).
  for (const Case& c : {Case{3, 0, 40, 9, 100, 40}, Case{3, 250, 10, 9, 9, 250}, Case{3, 0, 255, 9, 9, 0},
                        Case{3, 200, 55, 9, 100, 255}, Case{1, 0, 40, 9, 9, 0}, Case{2, 0, 1, 3, 100, 0},
                        Case{1, 0, 1, 3, 3, 0}}) {
    map_stuff = MapStuffTable{};
    CrdRecord r = beast("Goblin", 5);
    r.wits = c.wits;
    r.gold = c.gold;
    put_creature(5, r);
    load_crd_record(5);
    place(1, 5, 20, 2);
    place(2, 0, 20, 3, c.kind);
    map_stuff.slots[2].value = c.pile;
    wander_step(1);
    ASSERT_EQ(map_stuff.slots[1].y, 3);
    EXPECT_EQ(map_stuff.slots[2].kind == 100 ? 100 : 9 * (c.kind == 9) + 3 * (c.kind == 3), c.value_after)
        << int(c.wits) << " " << c.pile;
    EXPECT_EQ(creature_record(5).gold, c.gold_after) << int(c.wits) << " " << c.pile;
    if (c.kind == 3 && c.value_after == 100) {
      EXPECT_EQ(creature_record(5).items[0], 1);
    }
  }
}

TEST_F(CreaturesTest, ChasingGoesAlongXThenYThenDiagonally) {
  put_creature(5, beast("Wolf", 2));
  struct Case {
    int x, y;
    std::initializer_list<std::pair<int, int>> walls;
    int to_x, to_y;
  };
  const Case cases[] = {
      {12, 9, {}, 11, 9},                  // west first
      {12, 9, {{11, 9}}, 12, 10},          // then south
      {12, 9, {{11, 9}, {12, 10}}, 11, 10},  // then south-west
      {12, 10, {{11, 10}}, 12, 10},        // on the hero's row a blocked creature stays
      {11, 9, {}, 11, 9},                  // next to the hero it does not move
  };
  for (const Case& c : cases) {
    fill(250);
    for (auto [wx, wy] : c.walls) cell(wx, wy, 219);
    place(1, 5, c.x, c.y);
    creature_chase(1);
    EXPECT_EQ(map_stuff.slots[1].x, c.to_x) << c.x << "," << c.y << " walls " << c.walls.size();
    EXPECT_EQ(map_stuff.slots[1].y, c.to_y) << c.x << "," << c.y << " walls " << c.walls.size();
  }
  // Doors open for creatures with wits, unless furniture stands behind.
  for (uint8_t behind : {uint8_t(250), uint8_t(240)}) {
    fill(250);
    CrdRecord smart = beast("Orc", 2);
    smart.wits = 2;
    put_creature(5, smart);
    cell(13, 10, 254);
    cell(12, 10, behind);
    place(1, 5, 14, 10);
    creature_chase(1);
    EXPECT_EQ(page_cell(13, 10), behind == 250 ? 22 : 254);
    EXPECT_EQ(map_stuff.slots[1].x, 14);
  }
  // An invisible hero is put back where he stood, even when the chase ends early.
  fill(250);
  add_hero_effect(6, 10);
  CrdRecord still = beast("Statue", 2);
  still.role = kRoleStandsStill;
  put_creature(5, still);
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    set_random_seed(seed);
    place(1, 5, 15, 15);
    creature_chase(1);
    EXPECT_EQ(hero.x, 10);
    EXPECT_EQ(hero.y, 10);
  }
  // Outdoors a far hero ends the chase.
  remove_hero_effect(6);
  game.outdoors = true;
  hero.virtues[kValour] = 20;
  put_creature(5, beast("Wolf", 1));
  place(1, 5, 20, 10);
  creature_chase(1);
  EXPECT_TRUE(heard("Wolf leaves the chase..."));
  EXPECT_EQ(creature_record(5).attitude, 2);
  EXPECT_EQ(hero.virtues[kValour], 18);
}

TEST_F(CreaturesTest, FleeingRunsAwayAndOffTheLevel) {
  CrdRecord hare = beast("Hare", 13);
  put_creature(5, hare);
  load_crd_record(5);
  struct Case {
    int x, y;
    std::initializer_list<std::pair<int, int>> walls;
    int to_x, to_y;
  };
  const Case cases[] = {
      {10, 12, {}, 10, 13},                          // hero north: south
      {13, 10, {}, 14, 10},                          // hero west: east
      {10, 12, {{10, 13}, {11, 13}}, 10, 11},        // blocked south: north, past the hero's side
      {10, 12, {{10, 13}, {11, 13}, {10, 11}}, 11, 12},  // and north: east
      {10, 12, {{10, 13}, {11, 13}, {11, 12}, {9, 12}, {9, 13}}, 10, 11},  // cornered: north, towards the hero
      {10, 12, {{10, 13}, {11, 13}, {11, 12}, {9, 12}, {9, 13}, {10, 11}}, 10, 12},  // boxed in: stays
  };
  for (const Case& c : cases) {
    fill(250);
    for (auto [wx, wy] : c.walls) cell(wx, wy, 219);
    place(1, 5, c.x, c.y);
    flee_step(1);
    EXPECT_EQ(map_stuff.slots[1].x, c.to_x) << c.x << "," << c.y << " walls " << c.walls.size();
    EXPECT_EQ(map_stuff.slots[1].y, c.to_y) << c.x << "," << c.y << " walls " << c.walls.size();
  }
  fill(250);
  cell(10, 14, '<');
  place(1, 5, 10, 13);
  flee_step(1);
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  EXPECT_TRUE(heard("You see Hare escaping away from this level."));
  // A dryad off her tree dies at her next flight step.
  fill(250);
  CrdRecord dryad = beast("Dryad", 13);
  dryad.role = kRoleDryad;
  put_creature(6, dryad);
  load_crd_record(6);
  place(1, 6, 14, 14);
  flee_step(1);
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  EXPECT_TRUE(heard("Dryad`s body breaks and you see her spirit flying away..."));
}

// What the hero sees of the creatures beside him: one standing on a thing is
// drawn over it, whichever of the two the object table holds first; a removed
// record's cell shows the map again at the next redraw; a creature that leaves
// the level by the stairs takes its letter along at once.
TEST_F(CreaturesTest, ACreatureOnAThingIsSeenAndOneGoneLeavesNoLetter) {
  fill(mapchar::kLitFloor);
  put_creature(5, beast("Cave rat", 0));
  load_crd_record(5);
  const int column = screen_column_of(11), row = 11;
  for (bool creature_first : {false, true}) {
    map_stuff = MapStuffTable{};
    place(creature_first ? 2 : 1, 1, 11, 10, 9);  // a gold piece
    place(creature_first ? 1 : 2, 5, 11, 10);
    redraw_map_window();
    EXPECT_EQ(screen_char(column, row), 'w') << (creature_first ? "creature first" : "gold first");
  }
  // Gone from the table's view (as a creature that vanished): the next redraw clears the cell.
  map_stuff.slots[1].kind = 100;
  map_stuff.slots[2].kind = 100;
  redraw_map_window();
  EXPECT_EQ(screen_char(column, row), mapchar::kLitFloor);

  map_stuff = MapStuffTable{};
  cell(10, 14, '<');
  put_creature(6, beast("Hare", kAttitudeFleeing));
  place(1, 6, 10, 13);
  redraw_map_window();
  ASSERT_EQ(screen_char(screen_column_of(10), 14), 'w');
  load_crd_record(6);
  flee_step(1);
  ASSERT_EQ(map_stuff.slots[1].kind, 100);
  EXPECT_TRUE(heard("You see Hare escaping away from this level."));
  EXPECT_EQ(screen_char(screen_column_of(10), 14), mapchar::kLitFloor) << "cleared as it leaves";
  redraw_map_window();
  EXPECT_EQ(screen_char(screen_column_of(10), 14), mapchar::kLitFloor) << "and after a redraw";
}

// ---- Creature attacks --------------------------------------------------------

TEST_F(CreaturesTest, EachNaturalAttackHitsAndMisses) {
  struct Case {
    uint8_t type;
    const char* attack;
    const char* hit;
    const char* miss;
    const char* cause;
  };
  const Case cases[] = {
      {2, "Wolf tries to bite you.", " It hits!", "  You managed to jump aside.", "Wolf`s bite"},
      {3, "Wolf claws you.", " Claws hit to you. AGH!", " You repel the  claws before they hit you.", "Wolf`s clawsing"},
      {4, "Wolf rushes towards you ", "and touches you. It hurts, AGH!", " but you are quickly", "Wolf`s touch"},
      {5, "Wolf breathes fire towards you.", " It hits you. ARRRGH!", "  HUH! It doesn`t hit you.", "Wolf`s fire-breath"},
      {6, "Wolf breathes some gas towards you.", " It hits you. ARRRGH!", "  HUH!", "Wolf`s gas-breath"},
      {7, "Wolf breathes ice-cold air towards you.", " It hits you.", "  HUH!", "Wolf`s cold air-breath"},
      {8, "Wolf strikes you by horn! ", "Horn hits to you. URGH!", "You managed to repel it.", "Wolf`s horn"},
      {9, "Wolf butts you! ", "You are gored! URGH!", "But Wolf doesn`t hit!", "Wolf`s butt"},
      {10, "Wolf bashes you by fist. ", "Fist hits to you!", "You jumped aside...", "Wolf`s fist"},
      {11, "Wolf sticks to you by its mouth. ", "It spills your blood! YA!", "You pushed it away...",
       "Wolf`s blood spilling"},
      {12, "Wolf attacks by the hoofs. ", "Hoofs hit! CLOP! OUGH!", "You managed to repel them.", "Wolf`s hoofs"},
      {13, "Wolf tries to peck you. ", "Beak hit to you!", "You managed to repel it.", "Wolf`s beak"},
      {14, "Wolf tries to hit you by sting. ", "Sting hits to you body!", "It misses.", "Wolf`s sting"},
      {16, "Wolf strikes you by claws. ", "It clips and snips you...EYOUUW!", "It misses...", "Wolf`s clip & snip"},
      {17, "Wolf runs towards you... ", "It tramples you! What a weight! OUCH!", "You jumped aside...",
       "trampling Wolf"},
  };
  hero.armour_level = 0;
  for (const Case& c : cases)
    for (uint8_t skill : {uint8_t(20), uint8_t(0)}) {
      CrdRecord wolf = beast("Wolf", 1);
      wolf.attack_types[0] = c.type;
      wolf.attack_skill = skill;
      put_creature(5, wolf);
      place(1, 5, 11, 10);
      hero.hit_points = 20;
      game.death_cause.clear();
      clear_message_history();
      creature_fight_turn(1);
      const std::string expected = std::string(c.attack) + (skill ? c.hit : c.miss);
      EXPECT_TRUE(heard(expected)) << int(c.type) << " " << int(skill) << "\n" << said();
      EXPECT_EQ(hero.hit_points < 20, skill != 0) << int(c.type);
      EXPECT_EQ(game.death_cause, skill ? c.cause : "") << int(c.type);
    }
}

TEST_F(CreaturesTest, MagicAgainstCreatureAttacks) {
  hero.armour_level = 0;
  CrdRecord wolf = beast("Wolf", 1);
  wolf.attack_skill = 20;
  // The magical shield covers against creatures below 100 hit points.
  add_hero_effect(27, 10);
  for (uint8_t most : {uint8_t(99), uint8_t(100)}) {
    wolf.max_hit_points = most;
    wolf.hit_points = most;
    put_creature(5, wolf);
    place(1, 5, 11, 10);
    hero.hit_points = 20;
    clear_message_history();
    creature_fight_turn(1);
    EXPECT_EQ(heard("You are covered with magical shield."), most == 99);
    EXPECT_EQ(hero.hit_points < 20, most == 100);
  }
  remove_hero_effect(27);
  // Levitating, bites and blows fall short; breath still reaches.
  add_hero_effect(58, 10);
  wolf.max_hit_points = wolf.hit_points = 10;
  put_creature(5, wolf);
  clear_message_history();
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Wolf tries to hurt you but you are too high!"));
  wolf.attack_types[0] = 1;
  wolf.weapons[0] = kSword;
  put_creature(5, wolf);
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Wolf tries to swing its Sword to you but you are too high."));
  remove_hero_effect(58);
  // Resist Fire: a third of the die, at least 1.
  wolf.attack_types[0] = 5;
  wolf.damage_dice[0] = 3;
  put_creature(5, wolf);
  add_hero_effect(44, 10);
  hero.hit_points = 20;
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Resist Fire-magic protects ya."));
  EXPECT_EQ(hero.hit_points, 19);
  // The magic missile always hits, once.
  wolf.attack_types[0] = 18;
  wolf.attack_skill = 0;
  put_creature(5, wolf);
  hero.hit_points = 20;
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Magic Missile hits to you..."));
  EXPECT_LT(hero.hit_points, 20);
  EXPECT_EQ(game.death_cause, "Magic Missile done by Wolf");
  EXPECT_EQ(creature_record(5).attack_types[0], 0);
}

TEST_F(CreaturesTest, BlowsInHandArmourAndBrokenPieces) {
  CrdRecord orc = beast("Orc", 1);
  orc.attack_types[0] = 1;
  orc.weapons[0] = kSword;
  orc.attack_skill = 0;
  put_creature(5, orc);
  place(1, 5, 11, 10);
  // Without armour in the worn slots the blow goes to the weapon branch: yielded.
  hero.armour_level = 5;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    set_random_seed(seed);
    clear_message_history();
    creature_fight_turn(1);
    EXPECT_TRUE(heard("Orc swings its Sword. You yield it.")) << said();
  }
  // A worn piece takes it; when it breaks the hero gets its weight back as speed.
  hero.armours[11] = 1;
  hero.speed = 5;
  bool protected_once = false, broke = false;
  for (uint32_t seed = 1; seed <= 60 && !broke; ++seed) {
    set_random_seed(seed);
    hero.armours[11] = 1;
    hero.armour_level = 5;
    clear_message_history();
    creature_fight_turn(1);
    protected_once = protected_once || heard("Your Helmet protects you.");
    broke = heard("Your Helmet breaks up!");
  }
  EXPECT_TRUE(protected_once);
  ASSERT_TRUE(broke);
  EXPECT_EQ(hero.armours[11], 0);
  EXPECT_EQ(hero.armour_level, 7);
  EXPECT_EQ(hero.speed, 8);
  // A creature whose last used slot is an empty hand runs away.
  orc = beast("Orc", 1);
  orc.attack_types[0] = 3;
  orc.attack_types[1] = 1;
  put_creature(5, orc);
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Orc runs away."));
  EXPECT_EQ(creature_record(5).attitude, 13);
}

TEST_F(CreaturesTest, MissilesCoverDartsAndLandings) {
  CrdRecord archer = beast("Archer", 1);
  archer.attack_types[0] = 1;
  archer.weapons[0] = kBow;
  archer.missile_skill = 20;
  put_creature(5, archer);
  hero.skill_defending = 0;
  hero.armour_level = 0;
  // Two cells east: it shoots rather than closing in.
  place(1, 5, 12, 10);
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Archer shoots you by Short bow from east.")) << said();
  EXPECT_TRUE(heard("YURGH! You got a hit"));
  EXPECT_EQ(map_stuff.slots[1].x, 12);
  // A wall beside the hero on the shooter's side gives cover.
  cell(11, 11, 219);
  clear_message_history();
  creature_fight_turn(1);
  EXPECT_TRUE(heard("You are behind cover, no hit."));
  fill(250);
  // A dart of die 0 poisons; a thrower throws from next to the hero.
  place(1, 5, 11, 10);
  CrdRecord thrower = beast("Gnome", 1);
  thrower.attack_types[0] = 1;
  thrower.weapons[0] = kDart;
  thrower.missile_skill = 20;
  put_creature(5, thrower);
  hero.hit_points = 20;
  clear_message_history();
  creature_fight_turn(1);
  EXPECT_TRUE(heard("Gnome throws Dart from east."));
  EXPECT_TRUE(heard("You are mucked up! You look less charismatic!"));
  EXPECT_TRUE(heard("You feel very ill!"));
  EXPECT_TRUE(hero_has_effect(7));
  EXPECT_EQ(hero.hit_points, 20);
  EXPECT_EQ(creature_record(5).weapons[0], 0) << "the dart left its hand";
  // A missed throw lands beside the hero; with every neighbour blocked it is lost.
  for (bool blocked : {false, true}) {
    map_stuff = MapStuffTable{};
    fill(250);
    if (blocked)
      for (auto [x, y] : {std::pair{11, 10}, {9, 10}, {10, 11}, {10, 9}, {11, 9}}) cell(x, y, 219);
    thrower.missile_skill = 0;
    put_creature(5, thrower);
    place(1, 5, 11, 11);
    creature_fight_turn(1);
    EXPECT_TRUE(heard("It doesn`t hit to you."));
    EXPECT_EQ(map_stuff.slots[2].kind, blocked ? 0 : 1) << blocked;
    if (!blocked) {
      EXPECT_EQ(map_stuff.slots[2].x, 11);
    }
  }
}

TEST_F(CreaturesTest, TheRobberAsksForGold) {
  CrdRecord robber = beast("Robber", 2);
  robber.role = kRoleRobber;
  robber.gold = 250;
  put_creature(5, robber);
  place(1, 5, 11, 10);
  hero.gold = 10;
  type_text(" y");
  creature_fight_turn(1);
  EXPECT_EQ(hero.gold, 5) << "what the robber's purse cannot hold stays with the hero";
  CrdRecord after = creature_record(5);
  EXPECT_EQ(after.gold, 255) << "the gold byte is filled, not wrapped";
  EXPECT_EQ(after.attitude, 8);
  EXPECT_EQ(after.role, 0);
  EXPECT_TRUE(heard("Robber says: \"That saved you head,buddy!\""));
  put_creature(5, robber);
  hero.gold = 10;
  hero.virtues[kHonour] = hero.virtues[kValour] = 240;
  type_text(" n");
  creature_fight_turn(1);
  EXPECT_EQ(creature_record(5).attitude, 1);
  EXPECT_EQ(hero.gold, 10);
  EXPECT_EQ(hero.virtues[kHonour], 250);
  EXPECT_TRUE(heard("Robber shouts: \"Then I will take them by myself!\""));
}

TEST_F(CreaturesTest, TheHeroTakesDamage) {
  hero.hit_points = 5;
  hero_take_damage(9);
  EXPECT_EQ(hero.hit_points, 0);
  hero.attributes[kCha] = 3;
  hero.hit_points = 5;
  hero_take_damage(0);
  EXPECT_EQ(hero.attributes[kCha], 3);
  EXPECT_EQ(hero.hit_points, 5);
  EXPECT_TRUE(heard("You feel very ill!"));
  // The step test answers and does nothing else.
  cell(11, 10, '.');
  cell(9, 10, 219);
  EXPECT_EQ(hero_step_test("i"), 1);
  EXPECT_EQ(hero_step_test("l"), 2);
  EXPECT_FALSE(game.trap_sprung);
  EXPECT_FALSE(game.time_passes);
  hero.x = 40;
  EXPECT_EQ(hero_step_test("i"), 2);
}

// ---- The hero's attacks ------------------------------------------------------

TEST_F(CreaturesTest, DiceHelpers) {
  EXPECT_FALSE(chance_roll(3, 3));
  EXPECT_FALSE(chance_roll(2, 5));
  int wins = 0;
  for (int i = 0; i < 200; ++i) wins += chance_roll(20, 1);
  EXPECT_GT(wins, 150);
  // Only the command's first check reseeds from the clock.
  game.command_reseeded = false;
  d18_check(10);
  EXPECT_TRUE(game.command_reseeded);
  set_random_seed(99);
  const uint32_t before = random_seed();
  d18_check(10);
  EXPECT_NE(random_seed(), before);
  set_random_seed(99);
  random_below(18);
  EXPECT_EQ(random_seed(), [] {
    set_random_seed(99);
    d18_check(10);
    return random_seed();
  }());
  EXPECT_TRUE(d18_check(18));
  EXPECT_FALSE(d18_check(0));
}

TEST_F(CreaturesTest, BashTypeWindowOffersTheWeaponsStyles) {
  put_creature(5, beast("Wolf", 1));
  place(1, 5, 11, 10);
  hero.first_weapon = kThrustOnly;
  hero.skill_short = 0;
  // Right arrow, then Enter (refused: no Normal), 1 (refused), 2.
  pc::keyboard_store(77, 0);
  type_text("\r12");
  melee_attack_cmd(255);
  EXPECT_EQ(game.attack_style, 2);
  EXPECT_TRUE(heard("Wolf") || heard("hit") || heard("miss")) << said();
  hero.first_weapon = kBow;
  melee_attack_cmd(255);
  EXPECT_TRUE(heard("You cant bash by Short bow! Try to shoot your arrows."));
  hero.first_weapon = kSword;
  type_text("\x1b");
  melee_attack_cmd(255);
  EXPECT_EQ(last(), "Coward!!! :-)");
}

TEST_F(CreaturesTest, BashTypeWindowLeftByEscapeAndAWeaponWithNoStyleRefused) {
  put_creature(5, beast("Wolf", 1));
  place(1, 5, 11, 10);
  hero.first_weapon = kSword;
  hero.skill_short = 30;
  // Right arrow, Escape in the window; the 3 after it is never read by the window.
  pc::keyboard_store(77, 0);
  type_text("\x1b" "3");
  clear_message_history();
  melee_attack_cmd(255);
  EXPECT_EQ(game.attack_style, 0);
  EXPECT_EQ(creature_record(5).hit_points, 10);
  EXPECT_EQ(creature_record(5).attitude, 1);
  ASSERT_TRUE(pc::dos_kbhit());
  EXPECT_EQ(pc::dos_getch(), '3');

  // A weapon that allows no style is refused before the direction is asked
  // (its message waits for the key).
  map_stuff = MapStuffTable{};
  hero.first_weapon = kNoStyle;
  clear_message_history();
  pc::keyboard_store(77, 0);
  melee_attack_cmd(255);
  EXPECT_EQ(last(), "You don`t know any way to bash by Broken hilt!");
}

// A Slash adds 0..3 times the weapon's weight to the roll: with a skill of
// 20 + 3w - 1 a roll of 20 and the full 3w miss, one time in 20 * (3w + 1).
TEST_F(CreaturesTest, ASlashCanAddThreeTimesTheWeight) {
  CrdRecord target = beast("Boar", 1);
  target.defence = 0;  // never parries: a blow that does not miss hits
  hero.skill_short = 20 + 3 * 4 - 1;
  int misses = 0;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    put_creature(5, target);
    set_random_seed(seed);
    game.attack_style = 3;
    if (hero_attack(1, kAxe, 5) == 0) ++misses;
  }
  EXPECT_GT(misses, 0);
  EXPECT_LT(misses, 40);
}

TEST_F(CreaturesTest, DefenceAboveTwentyAndSurprise) {
  CrdRecord ghost = beast("Wraith", 1);
  ghost.defence = 25;
  put_creature(5, ghost);
  hero.skill_short = 30;
  game.attack_style = 1;
  EXPECT_EQ(hero_attack(1, kSword, 5), 0);
  EXPECT_TRUE(heard("You make damages to Wraith, but it doesn`t even notice them!"));
  int hurt = 0;
  for (int i = 0; i < 20; ++i) hurt += hero_attack(1, kMagicSword, 5) > 0;
  EXPECT_GT(hurt, 0) << "a magical weapon tests it as defence 5";
  CrdRecord sleeper = beast("Bear", 5);
  sleeper.role = kRoleAsleep;
  sleeper.defence = 30;
  put_creature(6, sleeper);
  hero_attack(1, kSword, 6);
  EXPECT_TRUE(heard("Bear wakes up ... "));
  CrdRecord after = creature_record(6);
  EXPECT_EQ(after.role, 0);
  EXPECT_EQ(after.active, 0);
  EXPECT_EQ(hero.sins[kNeedlessFightingSin], 1);
  EXPECT_EQ(hero.sins[kInjusticeSin], 1);
}

TEST_F(CreaturesTest, AMagicalWeaponIsNamedAfterItsFirstBlow) {
  CrdRecord wolf = beast("Wolf", 1);
  wolf.hit_points = wolf.max_hit_points = 1;
  put_creature(5, wolf);
  place(1, 5, 11, 10);
  hero.first_weapon = kMagicSword;
  hero.skill_short = 40;
  const int32_t experience = hero.experience;
  pc::keyboard_store(77, 0);
  type_text("\r");
  melee_attack_cmd(255);
  EXPECT_TRUE(heard("Weapon automatically called: Runeblade [+2+3]")) << said();
  EXPECT_EQ(weapon_name_of(kMagicSword), "Runeblade [+2+3]");
  EXPECT_TRUE(heard("Wolf dies..."));
  EXPECT_EQ(map_stuff.slots[1].kind, 5);
  EXPECT_EQ(hero.experience, experience + 30 + 10);
  // Named once only.
  clear_message_history();
  put_creature(5, wolf);
  map_stuff.slots[1].kind = 4;
  pc::keyboard_store(77, 0);
  type_text("\r");
  melee_attack_cmd(255);
  EXPECT_FALSE(heard("WOW!"));
}

TEST_F(CreaturesTest, ArrowsAndThrows) {
  game.outdoors = true;
  CrdRecord wolf = beast("Wolf", 1);
  wolf.hit_points = wolf.max_hit_points = 50;
  wolf.defence = 40;  // nothing plain gets through
  wolf.armour_class = 5;
  put_creature(5, wolf);
  place(1, 5, 13, 10);
  map_stuff.creature_symbols[5] = 'w';
  redraw_map_window();
  pc::crt::gotoxy(screen_column_of(13), 11);
  pc::crt::write("w");
  type_text("0");
  missile_attack_cmd();
  EXPECT_EQ(last(), "Wah Wah Wah! You don`t have any arrows!");
  type_text("1");
  missile_attack_cmd();
  EXPECT_EQ(last(), "You must have some throwing weapon, fool!");
  // The bow: the fifth arrow from the last warns, the last has its own word; misses stack.
  hero.first_weapon = kBow;
  hero.skill_long = 0;
  for (int arrows : {6, 1}) {
    hero.arrows = uint8_t(arrows);
    auto aim = [] {
      type_text("0");
      for (int i = 0; i < 3; ++i) pc::keyboard_store(77, 0);
      type_text(" ");
    };
    aim();
    pc::crt::gotoxy(screen_column_of(13), 11);
    pc::crt::write("w");
    missile_attack_cmd();
    EXPECT_TRUE(heard(arrows == 6 ? "WARNING! You have only 5 arrows now!" : "You just shot your last arrow!"));
    EXPECT_TRUE(heard("Arrow flies throught the air and drops to somewhere. No hit!"));
  }
  EXPECT_EQ(map_stuff.slots[2].kind, 14);
  EXPECT_EQ(map_stuff.slots[2].value, 2);
  EXPECT_EQ(map_stuff.slots[2].x, 13);
  // Outdoors a throw reaches the next cell and no farther: the wolf three cells
  // away is too far, and the dagger stays in hand.
  hero.first_weapon = kDagger;
  hero.second_weapon = 0;
  type_text("1");
  for (int i = 0; i < 3; ++i) pc::keyboard_store(77, 0);
  type_text(" ");
  pc::crt::gotoxy(screen_column_of(13), 11);
  pc::crt::write("w");
  clear_message_history();
  missile_attack_cmd();
  EXPECT_EQ(last(), "Target is too far...") << said();
  EXPECT_EQ(hero.first_weapon, kDagger);
  // A thrown dagger that misses lies at the target; one that hits stays with
  // the creature: the wolf beside the hero now.
  map_stuff.slots[1].x = 11;
  for (int skill : {-100, 100}) {
    hero.first_weapon = kDagger;
    hero.second_weapon = 0;
    hero.skill_long = uint8_t(skill < 0 ? 0 : skill);
    wolf.defence = skill < 0 ? 40 : 0;
    put_creature(5, wolf);
    type_text("1");
    pc::keyboard_store(77, 0);
    type_text(" ");
    pc::crt::gotoxy(screen_column_of(11), 11);
    pc::crt::write("w");
    clear_message_history();
    missile_attack_cmd();
    EXPECT_EQ(hero.first_weapon, 0);
    if (skill < 0) {
      EXPECT_TRUE(heard("Swwwaaum... There it goes, dropped to somewhere. No hit!")) << said();
      EXPECT_EQ(map_stuff.slots[3].kind, 1);
      EXPECT_EQ(map_stuff.slots[3].value, kDagger);
    } else {
      EXPECT_TRUE(heard("Dagger hit the Wolf!")) << said();
      EXPECT_EQ(creature_record(5).weapons[1], kDagger);
    }
  }
}

// ---- Wounds ------------------------------------------------------------------

TEST_F(CreaturesTest, StylesShapeTheDamage) {
  struct Case {
    uint8_t style;
    int damage, hit_points, left;
  };
  // Overhead 3 gives 8; 5 hit points hit for 9 die; Aim 4 becomes at least 9.
  for (const Case& c : {Case{5, 3, 20, 12}, Case{1, 9, 5, 0}, Case{1, 3, 20, 17}}) {
    CrdRecord r = beast("Boar", 1);
    r.hit_points = uint8_t(c.hit_points);
    put_creature(5, r);
    place(1, 5, 11, 10);
    game.attack_style = c.style;
    wound_creature(c.damage, 5);
    // The dead keep their record as it was; their slot becomes a corpse.
    EXPECT_EQ(map_stuff.slots[1].kind, c.left ? 4 : 5) << int(c.style);
    EXPECT_EQ(creature_record(5).hit_points, c.left ? c.left : c.hit_points) << int(c.style);
  }
  CrdRecord boar = beast("Boar", 1);
  boar.hit_points = 30;
  boar.attack_types = {2, 12, 0, 0};
  put_creature(5, boar);
  game.attack_style = 4;
  wound_creature(4, 5);
  CrdRecord after = creature_record(5);
  EXPECT_LE(after.hit_points, 21);
  EXPECT_EQ(after.attack_types[1], 0);
  EXPECT_EQ(after.speed, 2);
  EXPECT_TRUE(heard("CHOP! You cut one leg away from Boar!"));
}

TEST_F(CreaturesTest, ZombiesSkeletonsAndDrops) {
  CrdRecord zombie = beast("Zombie", 1);
  zombie.hit_points = 5;
  int rose = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    set_random_seed(seed);
    put_creature(5, zombie);
    place(1, 5, 11, 10);
    wound_creature(5, 5);
    if (map_stuff.slots[1].kind == 4) ++rose;
  }
  EXPECT_GT(rose, 20);
  EXPECT_LT(rose, 40);
  game.zombie_salted = true;
  put_creature(5, zombie);
  place(1, 5, 11, 10);
  wound_creature(5, 5);
  EXPECT_EQ(map_stuff.slots[1].kind, 100) << "salted: it dies at once and leaves no corpse";
  EXPECT_FALSE(game.zombie_salted);
  // "&" leaves no corpse; what it carried takes the next empty slots.
  CrdRecord imp = beast("Imp", 1);
  imp.glyph = "&";
  imp.weapons[0] = kSword;
  imp.armours[2] = 1;
  imp.gold = 7;
  imp.items[3] = 1;
  put_creature(6, imp);
  map_stuff = MapStuffTable{};
  place(1, 6, 11, 10);
  place(2, 0, 1, 1, 9);
  place(4, 0, 1, 2, 9);
  wound_creature(50, 6);
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  EXPECT_EQ(map_stuff.slots[2].kind, 9);
  EXPECT_EQ(map_stuff.slots[3].kind, 1);
  EXPECT_EQ(map_stuff.slots[4].value, 0) << "a used slot is never taken";
  EXPECT_EQ(map_stuff.slots[5].kind, 2);
  EXPECT_EQ(map_stuff.slots[6].kind, 9);
  EXPECT_EQ(map_stuff.slots[6].value, 7);
  EXPECT_EQ(map_stuff.slots[7].kind, 3);
  EXPECT_EQ(map_stuff.slots[7].x, 11);
  // A shopkeeper's death costs 20 honesty, and 20 honour while the honesty
  // left is above 9, else all honour but 1 (the blow itself may add 1 first).
  struct Virtues {
    uint8_t honesty, honour, honesty_after, honour_after;
  };
  for (const Virtues& v : {Virtues{5, 50, 1, 1}, Virtues{50, 50, 30, 30}, Virtues{25, 80, 5, 1},
                           Virtues{60, 15, 40, 1}, Virtues{30, 200, 10, 180}}) {
    CrdRecord keeper = beast("Shopkeeper", 12);
    keeper.role = kRoleShopkeeper;
    put_creature(7, keeper);
    game.shopkeeper_present = true;
    hero.virtues[kHonesty] = v.honesty;
    hero.virtues[kHonour] = v.honour;
    place(8, 7, 9, 10);
    wound_creature(50, 7);
    EXPECT_FALSE(game.shopkeeper_present);
    EXPECT_EQ(hero.virtues[kHonesty], v.honesty_after) << int(v.honesty);
    EXPECT_EQ(hero.virtues[kHonour], v.honour_after + (v.honour_after > 1 && hero.virtues[kHonour] == v.honour_after + 1))
        << int(v.honesty) << " " << int(v.honour);
  }
}

TEST_F(CreaturesTest, Provocation) {
  struct Case {
    uint8_t attitude, fierceness;
    uint8_t after;
    const char* text;
  };
  for (const Case& c : {Case{12, 0, 13, "looks you afraid and starts to run away!"}, Case{2, 0, 1, "roars and attacks!"},
                        Case{12, 1, 1, "attacks self-confidently."}, Case{1, 0, 1, ""}}) {
    CrdRecord r = beast("Miller", c.attitude);
    r.fierceness = c.fierceness;
    r.vanish_countdown = 5;
    put_creature(5, r);
    clear_message_history();
    provoke_creature(5);
    CrdRecord after = creature_record(5);
    EXPECT_EQ(after.attitude, c.after) << int(c.attitude);
    EXPECT_EQ(after.vanish_countdown, 0);
    if (*c.text) {
      EXPECT_TRUE(heard(c.text)) << said();
    }
  }
}

// ---- Encounters --------------------------------------------------------------

TEST_F(CreaturesTest, BeggarsAndTraders) {
  CrdRecord beggar = beast("Beggar", 5);
  beggar.speech = "%Alms!";
  put_creature(5, beggar);
  place(1, 5, 11, 10);
  hero.gold = 12;
  // The bump, the speech, then the window: 3, then 10 and Enter (the field offers the hero's 12).
  type_text("  3\x08\x08" "10\r");
  run_creatures();
  EXPECT_EQ(hero.gold, 2);
  CrdRecord after = creature_record(5);
  EXPECT_EQ(after.gold, 10);
  EXPECT_EQ(after.speech, "Thanks for those 10 gold piece");
  EXPECT_EQ(hero.virtues[kJustice], 1);

  CrdRecord trader = beast("Pedlar", 12);
  trader.role = kRoleTrader;
  put_creature(6, trader);
  load_crd_record(6);
  game.talk_partner = 6;
  clear_message_history();
  vagrant_trader();
  EXPECT_EQ(said(), "") << "a trader with nothing never asks";
  trader.items[0] = 1;
  put_creature(6, trader);
  load_crd_record(6);
  for (int i = 1; i <= 40; ++i) hero.items[size_t(i)] = 1;
  hero.gold = 50;
  type_text("y1y \x1b ");
  vagrant_trader();
  EXPECT_EQ(hero.gold, 50) << "a full pack buys nothing";
  EXPECT_EQ(creature_record(6).items[0], 1);
  hero.items[40] = 0;
  load_crd_record(6);
  type_text("y1y \x1b ");
  vagrant_trader();
  EXPECT_EQ(hero.gold, 45);
  EXPECT_EQ(hero.items[40], 1);
  EXPECT_EQ(creature_record(6).gold, 5);
}

TEST_F(CreaturesTest, ReactionsOnSight) {
  struct Case {
    uint8_t race, hero_race, attitude, after;
    const char* text;
  };
  for (const Case& c : {Case{1, 6, 2, 12, "smiles to you ... "}, Case{3, 3, 5, 6, "Run off to your flowers!"},
                        Case{4, 5, 5, 6, "Cut your beard!"}, Case{0, 1, 3, 1, ""}, Case{0, 1, 11, 12, ""}}) {
    CrdRecord r = beast("Guard", c.attitude);
    r.race = c.race;
    put_creature(5, r);
    hero.race = c.hero_race;
    clear_message_history();
    react_on_sight(5);
    EXPECT_EQ(creature_record(5).attitude, c.after) << int(c.race);
    if (*c.text) {
      EXPECT_TRUE(heard(c.text)) << said();
    }
  }
  // Invisible, or wearing the token armour, the hero is ignored.
  CrdRecord orc = beast("Orc", 2);
  orc.race = 1;
  orc.token_armour = 1;
  put_creature(5, orc);
  hero.race = 2;
  hero.armours[3] = 1;
  react_on_sight(5);
  EXPECT_EQ(creature_record(5).attitude, 2);
  hero.armours[3] = 0;
  add_hero_effect(6, 10);
  react_on_sight(5);
  EXPECT_EQ(creature_record(5).attitude, 2);
}

TEST_F(CreaturesTest, HiddenCreaturesComeOutOfTheirPlaces) {
  put_creature(5, beast("Troll", 1));
  int appeared = 0;
  for (uint8_t ground : {uint8_t(237), uint8_t(250)}) {
    fill(ground);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      set_random_seed(seed);
      map_stuff = MapStuffTable{};
      place(1, 5, 2, 0, 103);  // x holds the place: a bush
      run_creatures();
      if (map_stuff.slots[1].kind == 4) {
        ++appeared;
        EXPECT_EQ(ground, 237);
        EXPECT_EQ(page_cell(map_stuff.slots[1].x, map_stuff.slots[1].y), 237);
      }
    }
  }
  EXPECT_GT(appeared, 0);
  EXPECT_TRUE(heard("You suddenly see Troll coming out from bush nearby you..."));
}

// Damaged creature records: every byte at random (the numbers of weapons,
// armours and items kept to the records the files hold, past which the run
// time's I/O check stops the program). Each turn ends, nothing reads past a
// table, and the hero's hit points stay in their byte.
TEST_F(CreaturesTest, DamagedCreatureRecordsAreActedOnSanely) {
  for (int n = kWeapons; n <= 255; ++n) put_weapon(n, weapon("Club", 3, 0, 0, 0, "XXXXX"));
  for (int n = 2; n <= 255; ++n) put_armour(n, ArdRecord{});
  for (int n = 2; n <= 20; ++n) put_item(n, ThdRecord{});
  std::mt19937 gen(5);
  for (int round = 0; round < 300; ++round) {
    std::array<uint8_t, kCrdRecordBytes> b{};
    for (auto& v : b) v = uint8_t(gen());
    for (int i = 0; i < 4; ++i) put_u16(b.data(), 126 + 2 * size_t(i), uint16_t(b[126 + 2 * i] % 21));
    b[68] = b[68] == kRoleTrader ? 0 : b[68];  // a trader's window waits for a choice
    b[71] = 0;                                  // and so do the speech codes' scenes
    if (round % 2 == 0) b[135] = 1, b[66] = 1, b[67] = 1;  // hostile, awake and fierce: it fights
    record_write(files.creatures, 5, b.data());
    map_stuff = MapStuffTable{};
    place(1, 5, 10 + int(gen() % 3) - 1 + (round % 2) * 3, 10 + int(gen() % 3) - 1);
    hero.hit_points = 20;
    hero.gold = 0;
    run_creatures();
    EXPECT_LE(hero.hit_points, 20);
  }
}

}  // namespace
}  // namespace classic
