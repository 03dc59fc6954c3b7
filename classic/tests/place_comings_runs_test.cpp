// Whole runs of classic from the front menu with a hero HEROGN made for the
// Vale, set down by his save where the player's steps would bring him, at the
// places he goes into and comes out of: he is in a place only once he went in,
// nothing on the street is lost or doubled by any house he enters, the stairs
// ask again after a turn's wait, and a save and a load give him back as he was
// (in his shop, on his table, on a trap that went off).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "classic/core/hero_effects.h"
#include "classic/core/hero_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;
using classic::HeroRecord;
namespace fs = std::filesystem;

class PlaceComingRunTest : public ValeHeroTest {
 protected:
  // Plays Bjorn from the front menu with these keys (after F4 and the wait)
  // and a quit, at a moment of the clock (8 by default; 21 for the bar).
  void play(const std::string& keys, const std::string& clock = "2000-01-01T08:00:00") {
    auto session = run("classic", "{F4}{wait 50}" + keys + "Qy", {{"NDV_CLOCK", clock}}, {"BJORN"});
    ASSERT_EQ(session.exit_code, 0) << session.output << screen_text("final.txt");
  }
  HeroRecord saved() { return read_saved_hero(folder_ / "BJORN.NVS"); }
  // The things of a kind lying at a cell of the open land's page, by its
  // object file as the game left it.
  int lying_at(uint8_t kind, int page_col, int x, int y) {
    const std::string osm = read_file(folder_ / "VALE.OSM");
    int n = 0;
    for (size_t at = 0; at + classic::kMapStuffBytes <= osm.size(); at += classic::kMapStuffBytes) {
      const classic::MapStuff m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(osm.data()) + at);
      if (m.kind == kind && m.page_col == page_col && m.x == x && m.y == y) ++n;
    }
    return n;
  }
  int carried_fish() {
    int n = 0;
    for (int16_t item : saved().items) n += item == 2;
    return n;
  }
  std::string notebook() { return read_file(folder_ / "NOTEBOOK.NDV"); }
  // Keys that each take a snapshot named `tag` and a number, then answer a
  // waiting message with Space; and the messages those snapshots show.
  static std::string spaced_snaps(const std::string& tag, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "{snap " + tag + std::to_string(i) + "} ";
    return keys;
  }
  int times_said(const std::string& tag, int n, const std::string& text) {
    int said = 0;
    for (int i = 0; i < n; ++i) said += message(tag + std::to_string(i) + ".txt").find(text) != std::string::npos;
    return said;
  }
  // The short fighting and defending skills the panel of a snapshot shows.
  std::string skills(const char* snap) {
    const std::string screen = screen_text(snap);
    std::smatch s, d;
    std::regex_search(screen, s, std::regex("short-distance\\): (\\d+)"));
    std::regex_search(screen, d, std::regex("yourself +: (\\d+)"));
    return std::to_string(s.empty() ? -1 : std::stoi(s[1])) + "/" + std::to_string(d.empty() ? -1 : std::stoi(d[1]));
  }
};

// Asked at Millbridge's temple (33,11) and answering N, he is still on the
// street: his own fish dropped and picked up again is no theft from the god,
// and the street is no temple after a load. Gone in, he is in the temple.
TEST_F(PlaceComingRunTest, ARefusedTempleIsNoTemple) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at(33, 12);
  ASSERT_NO_FATAL_FAILURE(play("{Up}{wait 20}{snap asked}n{Down}{wait 20}d3a{wait 20} ,y{wait 20}{snap picked}  "));
  EXPECT_NE(message("asked.txt").find("Wanna enter to church"), std::string::npos) << screen_text("asked.txt");
  EXPECT_EQ(message("picked.txt"), "You got it.") << screen_text("picked.txt");
  EXPECT_EQ(saved().hit_points, 18);
  EXPECT_EQ(carried_fish(), 1);
  EXPECT_NE(notebook(), "TEMPLE\r\n");
  ASSERT_NO_FATAL_FAILURE(play("{F1}{snap loaded}"));
  EXPECT_NE(lines("loaded.txt")[0].find(" MAP "), std::string::npos) << screen_text("loaded.txt");

  ASSERT_NO_FATAL_FAILURE(play("{Up}{wait 20}y{wait 50}{F1}{snap in}"));
  EXPECT_NE(lines("in.txt")[0].find(" TEMPLE "), std::string::npos) << screen_text("in.txt");
  EXPECT_EQ(saved().level_name, "VALETMPL");
  EXPECT_EQ(notebook(), "TEMPLE\r\n");
}

// What lies on Millbridge's street stays as he left it whatever house he goes
// into: his fish dropped by the bar (8,11) is there when he comes out of the
// bar; dropped and saved with the street, then picked up, it lies nowhere once
// he has been in the bar.
TEST_F(PlaceComingRunTest, TheBarKeepsTheStreetAsHeLeftIt) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  const std::string made = read_file(folder_ / "BJORN.NVS");
  // In and out of a house by its door: set down beside its way out (20,17), he
  // steps onto it.
  const std::string in_and_out = "{Up}{wait 20}y{wait 50}{Down}{wait 20}y{wait 50}";
  stand_hero_at(8, 12);
  change_hero([](HeroRecord& hero) { hero.hour = 21; });
  ASSERT_NO_FATAL_FAILURE(play("d3a{wait 20} " + in_and_out + "{F1}{snap out},y{wait 20}{snap picked}  "));
  EXPECT_NE(message("out.txt").find("Loc: 8,12 Map: 2,1"), std::string::npos) << screen_text("out.txt");
  EXPECT_EQ(message("picked.txt"), "You got it.") << screen_text("picked.txt");
  EXPECT_EQ(carried_fish(), 1);
  EXPECT_EQ(lying_at(classic::stuff::kItem, 2, 8, 12), 0);

  write_file(folder_ / "BJORN.NVS", made);
  stand_hero_at(8, 12);
  change_hero([](HeroRecord& hero) { hero.hour = 21; });
  ASSERT_NO_FATAL_FAILURE(play("d3a{wait 20} "));
  EXPECT_EQ(lying_at(classic::stuff::kItem, 2, 8, 12), 1) << "saved with the street";
  ASSERT_NO_FATAL_FAILURE(play(",y{wait 20} " + in_and_out + "{F1}{snap out}"));
  EXPECT_NE(message("out.txt").find("Loc: 8,12 Map: 2,1"), std::string::npos) << screen_text("out.txt");
  EXPECT_EQ(carried_fish(), 1);
  EXPECT_EQ(lying_at(classic::stuff::kItem, 2, 8, 12), 0) << "no second fish";
}

// In Millbridge's store, asked at its way out and answering N, he is still in
// the store: saved and loaded there, the frame reads " SHOP " and a ware taken
// is asked to be paid for.
TEST_F(PlaceComingRunTest, AStoreRefusedItsWayOutIsStillTheStore) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at(13, 12);
  ASSERT_NO_FATAL_FAILURE(play("{Up}{wait 20}y{wait 50}{Down}{wait 20}{snap asked}n{wait 20}"));
  EXPECT_NE(message("asked.txt").find("Wanna enter open air"), std::string::npos) << screen_text("asked.txt");
  EXPECT_EQ(notebook(), "SHOP3\r\n");
  const uint16_t gold = saved().gold;
  // Loaded on the way out, he is asked again; no, and to the ware at 15,12.
  ASSERT_NO_FATAL_FAILURE(play("{wait 20}{snap loaded}n{wait 20}" + keys_times("{Up}", 5) + keys_times("{Left}", 5) +
                               ",{snap ware}" + std::string(6, ' ') + "y{snap bought}  "));
  EXPECT_NE(lines("loaded.txt")[0].find("═══ SHOP ═══"), std::string::npos) << screen_text("loaded.txt");
  EXPECT_NE(message("loaded.txt").find("Wanna enter open air"), std::string::npos) << screen_text("loaded.txt");
  EXPECT_EQ(saved().law_counter, 0) << "bought, not stolen";
  EXPECT_LT(saved().gold, gold) << screen_text("ware.txt") << screen_text("bought.txt");
  EXPECT_NE(saved().items[2], 0) << "the ware, beside his fish";
}

// The stairs down of the passage (20,6), answered N, ask again once he has
// waited a turn on them, and yes takes him down; a key that spends no time
// brings no question.
TEST_F(PlaceComingRunTest, TheStairsAskAgainAfterATurnsWait) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE2", 1, 19, 6);
  ASSERT_NO_FATAL_FAILURE(play("{Right}{wait 20}n{wait 20}{F1}{snap idle}.{wait 20}{snap again}y{wait 50}"));
  EXPECT_EQ(message("idle.txt").find("Wanna enter down"), std::string::npos) << screen_text("idle.txt");
  EXPECT_NE(message("again.txt").find("Wanna enter down"), std::string::npos) << screen_text("again.txt");
  EXPECT_EQ(saved().level_name, "VALE3");
}

// A key typed as the level below loads, with no wait, is the game's: the load
// drops only keys typed before it.
TEST_F(PlaceComingRunTest, AKeyTypedAsALevelLoadsIsTheGames) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE2", 1, 19, 6);
  ASSERT_NO_FATAL_FAILURE(play("{Right}{wait 20}y{F1}{snap below} "));
  EXPECT_EQ(message("below.txt").rfind("Loc: ", 0), 0u) << screen_text("below.txt");
  EXPECT_EQ(saved().level_name, "VALE3");
}

// A hiccup or a louse's tickle passes a turn the hero did not spend: on the
// stairs of the passage, answered N, F1 again and again brings the ailment's
// word but never the question.
TEST_F(PlaceComingRunTest, AnAilmentsTurnBringsNoQuestionAgain) {
  struct Case {
    uint8_t effect;
    const char* said;
  };
  for (const Case& c : {Case{classic::effect::kHiccup, "You hiccup"}, Case{classic::effect::kGroinLouse, "Groin louses"}}) {
    SCOPED_TRACE(c.said);
    ASSERT_NO_FATAL_FAILURE(make_hero());
    stand_hero_at("VALE2", 1, 19, 6);
    change_hero([&](HeroRecord& hero) {
      hero.effects[1] = c.effect;
      hero.effect_turns[1] = 200;
    });
    constexpr int kKeys = 40;
    // A Space after each key for the word that may wait.
    std::string keys = "{Right}{wait 20} {snap asked}n{wait 20} ";
    for (int i = 0; i < kKeys; ++i) keys += "{F1}{snap f" + std::to_string(i) + "} ";
    ASSERT_NO_FATAL_FAILURE(play(keys));
    EXPECT_NE(message("asked.txt").find("Wanna enter down"), std::string::npos) << screen_text("asked.txt");
    EXPECT_GT(times_said("f", kKeys, c.said), 0);
    EXPECT_EQ(times_said("f", kKeys, "Wanna enter down"), 0);
    EXPECT_EQ(saved().level_name, "VALE2");
  }
}

// The undercroft's table (35,8) pushed under him, or climbed, and a save and a
// load on it: his step off leaves short fighting and defending as they were
// before the table, and a load on the climbed table gives what it gives.
TEST_F(PlaceComingRunTest, ASaveOnATableCostsNoSkills) {
  struct Case {
    const char* what;
    const char* onto;
    const char* loaded;
  };
  const Case cases[] = {{"pushed", "M{Right} {wait 20}      ", "14/12"}, {"climbed", "{Right}{wait 20}      ", "14/12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    ASSERT_NO_FATAL_FAILURE(make_hero());
    stand_hero_at("VALE3", 1, 34, 8);
    ASSERT_NO_FATAL_FAILURE(play(c.onto));
    EXPECT_EQ(saved().skill_short, 12);
    EXPECT_EQ(saved().skill_defending, 10);
    ASSERT_NO_FATAL_FAILURE(play("      {snap loaded}{Left}{wait 20}      {snap off}"));
    EXPECT_EQ(skills("loaded.txt"), c.loaded) << screen_text("loaded.txt");
    EXPECT_EQ(skills("off.txt"), "12/10") << screen_text("off.txt");
    EXPECT_EQ(saved().skill_short, 12);
    EXPECT_EQ(saved().skill_defending, 10);
  }
}

// The trap hall's blinding trapslab (35,20) went off as he stepped on it; saved
// and loaded standing on it, it stays spent until his next step onto it.
TEST_F(PlaceComingRunTest, ASpentTrapStaysSpentOverALoad) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at("VALE3", 1, 35, 19);
  ASSERT_NO_FATAL_FAILURE(play("{Down}" + spaced_snaps("a", 8)));
  EXPECT_EQ(times_said("a", 8, "You stepped on the trapslab!"), 1);
  ASSERT_NO_FATAL_FAILURE(play(spaced_snaps("b", 6) + "." + spaced_snaps("c", 6) + "{Up}" + spaced_snaps("d", 6) +
                               "{Down}" + spaced_snaps("e", 8)));
  EXPECT_EQ(times_said("b", 6, "You stepped on the trapslab!") + times_said("c", 6, "You stepped on the trapslab!"), 0);
  EXPECT_EQ(times_said("e", 8, "You stepped on the trapslab!"), 1);
}

}  // namespace
