// Whole runs of classic on the random adventure's files: looking, a lever, a
// gas-trapped chest, a pit, a level won, the ability windows of two classes,
// examining a wounded creature, riding, a key door, a kicked altar, a moved
// stool and a barrel's gold, each quitting with Q and y, and what they leave in
// the files; and the three levers of the Vale's undercroft.
#include <gtest/gtest.h>

#include <string>

#include "classic/core/creature_record_layout.h"
#include "classic/core/creature_records.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/message_line_record.h"
#include "classic/tests/program_runs.h"
#include "classic/tests/snapshot_lines.h"
#include "platform/tests/run_program.h"

namespace classic {
namespace {

using testing::keys_times;
using testing::RandomAdventureRunTest;
using pc::testing::read_file;
using pc::testing::write_file;

class MechanismRunTest : public RandomAdventureRunTest {
 protected:
  // Lays an object into slot `slot` of the first level's object file.
  void lay(int slot, uint8_t kind, int x, int y, int32_t value) {
    MapStuff m;
    m.kind = kind;
    m.page_col = m.page_row = 1;
    m.x = uint8_t(x);
    m.y = uint8_t(y);
    m.value = value;
    encode_map_stuff(m, reinterpret_cast<uint8_t*>(objects_.data()) + slot * kMapStuffBytes);
  }
  LevelRecord level() {
    std::string file = read_file(folder_ / "RNDLV1.CVE");
    LevelRecord rec;
    decode_level(reinterpret_cast<const uint8_t*>(file.data()), file.size(), rec);
    return rec;
  }
  void set_cell(int x, int y, uint8_t c) {
    std::string file = read_file(folder_ / "RNDLV1.CVE");
    LevelRecord rec = level();
    std::string row = page_row_text(rec.pages[0], y);
    row[size_t(x - 1)] = char(c);
    set_page_row_text(rec.pages[0], y, row);
    encode_level(rec, reinterpret_cast<uint8_t*>(file.data()), file.size());
    write_file(folder_ / "RNDLV1.CVE", file);
  }
  uint8_t cell(int x, int y) { return uint8_t(page_row_text(level().pages[0], y)[size_t(x - 1)]); }
  std::string screen(const char* snap) {
    std::string all;
    for (const std::string& line : lines(snap)) all += line + "\n";
    return all;
  }
  // The message lines with each run of blanks made one.
  std::string squeezed_message(const std::string& snap) {
    std::string out;
    for (char c : message(snap))
      if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
  }
  const std::string kSpaces = keys_times(" ", 12);
};

TEST_F(MechanismRunTest, LookingHereAndAtACellBeside) {
  lay(1, 9, 20, 12, 250);
  set_cell(21, 12, mapchar::kBarrel);
  auto session = play(kIn + "{F2}{snap here}x{Right}{snap beside}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(squeezed_message("here.txt").find("You see here 250 gold pieces."), std::string::npos)
      << screen("here.txt");
  EXPECT_NE(squeezed_message("beside.txt").find("There is a barrel here."), std::string::npos)
      << screen("beside.txt");
}

TEST_F(MechanismRunTest, ALeverOpensAStair) {
  set_cell(21, 12, '-');
  lay(1, 23, 21, 12, 2);
  lay(2, 23, 24, 14, 1);
  auto session = play(kIn + "{F5}l{Right}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(cell(21, 12), '=');
  EXPECT_EQ(cell(24, 14), '>');
  EXPECT_EQ(object(1).value, 0);
  EXPECT_EQ(saved_hero().experience, 20);
}

TEST_F(MechanismRunTest, AGasTrappedChestIsEmptied) {
  lay(1, 22, 21, 12, 100);
  lay(100, 9, 0, 0, 40);
  auto session = play(kIn + "g{Right}y" + kSpaces + "y" + kSpaces + "y" + kSpaces + "n" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(object(1).kind, 15);
  EXPECT_EQ(object(100).kind, 0);
  const HeroRecord h = saved_hero();
  EXPECT_LT(h.hit_points, 19);
  EXPECT_EQ(h.gold, 52) << "the chest's 40 gold picked up";
}

TEST_F(MechanismRunTest, APitAndAKickedAltarAndAMovedStool) {
  lay(1, 8, 21, 12, 1);
  set_cell(20, 11, mapchar::kAltar);
  set_cell(20, 13, mapchar::kStool);
  auto session = play(kIn + "0{Up}" + kSpaces + "M{Down}{Left}" + kSpaces + "{Right}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(cell(20, 11), '#');
  EXPECT_EQ(cell(20, 13), mapchar::kLitFloor);
  EXPECT_EQ(cell(19, 12), mapchar::kStool);
  EXPECT_EQ(cell(21, 12), mapchar::kFloorTrap);
  const HeroRecord h = saved_hero();
  EXPECT_EQ(h.virtues[kSpirituality], 20);
  EXPECT_LT(h.hit_points, 19);
}

TEST_F(MechanismRunTest, AKeyDoorAndABarrelsGold) {
  hero_.items[1] = 400;
  set_cell(21, 12, mapchar::kKeyholeDoor);
  lay(1, 21, 21, 12, 50);
  set_cell(20, 11, mapchar::kBarrel);
  lay(2, 20, 20, 11, 400);
  auto session = play(kIn + "aa{Right}" + kSpaces + "o{Up}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(cell(21, 12), mapchar::kOpenDoor);
  EXPECT_EQ(object(2).value, 0);
  const HeroRecord h = saved_hero();
  EXPECT_EQ(h.gold, 112);
  EXPECT_EQ(h.experience, 110);
}

TEST_F(MechanismRunTest, ALevelWonWithItsScreensAndTitle) {
  hero_.experience = 300;
  for (auto& v : hero_.virtues) v = 30;
  hero_.virtues[kSpirituality] = 60;
  auto session = play(kIn + ".  {snap virtues} {snap gains} {snap last} " + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(screen("virtues.txt").find("Here are your current virtues:"), std::string::npos) << screen("virtues.txt");
  EXPECT_NE(screen("gains.txt").find("Your maximum hit points are now"), std::string::npos) << screen("gains.txt");
  const HeroRecord h = saved_hero();
  EXPECT_EQ(h.level, 2);
  EXPECT_EQ(h.title, "Clergyman");
  EXPECT_EQ(h.experience, 0);
}

TEST_F(MechanismRunTest, AbilityWindowsExaminingAndRiding) {
  CrdRecord wounded = creature(1);
  wounded.role = 0;
  wounded.active = 0;
  wounded.attitude = 12;
  wounded.hit_points = 5;
  wounded.max_hit_points = 10;
  put_creature(1, wounded);
  CrdRecord horse = creature(2);
  horse.role = 4;
  horse.active = 0;
  horse.attitude = 12;
  put_creature(2, horse);
  lay(1, 4, 22, 12, 1);
  lay(2, 4, 20, 11, 2);
  auto session = play(kIn + "{F4}{snap abilities}{Esc}{F4}1{Right}" + kSpaces + "{F3} {Right}{Right} {snap examined}" +
                      kSpaces + "{Esc}{F5}r{Up}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(screen("abilities.txt").find("SPECIAL ABILITIES:"), std::string::npos) << screen("abilities.txt");
  EXPECT_NE(screen("abilities.txt").find("Double Bash by Prim.Weapon"), std::string::npos);
  EXPECT_NE(screen("examined.txt").find("It has several wounds,it is weak"), std::string::npos)
      << screen("examined.txt");
  const HeroRecord h = saved_hero();
  EXPECT_EQ(h.riding, 1);
  EXPECT_EQ(h.horse, 2);
}

// F3 on a creature: its window is black inside, the lit floor under it is
// hidden on every row and after the weapon's name; the map comes back after.
TEST_F(MechanismRunTest, TheCreatureWindowIsBlackInside) {
  CrdRecord guard = creature(1);
  guard.role = 0;
  guard.active = 0;
  guard.attitude = 12;
  guard.weapons = {3, 0, 0, 0};
  put_creature(1, guard);
  lay(1, 4, 22, 12, 1);
  auto session = play(kIn + "{F3} {Right}{Right} {snap examined} {Esc}{snap after}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const std::vector<std::string> examined = lines("examined.txt");
  ASSERT_GE(examined.size(), 25u);
  EXPECT_NE(examined[5].find(weapon(3).name), std::string::npos) << screen("examined.txt");
  for (int row = 1; row <= 23; ++row) {
    const std::string& line = examined[size_t(row)];
    const size_t inside = std::string("║").size();
    const std::string window = line.substr(inside, line.find("║", inside) - inside);
    EXPECT_EQ(window.find("∙"), std::string::npos) << row << "\n" << screen("examined.txt");
  }
  EXPECT_NE(lines("after.txt")[12].find("∙☻∙"), std::string::npos) << screen("after.txt");
}

// From a table onto a stool: the stool breaks under the jump, and the hero is
// not told he sits on it.
TEST_F(MechanismRunTest, AStoolJumpedOnFromATableBreaks) {
  set_cell(20, 12, mapchar::kTable);
  set_cell(21, 12, mapchar::kStool);
  std::string keys = kIn + "{Right}";
  for (int i = 0; i < 6; ++i) keys += "{snap said" + std::to_string(i) + "} ";
  auto session = play(keys + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  std::string said;
  for (int i = 0; i < 6; ++i) said += squeezed_message("said" + std::to_string(i) + ".txt") + "\n";
  EXPECT_NE(said.find("Stool broke!"), std::string::npos) << said;
  EXPECT_EQ(said.find("sitting on the stool"), std::string::npos) << said;
  EXPECT_NE(cell(21, 12), mapchar::kStool);
}

// A hero with one free slot of his 40 buys two foods at the bar: the first is
// his, the second is neither paid for nor laid on the floor, and he is told.
TEST_F(MechanismRunTest, TheBarSellsNoFoodThePackHasNoRoomFor) {
  CrdRecord keeper = creature(1);
  keeper.role = kRoleBarkeeper;
  keeper.attitude = 12;
  keeper.price = 2;
  keeper.items = {4, 5, 0, 0};
  put_creature(1, keeper);
  for (int slot = 1; slot <= 39; ++slot) hero_.items[size_t(slot)] = 6;
  hero_.gold = 100;
  lay(1, 4, 21, 12, 1);
  // The talk, the order, the food; yes to both foods; no drink, no chat.
  auto session = play(kIn + "{F5}c{Right} 1 yy y y y{snap full} nn " + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(squeezed_message("full.txt"), "[ You notice that you are carrying too much to get the food ]")
      << screen("full.txt");
  const HeroRecord after = saved_hero();
  EXPECT_EQ(after.items[40], 4);
  EXPECT_EQ(after.gold, 100 - item(4).price - 2) << "only the first food is paid for";
  for (int slot = 1; slot <= 10; ++slot) EXPECT_NE(object(slot).kind, stuff::kItem) << slot;
}

// F5 "t": a barkeeper beside the hero cannot be tied, and stays a barkeeper
// after an untying too; a horse is tied.
TEST_F(MechanismRunTest, OnlyAHorseIsTied) {
  CrdRecord keeper = creature(1);
  keeper.role = kRoleBarkeeper;
  keeper.attitude = 12;
  put_creature(1, keeper);
  CrdRecord horse = creature(2);
  horse.role = kRoleHorse;
  horse.attitude = 12;
  put_creature(2, horse);
  hero_.y = 2;
  lay(1, 4, 21, 2, 1);
  lay(2, 4, 19, 2, 2);
  auto session = play(kIn + "{F5}t{Right}{snap keeper}" + kSpaces + "{F5}t{Right}" + kSpaces + "{F5}t{Left}{snap horse}" +
                      kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(squeezed_message("keeper.txt"), "That ain`t a horse! That is " + keeper.name + "!") << screen("keeper.txt");
  EXPECT_EQ(squeezed_message("horse.txt"), "You tied the horse.") << screen("horse.txt");
  EXPECT_EQ(creature(1).role, kRoleBarkeeper);
  EXPECT_EQ(creature(2).role, kRoleTied);
}

// A save whose rider's horse is no creature of the file: the hero is on foot,
// and a dismount lays no creature down.
TEST_F(MechanismRunTest, AHorseNumberPastTheCreatureFileIsNoHorse) {
  hero_.riding = 1;
  hero_.horse = 60000;
  auto session = play(kIn + "{F5}d{snap said}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(squeezed_message("said.txt"), "You`re not mounted.") << screen("said.txt");
  for (int slot = 1; slot <= 10; ++slot) EXPECT_NE(object(slot).value, 60000) << slot;
  EXPECT_EQ(saved_hero().riding, 0);
}

// The hero stands on a message marker, told when he came; the mirror peeks
// into the dark cell beside him: the peek neither draws him there nor makes
// the marker under him speak again.
TEST_F(MechanismRunTest, AMirrorsPeekLeavesTheMarkerUnderfootSilent) {
  ThdRecord mirror = item(4);
  mirror.name = "Hand mirror";
  mirror.type = 5;
  mirror.subtype = 4;
  put_item(4, mirror);
  hero_.items[1] = 4;
  In2Record line;
  line.first = "A cairn of grey stones:";
  line.second = "here lies Orm.";
  std::string in2 = read_file(folder_ / "RNDADV.IN2");
  in2.resize(std::max(in2.size(), 2 * kIn2RecordBytes), '\0');
  encode_in2(line, reinterpret_cast<uint8_t*>(in2.data()) + kIn2RecordBytes);
  write_file(folder_ / "RNDADV.IN2", in2);
  set_cell(21, 12, mapchar::kFloor);
  lay(1, 30, 20, 12, 1);
  auto session = play(kIn + "{snap told}aa{Right} {wait 10}{snap peeked}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(squeezed_message("told.txt").find("here lies Orm."), std::string::npos) << screen("told.txt");
  EXPECT_EQ(squeezed_message("peeked.txt"), "Whooo! Oh, you peeping tom.") << screen("peeked.txt");
}

// The information marker shows the statue's chained pages once and goes. The
// smith's page tells of the tower as it stands: six doors, two for each key.
// The second page is written over the first in the same window and fills each
// row the first filled, so nothing of the first stands beside it.
TEST_F(MechanismRunTest, AChainedTextWhoseMarkerGoes) {
  lay(1, 33, 21, 12, 51);
  auto session = play(kIn + "{Right} {snap first} {snap second}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(screen("first.txt").find("A statue of a bearded smith."), std::string::npos) << screen("first.txt");
  EXPECT_NE(screen("first.txt").find("six doors of the tower."), std::string::npos) << screen("first.txt");
  EXPECT_NE(screen("first.txt").find("each key opens two doors"), std::string::npos) << screen("first.txt");
  EXPECT_EQ(screen("first.txt").find("@  55"), std::string::npos);
  EXPECT_NE(screen("second.txt").find("smaller letters are scratched:"), std::string::npos) << screen("second.txt");
  for (const char* first : {"statue", "anvil", "Letters at its foot", "forged", "emptiness", "no other key"})
    EXPECT_EQ(screen("second.txt").find(first), std::string::npos) << first << " stands on the second page\n"
                                                                   << screen("second.txt");
  EXPECT_EQ(object(1).kind, 100);
}

// A Rogue's window offers his five tricks; his lockpicking meets a door that
// only a key opens, whatever his roll, and the turn passes.
TEST_F(MechanismRunTest, ARoguesAbilityWindowAndAKeyDoor) {
  hero_.hero_class = 4;
  set_cell(21, 12, mapchar::kKeyholeDoor);
  auto session = play(kIn + "{F4}{snap rogue}5{Right}{snap refused}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const std::string window = screen("rogue.txt");
  for (const char* line : {"SPECIAL ABILITIES:", "<1> - Run quickly away", "<2> - Move without sound",
                           "<3> - Steal creatures stuffs", "<4> - Remove traps", "<5> - Open locked doors",
                           "<?> - Help about rogue abilities"})
    EXPECT_NE(window.find(line), std::string::npos) << line << "\n" << window;
  EXPECT_NE(squeezed_message("refused.txt").find("Not even the experienced rogue can open this door."),
            std::string::npos)
      << screen("refused.txt");
  EXPECT_EQ(cell(21, 12), mapchar::kKeyholeDoor);
  EXPECT_EQ(saved_hero().experience, 0);
}

// A barrel of value 300 + n gives n gold and as much experience, and is empty
// after.
TEST_F(MechanismRunTest, GoldFromABarrel) {
  set_cell(20, 13, mapchar::kBarrel);
  lay(1, 20, 20, 13, 375);
  auto session = play(kIn + "o{Down}  {snap found}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(squeezed_message("found.txt").find("You found 75 gold pieces from the barrel!"), std::string::npos)
      << screen("found.txt");
  EXPECT_EQ(object(1).kind, 20);
  EXPECT_EQ(object(1).value, 0);
  const HeroRecord h = saved_hero();
  EXPECT_EQ(h.gold, 12 + 75);
  EXPECT_EQ(h.experience, 75);
}

// A Mage of the ninth level learns Magic Missile in ten turns.
TEST_F(MechanismRunTest, ASpellLearned) {
  hero_.hero_class = 3;
  hero_.level = 9;
  hero_.known_spells[1] = 14;
  auto session = play(kIn + "la{wait 5000}" + kSpaces + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const HeroRecord h = saved_hero();
  EXPECT_EQ(h.memorised_spells[1], 14);
}

}  // namespace
}  // namespace classic

namespace classic {
namespace {

using testing::ClassicProgramTest;
using testing::copy_game_data;
using pc::testing::read_file;
using pc::testing::write_file;
using testing::keys_times;

// The Vale as it ships, its undercroft without its creatures, so that none of
// their noises takes a key, and the music off, so that no tune does: a hero made
// by the character creator stands on a level of it (hero_at, which a test calls
// in ASSERT_NO_FATAL_FAILURE).
class UndercroftRunTest : public ClassicProgramTest {
 protected:
  void hero_at(const std::string& level, int x, int y) {
    copy_game_data(folder_);
    const auto made = run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x");
    ASSERT_EQ(made.exit_code, 0) << made.output;
    std::string save = read_file(folder_ / "BJORN.NVS");
    HeroRecord hero = decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
    hero.level_name = level;
    hero.page_col = hero.page_row = 1;
    hero.x = uint8_t(x);
    hero.y = uint8_t(y);
    encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
    write_file(folder_ / "BJORN.NVS", save);
    music_off();
    std::string smb = read_file(folder_ / "VALE3.SMB");
    for (size_t at = kMapStuffBytes; at + kMapStuffBytes <= smb.size(); at += kMapStuffBytes)
      if (smb[at] == 4) smb[at] = char(100);
    write_file(folder_ / "VALE3.SMB", smb);
  }
  HeroRecord saved_hero() {
    std::string save = read_file(folder_ / "BJORN.NVS");
    return decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
  }
  std::string screen(const char* snap) {
    std::string all;
    for (const std::string& line : lines(snap)) all += line + "\n";
    return all;
  }
  const std::string spaces = keys_times(" ", 8);
};

// The stair down from the cave's second level leads into the undercroft's hall,
// where the marker's text runs over two pages and the marker goes.
TEST_F(UndercroftRunTest, TheStairDownAndTheHallsChainedText) {
  ASSERT_NO_FATAL_FAILURE(hero_at("VALE2", 20, 7));
  auto session = run("classic", "{F4}{wait 50}{Up}y{wait 50}{Right}{Right} {snap first} {snap second}" + spaces + "Qy",
                     {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(screen("first.txt").find("The undercroft"), std::string::npos) << screen("first.txt");
  EXPECT_NE(screen("second.txt").find("Mind the floor"), std::string::npos) << screen("second.txt");
  // The second page fills each row the first filled: nothing of the first stands.
  for (const char* first : {"false walls", "Three levers stand", "room."})
    EXPECT_EQ(screen("second.txt").find(first), std::string::npos) << first << " stands on the second page\n"
                                                                   << screen("second.txt");
  const HeroRecord hero = saved_hero();
  EXPECT_EQ(hero.level_name, "VALE3");
  EXPECT_EQ(hero.x, 6);
  EXPECT_EQ(hero.y, 12);
  std::string smb = read_file(folder_ / "VALE3.SMB");
  const MapStuff marker = decode_map_stuff(reinterpret_cast<const uint8_t*>(smb.data()) + 4 * kMapStuffBytes);
  EXPECT_EQ(marker.x, 6);
  EXPECT_EQ(marker.kind, 100) << "the marker goes once read";
}

// F4 opens the warrior's abilities, "?" their help over the window; when the
// help and the window close the map is whole again.
TEST_F(UndercroftRunTest, TheAbilitiesHelpAndTheMapAfterIt) {
  ASSERT_NO_FATAL_FAILURE(hero_at("VALE3", 17, 9));
  auto session = run("classic", "{F4}{wait 50}{F4}?{snap help}{Esc}{snap window}{Esc}{snap map}Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(screen("help.txt").find("1 Bash by fists: a blow of your bare fists."), std::string::npos) << screen("help.txt");
  EXPECT_NE(lines("help.txt")[0].find("SPECIAL ABILITIES:"), std::string::npos) << screen("help.txt");
  const std::string side = "\u2551";  // the window's side, with its black inside between
  EXPECT_EQ(lines("help.txt")[22].substr(0, 2 * side.size() + 40), side + std::string(40, ' ') + side)
      << screen("help.txt");
  EXPECT_NE(screen("window.txt").find("SPECIAL ABILITIES:"), std::string::npos) << screen("window.txt");
  const std::string map = screen("map.txt");
  EXPECT_EQ(map.find("SPECIAL ABILITIES:"), std::string::npos) << map;
  EXPECT_EQ(map.find("Internal Help"), std::string::npos) << map;
  EXPECT_NE(lines("map.txt")[0].find(" DUNGEONS "), std::string::npos) << map;
}

// In the lever room the hero pulls the three levers. The left one uncovers the
// closet's door, the right one a stair up, and the one in the east wall lays the
// runed sword at his feet; each pays 20 experience once.
TEST_F(UndercroftRunTest, TheThreeLevers) {
  ASSERT_NO_FATAL_FAILURE(hero_at("VALE3", 17, 9));
  auto session = run("classic", "{F4}{wait 50}{F5}l{Up}" + spaces + "{snap pulled}" + keys_times("{Right}", 6) +
                                    "{F5}l{Up}" + spaces + "{PgDn}{F5}l{Right}" + spaces + "{F2}{snap sword}" +
                                    spaces + "Qy",
                     {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  std::string file = read_file(folder_ / "VALE3.CVE");
  LevelRecord level;
  decode_level(reinterpret_cast<const uint8_t*>(file.data()), file.size(), level);
  auto cell = [&](int x, int y) { return uint8_t(page_row_text(level.pages[0], y)[size_t(x - 1)]); };
  EXPECT_EQ(cell(17, 8), '=');
  EXPECT_EQ(cell(23, 8), '=');
  EXPECT_EQ(cell(25, 10), '=');
  EXPECT_EQ(cell(20, 8), mapchar::kDoor) << "the closet's door";
  EXPECT_EQ(cell(24, 15), mapchar::kUpStairs);
  EXPECT_NE(screen("sword.txt").find("Runed sword"), std::string::npos) << screen("sword.txt");
  // The pulled lever shows at once, beside the door it uncovered.
  EXPECT_NE(lines("pulled.txt")[8].find("██=██■██-"), std::string::npos) << screen("pulled.txt");
  const HeroRecord hero = saved_hero();
  EXPECT_EQ(hero.experience, 60);
  EXPECT_EQ(hero.x, 24);
  EXPECT_EQ(hero.y, 10);
}

}  // namespace
}  // namespace classic
