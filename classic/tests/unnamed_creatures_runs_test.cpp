// Whole-program runs, headless from the front menu: creatures without a
// personal name, as the build makes them from the adventures' sources (whose
// "-" stands for none), are taken for unnamed everywhere a name is tested or
// shown: scared by a Cleric or a Mage, answering the threat and the surrender
// of the chat as unnamed creatures do, and telling no name in talk or at a
// trader's stall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/core/creature_record_layout.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/program_runs.h"

namespace {

using classic::testing::ClassicProgramTest;
using classic::testing::copy_game_data;
using classic::testing::RandomAdventureRunTest;
namespace fs = std::filesystem;
using pc::testing::read_file;
using pc::testing::write_file;

// The Vale with a hero made by HEROGN and one of the meadow's creatures moved
// from its place to the cell east of him (21,12); its record is the build's.
class ValeCreatureRunTest : public ClassicProgramTest {
 protected:
  void make_hero(const std::string& hero_keys) {
    copy_game_data(folder_);
    ASSERT_EQ(run("HEROGN.EXE", hero_keys).exit_code, 0);
    music_off();
  }
  void bring_beside(int creature) {
    std::string objects = read_file(folder_ / "VALE.OSM");
    auto* stuff = reinterpret_cast<uint8_t*>(objects.data());
    for (int slot = 1; slot < classic::kObjectFileRecords; ++slot) {
      classic::MapStuff m = classic::decode_map_stuff(stuff + slot * classic::kMapStuffBytes);
      if (m.kind != classic::stuff::kCreature || m.value != creature) continue;
      m.page_col = m.page_row = 1;
      m.x = 21;
      m.y = 12;
      classic::encode_map_stuff(m, stuff + slot * classic::kMapStuffBytes);
      write_file(folder_ / "VALE.OSM", objects);
      return;
    }
    FAIL() << "creature " << creature << " is not on the meadow";
  }
  classic::CrdRecord vale_creature(int n) {
    const std::string crd = read_file(folder_ / "VALE.CRD");
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes);
  }
};

constexpr int kFox = 5, kGreyWolf = 1, kOrcScout = 25;

// Scare the creature, the Cleric's third ability and the Mage's fourth, on the
// Vale's fox, which has no personal name: the roll at this moment succeeds,
// and the fox flees (attitude 13, kept in the adventure's file at quitting).
// The same roll leaves the grey wolf Greyback unmoved.
TEST_F(ValeCreatureRunTest, ScareWorksOnACreatureWithoutAPersonalName) {
  struct Case {
    const char* what;
    const char* hero_keys;
    const char* save;
    const char* ability;
    int creature;
    const char* said;
    bool flees;
  };
  const Case cases[] = {
      {"a Cleric scares the fox", "1Cleo{Enter}1151{Enter}x", "CLEO", "3", kFox, "Fox runs away...", true},
      {"a Mage scares the fox", "1Mara{Enter}2131{Enter}x", "MARA", "4", kFox,
       "You say: \"I`m the Mage of the mages\", Fox scares...", true},
      {"a Mage does not scare Greyback", "1Mara{Enter}2131{Enter}x", "MARA", "4", kGreyWolf,
       "You say: \"I am the greatest mage in the world\", Grey wolf doesn`t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    ASSERT_NO_FATAL_FAILURE(make_hero(c.hero_keys));
    ASSERT_NO_FATAL_FAILURE(bring_beside(c.creature));
    EXPECT_EQ(vale_creature(c.creature).personal_name.empty(), c.flees) << "as the build makes it";
    // For the Cleric the chant comes first, then what the creature does; the
    // Mage's words that the creature stays take a second page.
    const std::string keys = std::string("{F4}{wait 50}{F4}") + c.ability + "{Right}" +
                             (c.ability[0] == '3' ? " " : "") + "{snap told}" + (c.flees ? " " : "  ") + "Qy";
    auto session = run("classic", keys, {}, {c.save});
    ASSERT_EQ(session.exit_code, 0) << session.output;
    EXPECT_EQ(message("told.txt").rfind(c.said, 0), 0u) << message("told.txt");
    // A named creature stays: it does not flee (a beast beside him may turn on him in that turn).
    if (c.flees) {
      EXPECT_EQ(vale_creature(c.creature).attitude, 13);
    } else {
      EXPECT_NE(vale_creature(c.creature).attitude, 13);
    }
  }
}

// The chat's threat and surrender with the Vale's orc scout, who has no
// personal name: threatened, it answers with its speech line where a named
// creature would cry out (the dice at this moment turn its mood so); offered
// a surrender, it takes none for someone else's.
TEST_F(ValeCreatureRunTest, AnUnnamedCreatureAnswersTheChatAsUnnamed) {
  ASSERT_NO_FATAL_FAILURE(make_hero("1Bjorn{Enter}111{Enter}x"));
  ASSERT_NO_FATAL_FAILURE(bring_beside(kOrcScout));
  EXPECT_EQ(vale_creature(kOrcScout).personal_name, "") << "as the build makes it";
  // F5's chat, the target marker one cell east, then the chat's option.
  auto threat = run("classic", "{F4}{wait 50}{F5}c{Right} 2  {snap threat}", {{"NDV_CLOCK", "2000-01-01T08:00:20"}},
                    {"BJORN"});
  ASSERT_EQ(threat.exit_code, 3) << threat.output;
  EXPECT_EQ(message("threat.txt"), "Orc scout says: \"Hrung.\"");
  auto surrender = run("classic", "{F4}{wait 50}{F5}c{Right} 3{snap surrender}", {}, {"BJORN"});
  ASSERT_EQ(surrender.exit_code, 3) << surrender.output;
  EXPECT_EQ(message("surrender.txt"), "No effect...");
}

// The random adventure's gnome trader has no personal name: asked in its
// chat, it has none to tell, and its stall, with the wares the build gives
// it, says who it is without one.
TEST_F(RandomAdventureRunTest, AnUnnamedTraderTellsNoName) {
  constexpr int kGnomeTrader = 355;
  const classic::CrdRecord trader = creature(kGnomeTrader);
  EXPECT_EQ(trader.personal_name, "") << "as the build makes it";
  EXPECT_NE(trader.items[0], 0) << "as the build makes it";
  lay_creature(1, kGnomeTrader, 21);
  // In the chat its wares are put away, so that no stall comes first.
  classic::CrdRecord quiet = trader;
  quiet.items.fill(0);
  put_creature(kGnomeTrader, quiet);
  auto chat = play(kIn + "{F5}c{Right} 1YOUR NAME{Enter}{snap name}WHO ARE YOU{Enter}{snap who}BYE{Enter} Qy");
  ASSERT_EQ(chat.exit_code, 0) << chat.output;
  std::string told;
  for (const char* snap : {"name.txt", "who.txt"})
    for (const std::string& line : lines(snap)) told += line + "\n";
  EXPECT_NE(told.find("I have no name."), std::string::npos) << told;
  EXPECT_NE(told.find("I am Gnome trader."), std::string::npos) << told;

  put_creature(kGnomeTrader, trader);
  auto stall = play(kIn + ".y{snap stall}{Esc} Qy");
  ASSERT_EQ(stall.exit_code, 0) << stall.output;
  const std::vector<std::string> screen = lines("stall.txt");
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[4].rfind("║ I am ", 0), 0u) << screen[4];
  EXPECT_EQ(screen[5].rfind("║ vagrant trader and I have these:", 0), 0u) << screen[5];
}

}  // namespace
