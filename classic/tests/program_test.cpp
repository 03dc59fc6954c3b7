// classic as a whole program, headless: the front menu, its title tune on the
// speaker, and a session on the test adventure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classic/core/cnf_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff_record.h"
#include "classic/tests/folder_files.h"
#include "classic/tests/program_runs.h"
#include "classic/tests/snapshot_lines.h"
#include "platform/tests/run_program.h"
#include "tests/game_dirs.h"

namespace {

using namespace classic::testing;

// The drive a test plays on holds the data files the build placed, as the build
// made them, and nothing else: a player's save, or a campaign file his game
// changed in the game directory, never reaches it.
TEST_F(ClassicProgramTest, TheDriveHoldsTheBuildsOwnDataFilesAndNothingElse) {
  copy_game_data(folder_);
  fs::remove(folder_ / "snaps");
  std::set<fs::path> expected;
  for (const fs::path& file : game_dirs::placed_files(game_dirs::GameDir::kClassic)) {
    const std::string name = file.filename().string();
    if (name != "classic" && name != "caveforg" && name.find(".EXE") == std::string::npos) expected.insert(file);
  }
  ASSERT_GT(expected.size(), 20u);
  std::set<fs::path> copied;
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    const fs::path file = entry.path().lexically_relative(folder_);
    copied.insert(file);
    EXPECT_TRUE(expected.count(file)) << file << " is no data file the build places";
    EXPECT_EQ(read_file(entry.path()), read_file(game_dirs::pristine_dir(game_dirs::GameDir::kClassic) / file)) << file;
  }
  EXPECT_EQ(copied, expected);

  // A campaign file and the configuration as the data tool makes them from
  // their sources now, whatever a game played in the game directory did there.
  const fs::path sources = fs::path(NDV_SOURCE_DIR) / "data" / "classic";
  for (const auto& [source, name] : {std::pair{"vale.txt", "VALE.CRD"}, {"ndv_cnf.txt", "NDV.CNF"}}) {
    const fs::path made = folder_ / "made" / name;
    fs::create_directories(made.parent_path());
    const std::string command =
        std::string(NDV_BUILD_DIR) + "/data/classicdata " + (sources / source).string() + " " + made.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(read_file(folder_ / name), read_file(made)) << name;
  }
}

TEST_F(ClassicProgramTest, TheFrontMenuShowsTheTitleAndQuits) {
  auto result = run("classic", "{snap title}{wait 600}{F3}", {{"NDV_AUDIO", (folder_ / "sound.wav").string()}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  auto title = lines("title.txt");
  ASSERT_EQ(title.size(), 25u);
  EXPECT_NE(title[15].find("[Chronicle of the Hrajun]"), std::string::npos);
  EXPECT_NE(title[19].find("F2> "), std::string::npos);
  EXPECT_NE(title[21].find("F4>  - Enter to Velmorra (Start NdV Session)"), std::string::npos);
  EXPECT_EQ(read_file(folder_ / "$$$.NDV"), "*\r\n*\r\n");
  // The title tune plays from the timer tick while the menu waits.
  std::string wav = read_file(folder_ / "sound.wav");
  size_t loud = 0;
  for (size_t i = 44; i + 1 < wav.size(); i += 2) {
    int16_t s;
    std::memcpy(&s, &wav[i], 2);
    if (s > 1000 || s < -1000) ++loud;
  }
  EXPECT_GT(loud, 0u);
}

TEST_F(ClassicProgramTest, ASaveNameOnTheCommandLineIsHandedOver) {
  auto result = run("classic", "{F3}", {}, {"MERLIN"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(read_file(folder_ / "$$$.NDV"), "MERLIN.NVS\r\nMERLIN.NVS\r\n");
}

TEST_F(ClassicProgramTest, PlayingWithoutASaveNameShowsTheUsage) {
  // The usage text ends the program at once, loading nothing.
  auto result = run("classic", "{F4}");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_FALSE(fs::exists(folder_ / "NOTEBOOK.NDV"));
}


TEST_F(ClassicProgramTest, AHeroIsMadeWalksChangesLevelQuitsAndComesBack) {
  copy_game_data(folder_);
  // The character creator: the Vale, the name, a man, a human, a warrior, keep the dice.
  auto made = run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Bjorn\r\n");
  EXPECT_EQ(read_file(folder_ / "$$$.NDV"), "BJORN.NVS\r\nBJORN.NVS\r\n");
  ASSERT_EQ(fs::file_size(folder_ / "BJORN.NVS"), classic::kHeroRecordBytes);

  // Out on the meadow, up to the cave mouth and in; east along the hall, over
  // the page edge to the stairs down; then quit with a save.
  std::string keys = "{F4}{wait 50}{F1}{snap meadow}" + keys_times("{PgUp}", 6) + keys_times("{Right}", 4) +
                     "y{wait 50}{F1}{snap hall}" + keys_times("{Right}", 35) + "{F1}{snap page2}" +
                     keys_times("{Right}", 29) + "y{wait 50}{F1}{snap cave}Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  auto meadow = lines("meadow.txt");
  ASSERT_EQ(meadow.size(), 25u);
  EXPECT_EQ(meadow[0].rfind("╔═════════════════ MAP ══════════════════╗ Bjorn - Human", 0), 0u) << meadow[0];
  EXPECT_EQ(meadow[24].rfind("╚══════════════ Tundravale ══════════════╝╚════[ Experience: ○○○○○○○○○○ ]═════╝", 0),
            0u)
      << meadow[24];
  EXPECT_NE(meadow[12].find("☻"), std::string::npos);
  EXPECT_NE(meadow[6].find("↕"), std::string::npos) << "the cave mouth";
  EXPECT_NE(meadow[1].find("Practicer Warrior ( Level 1 )"), std::string::npos);
  EXPECT_NE(meadow[21].find("You feel yourself brave"), std::string::npos);
  EXPECT_NE(meadow[22].find("Loc: 20,12 Map: 1,1 Record: 0,0"), std::string::npos);

  auto hall = lines("hall.txt");
  EXPECT_NE(hall[22].find("Loc: 6,12 Map: 1,1"), std::string::npos) << hall[22];
  EXPECT_NE(hall[12].find("·☻·"), std::string::npos) << hall[12];

  auto page2 = lines("page2.txt");
  EXPECT_NE(page2[22].find("Loc: 1,12 Map: 2,1 Record: 0,0"), std::string::npos) << page2[22];
  EXPECT_NE(page2[23].find("Full coordinates: 41,12"), std::string::npos) << page2[23];
  EXPECT_NE(page2[14].find("TURNS: 35"), std::string::npos) << "one a step: " << page2[14];

  auto cave = lines("cave.txt");
  EXPECT_NE(cave[22].find("Loc: 11,10 Map: 1,1"), std::string::npos) << cave[22];
  EXPECT_NE(cave[10].find("<☻"), std::string::npos) << cave[10];

  std::string save = read_file(folder_ / "BJORN.NVS");
  ASSERT_EQ(save.size(), classic::kHeroRecordBytes);
  classic::HeroRecord hero = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
  EXPECT_EQ(hero.level_name, "VALE2");
  EXPECT_EQ(hero.x, 11);
  EXPECT_EQ(hero.y, 10);
  EXPECT_EQ(read_file(folder_ / "NDV.SWP"), "END\r\n");
  // Each level change was committed whole: no work file and no mark is left.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name.back(), '$') << name;
    EXPECT_NE(name, "LEVEL.MRK");
  }

  // The saved hero comes back where he stopped.
  auto again = run("classic", "{F4}{wait 50}{F1}{snap again}Qy", {}, {"BJORN"});
  ASSERT_EQ(again.exit_code, 0) << again.output;
  auto back = lines("again.txt");
  EXPECT_NE(back[22].find("Loc: 11,10 Map: 1,1"), std::string::npos) << back[22];
}

// A new hero walks into the Vale's cave, picks up the iron key lying in its
// hall, goes down to the second level and turns the key in the door it opens:
// the door shows open the moment the key turns, and he walks through it.
TEST_F(ClassicProgramTest, AKeyDoorShowsOpenTheMomentItsKeyTurns) {
  copy_game_data(folder_);
  // At this moment the dice and the cave's creatures let the keys below reach the door.
  const std::map<std::string, std::string> clock = {{"NDV_CLOCK", "2000-01-01T10:20:30"}};
  auto made = run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x", clock);
  ASSERT_EQ(made.exit_code, 0) << made.output;

  // Into the cave's hall at 6,12; the key lies at 7,13.
  std::string keys = "{F4}{wait 50}" + keys_times("{PgUp}", 6) + keys_times("{Right}", 4) + "y{wait 50}";
  keys += "{PgDn},y  {Home}";
  // Along the hall, over the page edge to the stairs down, and down.
  keys += keys_times("{Right}", 35 + 29) + "{wait 500}y{wait 500}";
  // From 11,10 on the second level to 24,13, beside the door at 25,13; the
  // key is the second thing carried.
  keys += keys_times("{Right}", 12) + "{Down}{Down}{PgDn}{wait 500}{snap shut}ab{Right}{wait 500}{snap opened}";
  keys += "  {Right}{wait 500}  {F1}{snap through}Qy";
  auto session = run("classic", keys, clock, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;

  // Map cell x, y is screen column x + 1 of row y + 1: the hero, then the door.
  const std::string shut = lines("shut.txt").at(13), opened = lines("opened.txt").at(13);
  EXPECT_NE(shut.find("\u263B\u25A0"), std::string::npos) << shut;
  EXPECT_NE(opened.find("\u263B\u25AC"), std::string::npos) << opened << ": the door shows open";
  bool told = false;
  for (const std::string& line : lines("opened.txt")) told = told || line.find("Yup! This is right key") != std::string::npos;
  EXPECT_TRUE(told);
  bool through = false;
  for (const std::string& line : lines("through.txt")) through = through || line.find("Loc: 25,13 ") != std::string::npos;
  EXPECT_TRUE(through) << "he walks through the door";
  const classic::HeroRecord hero = classic::testing::read_saved_hero(folder_ / "BJORN.NVS");
  EXPECT_EQ(hero.level_name, "VALE2");
  EXPECT_EQ(hero.x, 25);
  EXPECT_EQ(hero.y, 13);
}

// A session refused at F4 says why and waits for a key, so that the reason is
// read on the screen the program leaves, under its last words, and ends with
// exit code 1: a hero whom
// NDV.PLD does not name (a second hero made since), a folder without NDV.PLD,
// and a save that is not there.
TEST_F(ClassicProgramTest, ARefusedSessionSaysWhyAndWaitsForAKey) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  ASSERT_EQ(run("HEROGN.EXE", "y1Orm{Enter}111{Enter}x").exit_code, 0);
  const struct {
    const char* what;
    const char* save;
    bool without_pld;
    std::vector<std::string> reason;
  } cases[] = {
      {"a hero NDV.PLD does not name", "BJORN", false,
       {"You must be kidding! Bjorn has been dead for a long long time.",
        "Don`t you try to cheat me... You know you live only once!",
        "Even this is a computer game it doesn`t mean you have several lives.",
        "Is this the way you play real RPGs too?"}},
      {"no NDV.PLD", "ORM", true, {"NDV.PLD is missing: no hero may be played. Create one with HEROGN.EXE."}},
      {"no such save", "NOBODY", false, {"- UNKNOWN SAVE FILE (NOBODY.NVS) ... "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.without_pld) fs::remove(folder_ / "NDV.PLD");
    fs::remove_all(folder_ / "snaps");
    auto session = run("classic", "{F4}{wait 50}{snap refused} ", {}, {c.save});
    ASSERT_EQ(session.exit_code, 1) << session.output;
    const auto screen = lines("refused.txt");
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[4].rfind("[ NdV session abnormal termination", 0), 0u) << screen[4];
    for (size_t i = 0; i < c.reason.size(); ++i) EXPECT_EQ(screen[6 + i].rfind(c.reason[i], 0), 0u) << screen[6 + i];
    EXPECT_EQ(screen[7 + c.reason.size()].rfind("[Tap a key]", 0), 0u) << screen[7 + c.reason.size()];
  }
}

// A save that puts the hero off every page of his level (a page row 0, a
// column past the page) is refused when the session loads, with the reason
// and exit code 1, and leaves no work file behind.
TEST_F(ClassicProgramTest, ASaveOffItsLevelIsRefused) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  const std::string made = read_file(folder_ / "BJORN.NVS");
  for (auto damage : {+[](classic::HeroRecord& h) { h.page_row = 0; }, +[](classic::HeroRecord& h) { h.x = 41; }}) {
    std::string save = made;
    classic::HeroRecord hero = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
    damage(hero);
    classic::encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
    write_file(folder_ / "BJORN.NVS", save);
    fs::remove_all(folder_ / "snaps");
    auto session = run("classic", "{F4}{wait 50}{snap refused} ", {}, {"BJORN"});
    ASSERT_EQ(session.exit_code, 1) << session.output;
    const auto screen = lines("refused.txt");
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[4].rfind("[ NdV session abnormal termination", 0), 0u) << screen[4];
    EXPECT_EQ(screen[6].rfind("- DAMAGED SAVE FILE (BJORN.NVS): no such place on its level ... ", 0), 0u) << screen[6];
    for (const auto& entry : fs::directory_iterator(folder_))
      EXPECT_NE(entry.path().filename().string().back(), '$') << entry.path();
  }
}

// A level file cut short, made longer or zeroed is refused as the hero comes
// to it from the front menu: the Vale's meadow as the session starts, and the
// cave's first level (a dungeon of two pages), its second (one page) and the
// store as he walks in. The error stop ends the program (exit code 2) before
// anything is written: every file of the folder is as it was, the session's
// copy of the creatures aside. With the store whole again he walks in from
// where his last save has him.
TEST_F(ClassicProgramTest, ADamagedLevelFileIsRefusedAndNothingIsWritten) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  music_off();
  const std::string into_cave = keys_times("{PgUp}", 6) + keys_times("{Right}", 4) + "y{wait 50}";
  // Each level: the way to the last step before it (played with the files
  // whole and saved), then the step in.
  const struct {
    const char* file;
    std::string way, in;
  } levels[] = {
      {"VALE.OUT", "", ""},
      {"VALE1.CVE", "", into_cave},
      {"VALE2.CVE", into_cave + keys_times("{Right}", 35), keys_times("{Right}", 29) + "y{wait 500}"},
      {"VALESTOR.CVE", keys_times("{Right}", 23) + "   y " + keys_times("{Right}", 10), "{Up}y{wait 50}"},
  };
  auto without_work_copy = [](std::map<std::string, std::string> files) {
    files.erase("NDVWORK.CRD");
    return files;
  };
  const std::map<std::string, std::string> made = folder_files(folder_);
  for (const auto& level : levels) {
    put_folder_files(folder_, made);
    if (!level.way.empty()) {
      auto way = run("classic", "{F4}{wait 50}" + level.way + "Qy", {}, {"BJORN"});
      ASSERT_EQ(way.exit_code, 0) << level.file << "\n" << way.output;
    }
    const std::map<std::string, std::string> before = without_work_copy(folder_files(folder_));
    const std::string good = before.at(level.file);
    const std::pair<const char*, std::string> damages[] = {
        {"cut", good.substr(0, good.size() / 2)}, {"lengthened", good + '\0'}, {"zeroed", std::string(good.size(), '\0')}};
    for (const auto& [how, bytes] : damages) {
      SCOPED_TRACE(std::string(level.file) + " " + how);
      write_file(folder_ / level.file, bytes);
      std::map<std::string, std::string> damaged = before;
      damaged[level.file] = bytes;
      fs::remove_all(folder_ / "snaps");
      auto session = run("classic", "{F4}{wait 50}" + level.in + "{F1}{snap played}Qy", {}, {"BJORN"});
      EXPECT_EQ(session.exit_code, 2) << session.output;
      EXPECT_FALSE(fs::exists(folder_ / "snaps" / "played.txt")) << "played on the damaged level";
      EXPECT_EQ(differing(damaged, without_work_copy(folder_files(folder_))), "");
    }
    write_file(folder_ / level.file, good);
  }
  // The store whole again, the hero walks in from where his save has him.
  auto again = run("classic", "{F4}{wait 50}" + levels[3].in + "{snap store}Qy", {}, {"BJORN"});
  ASSERT_EQ(again.exit_code, 0) << again.output;
  EXPECT_NE(lines("store.txt")[0].find("═══ SHOP ═══"), std::string::npos) << lines("store.txt")[0];
}

// The character creator refuses a name whose save would be a device, and asks
// before a new hero takes the save of one already made.
TEST_F(ClassicProgramTest, TheCharacterCreatorRefusesDevicesAndAsksBeforeReplacing) {
  copy_game_data(folder_);
  auto made = run("HEROGN.EXE", "1CON{Enter}{snap device}Bjorn{Enter}111{Enter}x");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  auto device = lines("device.txt");
  EXPECT_NE(device[9].find("No hero may bear the name of a device."), std::string::npos) << device[9];
  EXPECT_EQ(read_file(folder_ / "$$$.NDV"), "BJORN.NVS\r\nBJORN.NVS\r\n");
  const std::string bjorn = read_file(folder_ / "BJORN.NVS");
  ASSERT_EQ(bjorn.size(), classic::kHeroRecordBytes);

  auto again = run("HEROGN.EXE", "y1bjorn!{Enter}{snap ask}nErik{Enter}211{Enter}x");
  ASSERT_EQ(again.exit_code, 0) << again.output;
  auto ask = lines("ask.txt");
  EXPECT_NE(ask[9].find("A hero is saved in BJORN.NVS. Replace that hero (Y/N)?"), std::string::npos) << ask[9];
  EXPECT_EQ(read_file(folder_ / "BJORN.NVS"), bjorn) << "the saved hero stays";
  EXPECT_EQ(fs::file_size(folder_ / "ERIK.NVS"), classic::kHeroRecordBytes);
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Erik\r\n");
}

// Only the hero made last may be played: the character creator says so before
// it makes a hero over one who lives, and N or Esc leaves it with the living
// hero as he was, still played at F4. Y goes on, and the new hero retires him:
// F4 refuses his save from then on. A dead hero (NDV.PLD's word for the dead)
// or one whose save is gone is not asked about.
TEST_F(ClassicProgramTest, TheCharacterCreatorSaysALivingHeroWillBeRetired) {
  copy_game_data(folder_);
  music_off();
  ASSERT_EQ(run("HEROGN.EXE", "1Tarmo{Enter}111{Enter}x").exit_code, 0);
  const std::map<std::string, std::string> made = folder_files(folder_);
  for (const char* leave : {"n", "{Esc}"}) {
    SCOPED_TRACE(leave);
    fs::remove_all(folder_ / "snaps");
    auto left = run("HEROGN.EXE", std::string("{snap asked}") + leave + "1Kalle{Enter}111{Enter}x");
    EXPECT_EQ(left.exit_code, 0) << left.output;
    const auto asked = lines("asked.txt");
    ASSERT_EQ(asked.size(), 25u);
    EXPECT_EQ(asked[6].find("Tarmo lives, saved in TARMO.NVS."), 3u) << asked[6];
    EXPECT_EQ(asked[7].find("Only the hero made last may be played, so a new hero retires"), 3u) << asked[7];
    EXPECT_EQ(asked[8].find("Tarmo, and F4 will refuse TARMO.NVS from then on."), 3u) << asked[8];
    EXPECT_EQ(asked[9].find("Vale of the Old Mill"), 3u) << asked[9];
    EXPECT_EQ(asked[10].find("begins anew, as it ships: what Tarmo changed there goes."), 3u) << asked[10];
    EXPECT_EQ(asked[12].find("Make a new hero (Y/N)?"), 3u) << asked[12];
    EXPECT_EQ(differing(made, folder_files(folder_)), "") << "nothing is written";
  }
  auto played = run("classic", "{F4}{wait 50}{F1}{snap played}Qy", {}, {"TARMO"});
  ASSERT_EQ(played.exit_code, 0) << played.output;
  EXPECT_NE(lines("played.txt")[0].find("Tarmo - Human"), std::string::npos) << lines("played.txt")[0];

  auto retired = run("HEROGN.EXE", "y1Kalle{Enter}111{Enter}x");
  ASSERT_EQ(retired.exit_code, 0) << retired.output;
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Kalle\r\n");
  EXPECT_TRUE(fs::exists(folder_ / "TARMO.NVS")) << "his save stays";
  auto refused = run("classic", "{F4}{wait 50}{snap refused} ", {}, {"TARMO"});
  EXPECT_EQ(refused.exit_code, 1) << refused.output;
  EXPECT_EQ(lines("refused.txt")[6].rfind("You must be kidding! Tarmo has been dead", 0), 0u) << lines("refused.txt")[6];

  // Kalle's save gone, and then NDV.PLD naming the dead: the first key chooses
  // the adventure.
  fs::remove(folder_ / "KALLE.NVS");
  ASSERT_EQ(run("HEROGN.EXE", "1Orm{Enter}111{Enter}x").exit_code, 0);
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Orm\r\n");
  write_file(folder_ / "NDV.PLD", "KISSA\r\n");
  ASSERT_EQ(run("HEROGN.EXE", "1Ulla{Enter}211{Enter}x").exit_code, 0);
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Ulla\r\n");
}

// A new hero who retires the last begins the adventure that one changed as
// it ships, as after a death that resets it: Bjorn drops his fish in the
// Vale's meadow and quits, and Sigrid, made next, finds the Vale's files as
// the build made them, the campaign marked reset; she is played at F4.
TEST_F(ClassicProgramTest, ANewHeroWhoRetiresTheLastBeginsHisAdventureAsItShips) {
  copy_game_data(folder_);
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "PKUNZIP.EXE", folder_ / "PKUNZIP.EXE");
  music_off();
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  auto walked = run("classic", "{F4}{wait 50}d3a{wait 20} {Right}{Right}Qy", {}, {"BJORN"});
  ASSERT_EQ(walked.exit_code, 0) << walked.output;
  // The Vale's files a reset puts back that differ from those the build made.
  const auto changed_since_built = [this] {
    std::string differing;
    for (const auto& entry : fs::directory_iterator(NDV_CLASSIC_DIR)) {
      const std::string name = entry.path().filename().string();
      const std::string extension = entry.path().extension().string();
      if (name.rfind("VALE", 0) != 0 || extension == ".DTA" || extension == ".LOC" || extension == ".INF" ||
          extension == ".IN2")
        continue;
      if (read_file(entry.path()) != read_file(folder_ / name)) differing += " " + name;
    }
    return differing;
  };
  ASSERT_NE(changed_since_built().find("VALE.OSM"), std::string::npos) << "his fish lies in the meadow";

  auto made = run("HEROGN.EXE", "{snap asked}y1Sigrid{Enter}211{Enter}{snap ready}x");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  EXPECT_EQ(lines("asked.txt")[10].find("begins anew, as it ships: what Bjorn changed there goes."), 3u)
      << lines("asked.txt")[10];
  EXPECT_EQ(lines("ready.txt")[8].find("Vale of the Old Mill (a short walk for new heroes) begins anew."), 3u)
      << lines("ready.txt")[8];
  EXPECT_EQ(changed_since_built(), "");
  EXPECT_EQ(read_file(folder_ / "RESET"), "YES\r\n");
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Sigrid\r\n");

  auto played = run("classic", "{F4}{wait 50}{snap sigrid}Qy", {}, {"SIGRID"});
  ASSERT_EQ(played.exit_code, 0) << played.output;
  EXPECT_NE(lines("sigrid.txt")[0].find("Sigrid - Human"), std::string::npos) << lines("sigrid.txt")[0];
}

// What the start settled is shown before the making of a hero begins, ten
// lines at most: a longer word of what a stopped program lost shows its
// first nine lines and counts the rest.
TEST_F(ClassicProgramTest, TheCharacterCreatorCountsTheSettlingsLinesBeyondTen) {
  copy_game_data(folder_);
  // A new adventure a settling had begun to put in place, twelve levels of
  // it found neither under their work names nor in place.
  std::string mark = "FILESET\r\n", measures;
  for (int level = 1; level <= 12; ++level) {
    mark += "RNDLV" + std::to_string(level) + ".CVE\r\n";
    measures += "RNDLV" + std::to_string(level) + ".CVE 5 0123ABCD\r\n";
  }
  write_file(folder_ / "CAVEFORG.MR~", mark + measures + "END\r\n");
  auto settled = run("HEROGN.EXE", "{snap told}x{Esc}");
  EXPECT_EQ(settled.exit_code, 0) << settled.output;
  const auto told = lines("told.txt");
  std::vector<std::string> shown;
  for (const std::string& line : told)
    if (line.find("RNDLV") != std::string::npos || line.find("lines more") != std::string::npos ||
        line.find("went in without") != std::string::npos)
      shown.push_back(line.substr(line.find_first_not_of(' ')));
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[0].rfind("The adventure made last went in without all its files:", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind("RNDLV1.CVE: its new copy was missing; it is lost.", 0), 0u) << shown[1];
  EXPECT_EQ(shown[9].rfind("... and 4 lines more.", 0), 0u) << shown[9];
  EXPECT_FALSE(fs::exists(folder_ / "CAVEFORG.MR~"));
}

// The word NDV.PLD holds for a dead hero is no hero's name: a hero so named
// would be played on after his death.
TEST_F(ClassicProgramTest, TheCharacterCreatorRefusesTheWordForTheDead) {
  copy_game_data(folder_);
  auto made = run("HEROGN.EXE", "1KISSA{Enter}{snap dead}Bjorn{Enter}111{Enter}x");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  auto dead = lines("dead.txt");
  ASSERT_EQ(dead.size(), 25u);
  EXPECT_NE(dead[9].find("No hero may bear the name KISSA"), std::string::npos) << dead[9];
  EXPECT_FALSE(fs::exists(folder_ / "KISSA.NVS"));
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Bjorn\r\n");
}

// A hero made by HEROGN for the Vale and played from the start of his
// session with `keys`, the run ending where it waits for the next key.
class NewHeroRunTest : public ClassicProgramTest {
 protected:
  // HEROGN's keys: the Vale, the name, the sex, race and class, the dice kept.
  static constexpr const char* kWarrior = "1Bjorn{Enter}111{Enter}x";
  static constexpr const char* kMage = "1Mara{Enter}2131{Enter}x";  // Magic Missile

  void play(const char* hero_keys, const char* save, const std::string& keys) {
    copy_game_data(folder_);
    ASSERT_EQ(run("HEROGN.EXE", hero_keys).exit_code, 0);
    auto session = run("classic", "{F4}{wait 50}" + keys, {}, {save});
    ASSERT_EQ(session.exit_code, 3) << session.output;
  }
};

// The new hero's knife is in his hand and nowhere else: a second copy in his
// pack could be sold while he still holds the first.
TEST_F(NewHeroRunTest, ANewHeroHoldsHisKnifeOnce) {
  ASSERT_NO_FATAL_FAILURE(play(kWarrior, "BJORN", "i1{snap weapons}"));
  auto weapons = lines("weapons.txt");
  ASSERT_EQ(weapons.size(), 25u);
  EXPECT_NE(weapons[0].find("WEAPONS"), std::string::npos) << weapons[0];
  EXPECT_NE(weapons[19].find("Weapons: Hunting knife"), std::string::npos) << weapons[19];
  for (int row = 1; row < 24; ++row) {
    if (row != 19) { EXPECT_EQ(weapons[size_t(row)].find("Hunting knife"), std::string::npos) << "listed as carried: " << row; }
  }
}

// The drop menu opens on a blank window, not over the map it covers.
TEST_F(NewHeroRunTest, TheDropMenuHidesTheMap) {
  ASSERT_NO_FATAL_FAILURE(play(kWarrior, "BJORN", "d{snap drop}"));
  auto drop = lines("drop.txt");
  ASSERT_EQ(drop.size(), 25u);
  auto inside = [](const std::string& text) { return "║" + text + std::string(40 - text.size(), ' ') + "║"; };
  EXPECT_EQ(drop[3].rfind(inside("   <0> - Drop Gold Pieces"), 0), 0u) << drop[3];
  EXPECT_EQ(drop[8].rfind(inside("   Select Option: "), 0), 0u) << drop[8];
  EXPECT_EQ(drop[12].rfind(inside(""), 0), 0u) << drop[12];
}

// A potion, scroll or spell not chosen gives the map back: the selector's
// window does not stay over it.
TEST_F(NewHeroRunTest, TheMagicSelectorsGiveTheMapBack) {
  ASSERT_NO_FATAL_FAILURE(play(kMage, "MARA", "q{Esc}{snap potion}r{Esc}{snap scroll}m{Esc}{snap spell}"));
  for (const char* snap : {"potion.txt", "scroll.txt", "spell.txt"}) {
    auto screen = lines(snap);
    ASSERT_EQ(screen.size(), 25u) << snap;
    EXPECT_NE(screen[0].find(" MAP "), std::string::npos) << snap << ": " << screen[0];
    EXPECT_NE(screen[12].find("☻"), std::string::npos) << snap << ": " << screen[12];
  }
}

// The character creator offers the random adventure before CAVEFORG has made
// it, but makes no hero for it then: such a hero could never start.
TEST_F(ClassicProgramTest, TheCharacterCreatorRefusesAnAdventureNotMadeYet) {
  copy_game_data(folder_);
  ASSERT_FALSE(fs::exists(folder_ / "RNDADV.OUT"));
  auto made = run("HEROGN.EXE", "2{snap refused}1Bjorn{Enter}111{Enter}x");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  auto refused = lines("refused.txt");
  ASSERT_EQ(refused.size(), 25u);
  EXPECT_NE(refused[19].find("That adventure is not made yet"), std::string::npos) << refused[19];
  const std::string save = read_file(folder_ / "BJORN.NVS");
  ASSERT_EQ(save.size(), classic::kHeroRecordBytes);
  EXPECT_EQ(classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data())).adventure_base, "C:\\VALE");
}

TEST_F(ClassicProgramTest, AHeroRefusedByTheDeadListEndsTheSession) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  write_file(folder_ / "NDV.PLD", "bjorn\n");
  auto session = run("classic", "{F4}{wait 50}{snap refused} ", {}, {"BJORN"});
  EXPECT_EQ(session.exit_code, 1) << session.output;
  const auto refused = lines("refused.txt");
  ASSERT_EQ(refused.size(), 25u) << "the reason waits for a key";
  EXPECT_EQ(refused[6].rfind("You must be kidding! Bjorn has been dead", 0), 0u) << refused[6];
  EXPECT_FALSE(fs::exists(folder_ / "NDVWORK.CRD")) << "nothing past the refusal is loaded";
}

TEST_F(ClassicProgramTest, TheChroniclePagesAndAMissingChronicle) {
  copy_game_data(folder_);
  auto shown = run("classic", "{F1}{snap story}xxx{F3}");
  ASSERT_EQ(shown.exit_code, 0) << shown.output;
  auto story = lines("story.txt");
  EXPECT_NE(story[0].find("THE CHRONICLE OF THE HRAJUN"), std::string::npos) << story[0];
  EXPECT_NE(story[24].find("[Press any key to continue]"), std::string::npos);
  // Without the file the menu comes back after a word about it.
  fs::remove(folder_ / "ndvstory.txt");
  auto missing = run("classic", "{F1}{snap gone}x{snap menu}{F3}");
  ASSERT_EQ(missing.exit_code, 0) << missing.output;
  EXPECT_NE(lines("gone.txt")[0].find("is missing"), std::string::npos);
  EXPECT_NE(lines("menu.txt")[15].find("[Chronicle of the Hrajun]"), std::string::npos);
}

TEST_F(ClassicProgramTest, WithoutTheOverlayFileTheProgramEnds) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  fs::remove(folder_ / "NDV.OVR");
  auto session = run("classic", "{F4}", {}, {"BJORN"});
  EXPECT_EQ(session.exit_code, 1) << session.output;
}

// The Vale's grey wolf made a hostile biter of die 1 beside the hero, and its
// bear a hostile chaser three cells east: one turn of rest, a bite that costs
// one hit point (on the panel and in the save), and the bear a cell closer.
TEST_F(ClassicProgramTest, AHostileBiterBitesAndAChaserClosesIn) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  std::string crd = read_file(folder_ / "VALE.CRD");
  auto* records = reinterpret_cast<uint8_t*>(crd.data());
  for (int n : {1, 2}) {
    classic::CrdRecord c = classic::decode_crd(records + n * classic::kCrdRecordBytes);
    c.role = 0;
    c.attitude = 1;
    c.attack_skill = 20;
    c.damage_dice[0] = 1;
    classic::encode_crd(c, records + n * classic::kCrdRecordBytes);
  }
  write_file(folder_ / "VALE.CRD", crd);
  std::string objects = read_file(folder_ / "VALE.OSM");
  auto* stuff = reinterpret_cast<uint8_t*>(objects.data());
  for (auto [slot, x] : {std::pair{1, 21}, {2, 23}}) {
    classic::MapStuff m = classic::decode_map_stuff(stuff + slot * classic::kMapStuffBytes);
    m.x = uint8_t(x);
    m.y = 12;
    classic::encode_map_stuff(m, stuff + slot * classic::kMapStuffBytes);
  }
  write_file(folder_ / "VALE.OSM", objects);
  // The music off, so that no tune plays while the keys come.
  music_off();
  const std::string save_before = read_file(folder_ / "BJORN.NVS");
  const classic::HeroRecord before = classic::decode_hero(reinterpret_cast<const uint8_t*>(save_before.data()));

  auto session = run("classic", "{F4}{wait 50}.{snap bitten} Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  auto bitten = lines("bitten.txt");
  std::string message = bitten[22] + bitten[23];
  EXPECT_NE(message.find("Grey wolf tries to bite you. It"), std::string::npos) << message;
  EXPECT_NE(message.find("hits!"), std::string::npos) << message;
  const std::string hp = "Hit Points (Current/Max) : " + std::to_string(before.hit_points - 1) + " / " +
                         std::to_string(before.max_hit_points);
  EXPECT_NE(bitten[5].find(hp), std::string::npos) << bitten[5];
  std::string save = read_file(folder_ / "BJORN.NVS");
  classic::HeroRecord after = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
  EXPECT_EQ(after.hit_points, before.hit_points - 1);
  objects = read_file(folder_ / "VALE.OSM");
  classic::MapStuff bear =
      classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(objects.data()) + 2 * classic::kMapStuffBytes);
  EXPECT_EQ(bear.x, 22);
  EXPECT_EQ(bear.y, 12);
}

// A magical sword's first blow: a hit, the sword known and named (in the
// weapon file too), the wolf dead with a corpse and the experience it gives.
TEST_F(ClassicProgramTest, AMagicalWeaponsFirstBlowNamesItAndKills) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  std::string save = read_file(folder_ / "BJORN.NVS");
  classic::HeroRecord hero = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
  hero.first_weapon = 4;  // the Runed sword, +2 to hit and +3 to damage
  hero.skill_short = 40;
  classic::encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
  write_file(folder_ / "BJORN.NVS", save);
  std::string crd = read_file(folder_ / "VALE.CRD");
  auto* wolf_bytes = reinterpret_cast<uint8_t*>(crd.data()) + classic::kCrdRecordBytes;
  classic::CrdRecord wolf = classic::decode_crd(wolf_bytes);
  wolf.hit_points = 1;
  wolf.max_hit_points = 3;
  wolf.attitude = 5;
  wolf.defence = 0;
  wolf.armour_class = 9;
  classic::encode_crd(wolf, wolf_bytes);
  write_file(folder_ / "VALE.CRD", crd);
  std::string objects = read_file(folder_ / "VALE.OSM");
  auto* slot = reinterpret_cast<uint8_t*>(objects.data()) + classic::kMapStuffBytes;
  classic::MapStuff m = classic::decode_map_stuff(slot);
  m.x = 21;
  m.y = 12;
  classic::encode_map_stuff(m, slot);
  write_file(folder_ / "VALE.OSM", objects);
  music_off();

  auto session = run("classic", "{F4}{wait 50}1{Right}{Enter}" + keys_times(" ", 12) + "{snap after}Qy", {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  std::string weapons = read_file(folder_ / "VALE.WPD");
  classic::WpdRecord sword =
      classic::decode_wpd(reinterpret_cast<const uint8_t*>(weapons.data()) + 4 * classic::kWpdRecordBytes);
  EXPECT_EQ(sword.name, "Runed sword [+2+3]");
  save = read_file(folder_ / "BJORN.NVS");
  classic::HeroRecord after = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
  EXPECT_EQ(after.experience, hero.experience + 30 + 10 * 3);
  objects = read_file(folder_ / "VALE.OSM");
  m = classic::decode_map_stuff(reinterpret_cast<const uint8_t*>(objects.data()) + classic::kMapStuffBytes);
  EXPECT_EQ(m.kind, 5) << "a corpse";
  // Out in the open a corpse leaves no mark: the grass shows again.
  auto screen = lines("after.txt");
  EXPECT_NE(screen[12].find("☻·"), std::string::npos) << screen[12];
}

// The Vale's beggar beside the hero, who has 12 gold and gives 10; then the
// missile window with no arrows and nothing in the second hand.
TEST_F(ClassicProgramTest, ABeggarIsGivenGoldAndTheMissileWindowRefuses) {
  copy_game_data(folder_);
  ASSERT_EQ(run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x").exit_code, 0);
  std::string save = read_file(folder_ / "BJORN.NVS");
  classic::HeroRecord hero = classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
  hero.gold = 12;
  hero.arrows = 0;
  hero.second_weapon = 0;
  classic::encode_hero(hero, reinterpret_cast<uint8_t*>(save.data()));
  write_file(folder_ / "BJORN.NVS", save);
  std::string objects = read_file(folder_ / "VALE.OSM");
  auto* slot = reinterpret_cast<uint8_t*>(objects.data()) + 5 * classic::kMapStuffBytes;
  classic::MapStuff beggar = classic::decode_map_stuff(slot);
  ASSERT_EQ(beggar.value, 14) << "the Vale's beggar";
  beggar.x = 21;
  beggar.y = 12;
  classic::encode_map_stuff(beggar, slot);
  write_file(folder_ / "VALE.OSM", objects);
  music_off();

  // A turn's rest: the bump of the begging, the speech, the window: 3, then 10
  // over the 12 offered, and the thanks.
  const std::string keys = "{F4}{wait 50}.  3{Backspace}{Backspace}10{Enter} t0{snap arrows}t2{snap throw} Qy";
  auto session = run("classic", keys, {}, {"BJORN"});
  ASSERT_EQ(session.exit_code, 0) << session.output;
  save = read_file(folder_ / "BJORN.NVS");
  EXPECT_EQ(classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data())).gold, 2);
  std::string crd = read_file(folder_ / "VALE.CRD");
  classic::CrdRecord after =
      classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + 14 * classic::kCrdRecordBytes);
  EXPECT_EQ(after.gold, 10);
  EXPECT_EQ(after.speech, "Thanks for those 10 gold piece");
  auto message = [&](const char* snap) {
    auto screen = lines(snap);
    return screen[22] + screen[23];
  };
  EXPECT_NE(message("arrows.txt").find("Wah Wah Wah! You don`t have"), std::string::npos) << message("arrows.txt");
  EXPECT_NE(message("throw.txt").find("You must have some throwing"), std::string::npos) << message("throw.txt");
}

// A hero of the random adventure retired by a new one: what he changed in it
// stays, as after his death there, for CAVEFORG to make anew; the question
// says so, and no file of it is unpacked again.
TEST_F(RandomAdventureRunTest, ANewHeroRetiringARandomAdventurerLeavesItToCaveforg) {
  classic::CrdRecord rat = creature(1);
  rat.name = "Tame rat";
  put_creature(1, rat);
  lay_out_hero();
  const std::string creatures = read_file(folder_ / "RNDADV.CRD");
  auto made = run("HEROGN.EXE", "{snap asked}y1Sigrid{Enter}211{Enter}x");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  EXPECT_EQ(lines("asked.txt")[9].find("The random adventure keeps what Bjorn changed in it;"), 3u)
      << lines("asked.txt")[9];
  EXPECT_EQ(lines("asked.txt")[10].find("CAVEFORG makes it anew."), 3u) << lines("asked.txt")[10];
  EXPECT_TRUE(read_file(folder_ / "RNDADV.CRD") == creatures);
  EXPECT_FALSE(fs::exists(folder_ / "RESET"));
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Sigrid\r\n");
}

// Keys typed straight after the adventure's welcome, with no wait, are the
// game's: the welcome drops only what was typed while it showed. Closed at
// once with Esc, or page by page, then four steps west from 20,12.
TEST_F(RandomAdventureRunTest, KeysTypedAfterTheWelcomeAreTheGames) {
  for (const std::string& welcome : {std::string("{Esc}"), std::string(6, 'x')}) {
    SCOPED_TRACE(welcome);
    auto session = play("{F4}" + welcome + "{Left}{Left}{Left}{Left}{F1}{snap walked} Qy");
    ASSERT_EQ(session.exit_code, 0) << session.output;
    EXPECT_EQ(message("walked.txt").rfind("Loc: 16,12 ", 0), 0u) << screen_text("walked.txt");
    EXPECT_EQ(turns_shown(lines("walked.txt")), 4);
    EXPECT_EQ(screen_text("walked.txt").find("Welcome"), std::string::npos) << screen_text("walked.txt");
    EXPECT_EQ(saved_hero().x, 16);
  }
}

// A rat of the random adventure made a hostile biter of die 1 beside the hero
// and a bat a hostile chaser three cells east: a turn's rest, the bite costs a
// hit point (on the panel and in the save), and the bat comes a cell closer.
TEST_F(RandomAdventureRunTest, AHostileBiterBitesAndAChaserClosesIn) {
  for (int n : {1, 2}) {
    classic::CrdRecord c = creature(n);
    c.role = 0;
    c.attitude = 1;
    c.attack_skill = 20;
    c.attack_types = {2, 0, 0, 0};  // one bite
    c.damage_dice = {1, 0, 0, 0};
    put_creature(n, c);
  }
  lay_creature(1, 1, 21);
  lay_creature(2, 2, 23);
  const std::string name = creature(1).name;

  auto session = play(kIn + ".{snap bitten} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  auto bitten = lines("bitten.txt");
  EXPECT_EQ(message("bitten.txt"), name + " tries to bite you. It hits!");
  EXPECT_NE(bitten[5].find("Hit Points (Current/Max) : 18 / 19"), std::string::npos) << bitten[5];
  EXPECT_EQ(saved_hero().hit_points, 18);
  classic::MapStuff bat = object(2);
  EXPECT_EQ(bat.x, 22);
  EXPECT_EQ(bat.y, 12);
}

// The hero's short sword found magical at its first blow, which kills the rat:
// the hit, the sword named (in the weapon file too), the rat's death, its
// corpse on the floor and the experience.
TEST_F(RandomAdventureRunTest, AMagicalWeaponsFirstBlowNamesItAndKills) {
  classic::WpdRecord sword = weapon(3);
  sword.magical = 1;
  put_weapon(3, sword);
  hero_.skill_short = 40;
  classic::CrdRecord rat = creature(1);
  rat.hit_points = 1;
  rat.max_hit_points = 3;
  rat.attitude = 5;
  rat.defence = 0;
  rat.armour_class = 9;
  put_creature(1, rat);
  lay_creature(1, 1, 21);

  // Each message waits for a key: the message lines are read after each one.
  std::string keys = kIn + "1{Right}{Enter}";
  for (int i = 0; i < 12; ++i) keys += "{snap m" + std::to_string(i) + "} ";
  auto session = play(keys + "{snap after}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  std::string said;
  for (int i = 0; i < 12; ++i) said += message("m" + std::to_string(i) + ".txt") + "\n";
  const char* const kNormalHits[] = {"GRRRAARGH! You hit the ", "Slash! You weapon hits the ", "You hit the ",
                                     "Your weapon strikes to the ", "YARGH! You make a hit to the ",
                                     "You manage to hit the ", "Your weapon hits the ", "TASTE THIS! You hit the ",
                                     "You attack and hit the ",
                                     "You put your all strentghs behind the bash and hit the "};
  bool hit = false;
  for (const char* opening : kNormalHits) hit = hit || said.find(opening + rat.name) != std::string::npos;
  EXPECT_TRUE(hit) << said;
  const std::string named = sword.name + " [+" + std::to_string(sword.to_hit) + "+" +
                            std::to_string(sword.damage_bonus) + "]";
  EXPECT_NE(said.find("WOW! As you hit with this you sense it`s magical!"), std::string::npos) << said;
  EXPECT_NE(said.find("Weapon automatically called: " + named), std::string::npos) << said;
  EXPECT_NE(said.find(rat.name + " dies..."), std::string::npos) << said;
  EXPECT_EQ(weapon(3).name, named);
  EXPECT_EQ(saved_hero().experience, 30 + 10 * 3) << "30 for the sword known, 10 for each of the rat's hit points";
  EXPECT_EQ(object(1).kind, 5) << "a corpse";
  auto screen = lines("after.txt");
  EXPECT_NE(screen[12].find("☻%"), std::string::npos) << screen[12];
}

// A beggar of our own beside the hero, who has 12 gold and gives 10; then the
// missile window with no arrows and nothing in the second hand.
TEST_F(RandomAdventureRunTest, ABeggarIsGivenGoldAndTheMissileWindowRefuses) {
  classic::CrdRecord beggar = creature(1);
  beggar.name = "Beggar";
  beggar.role = 0;
  beggar.attitude = 5;
  beggar.gold = 0;
  beggar.speech = "%Spare a coin, friend?";
  put_creature(1, beggar);
  lay_creature(1, 1, 21);

  const std::string keys = kIn + ".  3{Backspace}{Backspace}10{Enter} t0{snap arrows}t2{snap throw} Qy";
  auto session = play(keys);
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(saved_hero().gold, 2);
  classic::CrdRecord after = creature(1);
  EXPECT_EQ(after.gold, 10);
  EXPECT_EQ(after.speech, "Thanks for those 10 gold piece");
  EXPECT_NE(message("arrows.txt").find("Wah Wah Wah! You don`t have any arrows!"), std::string::npos)
      << message("arrows.txt");
  EXPECT_NE(message("throw.txt").find("You must have some throwing weapon, fool!"), std::string::npos)
      << message("throw.txt");
}

}  // namespace
