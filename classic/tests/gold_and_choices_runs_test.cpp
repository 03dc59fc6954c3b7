// Whole-program runs, headless from the front menu: gold a robber's purse or
// the hero's cannot hold, a caster's first spell from HEROGN, a blow called off
// in the BASH TYPE window, a creature file cut short and a level change that
// cannot be written.
#include <gtest/gtest.h>

#include <string>

#include "classic/core/creature_record_layout.h"
#include "classic/core/creature_records.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/program_runs.h"

namespace {

using classic::testing::ClassicProgramTest;
using classic::testing::copy_game_data;
using classic::testing::keys_times;
using classic::testing::RandomAdventureRunTest;
using classic::testing::turns_shown;
namespace fs = std::filesystem;
using pc::testing::read_file;
using pc::testing::write_file;

// A robber beside the hero with 200 of his 255 gold pieces; the hero, with 400,
// pays: the robber takes the 55 his purse still holds, the rest stays with the
// hero, and no gold is lost.
TEST_F(RandomAdventureRunTest, ARobberTakesNoMoreThanHisPurseHolds) {
  classic::CrdRecord robber = creature(1);
  robber.role = classic::kRoleRobber;
  robber.attitude = 5;
  robber.active = 1;
  robber.gold = 200;
  put_creature(1, robber);
  lay_creature(1, 1, 21);
  hero_.gold = 400;

  auto session = play(kIn + ".{snap threat} {snap ask}y{snap paid} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(message("threat.txt").find("threatens you"), std::string::npos) << message("threat.txt");
  EXPECT_NE(message("ask.txt").find("Do you wish to give your gold (Y/N)?"), std::string::npos) << message("ask.txt");
  EXPECT_NE(message("paid.txt").find("That saved you head,buddy!"), std::string::npos) << message("paid.txt");
  EXPECT_EQ(creature(1).gold, 255);
  EXPECT_EQ(saved_hero().gold, 345);
}

// Gold on the floor while the hero's purse is full: it stays where it lies,
// and the message says why.
TEST_F(RandomAdventureRunTest, GoldStaysOnTheFloorWhenThePurseIsFull) {
  hero_.gold = 65535;
  classic::MapStuff gold;
  gold.kind = 9;
  gold.page_col = gold.page_row = 1;
  gold.x = 20;
  gold.y = 12;
  gold.value = 50;
  classic::encode_map_stuff(gold, reinterpret_cast<uint8_t*>(objects_.data()) + classic::kMapStuffBytes);

  auto session = play(kIn + ",{snap full} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("full.txt"), "Your purse is full! The gold stays where it lies.");
  EXPECT_EQ(object(1).kind, 9);
  EXPECT_EQ(object(1).value, 50);
  EXPECT_EQ(saved_hero().gold, 65535);
  EXPECT_EQ(saved_hero().experience, 0);
}

// The BASH TYPE window left with Escape strikes no blow and spends no turn;
// a blow chosen there spends one.
TEST_F(RandomAdventureRunTest, ABlowCalledOffInTheBashTypeWindowSpendsNoTurn) {
  classic::CrdRecord rat = creature(1);
  rat.role = classic::kRoleStandsStill;
  rat.attitude = 5;
  rat.active = 1;
  put_creature(1, rat);
  lay_creature(1, 1, 21);

  auto session = play(kIn + "{snap before}1{Right}{snap window}{Esc}{snap after} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  auto window = lines("window.txt");
  bool shown = false;
  for (const std::string& line : window) shown = shown || line.find("BASH TYPE") != std::string::npos;
  EXPECT_TRUE(shown);
  const int before = turns_shown(lines("before.txt"));
  ASSERT_GE(before, 0);
  EXPECT_EQ(turns_shown(lines("after.txt")), before);
  EXPECT_EQ(creature(1).hit_points, rat.hit_points);
}

// The target marker takes whole keys: Alt-D (whose second byte is a blank)
// chooses nothing and a plain H moves nothing; the arrow and Space do.
TEST_F(RandomAdventureRunTest, TheTargetMarkerTakesWholeKeys) {
  classic::CrdRecord calm = creature(1);
  calm.role = 0;
  calm.active = 0;
  calm.attitude = 12;
  put_creature(1, calm);
  lay_creature(1, 1, 21);
  auto session = play(kIn + "{F3} {Alt-D}H{Right} {snap examined} {Esc}Qy");
  EXPECT_EQ(session.exit_code, 0) << session.output;
  std::string examined;
  for (const std::string& line : lines("examined.txt")) examined += line + "\n";
  EXPECT_NE(examined.find("EXAMINE CREATURE:"), std::string::npos) << examined;
}

// HEROGN's heroes: a Priest, a Mage and a Cleric choose their first spell among
// those their calling is offered at level 1, and the game's "l" lists it; a
// Warrior is asked for none.
class FirstSpellRunTest : public ClassicProgramTest {};

TEST_F(FirstSpellRunTest, ACasterBeginsWithTheFirstSpellHeChose) {
  struct Case {
    const char* what;
    const char* hero_keys;  // the Vale, the name, a man, a human, the class, the spell, the dice kept
    std::vector<std::string> offered;
    int spell;
  };
  const Case cases[] = {
      {"Priest", "1Bjorn{Enter}112{snap offered}1{Enter}x", {"1) Treasure Map"}, 11},
      {"Mage", "1Bjorn{Enter}113{snap offered}1{Enter}x", {"1) Magic Missile"}, 14},
      {"Cleric", "1Bjorn{Enter}115{snap offered}2{Enter}x", {"1) Refine food", "2) Fear", "3) Resist Fire"}, 37},
      {"Warrior", "1Bjorn{Enter}111{Enter}x", {}, 0},
  };
  copy_game_data(folder_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder_ / "snaps" / "offered.txt");
    fs::remove(folder_ / "BJORN.NVS");  // no question whether to replace him
    ASSERT_EQ(run("HEROGN.EXE", c.hero_keys).exit_code, 0);
    const std::string save = read_file(folder_ / "BJORN.NVS");
    ASSERT_EQ(save.size(), classic::kHeroRecordBytes);
    const classic::HeroRecord hero = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
    EXPECT_EQ(hero.known_spells[1], c.spell);
    for (size_t k = 2; k <= 20; ++k) EXPECT_EQ(hero.known_spells[k], 0) << k;
    if (c.spell == 0) {
      EXPECT_FALSE(fs::exists(folder_ / "snaps" / "offered.txt")) << "a Warrior is asked for no spell";
      continue;
    }
    auto offered = lines("offered.txt");
    ASSERT_EQ(offered.size(), 25u);
    EXPECT_NE(offered[1].find("Choose thy first spell"), std::string::npos) << offered[1];
    for (size_t i = 0; i < c.offered.size(); ++i)
      EXPECT_EQ(offered[6 + i].substr(0, 3 + c.offered[i].size()), "   " + c.offered[i]) << offered[6 + i];
    EXPECT_EQ(offered[6 + c.offered.size()].find_first_not_of(' '), std::string::npos);

    auto session = run("classic", "{F4}{wait 50}l{snap spells}{Esc}Qy", {}, {"BJORN"});
    ASSERT_EQ(session.exit_code, 0) << session.output;
    auto spells = lines("spells.txt");
    ASSERT_EQ(spells.size(), 25u);
    EXPECT_NE(spells[0].find("AVAILABLE SPELLS:"), std::string::npos) << spells[0];
    EXPECT_NE(spells[2].find("a) \"" + c.offered[size_t(c.spell == 37 ? 1 : 0)].substr(3) + "\""), std::string::npos)
        << spells[2];
    EXPECT_NE(spells[21].find("Number of spells you can learn: 2"), std::string::npos) << spells[21];
    for (size_t row = 1; row < 24; ++row) EXPECT_EQ(spells[row].rfind("║", 0), 0u) << "the frame's left column: " << row;
  }
}

// A Mage one step short of his second level takes it: an arrow at the virtue
// screen's wait shows the gains, PgDn at theirs shows the spell list, a field of
// blanks shows the list again, the spell typed is his, and PgDn at the last
// wait gives the map back without a question.
TEST_F(FirstSpellRunTest, EachKeyOfTheLevelUpIsReadWhole) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Mara{Enter}2131{Enter}x").exit_code, 0);
  classic::HeroRecord hero = classic::testing::read_saved_hero(folder_ / "MARA.NVS");
  hero.experience = classic::class_factor(hero.hero_class);
  std::string save(classic::kHeroRecordBytes, '\0');
  classic::encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
  write_file(folder_ / "MARA.NVS", save);

  // The step, the two lines that announce the level, and keys that come only
  // once the virtue screen waits.
  const std::string keys = "{F4}{wait 50}{Right}  {wait 100}{snap virtues}{Up}{snap gains}{PgDn}{snap list}" +
                           std::string(2, ' ') + "{Enter}{snap blank}29{Enter}{snap tap}{PgDn}{snap map}Qy";
  auto session = run("classic", keys, {}, {"MARA"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  auto shows = [&](const char* snap, const std::string& text) {
    for (const std::string& line : lines(snap))
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("virtues.txt", "Here are your current virtues:"));
  EXPECT_TRUE(shows("gains.txt", "You have got some experience in becoming skills/abilities:"));
  EXPECT_TRUE(shows("list.txt", "Available Spells"));
  EXPECT_TRUE(shows("blank.txt", "Available Spells")) << "blanks are no choice";
  EXPECT_TRUE(shows("tap.txt", "Tap a key ... "));
  EXPECT_TRUE(shows("map.txt", " MAP "));
  EXPECT_FALSE(shows("map.txt", "Really Quit"));
  hero = classic::testing::read_saved_hero(folder_ / "MARA.NVS");
  EXPECT_EQ(hero.level, 2);
  EXPECT_EQ(hero.known_spells[2], 29) << "Knock";
}

// A hero made for the Vale, whose creature file has lost its last byte: the
// game says once, when play begins, that the file is damaged, and plays and
// writes back every whole record; the cut record is left as it was.
TEST_F(ClassicProgramTest, ACreatureFileCutShortIsToldOnceAndItsWholeRecordsKept) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  std::string crd = read_file(folder_ / "VALE.CRD");
  ASSERT_GT(crd.size(), classic::kCrdRecordBytes);
  crd.pop_back();
  write_file(folder_ / "VALE.CRD", crd);

  auto session = run("classic", "{F4}{wait 50}{snap told} {snap on}.{snap later}Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  auto message = [&](const char* snap) {
    auto screen = lines(snap);
    return screen.size() == 25 ? screen[22] + screen[23] : std::string();
  };
  EXPECT_NE(message("told.txt").find("║C:\\VALE.CRD is damaged: its last   ║"), std::string::npos) << message("told.txt");
  EXPECT_NE(message("told.txt").find("║creature is cut short and left out.║"), std::string::npos) << message("told.txt");
  for (const char* snap : {"on.txt", "later.txt"})
    EXPECT_EQ(message(snap).find("damaged"), std::string::npos) << snap << ": " << message(snap);
  const std::string after = read_file(folder_ / "VALE.CRD");
  EXPECT_EQ(after.size(), crd.size());
  const size_t whole = crd.size() / classic::kCrdRecordBytes;
  EXPECT_EQ(after.substr(whole * classic::kCrdRecordBytes), crd.substr(whole * classic::kCrdRecordBytes));
}

// A level change that cannot be written (its first work file cannot be made,
// as on a full disk) stops the program with the run time's error; the save
// stays as it was and no work file is left. (The stop's line, which says the
// disk may be full, is read in record_faults_test.)
TEST_F(ClassicProgramTest, ALevelChangeThatCannotBeWrittenKeepsTheSave) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  const std::string save = read_file(folder_ / "BJORN.NVS");
  fs::create_directory(folder_ / "LEVEL.MR$");

  // Up to the cave mouth and in.
  auto session = run("classic", "{F4}{wait 50}" + keys_times("{PgUp}", 6) + keys_times("{Right}", 4) + "y", {},
                     {"BJORN"});
  EXPECT_EQ(session.exit_code, 2) << session.output;
  EXPECT_EQ(read_file(folder_ / "BJORN.NVS"), save);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    if (name != "LEVEL.MR$") {
      EXPECT_NE(name.back(), '$') << name;
    }
  }
}

}  // namespace
