// Whole runs of classic on the random adventure and on a campaign: resting,
// wielding, wearing and dropping, eating, and death with the score list, the
// campaign's reset and its continuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/death_and_scores.h"
#include "classic/core/info_record.h"
#include "classic/tests/kill_runs.h"
#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;

std::string whole(const std::vector<std::string>& screen) {
  std::string text;
  for (const std::string& line : screen) text += line + "\n";
  return text;
}

// Resting from 10 of 19 hit points: the first hit point comes back on the 46th
// rest turn; each rest turn costs 2 hunger and the healing turn 2 more; a minute
// passes every fifth turn underground.
TEST_F(RandomAdventureRunTest, ARestHealsOnItsFortySixthTurn) {
  hero_.hit_points = 10;
  auto session = play(kIn + "R{wait 2000}{snap early}{wait 1600}x {snap rested}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  const int early = turns_shown(lines("early.txt")), rested = turns_shown(lines("rested.txt"));
  ASSERT_GT(early, 0);
  ASSERT_LT(early, 46);
  ASSERT_GE(rested, 46);
  ASSERT_LE(rested, 90);
  EXPECT_NE(lines("early.txt")[5].find("Hit Points (Current/Max) : 10 / 19"), std::string::npos);
  EXPECT_NE(lines("rested.txt")[5].find("Hit Points (Current/Max) : 11 / 19"), std::string::npos);
  const classic::HeroRecord after = saved_hero();
  EXPECT_EQ(after.hit_points, 11);
  EXPECT_EQ(after.hunger, 2 * rested + 2);
  EXPECT_EQ(after.minute, rested / 5);
}

// A third weapon finds both hands full; ten carried armours leave no room for
// one taken off; 50 gold dropped at 30 experience leaves experience 1 and the
// gold on the floor.
TEST_F(RandomAdventureRunTest, HandsFullAPackOfArmoursAndGoldDropped) {
  hero_.second_weapon = 3;
  hero_.weapons[1] = 5;
  for (int slot = 1; slot <= 10; ++slot) hero_.armours[size_t(slot)] = int16_t(slot);
  hero_.armours[11] = 12;
  hero_.experience = 30;
  hero_.gold = 60;
  hero_.attributes[classic::kStr] = hero_.attributes[classic::kPhy] = 25;  // strong enough to carry it all
  auto session = play(kIn + "w1a{snap third} {Esc}T3a{snap armours} {Esc}d050{Enter}{snap gold}Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(message("third.txt"), "Take some weapon off first...");
  EXPECT_EQ(message("armours.txt"), "You carry too much armors!");
  const classic::HeroRecord after = saved_hero();
  EXPECT_EQ(after.experience, 1);
  EXPECT_EQ(after.gold, 10);
  EXPECT_EQ(after.armours[11], 12);
  EXPECT_EQ(after.weapons[1], 5);
  const classic::MapStuff gold = object(1);
  EXPECT_EQ(gold.kind, 9);
  EXPECT_EQ(gold.value, 50);
  EXPECT_EQ(gold.x, 20);
  EXPECT_EQ(gold.y, 12);
}

// Salted pork of 300 at hunger 250: enough, and the meal ends on the ninth turn.
TEST_F(RandomAdventureRunTest, AFullMealEndsOnTheNinthTurn) {
  hero_.hunger = 250;
  hero_.items[1] = 18;
  auto session = play(kIn + "Ea{snap ate} {snap finished} Qy");
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(whole(lines("ate.txt")).find("Yeah! That`s enough... BBBRUP!"), std::string::npos)
      << whole(lines("ate.txt"));
  EXPECT_EQ(message("finished.txt"), "You finished eating...");
  EXPECT_EQ(turns_shown(lines("finished.txt")), 9);
  const classic::HeroRecord after = saved_hero();
  EXPECT_EQ(after.hunger, 0);
  EXPECT_EQ(after.items[1], 0);
}

// Seppuku in the random adventure: the score is written, the save deleted, the
// hero marked dead, and no campaign reset is offered.
TEST_F(RandomAdventureRunTest, ADeathInTheRandomAdventureEndsWithoutTheResetPrompt) {
  hero_.experience = 40;
  // Spaces only: a reset prompt would wait for R or C until the script ran out.
  auto session = play(kIn + "{F5}sy" + keys_times(" ", 12));
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_FALSE(fs::exists(folder_ / "BJORN.NVS"));
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "KISSA\r\n");
  const std::string scores = read_file(folder_ / "ndv.hsc");
  EXPECT_EQ(scores.substr(0, 5), "340\r\n") << scores;
  EXPECT_NE(scores.find("Killed by seppuku by "), std::string::npos) << scores;
  EXPECT_FALSE(fs::exists(folder_ / "RESET"));
}

// Two bears beside a hero of one hit point, the first of them sure to bite
// him down: once he has fallen, the second lays no paw on him, and he dies.
TEST_F(RandomAdventureRunTest, NoCreatureActsOnAHeroWhoHasFallen) {
  hero_.hit_points = 1;
  hero_.skill_defending = 0;
  for (int n : {1, 2}) {
    classic::CrdRecord bear = creature(n);
    bear.name = n == 1 ? "Grey bear" : "Brown bear";
    bear.glyph = "B";
    bear.personal_name.clear();
    bear.speech.clear();
    bear.talk = 0;
    bear.role = 0;
    bear.fierceness = 0;
    bear.attitude = classic::kAttitudeHostile;
    bear.attack_skill = 20;  // a bite that always lands
    bear.speed = 8;
    bear.hit_points = bear.max_hit_points = 30;
    bear.attack_types = {2, 2, 2, 2};
    bear.damage_dice = {20, 20, 20, 20};
    bear.weapons = {0, 0, 0, 0};
    put_creature(n, bear);
  }
  lay_creature(1, 1, 21);
  lay_creature(2, 2, 19);
  std::string keys = kIn + ".";
  for (int i = 0; i < 16; ++i) keys += "{wait 20}{snap m" + std::to_string(i) + "} ";
  auto session = play(keys);
  ASSERT_EQ(session.exit_code, 0) << session.output << whole(lines("final.txt"));
  bool fallen = false, died = false;
  for (int i = 0; i < 16; ++i) {
    const std::string snap = "m" + std::to_string(i) + ".txt";
    const std::string screen = whole(lines(snap.c_str()));
    died = died || screen.find("You die!") != std::string::npos;
    if (died) break;
    if (fallen) {
      EXPECT_EQ(message(snap).find("Brown bear"), std::string::npos) << "after his fall\n" << screen;
    }
    fallen = fallen || screen.find("Hit Points (Current/Max) : 0 / 19") != std::string::npos;
  }
  EXPECT_TRUE(fallen);
  EXPECT_FALSE(fs::exists(folder_ / "BJORN.NVS")) << "he died";
}

class DeathKillRunTest : public KillRunTest<RandomAdventureRunTest> {
 protected:
  // The laid-out hero's run of `keys` killed at file-changing steps between
  // the end of `up_to` and the end of `through` (its first keys, the second
  // ending with `through_exit`): every step around each commit of a set
  // under `mark`, and every third of the rest; each from the folder as it
  // was laid out. `then()` follows each run that left every file of `left`
  // behind, and at least one must.
  void after_every_kill_leaving(std::initializer_list<const char*> left, const std::string& mark,
                                const std::string& up_to, const std::string& through, int through_exit,
                                const std::string& keys, const std::function<void()>& then) {
    lay_out_hero();
    const auto before = folder_files(folder_);
    const long from = steps_until_the_keys_are_over(up_to);
    put_folder_files(folder_, before);
    const long to = steps_until_the_keys_are_over(through, through_exit, {mark});
    ASSERT_GT(from, 0);
    ASSERT_FALSE(commits_.empty()) << mark;
    int marked = 0;
    for (const long at : pc::testing::kill_points(from, to, commits_, 2, 3)) {
      SCOPED_TRACE("killed at step " + std::to_string(at));
      put_folder_files(folder_, before);
      play_failing(keys, {.at = at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
      if (std::any_of(left.begin(), left.end(), [&](const char* name) { return dos_file(folder_, name).empty(); }))
        continue;
      ++marked;
      then();
    }
    EXPECT_GT(marked, 0);
  }
};

// The machine switched off, or the disk full, at file-changing calls of the
// death's files (the score list, NDV.PLD, the save): every one around the
// commit of the death's mark, every second one of the rest. Then the next start
// from the front menu: the hero is listed and dead (his save gone, NDV.PLD
// refusing him) or alive, unlisted and playable, never both and never
// neither, and alive only before the death is committed; the old entry of the
// list is always there, and no work file or mark is left. A death the disk
// refused is said, and ends the program with the error stop's code.
TEST_F(DeathKillRunTest, AKillAtEveryPointOfTheDeathLeavesTheHeroListedAndDeadOrAliveAndUnlisted) {
  write_file(folder_ / "NDV.HSC", "300\r\nOrm \t Human Male Warrior \t Level 1 [Practicer]\r\n"
                                  "Killed by Grey wolf in C:\\VALE\\VALE campaign\r\n");
  lay_out_hero();
  const auto before = folder_files(folder_);
  // Into the game past the score list shown at start.
  const std::string in = "{F4}{wait 50} {wait 50}" + std::string(6, ' ') + "{wait 50}";
  // The death's files are written between the yes to the end of his life and
  // the first key the death asks for.
  const long asked = steps_until_the_keys_are_over(in + "{F5}s");
  put_folder_files(folder_, before);
  const long died = steps_until_the_keys_are_over(in + "{F5}sy", 3, {"NDV.RIP"});
  put_folder_files(folder_, before);
  ASSERT_GT(asked, 0);
  // The mark begun and whole, the list begun and whole, the old list's
  // removal, the list's rename, NDV.PLD begun and written, the save's removal
  // and the mark's removal.
  ASSERT_GE(died - asked, 10);
  ASSERT_EQ(commits_.size(), 1u);
  // Every step from a little before the mark is put in place to a little
  // after it goes, and every second one of the rest; and no fault at all.
  std::vector<long> ats = pc::testing::kill_points(asked, died, commits_, 3, 2);
  ats.push_back(died);
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    bool dead_seen = false;
    for (const long at : ats) {
      fs::remove_all(folder_ / "snaps");
      const bool failing = at < died;
      SCOPED_TRACE(failing ? std::string(fault == pc::FileFault::kSwitchedOff ? "killed" : "disk full") + " at step " +
                                 std::to_string(at) + " (the death's files from " + std::to_string(asked) + " to " +
                                 std::to_string(died) + ")"
                           : std::string("no fault"));
      put_folder_files(folder_, before);
      // Killed, the game goes on to keep the level and stops there at the
      // error stop, as a dead disk lets nothing be written.
      const int code = play_failing(in + "{F5}sy{snap said}" + keys_times(" ", 12),
                                    failing ? pc::FileFaultPlan{.at = at, .fault = fault} : pc::FileFaultPlan{});
      const std::string said = whole(lines("said.txt"));

      auto next = run("classic", in + "{snap next}Qy", {}, {"BJORN"});
      const bool played = fs::exists(folder_ / "snaps" / "next.txt");
      ASSERT_EQ(next.exit_code, played ? 0 : 1) << next.output << whole(lines("final.txt"));
      const fs::path list = dos_file(folder_, "NDV.HSC");
      ASSERT_FALSE(list.empty());
      const std::string scores = read_file(list);
      const size_t bjorn = scores.find("Bjorn \t");
      if (fault == pc::FileFault::kSwitchedOff && failing) {
        EXPECT_EQ(bjorn == std::string::npos, at <= commits_[0].marked) << "dead from the mark's rename on";
      }
      EXPECT_NE(scores.find("Orm \t"), std::string::npos) << scores;
      EXPECT_EQ(scores.find("Bjorn \t", bjorn + 1), std::string::npos) << scores;
      if (bjorn == std::string::npos) {
        EXPECT_FALSE(dead_seen) << "alive again after a fault that left him dead";
        EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Bjorn\r\n");
        ASSERT_TRUE(played);
        const std::string screen = whole(lines("next.txt"));
        EXPECT_NE(screen.find("Hit Points (Current/Max) : 19 / 19"), std::string::npos) << screen;
        EXPECT_TRUE(fs::exists(folder_ / "BJORN.NVS"));
        EXPECT_EQ(code, 2);
        if (fault == pc::FileFault::kFullDisk) {
          EXPECT_NE(said.find("Your death is not written: Bjorn can be played again from the last save."),
                    std::string::npos)
              << said;
        }
      } else {
        dead_seen = true;
        EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "KISSA\r\n");
        EXPECT_FALSE(played) << "the game never asks for a key";
        EXPECT_FALSE(fs::exists(folder_ / "BJORN.NVS"));
        EXPECT_EQ(code, fault == pc::FileFault::kSwitchedOff && failing ? 2 : 0);
      }
      for (const char* left : {"NDV.HS$", "NDV.RIP", "NDV.RI$"}) EXPECT_TRUE(dos_file(folder_, left).empty()) << left;
    }
    EXPECT_TRUE(dead_seen);
  }
}

// A death stopped after it was committed leaves its mark for the next start;
// a new hero of the dead one's name made with HEROGN before the game is
// entered again finds it settled first (the dead hero listed, his save gone),
// and is played with his own new save: the old death never reaches the hero
// made after it.
TEST_F(DeathKillRunTest, ADeathStoppedAfterItsCommitIsSettledBeforeHerognMakesTheNextHero) {
  const std::string in = "{F4}{wait 50} {wait 50}" + std::string(6, ' ') + "{wait 50}";
  const std::string dies = in + "{F5}sy";
  after_every_kill_leaving({"NDV.RIP"}, "NDV.RIP", in + "{F5}s", dies, 3, dies + keys_times(" ", 12), [&] {
    auto made = run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x");
    ASSERT_EQ(made.exit_code, 0) << made.output;
    fs::remove_all(folder_ / "snaps");
    auto next = run("classic", "{F4}{wait 50} {wait 50}{snap next}Qy", {}, {"BJORN"});
    EXPECT_EQ(next.exit_code, 0) << next.output;
    const auto screen = lines("next.txt");
    EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
        << "the new hero is played: " << whole(screen);
    EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Bjorn\r\n");
    EXPECT_NE(read_file(dos_file(folder_, "NDV.HSC")).find("Bjorn \t"), std::string::npos) << "the death is listed";
    ASSERT_TRUE(fs::exists(folder_ / "BJORN.NVS"));
    EXPECT_EQ(classic::testing::read_saved_hero(folder_ / "BJORN.NVS").adventure_base, "C:\\VALE") << "his own new save";
    EXPECT_TRUE(dos_file(folder_, "NDV.RIP").empty());
  });
}

// A hero's first death stopped right after its mark took its name, then the
// mark emptied (a disk that reorders writes can leave that). The next start
// from the front menu says the death could not be written whole and keeps
// him as last saved: he is played, and no score list names him.
TEST_F(DeathKillRunTest, AFirstDeathWhoseMarkIsEmptiedLeavesHimAliveAndUnlisted) {
  const std::string in = "{F4}{wait 50} {wait 50}" + std::string(6, ' ') + "{wait 50}";
  lay_out_hero();
  const auto before = folder_files(folder_);
  ASSERT_TRUE(dos_file(folder_, "NDV.HSC").empty()) << "his death is the first";
  steps_until_the_keys_are_over(in + "{F5}sy", 3, {"NDV.RIP"});
  ASSERT_EQ(commits_.size(), 1u);
  put_folder_files(folder_, before);
  play_failing(in + "{F5}sy" + keys_times(" ", 12),
               {.at = commits_[0].marked + 1, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
  ASSERT_FALSE(dos_file(folder_, "NDV.RIP").empty());
  ASSERT_FALSE(dos_file(folder_, "NDV.HS$").empty()) << "the new list under its work name";
  write_file(dos_file(folder_, "NDV.RIP"), "");
  fs::remove_all(folder_ / "snaps");
  auto next = run("classic", "{snap told} " + in + "{snap next}Qy", {}, {"BJORN"});
  EXPECT_EQ(next.exit_code, 0) << next.output;
  const auto told = lines("told.txt");
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0].find("The last death could not be written whole; the hero is kept as last saved."), 0u) << told[0];
  const std::string screen = whole(lines("next.txt"));
  EXPECT_NE(screen.find("Hit Points (Current/Max) : 19 / 19"), std::string::npos) << screen;
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "Bjorn\r\n");
  const fs::path list = dos_file(folder_, "NDV.HSC");
  EXPECT_TRUE(list.empty() || read_file(list).find("Bjorn \t") == std::string::npos) << "he is not listed";
  for (const char* left : {"NDV.HS$", "NDV.RIP", "NDV.RI$"}) EXPECT_TRUE(dos_file(folder_, left).empty()) << left;
}

// Quitting stopped after its level change was committed leaves the mark and
// the played level's work copy; caveforg then makes a new adventure and
// HEROGN a new hero for it before the game is entered again. caveforg settles
// the old change first, so the new adventure's first level is the one the
// game finds, never the old adventure's copy put back over it.
TEST_F(DeathKillRunTest, ALevelChangeStoppedAfterItsCommitNeverReachesTheNextAdventure) {
  const std::string in = "{F4}{wait 50}" + std::string(6, ' ') + "{wait 50}";
  after_every_kill_leaving({"LEVEL.MRK", "RNDLV1.CV$"}, "LEVEL.MRK", in + "Q", in + "Qy", 0, in + "Qy", [&] {
    const std::string old_copy = read_file(dos_file(folder_, "RNDLV1.CV$"));
    auto created = run("caveforg", "", {{"NDV_CLOCK", "2001-02-03T04:05:06"}});
    ASSERT_EQ(created.exit_code, 0) << created.output;
    EXPECT_TRUE(dos_file(folder_, "LEVEL.MRK").empty());
    const std::string new_level = read_file(folder_ / "RNDLV1.CVE");
    ASSERT_NE(new_level, old_copy);
    auto made = run("HEROGN.EXE", "y2Erik{Enter}111{Enter}x");
    ASSERT_EQ(made.exit_code, 0) << made.output;
    run("classic", "{F4}{wait 50}", {}, {"ERIK"});
    EXPECT_EQ(read_file(folder_ / "RNDLV1.CVE"), new_level);
  });
}

// The Vale played as a campaign from its own folder below the game folder
// (base C:\VALE\VALE), its hero on the cave's first level beside its cave rat,
// which he tames (by wizard mode) before he ends his life.
class CampaignDeathTest : public ClassicProgramTest {
 protected:
  void SetUp() override {
    ClassicProgramTest::SetUp();
    copy_game_data(folder_);
    fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "PKUNZIP.EXE", folder_ / "PKUNZIP.EXE");
    camp_ = folder_ / "VALE";
    fs::create_directories(camp_);
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("VALE", 0) == 0 || name.rfind("PLAYED", 0) == 0) {
        if (entry.is_regular_file()) fs::rename(entry.path(), camp_ / name);
      }
    }
    classic::HeroRecord h;
    h.name = "Bjorn";
    h.race = h.hero_class = h.level = h.sex = 1;
    h.armour_level = 9;
    h.skill_short = 12;
    h.skill_long = 7;
    h.skill_defending = 10;
    h.attributes = {10, 10, 10, 10, 10, 10, 10};
    h.speed = h.max_speed = 11;
    h.hit_points = h.max_hit_points = 200;  // the rat never wins the contest of hit points
    h.adventure_base = "C:\\VALE\\VALE";
    h.level_name = "VALE1";
    h.x = 8;
    h.y = 12;
    h.hour = 8;
    h.weapons[1] = 1;
    h.first_weapon = 1;
    h.gold = 12;
    for (auto& v : h.virtues) v = 50;
    std::string save(classic::kHeroRecordBytes, '\0');
    classic::encode_hero(h, reinterpret_cast<uint8_t*>(save.data()));
    write_file(folder_ / "BJORN.NVS", save);
    write_file(folder_ / "NDV.PLD", "Bjorn\r\n");
    write_file(folder_ / "$$$.NDV", "BJORN.NVS\r\nBJORN.NVS\r\n");
    music_off();
    // An older hero with the same score: the new entry comes after him.
    write_file(folder_ / "NDV.HSC", "300\r\nOrm \t Human Male Warrior \t Level 1 [Practicer]\r\n"
                                    "Killed by Grey wolf in C:\\VALE\\VALE campaign\r\n");

    // The rat stands east of the hero: the level's object file as played
    // differs from the one the archive holds.
    std::string smb = read_file(camp_ / "VALE1.SMB");
    original_smb_ = smb;
    classic::MapStuff rat;
    rat.kind = 4;
    rat.page_col = rat.page_row = 1;
    rat.x = 9;
    rat.y = 12;
    rat.value = 3;
    size_t free_slot = 1;
    while (smb[free_slot * classic::kMapStuffBytes] != 0) ++free_slot;
    classic::encode_map_stuff(rat, reinterpret_cast<uint8_t*>(smb.data()) + free_slot * classic::kMapStuffBytes);
    write_file(camp_ / "VALE1.SMB", smb);
    // A file the reset line does not name keeps what was written into it.
    std::string inf = read_file(camp_ / "VALE.INF");
    inf[classic::kInfRecordBytes + 1] = 'X';
    write_file(camp_ / "VALE.INF", inf);
    write_file(camp_ / "PLAYED2", "played once\r\n");
  }

  classic::CrdRecord creature(int n) {
    std::string crd = read_file(camp_ / "VALE.CRD");
    return classic::decode_crd(reinterpret_cast<const uint8_t*>(crd.data()) + n * classic::kCrdRecordBytes);
  }

  // Into the game (past the score list shown at start), the rat tamed, then seppuku and the death's pages up to the
  // campaign's question, answered with `answer`.
  pc::testing::ProgramRun die_and_answer(char answer) {
    const std::string keys = "{F4}{wait 50} {wait 50}Yhrajun{Enter}y42{Enter}{Right}   n{F5}sy" + keys_times(" ", 20) +
                             "{snap question}" + std::string(1, answer) + keys_times(" ", 4);
    return run("classic", keys, {}, {"BJORN"});
  }

  fs::path camp_;
  std::string original_smb_;
};

TEST_F(CampaignDeathTest, AResetRestoresTheFilesOfTheResetLineOnly) {
  auto session = die_and_answer('R');
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(whole(lines("question.txt")).find("Choose <R>eset or <C>ontinue?"), std::string::npos)
      << whole(lines("question.txt"));
  // The score list: the new entry of 300 after the old one of 300.
  const std::string scores = read_file(folder_ / "ndv.hsc");
  const size_t orm = scores.find("Orm "), bjorn = scores.find("Bjorn ");
  ASSERT_NE(orm, std::string::npos) << scores;
  ASSERT_NE(bjorn, std::string::npos) << scores;
  EXPECT_LT(orm, bjorn);
  EXPECT_EQ(scores.rfind("300\r\n", bjorn), bjorn - 5) << scores;

  EXPECT_EQ(read_file(camp_ / "VALE1.SMB"), original_smb_) << "the level's object file comes back";
  EXPECT_EQ(read_file(camp_ / "VALE.CRD"), read_file(fs::path(NDV_CLASSIC_DIR) / "VALE.CRD"));
  EXPECT_EQ(read_file(camp_ / "VALE.INF")[classic::kInfRecordBytes + 1], 'X') << "not in the reset line";
  EXPECT_EQ(read_file(camp_ / "RESET"), "YES\r\n");
  EXPECT_EQ(read_file(camp_ / "PLAYED1"), "played once\r\n");
  ASSERT_TRUE(fs::exists(camp_ / "PLAYED2"));
  EXPECT_EQ(fs::file_size(camp_ / "PLAYED2"), 0u);
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "KISSA\r\n") << "in the folder the game started in";
  EXPECT_FALSE(fs::exists(camp_ / "NDV.PLD"));
  EXPECT_FALSE(fs::exists(folder_ / "BJORN.NVS"));
}

TEST_F(CampaignDeathTest, ContinuingKeepsTheCreaturesAsPlayed) {
  auto session = die_and_answer('C');
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_EQ(read_file(camp_ / "RESET"), "NO\r\n");
  EXPECT_EQ(creature(3).name, "Tame Cave rat") << "the rat stays tamed";
  EXPECT_NE(read_file(camp_ / "VALE1.SMB"), original_smb_);
  EXPECT_EQ(read_file(camp_ / "PLAYED2"), "played once\r\n");
  EXPECT_EQ(read_file(folder_ / "NDV.PLD"), "KISSA\r\n");
}

}  // namespace
