// The mechanisms of the dungeon and the hero's progression: looking and the
// information pages, levers and containers, traps and field events, levels,
// abilities, examining, horses, tools, doors and barrels, furniture and
// learning spells, on a booted headless machine.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/info_record.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/record_file.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "classic/tests/places_fixture.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace mapchar;

// Fixture for the dungeon mechanisms: on top of PlacesTest, each test gets a hero with fixed
// numbers, a one-page level of plain floor, fresh creature and item files and an empty map-stuff
// table. Tests call keys() first to queue their input, because keys() runs prepare() again and
// overwrites any hero, level or slot field set before it.
class MechanismsTest : public testing::PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    // Wrapped so that a fatal failure while writing the creature or item files stops the test
    // before its body runs.
    ASSERT_NO_FATAL_FAILURE(prepare());
  }
  void TearDown() override {
    // write_pages() creates TEST.INF in files.info, so it is closed here before the base teardown.
    record_close(files.info);
    PlacesTest::TearDown();
  }
  // The hero, the level and the creatures; again after script_keys.
  void prepare() {
    // Hero at (10,10). The cells the tests use, such as (11,10), (10,9) and (11,11), are its
    // neighbours.
    hero.x = hero.y = 10;
    hero.level = 1;
    hero.hero_class = 1;
    hero.race = 1;
    hero.light = 100;
    hero.hit_points = hero.max_hit_points = 20;
    hero.attributes = {10, 10, 10, 10, 10, 10, 10};
    // Level reset to one page, with rows 1 to 23 of every page filled by 40 floor characters. Any
    // cell a test does not set reads back as kFloor.
    LevelRecord& level = level_view.level;
    level = LevelRecord{};
    level.set_page_grid(1, 1);
    for (auto& page : level.pages)
      for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char(kFloor)));
    // Creature records by number: 0 empty, 1 the sleeping Troll, 2 the Grey horse, 3 the Bat on
    // the ceiling. With the personal names empty, messages use the kind name, as in "sleeping
    // Troll".
    CrdRecord sleeper = person("Troll", kRoleAsleep, 1);
    sleeper.personal_name = "";
    CrdRecord horse = person("Grey horse", kRoleHorse, 12);
    horse.personal_name = "";
    ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, sleeper, horse, person("Bat", kRoleOnCeiling, 1)}));
    // Item records by number: 1 Iron key, 2 Picklock, 3 Lantern, 4 Bone dice, 5 Candle. The tests
    // put these numbers into hero.items, and map slots name them by value.
    ASSERT_NO_FATAL_FAILURE(
        write_items({ThdRecord{}, item("Iron key", 5, 1, 11), item("Picklock", 5, 1, 1), item("Lantern", 5, 1, 15),
                     item("Bone dice", 5, 1, 10), item("Candle", 3, 1)}));
    // Cleared so that no slot laid by an earlier run of the same test survives into the next one.
    map_stuff = MapStuffTable{};
  }
  void keys(const std::string& typed) {
    ASSERT_NO_FATAL_FAILURE(script_keys(typed));
    ASSERT_NO_FATAL_FAILURE(prepare());
  }
  // Always writes on page (1,1), the only page of the grid.
  static void cell(int x, int y, uint8_t c) { set_page_cell(1, 1, x, y, c); }
  // Overwrites the whole slot before filling it, so no field from a former occupant stays. It
  // returns the slot so a caller can change more fields.
  static MapStuff& lay(int slot, uint8_t kind, int x, int y, int32_t value) {
    MapStuff& m = map_stuff.slots[size_t(slot)];
    m = MapStuff{};
    m.kind = kind;
    m.page_col = m.page_row = 1;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = value;
    return m;
  }
  void write_pages(std::initializer_list<std::array<const char*, 3>> pages) {
    record_close(files.info);
    ASSERT_TRUE(record_create(files.info, "TEST.INF", kInfRecordBytes));
    long n = 0;
    for (const auto& p : pages) {
      InfRecord r;
      r.lines[0] = p[0];
      r.lines[4] = p[1];
      r.lines[19] = p[2];
      // Zero-filled so that bytes encode_inf leaves alone are written as zeros.
      std::array<uint8_t, kInfRecordBytes> b{};
      encode_inf(r, b.data());
      record_write(files.info, n++, b.data());
    }
  }
  // n Space presses, used as queued input for keys().
  static std::string spaces(int n) { return std::string(size_t(n), ' '); }
};

// The same character reads differently indoors and outdoors: 205 is a slab in a dungeon and a road
// outside. A hidden door reads as plain floor, and an unlisted character such as 'x' also falls
// back to "floor".
TEST_F(MechanismsTest, TerrainTextsOfBothLevelKinds) {
  struct Case {
    uint8_t c;
    bool outdoors;
    const char* text;
  };
  for (Case c : {Case{205, false, "loose slab or platen"}, Case{205, true, "a path or a road"},
                 Case{201, false, "floor"}, Case{201, true, "a path or a road"}, Case{219, false, "a granite wall"},
                 Case{222, true, "a mountain"}, Case{'=', false, "a lever in lower position"},
                 Case{'=', true, "rowing-boat"}, Case{248, false, "a barrel"}, Case{248, true, "locked hovel"},
                 Case{250, false, "floor of the cave"}, Case{250, true, "empty area"},
                 Case{kHiddenDoor, false, "floor"}, Case{6, false, "a door with lock and keyhole"},
                 Case{'#', true, "Confessional"}, Case{'x', false, "floor"}})
    EXPECT_EQ(terrain_text(c.c, c.outdoors), c.text) << int(c.c) << c.outdoors;
}

// Two cells: (12,10) holds a creature slot and a gold slot, and (13,10) holds a trap, an arrow and
// a chest.
TEST_F(MechanismsTest, ThingsOnACell) {
  lay(1, 4, 12, 10, 1);
  lay(2, 9, 12, 10, 250);
  lay(3, 8, 13, 10, 5);
  lay(4, 14, 13, 10, 1);
  lay(5, 17, 13, 10, 0);
  describe_page_cell(12, 10);
  ASSERT_EQ(place_state.cell_things, 2);
  EXPECT_EQ(place_state.cell_thing_list[0], " sleeping Troll");
  EXPECT_EQ(place_state.cell_thing_list[1], "250 gold pieces");
  describe_page_cell(13, 10);
  ASSERT_EQ(place_state.cell_things, 3);
  // Entries are cut to 30 characters: "Trap! It is trapslab which act" and "closed chest with
  // somekind of " are both exactly 30 long.
  EXPECT_EQ(place_state.cell_thing_list[0], "Trap! It is trapslab which act");
  EXPECT_EQ(place_state.cell_thing_list[1], "an arrow");
  EXPECT_EQ(place_state.cell_thing_list[2], "closed chest with somekind of ");
  // The one thing of a cell is told in one message that does not wait.
  lay(1, 100, 1, 1, 0);
  describe_page_cell(12, 10);
  show_things_here();
  EXPECT_EQ(squeezed(messages.history[10]), "There is floor of the cave here. You see here 250 gold pieces.");
  // A creature on the ceiling ends the walk: what came before stays.
  lay(6, 4, 14, 10, 3);
  lay(7, 9, 14, 10, 5);
  lay(3, 9, 14, 10, 7);
  describe_page_cell(14, 10);
  ASSERT_EQ(place_state.cell_things, 1);
  EXPECT_EQ(place_state.cell_thing_list[0], "7 gold pieces");
}

// Pages 0 "@0002" to 2, and 2 "@   0" back to 0. Page 1 has no link and stands alone.
TEST_F(MechanismsTest, InformationChainsFollowTheirLinksAndEndOnLoopsAndTheFilesEnd) {
  // Queued Space presses answer the page pauses of the calls below.
  ASSERT_NO_FATAL_FAILURE(keys(spaces(20)));
  ASSERT_NO_FATAL_FAILURE(
      write_pages({{"First page", "@hidden", "@0002"}, {"Lost", "", ""}, {"Second page", "shown", "@   0"}}));
  // Cleared so that only this call's "<Continues>" lines are counted.
  clear_message_history();
  show_inf_pages(0);
  // Record 0, then 2, then 0 again: the loop ends there.
  int continues = 0;
  for (const std::string& line : messages.history) continues += line == "<Continues>";
  EXPECT_EQ(continues, 2) << history();
  show_inf_pages(7);  // past the file: nothing shown, no hang
  show_inf_pages(1);
  EXPECT_EQ(messages.history[10], "<End of Information>");
}

// Space aims at the hero's own cell, and "M" aims at (11,10), where the lever stands.
TEST_F(MechanismsTest, ALeverReleasesItsLinkOnce) {
  ASSERT_NO_FATAL_FAILURE(keys(spaces(30)));
  cell(11, 10, '-');
  pull_lever();  // Space is "here", where no lever stands
  EXPECT_TRUE(said("Pull your own lever"));
  EXPECT_EQ(page_cell(11, 10), '-');
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(10)));
  cell(11, 10, '-');
  // A lever slot (kind 23) whose value names slot 2; slot 2, another kind 23 at (13,12), turns
  // into a down staircase when released.
  lay(1, 23, 11, 10, 2);  // the link names slot 2
  lay(2, 23, 13, 12, 1);  // a down staircase behind false slabs
  pull_lever();
  EXPECT_EQ(page_cell(11, 10), '=');
  // A page row y is drawn on screen row y + 1, so the lever at y 10 is checked on row 11.
  EXPECT_EQ(screen_char(screen_column_of(11), 11), '=') << "the map shows the lever as pulled";
  EXPECT_EQ(page_cell(13, 12), '>');
  EXPECT_EQ(hero.experience, 20);
  // The link value is zeroed after use, which is what makes a second pull give nothing.
  EXPECT_EQ(map_stuff.slots[1].value, 0);
  const MapStuff used = map_stuff.slots[1];
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(10)));
  cell(11, 10, '=');
  // keys() cleared the table, so the used slot is put back as it was left.
  map_stuff.slots[1] = used;
  pull_lever();
  EXPECT_EQ(page_cell(11, 10), '-');
  EXPECT_EQ(hero.experience, 20) << "a used link gives nothing";
  // A link naming no slot of the table moves the lever and nothing else.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(10)));
  cell(11, 10, '-');
  // Value 900 names no slot. The lever still flips and the link is still zeroed, but no experience
  // is given.
  lay(1, 23, 11, 10, 900);
  pull_lever();
  EXPECT_EQ(hero.experience, 20);
  EXPECT_EQ(map_stuff.slots[1].value, 0);
  // A hidden thing comes out as a copy at its own cell.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(10)));
  cell(11, 10, '-');
  // Slot 400 holds the hidden item. The copy lands in slot 2, the lowest empty slot here, with the
  // hidden slot's position and value.
  lay(1, 23, 11, 10, 400);
  lay(400, 3, 15, 15, 5);
  pull_lever();
  EXPECT_EQ(map_stuff.slots[2].kind, 3);
  EXPECT_EQ(map_stuff.slots[2].x, 15);
  EXPECT_EQ(map_stuff.slots[2].value, 5);
}

TEST_F(MechanismsTest, Containers) {
  // A gas-trapped chest of value 100 opens once, hurts, and lets its creature out.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(3) + "y" + spaces(8) + "n" + spaces(3) + "n" + spaces(3)));
  // A chest (kind 22) whose value 100 is its first content slot: slot 100 holds creature 1 and
  // slot 101 holds an item.
  lay(1, 22, 11, 10, 100);
  lay(100, 4, 0, 0, 1);
  lay(101, 3, 0, 0, 5);
  grab_container();
  EXPECT_EQ(map_stuff.slots[1].kind, 15);
  // 20 hit points before; the gas takes between 1 and 10.
  EXPECT_LT(hero.hit_points, 20);
  EXPECT_GE(hero.hit_points, 10);
  EXPECT_EQ(map_stuff.slots[100].kind, 0) << "the creature jumped out";
  EXPECT_EQ(map_stuff.slots[2].kind, 4);
  // The freed creature is placed in slot 2 at the hero's column, 10.
  EXPECT_EQ(map_stuff.slots[2].x, 10);
  EXPECT_EQ(map_stuff.slots[101].kind, 3) << "not taken out";
  // A locked chest stays locked.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(3) + "y" + spaces(8)));
  lay(1, 17, 11, 10, 100);
  lay(100, 3, 0, 0, 5);
  grab_container();
  EXPECT_TRUE(said("It is locked!"));
  EXPECT_EQ(map_stuff.slots[1].kind, 17);
  // Putting in fills the empty content slots from the hero's feet, in slot order.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(3) + "y" + spaces(8)));
  // An empty container (kind 18) with contents from slot 200. Slot 2 (kind 3) and slot 3 (kind 9)
  // lie at the hero's feet, (10,10).
  lay(1, 18, 11, 10, 200);
  lay(2, 3, 10, 10, 5);
  lay(3, 9, 10, 10, 40);
  grab_container();
  EXPECT_TRUE(said("This is empty..."));
  EXPECT_EQ(map_stuff.slots[200].kind, 3);
  EXPECT_EQ(map_stuff.slots[201].kind, 9);
  // A slot moved into the container is left as kind 100 in the play area.
  EXPECT_EQ(map_stuff.slots[2].kind, 100);
  // Content slots outside the table are never touched.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(3) + "n" + spaces(8)));
  lay(1, 15, 11, 10, 699);
  lay(699, 3, 0, 0, 5);
  lay(700, 3, 0, 0, 5);
  lay(2, 3, 10, 10, 5);
  grab_container();
  EXPECT_TRUE(said("You can`t put anything in - this is full!"));
  // The item at the hero's feet is not moved into the full container.
  EXPECT_EQ(map_stuff.slots[2].kind, 3);
}

TEST_F(MechanismsTest, WhatHidesInFurnitureComesOut) {
  ASSERT_NO_FATAL_FAILURE(keys(spaces(10)));
  // Hidden in the Bed: kind 13 value 1 comes out as creature 1 (kind 4), kind 11 as a trap (kind
  // 8, sets trap_sprung), and kind 12 value 5 as item 5, the Candle (kind 3).
  lay(1, 13, 10, 10, 1);
  lay(2, 11, 10, 10, 3);
  lay(3, 12, 10, 10, 5);
  check_under_furniture("Bed");
  EXPECT_EQ(map_stuff.slots[1].kind, 4);
  EXPECT_EQ(map_stuff.slots[2].kind, 8);
  EXPECT_EQ(map_stuff.slots[3].kind, 3);
  EXPECT_TRUE(game.trap_sprung);
  EXPECT_TRUE(said("Ooops! There was Troll hiding under this Bed!"));
  EXPECT_TRUE(said("Autch! There was Candle on this Bed!"));
}

TEST_F(MechanismsTest, FloorTrapsOnFootAndRiding) {
  struct Case {
    int kind;
    bool riding;
    uint8_t kind_after;
    const char* message;
  };
  // Kinds 1, 2 and 7 leave the trap armed (kind 8). Kinds 3 to 6 spend it (kind 100). Each case is
  // run on foot and riding.
  for (Case c : {Case{1, false, 8, "You fall to the deep pit!"}, Case{1, true, 8, "Your horse breaked its neck!"},
                 Case{2, false, 8, "Poison starts to affect!"}, Case{2, true, 8, "Your horse stepped on the little"},
                 Case{3, false, 100, "guillotine blade"}, Case{3, true, 100, "you can`t jump aside"},
                 Case{4, false, 100, "It is not poisoned."}, Case{4, true, 100, "It hits to your leg..."},
                 Case{5, false, 100, "You feel it is poisoned"}, Case{5, true, 100, "You feel it is poisoned"},
                 Case{6, false, 100, "BIG rock"}, Case{6, true, 100, "You can`t jump aside."},
                 Case{7, false, 8, "makes you blind"}, Case{7, true, 8, "Your horse stepped on the trapslab."}}) {
    ASSERT_NO_FATAL_FAILURE(keys(spaces(20)));
    hero.riding = c.riding;
    // Agility 0 in every case, so each run depends only on the kind and on riding.
    hero.attributes[kAgi] = 0;
    lay(1, 8, 10, 10, c.kind);
    trigger_floor_trap(1, c.kind);
    EXPECT_TRUE(said(c.message)) << c.kind << c.riding << "\n" << history();
    EXPECT_EQ(map_stuff.slots[1].kind, c.kind_after) << c.kind;
    // Pit and poison spike: the trap shows on the map, and the hero is pushed one cell north to
    // (10,9). The pit also ends the ride, while the spike keeps it.
    if (c.kind <= 2) {
      EXPECT_EQ(page_cell(10, 10), kFloorTrap);
      EXPECT_EQ(hero.y, 9) << "stepped aside to the north";
      EXPECT_EQ(hero.riding, c.kind == 1 ? 0 : uint8_t(c.riding));
    }
    // The pit costs hit points only on foot; riding, the horse takes the fall.
    if (c.kind == 1) { EXPECT_EQ(hero.hit_points < 20, !c.riding); }
    if (c.kind == 7) { EXPECT_TRUE(hero_has_effect(effect::kBlindness)); }
  }
  // Walled in on every side, the hero stays on the pit, which still shows.
  ASSERT_NO_FATAL_FAILURE(keys(spaces(20)));
  // Rock on all four sides leaves no cell to step aside to.
  for (auto [x, y] : {std::pair{10, 9}, {10, 11}, {9, 10}, {11, 10}}) cell(x, y, kRock);
  lay(1, 8, 10, 10, 1);
  trigger_floor_trap(1, 1);
  EXPECT_EQ(hero.x, 10);
  EXPECT_EQ(hero.y, 10);
  EXPECT_EQ(page_cell(10, 10), kFloorTrap);
}

TEST_F(MechanismsTest, RockslideAndBoghole) {
  // Five runs with agility 19: each must leave all 20 hit points.
  for (int i = 0; i < 5; ++i) {
    ASSERT_NO_FATAL_FAILURE(keys(spaces(10)));
    hero.attributes[kAgi] = 19;
    rockslide_event();
    EXPECT_EQ(hero.hit_points, 20);
    EXPECT_TRUE(said("You are in safe."));
  }
  ASSERT_NO_FATAL_FAILURE(keys(spaces(200)));
  // Strength, agility and EXA all 0, with 5 hit points: the bog takes every one of them, yet 50
  // experience is still given.
  hero.attributes[kStr] = hero.attributes[kAgi] = hero.attributes[kExa] = 0;
  hero.hit_points = 5;
  boghole_event();
  EXPECT_EQ(hero.hit_points, 0) << "no way out without strength or agility";
  EXPECT_EQ(hero.experience, 50);
}

// A class-1 hero at level 3 needs 900 experience. At level 16, even 100000 is not enough.
TEST_F(MechanismsTest, LevelMarksTitlesAndHitPoints) {
  hero.hero_class = 1;
  hero.level = 3;
  hero.experience = 899;
  EXPECT_FALSE(level_reached());
  hero.experience = 900;
  EXPECT_TRUE(level_reached());
  hero.level = 16;
  hero.experience = 100000;
  EXPECT_FALSE(level_reached());
  struct Title {
    std::array<uint8_t, 5> v;
    const char* title;
  };
  // The five virtues in order; the level-up test below sets the third as valour and the fourth as
  // honesty.
  for (Title t : {Title{{60, 40, 30, 30, 30}, "Clergyman"}, Title{{30, 40, 30, 30, 30}, "Honourable Hero"},
                  Title{{30, 20, 60, 30, 40}, "Fearless Orthodox"}, Title{{30, 20, 30, 15, 5}, "Antisocial"},
                  Title{{30, 20, 10, 30, 30}, "Coward"}, Title{{10, 20, 30, 30, 30}, "Atheist"},
                  Title{{21, 20, 30, 30, 30}, "Believer"}})
    EXPECT_EQ(title_for_virtues(t.v), t.title);
  // Hit points keep their ratio to the maximum: 5 of 10 becomes 7 of 14, and 10 of 10 becomes 14.
  EXPECT_EQ(rescaled_hit_points(5, 10, 14), 7);
  EXPECT_EQ(rescaled_hit_points(10, 10, 14), 14);
  EXPECT_EQ(offered_spells(2, 2), (std::vector<int>{6, 14, 29, 30, 39}));
  hero.known_spells[1] = 14;
  // A spell the hero already knows (14) is dropped from the offer.
  EXPECT_EQ(offered_spells(2, 2), (std::vector<int>{6, 29, 30, 39}));
}

TEST_F(MechanismsTest, ALevelUpWithItsBlessingsAndCaps) {
  struct Case {
    uint8_t race, valor;
    int max_before;
    int max_low, max_high;
  };
  // A Warrior draws 1..4 more; valor 150 gives 2 and 151 gives 3; a Human
  // above 22 falls to 20.
  for (Case c : {Case{1, 150, 10, 13, 16}, Case{1, 151, 10, 14, 17}, Case{1, 0, 21, 20, 22}}) {
    ASSERT_NO_FATAL_FAILURE(keys(spaces(12)));
    hero.race = c.race;
    hero.hero_class = 1;
    hero.level = 1;
    hero.virtues = {30, 20, c.valor, 30, 30};
    hero.hit_points = 5;
    hero.skill_short = 0;
    hero.attributes[kAgi] = 10;
    hero.max_hit_points = uint8_t(c.max_before);
    hero.experience = 300;
    check_hero_level();
    // 300 experience is enough for a Warrior's second level, and the leftover is reset to 0.
    EXPECT_EQ(hero.level, 2);
    EXPECT_EQ(hero.experience, 0);
    EXPECT_GE(hero.max_hit_points, c.max_low) << int(c.valor);
    EXPECT_LE(hero.max_hit_points, c.max_high) << int(c.valor);
    EXPECT_EQ(hero.skill_short, 1) << "a Warrior's second level: short and AGI";
    EXPECT_EQ(hero.attributes[kAgi], 11);
  }
  // A Mage chooses his spell, and 0 leaves the entry empty.
  ASSERT_NO_FATAL_FAILURE(keys(spaces(4) + "14{Enter}" + spaces(4)));
  hero.hero_class = 3;
  hero.level = 1;
  hero.experience = 315;
  check_hero_level();
  EXPECT_EQ(hero.known_spells[2], 14);
  EXPECT_EQ(hero.title, "Coward") << "valour 0";
  // Honesty's gold beyond what the purse holds lies at his feet.
  ASSERT_NO_FATAL_FAILURE(keys(spaces(12)));
  hero.hero_class = 1;
  hero.level = 1;
  // Honesty 120 gives 120 gold. From 65500, only 35 fit under 65535, and the other 85 are laid in
  // slot 1 at the hero's feet.
  hero.virtues = {30, 20, 30, 120, 30};
  hero.gold = 65500;
  hero.experience = 300;
  check_hero_level();
  EXPECT_EQ(hero.gold, 65535);
  EXPECT_EQ(map_stuff.slots[1].kind, 9);
  EXPECT_EQ(map_stuff.slots[1].value, 120 - 35);
}

TEST_F(MechanismsTest, TheAbilityRoll) {
  // At these four points, a roll succeeds up to the second argument plus 10: 11 for 1, 26 for 16.
  EXPECT_TRUE(ability_roll_succeeds(11, 1));
  EXPECT_FALSE(ability_roll_succeeds(12, 1));
  EXPECT_TRUE(ability_roll_succeeds(26, 16));
  EXPECT_FALSE(ability_roll_succeeds(27, 16));
}

TEST_F(MechanismsTest, AbilitiesWithFixedAnswers) {
  // Escape in the window costs no turn.
  ASSERT_NO_FATAL_FAILURE(keys("{Esc}"));
  special_abilities();
  EXPECT_FALSE(game.time_passes);
  // A Priest's natural food in a dungeon never works.
  ASSERT_NO_FATAL_FAILURE(keys("5" + spaces(6)));
  hero.hero_class = 2;
  special_abilities();
  EXPECT_TRUE(game.time_passes);
  EXPECT_TRUE(said("You should be in the open air, dummy priest."));
  EXPECT_TRUE(said("You don`t find anything eatable..."));
  // The key door never yields to a rogue.
  ASSERT_NO_FATAL_FAILURE(keys("5M" + spaces(6)));
  hero.hero_class = 4;
  cell(11, 10, kKeyholeDoor);
  special_abilities();
  EXPECT_TRUE(said("Not even the experienced rogue can open this door. You need a key."));
  // A hunter away from the trees.
  ASSERT_NO_FATAL_FAILURE(keys("2" + spaces(6)));
  hero.hero_class = 6;
  special_abilities();
  EXPECT_TRUE(said("You should be in the forest."));
}

// A rogue's theft of more gold than the purse holds leaves the rest at his feet.
TEST_F(MechanismsTest, StolenGoldBeyondThePurseIsLaidDown) {
  ASSERT_NO_FATAL_FAILURE(keys("3{Right}" + spaces(6)));
  hero.hero_class = 4;
  hero.level = 30;  // the ability roll always succeeds
  hero.gold = 65500;
  // The Merchant carries 200 gold; stand() places it as slot 1 at (11,10), where "{Right}" aims.
  CrdRecord merchant = person("Merchant", 0, 12);
  merchant.gold = 200;
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, merchant}));
  stand(1, 1, 11, 10);
  special_abilities();
  EXPECT_TRUE(said("You got 200 gold pieces.. har har...")) << history();
  EXPECT_EQ(hero.gold, 65535);
  int32_t laid = 0;
  // Summed over every kind-9 slot at the hero's cell, so it does not matter how many slots the
  // rest is split into. 65500 + 35 = 65535, leaving 200 - 35 = 165.
  for (const MapStuff& m : map_stuff.slots)
    if (m.kind == 9 && m.x == hero.x && m.y == hero.y) laid += m.value;
  EXPECT_EQ(laid, 200 - 35);
}

TEST_F(MechanismsTest, HealthWordsAndWhatACreatureIsDoing) {
  // Words come from current against maximum hit points: 10 of 10 is strong, 5 of 10 is weak, and 1
  // of 10 is almost dead.
  EXPECT_EQ(creature_health_words(5, 10), "It has several wounds,it is weak");
  EXPECT_EQ(creature_health_words(10, 10), "It looks very strong and heal.");
  EXPECT_EQ(creature_health_words(1, 10), "Poor thing. It`s wounded,almost dead.");
  // With the same second argument, 1, the four coordinates decide between fighting and hunting. A
  // 12 there reads as friendly.
  EXPECT_EQ(attitude_lines("Orc", 1, 12, 10, 10, 10), std::vector<std::string>{"Orc is fighting you."});
  EXPECT_EQ(attitude_lines("Orc", 1, 8, 8, 10, 10), std::vector<std::string>{"Orc is hunting you."});
  EXPECT_EQ(attitude_lines("Orc", 12, 8, 8, 10, 10), std::vector<std::string>{"Orc is friendly."});
}

TEST_F(MechanismsTest, RidingAHorse) {
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(6)));
  // Creature 2, the Grey horse, stands in slot 1 east of the hero.
  stand(1, 2, 11, 10);
  ride_horse();
  EXPECT_EQ(hero.riding, 1);
  EXPECT_EQ(hero.horse, 2);
  // While ridden, the horse's slot is kind 100 and the creature is kept in hero.horse.
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  ASSERT_NO_FATAL_FAILURE(keys(spaces(4)));
  hero.riding = 1;
  hero.horse = 2;
  hero.x = 15;
  dismount_horse();
  EXPECT_EQ(hero.riding, 0);
  // Dismounting puts the horse back as a creature slot (kind 4) at the hero's column, 15.
  EXPECT_EQ(map_stuff.slots[1].kind, 4);
  EXPECT_EQ(map_stuff.slots[1].x, 15);
  // A hostile horse refuses.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(6)));
  // Made with 1 as the third argument where the Grey horse has 12; this horse refuses.
  CrdRecord wild = person("Wild horse", kRoleHorse, 1);
  ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, wild}));
  stand(1, 1, 11, 10);
  ride_horse();
  EXPECT_EQ(hero.riding, 0);
  EXPECT_TRUE(said("The horse doesn`t let you to ride with it."));
}

TEST_F(MechanismsTest, Tools) {
  // A key opens the key door whose lock bears its number.
  ASSERT_NO_FATAL_FAILURE(keys("aM" + spaces(6)));
  hero.items[1] = 1;
  record_close(files.items);
  ThdRecord key = item("Iron key", 5, 1, 11);
  // The key's count 7 matches the lock value of the kind-21 slot on the door.
  key.count = 7;
  ASSERT_NO_FATAL_FAILURE(write_items({ThdRecord{}, key}));
  cell(11, 10, kKeyholeDoor);
  lay(1, 21, 11, 10, 7);
  apply_tool_cmd();
  EXPECT_EQ(page_cell(11, 10), kOpenDoor) << history();
  EXPECT_EQ(hero.experience, 10);
  // A lamp on a lit cell does nothing and never runs empty.
  ASSERT_NO_FATAL_FAILURE(keys("aM" + spaces(6)));
  hero.items[1] = 3;
  cell(11, 10, kLitFloor);
  apply_tool_cmd();
  EXPECT_TRUE(said("That area is already lit."));
  // The lantern (item 3) stays in the pack.
  EXPECT_EQ(hero.items[1], 3);
  // Dice thrown against a wall land at the hero's feet.
  ASSERT_NO_FATAL_FAILURE(keys("aM" + spaces(6)));
  hero.items[1] = 4;
  cell(11, 10, kRock);
  apply_tool_cmd();
  // The dice (item 4) leave the pack and are laid as an item slot at the hero's own column, 10.
  EXPECT_EQ(hero.items[1], 0);
  EXPECT_EQ(map_stuff.slots[1].kind, 3);
  EXPECT_EQ(map_stuff.slots[1].x, 10);
}

TEST_F(MechanismsTest, BarrelsDoorsKicksAndSearching) {
  // A barrel of good beer stays full; one of 250 lets creature 50 out.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(4) + "y" + spaces(8)));
  cell(11, 10, kBarrel);
  lay(1, 20, 11, 10, 2);
  game.command_reseeded = false;
  open_cmd();
  // Checks on the contents run only when the lid is raised. A run where it is not raised checks
  // just the slot values.
  if (said("You are raising the lid")) { EXPECT_TRUE(said("This is cold and good beer!")); }
  EXPECT_EQ(map_stuff.slots[1].value, 2);
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(8)));
  cell(11, 10, kBarrel);
  // Value 250 lets out creature 50 as a new slot 2 (kind 4) at the barrel's column, 11, and
  // empties the barrel to 0.
  lay(1, 20, 11, 10, 250);
  open_cmd();
  if (said("You are raising the lid")) {
    EXPECT_EQ(map_stuff.slots[1].value, 0);
    EXPECT_EQ(map_stuff.slots[2].kind, 4);
    EXPECT_EQ(map_stuff.slots[2].value, 50);
    EXPECT_EQ(map_stuff.slots[2].x, 11);
  }
  // The purse stops at 65535; the rest of the barrel's gold lies at his feet.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(8)));
  cell(11, 10, kBarrel);
  lay(1, 20, 11, 10, 999);
  hero.gold = 65000;
  open_cmd();
  if (said("You are raising the lid")) {
    EXPECT_EQ(hero.gold, 65535);
    int32_t laid = 0;
    for (const MapStuff& m : map_stuff.slots)
      if (m.kind == 9 && m.x == hero.x && m.y == hero.y) laid += m.value;
    // By these numbers, the 999 barrel gives 699 gold: 535 fill the purse from 65000 to 65535, and
    // 164 lie at his feet.
    EXPECT_EQ(laid, 699 - 535);
  }
  // Kicking the altar.
  ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(8)));
  cell(11, 10, kAltar);
  hero.virtues[kSpirituality] = 25;
  kick_cmd();
  // Spirituality 25 drops to 1, and the altar cell is left as '#'.
  EXPECT_EQ(hero.virtues[kSpirituality], 1);
  EXPECT_EQ(page_cell(11, 10), '#');
  // Searching with EXA 20 finds the hidden door and the trap beside it.
  ASSERT_NO_FATAL_FAILURE(keys(spaces(10)));
  hero.attributes[kExa] = 20;
  // The hidden door is north of the hero, and the poison-spike trap (kind 8, value 2) is diagonal
  // to the south-east. Both are in reach of a search.
  cell(10, 9, kHiddenDoor);
  lay(1, 8, 11, 11, 2);
  search_cmd();
  EXPECT_EQ(page_cell(10, 9), kDoor);
  EXPECT_TRUE(said("Hidden door found from north!"));
  EXPECT_TRUE(said("It is a poison spike on the floor"));
  EXPECT_EQ(page_cell(11, 11), kFloorTrap);
  EXPECT_EQ(map_stuff.slots[1].kind, 8) << "the trap stays armed";
}

// A locked door kicked open hits a small creature beyond it; only one that
// was active goes off balance and gives the 10 points for it.
TEST_F(MechanismsTest, AKickedLockedDoorKnocksOnlyAnActiveCreatureOffBalance) {
  // Run once with the Imp active and once inactive.
  for (uint8_t active : {1, 0}) {
    ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(8)));
    CrdRecord imp = person("Imp", 0, 1);
    imp.active = active;
    ASSERT_NO_FATAL_FAILURE(write_creatures({CrdRecord{}, imp}));
    hero.attributes[kStr] = 18;  // the door crashes open
    hero.experience = 0;
    clear_message_history();
    cell(11, 10, kLockedDoor);
    lay(1, 4, 12, 10, 1);
    kick_cmd();
    EXPECT_TRUE(said("As you kick the door, it crashes open.")) << history();
    EXPECT_TRUE(said("There was Imp behind the door. The door hits it.")) << history();
    EXPECT_EQ(said("Imp goes off balance"), active == 1) << history();
    // 15 points for the door either way, plus 10 only when the Imp was active.
    EXPECT_EQ(hero.experience, active ? 25 : 15) << int(active);
    load_crd_record(1);
    // Read back from the creature file: after the kick, the Imp is inactive in both runs.
    EXPECT_EQ(current_creature.active, 0);
  }
}

TEST_F(MechanismsTest, FurnitureMovesByBothDirectionsFromTheHero) {
  // The queued "H" picks the stool north of the hero, and "M" the cell east of him, where it goes.
  ASSERT_NO_FATAL_FAILURE(keys("HM" + spaces(6)));
  cell(10, 9, kStool);
  lay(1, 12, 10, 9, 5);
  move_furniture();
  EXPECT_EQ(page_cell(10, 9), kFloor);
  // The stool leaves floor behind and moves with its slot to (11,10), for 5 experience.
  EXPECT_EQ(page_cell(11, 10), kStool);
  EXPECT_EQ(map_stuff.slots[1].x, 11);
  EXPECT_EQ(map_stuff.slots[1].y, 10);
  EXPECT_EQ(hero.experience, 5);
  ASSERT_NO_FATAL_FAILURE(keys(spaces(4)));
  // With a shopkeeper present, the furniture refuses to move.
  game.shopkeeper_present = true;
  move_furniture();
  EXPECT_TRUE(said("nailed to floor"));
}

TEST_F(MechanismsTest, LearningSpells) {
  // These points fit 100 - 10 × level, with at least 10 turns.
  EXPECT_EQ(learning_turns(1), 90);
  EXPECT_EQ(learning_turns(9), 10);
  EXPECT_EQ(learning_turns(10), 10);
  EXPECT_EQ(learning_turns(12), 10);
  ASSERT_NO_FATAL_FAILURE(keys(spaces(4)));
  hero.hero_class = 1;
  learn_spells();
  EXPECT_TRUE(said("Spell learning not supported if you`re Warrior."));
  ASSERT_NO_FATAL_FAILURE(keys(spaces(4)));
  hero.hero_class = 3;
  hero.level = 3;
  // Four spells are already in entries 1 to 4 (entry 0 is 0), which is the limit at level 3.
  hero.memorised_spells = {0, 14, 14, 6, 29};
  learn_spells();
  EXPECT_TRUE(said("You can`t remember more than 4 spells!"));
  ASSERT_NO_FATAL_FAILURE(keys("ub"));
  hero.memorised_spells = {};
  hero.hero_class = 3;
  hero.level = 3;
  hero.known_spells[2] = 29;
  learn_spells();
  EXPECT_TRUE(game.learning);
  EXPECT_EQ(game.learn_spell, 29);
  // 70 turns for a level-3 Mage, the same as learning_turns(3) by the pattern above.
  EXPECT_EQ(game.learn_turns, 70);
}

TEST_F(MechanismsTest, Mends) {
  // A barrel's value that names nothing reads as an empty barrel.
  for (int32_t v : {50, 200, 300, 1200}) {
    ASSERT_NO_FATAL_FAILURE(keys("M" + spaces(8)));
    cell(11, 10, kBarrel);
    lay(1, 20, 11, 10, v);
    open_cmd();
    if (said("You are raising the lid")) { EXPECT_TRUE(said("The barrel is as empty as your head")) << v; }
    EXPECT_EQ(map_stuff.slots[1].value, v);
    EXPECT_EQ(map_stuff.slots[2].kind, 0) << v;
  }
  // A removed trap's cell takes floor, never the stair the hero stands on.
  ASSERT_NO_FATAL_FAILURE(keys("4M" + spaces(8)));
  hero.hero_class = 4;
  hero.level = 30;
  cell(10, 10, kDownStairs);
  cell(11, 10, kFloorTrap);
  lay(1, 8, 11, 10, 2);
  special_abilities();
  EXPECT_EQ(map_stuff.slots[1].kind, 100);
  EXPECT_EQ(page_cell(11, 10), kFloor);
  // Contents that find no free play slot stay in the container.
  ASSERT_NO_FATAL_FAILURE(keys("M   y" + spaces(20) + "n" + spaces(4)));
  hero.level = 1;
  // Every play slot from 2 up to kPlaySlots is taken by kind 100, so kind 100 counts as occupied
  // here and nothing from slot 400 can come out.
  for (int i = 2; i <= kPlaySlots; ++i) lay(i, 100, 0, 0, 0);
  lay(1, 15, 11, 10, 400);
  lay(400, 3, 0, 0, 5);
  grab_container();
  EXPECT_EQ(map_stuff.slots[400].kind, 3);
  // The make-up kit's thanks come from a whore at the target.
  ASSERT_NO_FATAL_FAILURE(keys("aM" + spaces(8)));
  // The items and creatures are rewritten so that record 1 is the kit, creature 1 is Lenna (the
  // whore role) and creature 2 is Olaf (no role).
  ASSERT_NO_FATAL_FAILURE(write_items({ThdRecord{}, item("Make-up kit", 5, 1, 12)}));
  ASSERT_NO_FATAL_FAILURE(
      write_creatures({CrdRecord{}, person("Lenna", kRoleWhore, 12), person("Olaf", kRoleNone, 12)}));
  // The table is cleared again, because stand() must find slot 1 free for the target.
  map_stuff = MapStuffTable{};
  hero.items[1] = 1;
  hero.experience = 0;
  stand(1, 1, 11, 10);
  apply_tool_cmd();
  EXPECT_TRUE(said("Thanks. No-one never cared about my appearance before."));
  // Starting from 0, the thanks give exactly 5 experience.
  EXPECT_EQ(hero.experience, 5);
  ASSERT_NO_FATAL_FAILURE(keys("aM" + spaces(8)));
  ASSERT_NO_FATAL_FAILURE(write_items({ThdRecord{}, item("Make-up kit", 5, 1, 12)}));
  ASSERT_NO_FATAL_FAILURE(
      write_creatures({CrdRecord{}, person("Lenna", kRoleWhore, 12), person("Olaf", kRoleNone, 12)}));
  map_stuff = MapStuffTable{};
  clear_message_history();
  hero.items[1] = 1;
  // Now Olaf, creature 2, stands at the target and turns the kit down.
  stand(1, 2, 11, 10);
  apply_tool_cmd();
  EXPECT_FALSE(said("Thanks."));
  EXPECT_TRUE(said("won`t let you to make up."));
}

}  // namespace
}  // namespace classic
