// Whole runs of classic on the random adventure: the extended menu of F5, the
// magic commands with their turns, potions, scrolls and wands, every one of
// the 59 effects cast through wizard mode, and what magic leaves behind: the
// speed after a timed effect, the traps, magic things and map a spell shows,
// and the cells a spell or a lantern changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;

// The random adventure's first page laid out as the fixture lays it, with
// cells and objects of a test's own, and its cells read back from a snapshot
// and from the level file the game keeps at quitting.
class MagicRunTest : public RandomAdventureRunTest {
 protected:
  struct Cell {
    int x, y;
    uint8_t c;
  };
  void set_cells(const std::vector<Cell>& cells) {
    std::string level = read_file(folder_ / "RNDLV1.CVE");
    classic::LevelRecord rec;
    classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
    for (const Cell& c : cells) rec.pages[0][classic::page_cell_at(c.x, c.y)] = c.c;
    classic::encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
    write_file(folder_ / "RNDLV1.CVE", level);
  }
  uint8_t level_cell(const char* file, int x, int y) {
    std::string level = read_file(folder_ / file);
    classic::LevelRecord rec;
    classic::decode_level(reinterpret_cast<const uint8_t*>(level.data()), level.size(), rec);
    return rec.pages[0][classic::page_cell_at(x, y)];
  }
  // The character the snapshot shows at page cell (x, y) of the left half
  // (screen column x + 1, row y + 1).
  std::string cell(const char* snap, int x, int y) {
    const std::vector<std::string> screen = lines(snap);
    if (screen.size() <= size_t(y)) return "";
    const std::string& line = screen[size_t(y)];
    size_t at = 0;
    for (int column = 0; column < x && at < line.size(); ++column)
      do ++at; while (at < line.size() && (uint8_t(line[at]) & 0xC0) == 0x80);
    size_t end = at + 1;
    while (end < line.size() && (uint8_t(line[end]) & 0xC0) == 0x80) ++end;
    return at < line.size() ? line.substr(at, end - at) : "";
  }
  bool shows(const char* snap, const std::string& text) {
    for (const std::string& line : lines(snap))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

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

// Two potions of Increase Speed (the adventure's item 44) drunk one after the
// other: the speed rises by 5 once, and when the effect ends it is what it was.
TEST_F(MagicRunTest, TwoSpeedPotionsEndWhereTheSpeedBegan) {
  hero_.items[1] = hero_.items[2] = 44;
  auto session = play(kIn + "qa    {snap one}qa    {snap two}" + keys_times(". ", 120) + "{snap end}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_TRUE(shows("one.txt", "SPD: 16/11"));
  EXPECT_TRUE(shows("two.txt", "SPD: 16/11")) << "the second potion only makes it last";
  EXPECT_TRUE(shows("end.txt", "SPD: 11/11"));
  EXPECT_TRUE(shows("end.txt", "Normal Speed"));
  const classic::HeroRecord after = saved_hero();
  EXPECT_EQ(after.speed, 11);
  for (int e = 1; e <= 100; ++e) EXPECT_NE(after.effects[size_t(e)], 24) << e;
}

// The first page has a floor trap out of sight and a bed with a trap in it. The
// scroll of Detect Traps (item 75) shows the floor trap at once, where a search
// would mark it, and leaves the bed's trap as it was.
TEST_F(MagicRunTest, DetectTrapsShowsTheFloorTrapsOfThePage) {
  hero_.attributes[classic::kWis] = 18;
  hero_.items[1] = 75;
  set_cells({{35, 20, classic::mapchar::kLitFloor}, {30, 5, classic::mapchar::kBed}});
  lay_object(1, classic::stuff::kTrap, 35, 20, 1);
  lay_object(2, classic::stuff::kHiddenTrap, 30, 5, 2);
  auto session = play(kIn + "ra{snap read}" + keys_times(" ", 4) + "{snap after}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("read.txt"), "You find a trap!");
  EXPECT_EQ(cell("read.txt", 35, 20), ".") << "shown at once, out of sight";
  EXPECT_EQ(cell("after.txt", 35, 20), ".");
  EXPECT_EQ(level_cell("RNDLV1.CVE", 35, 20), classic::mapchar::kFloorTrap);
  EXPECT_EQ(object(1).kind, classic::stuff::kTrap);
  EXPECT_EQ(object(2).kind, classic::stuff::kHiddenTrap) << "the bed's trap stays in the bed";
  EXPECT_EQ(item(75).name, "Scroll of Detect Traps");
}

// A potion lies on the floor out of sight: the scroll of Detect Magic (item 74)
// senses it, shown in yellow while its message waits.
TEST_F(MagicRunTest, DetectMagicSensesAPotionOnTheFloor) {
  hero_.attributes[classic::kWis] = 18;
  hero_.items[1] = 74;
  lay_object(1, classic::stuff::kItem, 33, 18, 39);
  auto session = play(kIn + "ra{snap read}" + keys_times(" ", 4) + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("read.txt"), "You sense magic things: 1.");
  EXPECT_EQ(cell("read.txt", 33, 18), "!");
  EXPECT_EQ(item(74).name, "Scroll of Detect Magic");
}

// Behind a wall east of the lit room, a hidden door and a door with a keyhole:
// the scroll of Treasure Map (item 76) draws the whole page at once, the hidden
// door as the wall it sits in and the keyhole door as a door, and the explored
// map keeps them so.
TEST_F(MagicRunTest, TreasureMapDrawsThePageAsItLooks) {
  hero_.attributes[classic::kWis] = 18;
  hero_.items[1] = 76;
  std::vector<Cell> wall;
  for (int y = 2; y <= 22; ++y) wall.push_back({30, y, classic::mapchar::kRock});
  wall.push_back({30, 15, classic::mapchar::kHiddenDoor});
  wall.push_back({30, 8, classic::mapchar::kKeyholeDoor});
  set_cells(wall);
  auto session = play(kIn + "ra{snap read}" + keys_times(" ", 4) + "{snap after}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("read.txt"), "The whole of this place draws itself in your mind.");
  for (const char* snap : {"read.txt", "after.txt"}) {
    EXPECT_EQ(cell(snap, 30, 15), "█") << snap;
    EXPECT_EQ(cell(snap, 30, 8), "■") << snap;
    EXPECT_EQ(cell(snap, 30, 3), "█") << snap;
    EXPECT_EQ(cell(snap, 36, 20), "∙") << snap << ": the floor beyond the wall";
  }
  const std::string seen = read_file(folder_ / "RNDLV1.MAP");  // the first page is record 1
  ASSERT_GE(seen.size(), 2 * classic::kPageBytes);
  EXPECT_EQ(uint8_t(seen[classic::kPageBytes + classic::page_cell_at(30, 15)]), classic::mapchar::kRock);
  EXPECT_EQ(uint8_t(seen[classic::kPageBytes + classic::page_cell_at(30, 8)]), classic::mapchar::kDoor);
}

// On the village's meadow, the random adventure's Staff of Light (item 71)
// lights the hero's way and a lantern (item 8) finds the day bright enough:
// neither changes any grass.
TEST_F(MagicRunTest, LightOutdoorsLeavesTheMeadowAsItIs) {
  struct Case {
    int item;
    const char* keys;
    const char* said;
  } cases[] = {{71, "Za", "A soft light shines around you."}, {8, "aa{Right}", "That area is already lit."}};
  hero_.attributes[classic::kInt] = 18;
  hero_.level_name = "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    hero_.items[1] = int16_t(c.item);
    const std::string before = read_file(folder_ / "RNDADV.OUT");
    auto session = play(kIn + c.keys + "{snap used}" + keys_times(" ", 4) + "Qy");
    ASSERT_EQ(session.exit_code, 0) << session.output;
    EXPECT_EQ(message("used.txt"), c.said);
    EXPECT_EQ(read_file(folder_ / "RNDADV.OUT"), before);
  }
}

// The Long Wand of Make Wall (item 67) zapped "here" (Space): no wall rises
// under the hero, and he says so.
TEST_F(MagicRunTest, NoWallRisesWhereTheHeroStands) {
  hero_.attributes[classic::kWis] = 18;
  hero_.items[1] = 67;
  auto session = play(kIn + "za {snap here}" + keys_times(" ", 4) + "{Right}{snap step}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("here.txt"), "You stand there yourself: the magic finds no place to work.");
  EXPECT_EQ(level_cell("RNDLV1.CVE", 20, 12), classic::mapchar::kLitFloor);
  EXPECT_EQ(saved_hero().x, 21) << "he walks on";
}

// On the random adventure's third level (made at the fixture's clock) a tomb
// of walling slabs stands at 6..10, 13..19, its doorways walled up by the slabs.
// A lantern lit at the doorway at 5,17 lights the floor before it but leaves
// the doorway one, so that stepping onto the slabs walls it up with the others.
TEST_F(MagicRunTest, ALanternLeavesATombsDoorwayToItsSlabs) {
  hero_.level_name = "RNDLV3";
  hero_.x = 4;
  hero_.y = 17;
  hero_.items[1] = 8;  // a lantern
  ASSERT_EQ(level_cell("RNDLV3.CVE", 5, 17), classic::mapchar::kWalledDoorway);
  ASSERT_EQ(level_cell("RNDLV3.CVE", 3, 17), classic::mapchar::kFloor);
  // Lit, onto the doorway, onto the slabs, and off the first slab.
  auto session = play(kIn + "aa{Right}{snap lit}" + keys_times(" ", 3) + "{Right}{Right}{Right}" +
                      keys_times(" ", 6) + "{snap walled}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(level_cell("RNDLV3.CVE", 3, 17), classic::mapchar::kLitFloor) << "the lantern lit the floor";
  EXPECT_EQ(level_cell("RNDLV3.CVE", 5, 17), classic::mapchar::kRock) << "the doorway the hero came by";
  EXPECT_EQ(level_cell("RNDLV3.CVE", 5, 16), classic::mapchar::kRock);
  EXPECT_EQ(cell("lit.txt", 5, 17), "·") << "the doorway stays dark";
  EXPECT_EQ(cell("walled.txt", 5, 17), "█");
  EXPECT_EQ(saved_hero().x, 7);
}

}  // namespace
