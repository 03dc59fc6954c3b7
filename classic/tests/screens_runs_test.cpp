// Whole runs of classic from the front menu about what the screen shows: the
// map window given back whole after every chooser, box and prompt drawn over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <string>
#include <vector>

#include "classic/core/hero_effects.h"
#include "classic/tests/program_runs.h"
#include "classic/tests/screen_check.h"

namespace {

using namespace classic::testing;

// The map window of a snapshot: the first 42 characters of each of its 25 rows.
std::vector<std::string> map_window_of(const std::vector<std::string>& screen) {
  std::vector<std::string> out;
  for (const std::string& line : screen) {
    std::string row;
    int characters = 0;
    for (size_t i = 0; i < line.size() && characters <= 42; ++i) {
      const bool starts = (uint8_t(line[i]) & 0xC0) != 0x80;
      if (starts && ++characters > 42) break;
      row += line[i];
    }
    out.push_back(row);
  }
  return out;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& row : rows) all += row + "\n";
  return all;
}

using WindowsRunTest = RandomAdventureRunTest;

// On the random adventure's lit first page, with nothing about to move: each
// command that opens a chooser, the direction box or the abilities window over
// the map, however it ends, leaves the map window as the game showed it before,
// for the lines that tell its result and after them.
TEST_F(WindowsRunTest, EveryChooserAndBoxGivesTheMapBackWhole) {
  struct Case {
    const char* what;
    int hero_class;
    std::vector<std::pair<int, int>> items;  // slot, item number
    int subtype_of_73;                       // the scroll's effect, 0 to leave it
    bool wears_armour;
    std::string keys;  // from the map as loaded; "{snap told}" on a result line
    std::string chooser_line = {};  // a line of the "chooser" snapshot, from its column 1
  };
  const Case cases[] = {
      {"N, a name typed", 1, {{1, 39}}, 0, false, "Na{snap told}Draught{Enter}"},
      {"N, Escape at the name", 1, {{1, 39}}, 0, false, "Na{snap told}{Esc}"},
      {"N, Escape at the chooser", 1, {{1, 39}}, 0, false, "N{Esc}{snap told}"},
      {"a staff of Knock, a direction", 1, {{1, 72}}, 0, false, "Za{snap box}{Right}{snap told}   "},
      {"a staff of Knock, no direction", 1, {{1, 72}}, 0, false, "Za{snap box}{Esc}{snap told}"},
      {"Identify Weapon", 1, {{1, 80}}, 0, false, "raa{snap told}   "},
      {"Identify Weapon, none chosen", 1, {{1, 80}}, 0, false, "ra{Esc}{snap told}"},
      {"Refine Food", 1, {{1, 73}, {2, 3}}, 32, false, "raa{snap told}   "},
      {"Enchant Armour", 1, {{1, 73}}, 56, true, "raa{snap told}   "},
      {"Destroy Armour", 1, {{1, 73}}, 57, true, "raa{snap told}   "},
      {"a Priest's Identify Potion", 2, {{1, 39}}, 0, false, "{F4}3a{snap told}   "},
      {"a Mage's Identify Staff", 3, {{1, 72}}, 0, false, "{F4}2a{snap told}   "},
      {"a Cleric's Identify weapons", 5, {}, 0, false, "{F4}2{snap chooser}a{snap told}   ",
       "║      Identify which weapon?:"},
      {"a Priest's spell", 2, {}, 0, false, "m{snap chooser}a{snap told}   ", "║ a) Healing"},
  };
  const classic::HeroRecord plain = hero_;
  const std::string items = read_file(folder_ / "RNDADV.THD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero_ = plain;
    write_file(folder_ / "RNDADV.THD", items);
    hero_.hero_class = uint8_t(c.hero_class);
    hero_.attributes = {18, 18, 18, 18, 18, 18, 18};
    for (auto [slot, n] : c.items) hero_.items[size_t(slot)] = int16_t(n);
    if (c.subtype_of_73 != 0) {
      classic::ThdRecord scroll = item(73);
      scroll.subtype = uint8_t(c.subtype_of_73);
      put_item(73, scroll);
    }
    hero_.memorised_spells[1] = 2;
    if (c.wears_armour) {
      hero_.armours[11] = 1;
      hero_.armour_level = 8;
    }
    auto session = play(kIn + "{snap loaded}" + c.keys + "{snap after}.{snap turn}Qy");
    ASSERT_EQ(session.exit_code, 0) << session.output << joined(lines("final.txt"));
    const std::vector<std::string> loaded = map_window_of(lines("loaded.txt"));
    ASSERT_EQ(loaded.size(), 25u);
    for (const char* snap : {"told.txt", "after.txt", "turn.txt"})
      EXPECT_TRUE(map_window_of(lines(snap)) == loaded) << snap << "\n" << joined(lines(snap));
    if (!c.chooser_line.empty()) {
      const std::string chooser = joined(lines("chooser.txt"));
      EXPECT_NE(chooser.find("\n" + c.chooser_line), std::string::npos) << chooser;
    }
    // The direction box stands over the map, not over the chooser.
    if (c.keys.find("{snap box}") != std::string::npos) {
      const std::string box = joined(lines("box.txt"));
      EXPECT_NE(box.find("Choose direction"), std::string::npos) << box;
      EXPECT_EQ(box.find("SELE"), std::string::npos) << box;
      EXPECT_EQ(box.find("Enter letter"), std::string::npos) << box;
    }
  }
}

}  // namespace

namespace {

using namespace classic::testing;

// The random adventure with the music on and an information marker at 21,12,
// beside the hero, that tells the pages of the statue (page 51).
class TuneRunTest : public RandomAdventureRunTest {
 protected:
  void SetUp() override {
    RandomAdventureRunTest::SetUp();
    std::string cnf = read_file(folder_ / "NDV.CNF");
    classic::CnfRecord config = classic::decode_cnf(reinterpret_cast<const uint8_t*>(cnf.data()));
    config.sound_default = 1;
    classic::encode_cnf(config, reinterpret_cast<uint8_t*>(cnf.data()));
    write_file(folder_ / "NDV.CNF", cnf);
    lay_object(1, 33, 21, 12, 51);
  }
};

// Space pressed while the marker's tune plays is taken by the tune: the message
// that follows it waits for a key of its own.
TEST_F(TuneRunTest, AKeyPressedDuringATunePassesNoMessageShownAfterIt) {
  auto session = play(kIn + "{Right} {wait 3000}{snap told}" + keys_times(" ", 12) + "Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("told.txt"), "There is something important in this place that you should know...") << joined(lines("told.txt"));
}

}  // namespace

namespace {

using namespace classic::testing;

// The sound the speaker made in a run: the samples of its recording that are
// not silence.
size_t sounding_samples(const std::filesystem::path& wav) {
  const std::string bytes = read_file(wav);
  size_t sounding = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    if (bytes[i] != 0 || bytes[i + 1] != 0) ++sounding;
  return sounding;
}

// Sleep names the sound "SLEEP", which no tune answers: with the music on the
// hero sleeps without a sound, as he does with it off.
TEST_F(TuneRunTest, SleepIsSilent) {
  objects_.assign(objects_.size(), '\0');
  const std::string wav = (folder_ / "sound.wav").string();
  lay_out_hero();
  auto awake = run("classic", kIn + "Qy", {{"NDV_AUDIO", wav}}, {"BJORN"});
  ASSERT_EQ(awake.exit_code, 0) << awake.output;
  const size_t without_sleep = sounding_samples(wav);
  lay_out_hero();
  auto slept = run("classic", kIn + "S{wait 3000}" + keys_times(" ", 8) + "{snap slept}Qy", {{"NDV_AUDIO", wav}}, {"BJORN"});
  ASSERT_EQ(slept.exit_code, 0) << slept.output;
  EXPECT_NE(joined(lines("slept.txt")).find("TURNS: 3"), std::string::npos) << joined(lines("slept.txt"));
  EXPECT_EQ(sounding_samples(wav), without_sleep);
}

}  // namespace

namespace {

using namespace classic::testing;

// The map window's rows with a creature's letter in them (the frame's
// columns left out).
int letters_on_map(const std::vector<std::string>& screen, char letter) {
  int found = 0;
  for (const std::string& row : map_window_of(screen))
    for (size_t i = 3; i + 3 < row.size(); ++i) found += row[i] == letter;
  return found;
}

class FollowerRunTest : public ValeHeroTest {};

// In Millbridge, beside old Maren (30,19): led, she goes with the hero and her
// letter leaves the cell she stood on at once; it stays off the map as he walks.
TEST_F(FollowerRunTest, ALedCreatureLeavesNoLetterBehind) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at(29, 19);
  auto session = run("classic", "{F4}{wait 50}{snap before}{F5}c{Right} 5{snap said} {snap led}{Up} {snap walked}Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << joined(lines("final.txt"));
  EXPECT_EQ(letters_on_map(lines("before.txt"), 'o'), 1) << joined(lines("before.txt"));
  EXPECT_NE(joined(lines("said.txt")).find("Old woman starts to follow you..."), std::string::npos)
      << joined(lines("said.txt"));
  EXPECT_EQ(letters_on_map(lines("led.txt"), 'o'), 0) << joined(lines("led.txt"));
  EXPECT_EQ(letters_on_map(lines("walked.txt"), 'o'), 0) << joined(lines("walked.txt"));
  EXPECT_EQ(read_saved_hero(folder_ / "BJORN.NVS").lead_state, 2);
}

}  // namespace

namespace {

using namespace classic::testing;

using GateRunTest = ValeHeroTest;

// At Millbridge's gate the toll is paid once; waiting on the gate with "." asks
// nothing more.
TEST_F(GateRunTest, TheTollIsPaidOnceForEachComingToTheGate) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  const uint16_t gold = read_saved_hero(folder_ / "BJORN.NVS").gold;
  const std::string to_gate = "{F4}{wait 50}" + keys_times("{Right}", 23) + "   y ";
  auto waited = run("classic", to_gate + "...{snap waited}Qy", {}, {"BJORN"});
  ASSERT_EQ(waited.exit_code, 0) << waited.output << joined(lines("final.txt"));
  EXPECT_EQ(joined(lines("waited.txt")).find("Do you wish to pay"), std::string::npos) << joined(lines("waited.txt"));
  EXPECT_EQ(read_saved_hero(folder_ / "BJORN.NVS").gold, gold - 2) << "the toll, once";
}

// The gate guard names the toll the game then asks and takes: two gold pieces.
TEST_F(GateRunTest, TheGuardAsksTheTollTheGameTakes) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  const uint16_t gold = read_saved_hero(folder_ / "BJORN.NVS").gold;
  auto paid = run("classic", "{F4}{wait 50}" + keys_times("{Right}", 23) + "  {snap said} {snap asked}y Qy", {},
                  {"BJORN"});
  ASSERT_EQ(paid.exit_code, 0) << paid.output << joined(lines("final.txt"));
  EXPECT_NE(joined(lines("said.txt")).find("\"Two gold pieces toll, stranger.\""), std::string::npos)
      << joined(lines("said.txt"));
  EXPECT_NE(joined(lines("asked.txt")).find("Do you wish to pay 2 gold pieces"), std::string::npos)
      << joined(lines("asked.txt"));
  EXPECT_EQ(read_saved_hero(folder_ / "BJORN.NVS").gold, gold - 2);
}

using ValeCaveRunTest = ValeHeroTest;

// In the Vale's first cave the hero picks up the mittens, the boots and the
// shield lying in its north room, wears them with the cloak and his cap, and
// the equipment screen names the body part each is worn on.
TEST_F(ValeCaveRunTest, TheCavesArmoursAreWornWhereTheirNamesSay) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  // Into the cave's hall at 6,12, along it to 20,12 and up to the armours on row 9.
  std::string keys = "{F4}{wait 50}" + keys_times("{PgUp}", 6) + keys_times("{Right}", 4) + "y{wait 50}";
  keys += keys_times("{Right}", 14) + keys_times("{Up}", 3);
  // The mittens at 20,9, the cloak at 21,9, the boots at 19,9, the shield at 17,9.
  keys += ",y{Right},y{Left}{Left},y{Left}{Left},y";
  // All five worn; the dressing takes its turns.
  keys += "w2aaaaa{Esc}{Esc}{wait 300} e{snap equipment} Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << joined(lines("final.txt"));
  const std::string equipment = joined(lines("equipment.txt"));
  EXPECT_NE(equipment.find("EQUIPMENT"), std::string::npos) << equipment;
  for (const char* worn : {"Wolfskin cap [Head]", "Mittens of felt [Hands]", "Oiled wool cloak [Back]",
                           "Elk-hide boots [Feet (Boots)]", "Birch-bark shield [Arms]"})
    EXPECT_NE(equipment.find(worn), std::string::npos) << worn << "\n" << equipment;
}

// A new hero of each class: F4, then "?", shows the class's help over its
// window, and the help names each of the five abilities as the window offers it.
TEST_F(ClassicProgramTest, EachClassesHelpNamesTheAbilitiesItsWindowOffers) {
  copy_game_data(folder_);
  music_off();
  struct Class {
    const char* save;
    const char* hero_keys;  // HEROGN's: the Vale, the name, sex, race and class, a first spell where asked
  };
  const Class classes[] = {{"WARRIOR", "1Warrior{Enter}111{Enter}x"}, {"PRIEST", "1Priest{Enter}1121{Enter}x"},
                           {"MAGE", "1Mage{Enter}1131{Enter}x"},       {"ROGUE", "1Rogue{Enter}114{Enter}x"},
                           {"CLERIC", "1Cleric{Enter}1151{Enter}x"},   {"HUNTER", "1Hunter{Enter}116{Enter}x"}};
  for (const Class& c : classes) {
    SCOPED_TRACE(c.save);
    // Each after the first retires the one made before him.
    ASSERT_EQ(run("HEROGN.EXE", (&c == classes ? "" : "y") + std::string(c.hero_keys)).exit_code, 0);
    auto session = run("classic", "{F4}{wait 50}{F4}{snap window}?{snap help}{Esc}{Esc}Qy", {}, {c.save});
    ASSERT_EQ(session.exit_code, 0) << session.output << joined(lines("final.txt"));
    const std::vector<std::string> window = lines("window.txt");
    const std::string help = joined(lines("help.txt"));
    EXPECT_NE(help.find("Internal Help"), std::string::npos) << help;
    for (int n = 1; n <= 5; ++n) {
      const std::string row = window.at(size_t(1 + n)), key = "<" + std::to_string(n) + "> - ";
      const size_t at = row.find(key);
      ASSERT_NE(at, std::string::npos) << row;
      // The ability as the window writes it, up to the window's side (blanks
      // before it dropped) or the signs in brackets after it.
      std::string ability = row.substr(at + key.size());
      ability = ability.substr(0, std::min(ability.find("\u2551"), ability.find(" (")));
      ability.erase(ability.find_last_not_of(' ') + 1);
      EXPECT_NE(help.find(std::to_string(n) + " " + ability + ":"), std::string::npos) << ability << "\n" << help;
    }
  }
}

}  // namespace

namespace {

using namespace classic::testing;

using RunningRunTest = ValeHeroTest;

// Run north (Ctrl+H) from the Vale's start: the run stops on the old mill's
// story at 20,6 and the story is offered, as a walk there offers it.
TEST_F(RunningRunTest, ARunStopsWhereAStoryWaits) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  auto session = run("classic", "{F4}{wait 50}{Backspace}{wait 20}{snap asked}nn{F1}{snap where}Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << joined(lines("final.txt"));
  EXPECT_NE(joined(lines("asked.txt")).find("place. Wanna read it (Y/N)?"), std::string::npos)
      << joined(lines("asked.txt"));
  EXPECT_NE(joined(lines("where.txt")).find("Loc: 20,6 Map: 1,1"), std::string::npos) << joined(lines("where.txt"));
}

}  // namespace

namespace {

using namespace classic::testing;

using TalkWindowRunTest = ValeHeroTest;

// Kalle, Millbridge's daydreaming boy (the hero beside him at 19,21), asked of
// a thing he does not know: his answer in the chat window breaks between
// words, never inside one.
TEST_F(TalkWindowRunTest, TheChatWindowBreaksBetweenWords) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  stand_hero_at(19, 21);
  const std::string keys = "{F4}{wait 50}{F5}c{Right} 1 WEATHER{Enter}{snap reply}{Enter}   Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output << joined(lines("final.txt"));
  const std::vector<std::string> window = map_window_of(lines("reply.txt"));
  ASSERT_EQ(window.size(), 25u);
  EXPECT_NE(joined(window).find("CHAT MODE"), std::string::npos) << joined(window);
  // Each line of the window that runs to its right side ends a word.
  for (size_t row = 1; row + 1 < window.size(); ++row) {
    const std::string& line = window[row];
    const std::string& next = window[row + 1];
    const size_t last = line.rfind("║");
    const size_t first = next.find("║");
    if (last == std::string::npos || first == std::string::npos || last < 1) continue;
    const char end = line[last - 1], start = next[first + std::string("║").size()];
    EXPECT_FALSE(end != ' ' && start != ' ' && std::isalpha(uint8_t(end)) && std::isalpha(uint8_t(start)))
        << "a word broken at row " << row + 1 << "\n" << joined(window);
  }
}

}  // namespace

namespace {

using namespace classic::testing;

// Whole runs from the front menu read at every key the game waits for, as a
// player reads the screen then (screen_check.h).
class HeroOnTheMapRunTest : public ValeHeroTest {
 protected:
  void SetUp() override {
    ValeHeroTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(make_hero());
  }
  std::vector<ScreenAtKey> play(const std::string& keys) {
    return screens_at_keys(folder_, "{F4}{wait 50} " + keys);
  }
  // The first screen that waits for a key with this message, or nullptr.
  static const ScreenAtKey* with_message(const std::vector<ScreenAtKey>& screens, const std::string& text) {
    for (const ScreenAtKey& s : screens)
      if (s.message() == text) return &s;
    return nullptr;
  }
  static std::vector<const ScreenAtKey*> commands(const std::vector<ScreenAtKey>& screens) {
    std::vector<const ScreenAtKey*> out;
    for (const ScreenAtKey& s : screens)
      if (s.command) out.push_back(&s);
    return out;
  }
};

// Asleep on horseback in the meadow: the horse carries him along the row. He
// wakes where it stopped, and is on the map there alone, also as he rides on.
TEST_F(HeroOnTheMapRunTest, TheHorseCarriesTheSleeperAndLeavesNoSecondHero) {
  stand_hero_at(30, 12);
  change_hero([](classic::HeroRecord& hero) {
    hero.riding = 1;
    hero.horse = 7;  // the Vale's wild horse
  });
  auto screens = play("{wait 1}S" + std::string(12, ' ') + "{wait 1}{Up}{wait 1}{Up}{wait 1}{Up}");
  auto after = commands(screens);
  ASSERT_GE(after.size(), 4u);
  ASSERT_NE(with_message(screens, "You sleep but your horse goes on ..."), nullptr);
  EXPECT_EQ(after.back()->at(31, 13), "·") << "the horse went on: " << after.back()->text();
  for (size_t i = after.size() - 4; i < after.size(); ++i)
    EXPECT_EQ(after[i]->count_in_map("Ω"), 1) << after[i]->text();
}

// Hour 23 at the town gate: the gates are locked, and while that is read the
// hero stands where he stood, on his cell.
TEST_F(HeroOnTheMapRunTest, TheHeroStaysInSightWhileTheGatesAreLocked) {
  stand_hero_at("", 2, 2, 12);
  change_hero([](classic::HeroRecord& hero) { hero.hour = 23; });
  auto screens = play("{wait 1}{Right}{wait 1} ");
  const ScreenAtKey* locked = with_message(screens, "Gates are locked.");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->at(3, 13), "☻") << locked->text();
  EXPECT_EQ(locked->count_in_map("☻"), 1) << locked->text();
}

// At the meadow's south end: while "Map of this module ends here." is read,
// the frame's title is the map's and the hero stands on his cell.
TEST_F(HeroOnTheMapRunTest, AtTheMapsEndTheFrameAndTheHeroStay) {
  stand_hero_at("", 1, 20, 22);
  auto screens = play("{Down}{Down}{Down} ");
  const ScreenAtKey* end = with_message(screens, "Map of this module ends here.");
  ASSERT_NE(end, nullptr) << screens.back().text();
  EXPECT_EQ(end->lines[0].find("Entering"), std::string::npos) << end->text();
  EXPECT_NE(end->lines[0].find(" MAP "), std::string::npos) << end->text();
  EXPECT_EQ(end->at(21, 24), "☻") << end->text();
}

// A slanting step off the meadow's south-east corner leaves the page over two
// edges: he comes onto the next page east, and the map's south end keeps him
// on its last row, on the map and never on the frame below it.
TEST_F(HeroOnTheMapRunTest, ASlantingStepOffACornerCrossesBothEdges) {
  stand_hero_at("", 1, 40, 23);
  auto screens = play("{wait 1}{PgDn}{wait 1} {wait 1}.");
  ASSERT_NE(with_message(screens, "Map of this module ends here."), nullptr) << screens.back().text();
  auto after = commands(screens);
  ASSERT_FALSE(after.empty());
  const ScreenAtKey& last = *after.back();
  EXPECT_EQ(last.at(2, 24), "☻") << last.text();
  EXPECT_EQ(last.count_in_map("☻"), 1) << last.text();
  EXPECT_EQ(last.at(2, 25), "═") << "the frame's bottom line is whole: " << last.text();
}

// In the bedchamber below the Vale an urchin hides under the bed. The hero
// lies down on it, the urchin comes out on his cell and then goes its way: the
// bed it leaves is the hero's cell, and he is seen on it at every key read
// after, the messages that wait in the same turn too.
TEST_F(HeroOnTheMapRunTest, ACreatureLeavingHisCellLeavesHimOnIt) {
  stand_hero_at("VALE3", 1, 34, 5);
  std::string keys = "{wait 1}{Up}";
  for (int turn = 0; turn < 12; ++turn) keys += "{wait 1}" + std::string(6, ' ') + "{wait 1}.";
  auto screens = play(keys);
  size_t out = 0;
  while (out < screens.size() && screens[out].message().rfind("Ooops! There was Hiding urchin", 0) != 0) ++out;
  ASSERT_LT(out, screens.size()) << "the urchin came out from under the bed";
  bool left = false;
  for (size_t i = out; i < screens.size(); ++i) {
    const ScreenAtKey& s = screens[i];
    EXPECT_EQ(s.at(35, 5), "☻") << "screen " << i << ":\n" << s.text();
    left = left || s.count_in_map("u") == 1;
  }
  EXPECT_TRUE(left) << "the urchin went off his cell: " << screens.back().text();
}

// Guards come for a hero whose crime was violence in a shop (his save holds
// the law's count at the arrest and the crime, as play leaves them); he
// follows them, and the lawyer has every armour, weapon and item taken: from
// the first command after, the panel's CARRY is 0.
TEST_F(HeroOnTheMapRunTest, TheLawyersRobberyEmptiesTheCarryLine) {
  change_hero([](classic::HeroRecord& hero) {
    hero.law_counter = 100;
    hero.crime_kind = 3;
  });
  auto screens = play("{wait 1}." + std::string(8, ' ') + "y" + std::string(20, ' ') + "{wait 1}.{wait 1}.");
  ASSERT_NE(with_message(screens, "Then they fall you naked to the ground and kick and bash you..."), nullptr)
      << screens.back().text();
  auto after = commands(screens);
  ASSERT_GE(after.size(), 3u);
  EXPECT_NE(after.front()->lines[13].find("CARRY: 3/42"), std::string::npos) << after.front()->text();
  for (size_t i = after.size() - 2; i < after.size(); ++i)
    EXPECT_NE(after[i]->lines[13].find("CARRY: 0/42"), std::string::npos) << after[i]->text();
}

// The end of Unmateriality with a way out is told in the message lines, and
// nothing of it stays written over the map.
TEST_F(HeroOnTheMapRunTest, TheEndOfUnmaterialityIsAMessage) {
  change_hero([](classic::HeroRecord& hero) {
    hero.effects[1] = uint8_t(classic::effect::kUnmateriality);
    hero.effect_turns[1] = 1;
  });
  auto screens = play(".  .");
  ASSERT_NE(with_message(screens, "You don`t feel light anymore."), nullptr);
  for (const ScreenAtKey& s : screens)
    for (const std::string& row : map_window_of(s.lines)) EXPECT_EQ(row.find("light"), std::string::npos) << s.text();
}

// A message stays for the turn it came in and the turn after; a line walked
// back to with Enter goes with the turn it was read in. (Each key waits a
// moment, so that the game reads every one at its command.)
TEST_F(HeroOnTheMapRunTest, AMessageStaysNoLongerThanTheTurnAfter) {
  auto all = play("{wait 1}{F1}{wait 1}{Right}{wait 1}{Right}{wait 1}{Enter}{wait 1}.");
  auto screens = commands(all);
  size_t told = 0;
  while (told < screens.size() && screens[told]->message().rfind("Loc: 20,12", 0) != 0) ++told;
  ASSERT_EQ(screens.size(), told + 5) << "F1, two steps, Enter and a wait";
  EXPECT_EQ(screens[told + 1]->message().rfind("Loc: 20,12", 0), 0u) << screens[told + 1]->text();
  EXPECT_EQ(screens[told + 2]->message(), "") << screens[told + 2]->text();
  EXPECT_EQ(screens[told + 3]->message().rfind("Loc: 20,12", 0), 0u) << screens[told + 3]->text();
  EXPECT_EQ(screens[told + 4]->message(), "") << screens[told + 4]->text();
}

}  // namespace

namespace {

using namespace classic::testing;

using ThingsHereRunTest = RandomAdventureRunTest;

// Two things under the hero, one with a name of the longest kind (30
// letters): the box of "Things that are here" shows it whole, and once the box
// is read the map window is as it was before, without a letter of it left.
TEST_F(ThingsHereRunTest, ALongNameLeavesNothingOnTheMap) {
  const std::string longest = "Staff of the thirty letter nam";
  ASSERT_EQ(longest.size(), 30u);
  classic::ThdRecord named = item(1);
  named.name = longest;
  put_item(1, named);
  lay_object(1, classic::stuff::kItem, 20, 12, 1);
  lay_object(2, classic::stuff::kItem, 20, 12, 2);
  lay_out_hero();
  const auto screens = screens_at_keys(folder_, kIn + "{wait 1}{F2}{wait 1} {wait 1} {wait 1}.");
  const ScreenAtKey* before = nullptr;
  const ScreenAtKey* box = nullptr;
  const ScreenAtKey* after = nullptr;
  for (const ScreenAtKey& s : screens) {
    const bool boxed = s.text().find("Things that are here:") != std::string::npos;
    if (boxed && !box) box = &s;
    if (s.command && !box) before = &s;
    if (s.command && box && !after && !boxed) after = &s;
  }
  ASSERT_TRUE(before && box && after);
  EXPECT_NE(box->text().find(longest), std::string::npos) << box->text();
  EXPECT_EQ(map_window_of(after->lines), map_window_of(before->lines)) << before->text() << after->text();
}

}  // namespace
