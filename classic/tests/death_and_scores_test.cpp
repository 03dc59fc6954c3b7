// The score file rebuilt at a death, and the archive tool's reset line, on a
// booted headless machine.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <random>
#include <string>
#include <vector>

#include "classic/core/death_and_scores.h"
#include "classic/core/stopped_work.h"
#include "classic/core/game_state.h"
#include "classic/tests/damaged_copies.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

class ScoreFileTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    game = GameState{};
    hero = HeroRecord{};
    cnf = CnfRecord{};
    cnf.game_path = "C:\\";
  }
  static void write_list(const std::vector<std::string>& values) {
    pc::DosFile* f = pc::dos_fopen("NDV.HSC", "w");
    for (const std::string& v : values) {
      pc::dos_fputs((v + "\n" + "Old " + v + " \t Elf Male Mage \t Level 2 [Amateur]\n" +
                     "Killed by wolf in C:\\VALE campaign\n").c_str(),
                    f);
    }
    pc::dos_fclose(f);
  }
  static void write_text(const char* name, const std::string& text) {
    pc::DosFile* f = pc::dos_fopen(name, "w");
    pc::dos_fputs(text.c_str(), f);
    pc::dos_fclose(f);
  }
  // A file's bytes, "(no file)" when there is none.
  static std::string read_text(const char* name) {
    std::string bytes;
    pc::DosFile* f = pc::dos_fopen(name, "rb");
    if (!f) return "(no file)";
    for (int c; (c = pc::dos_fgetc(f)) != pc::kDosEof;) bytes += char(c);
    pc::dos_fclose(f);
    return bytes;
  }
  // The first line of each entry.
  static std::vector<std::string> values() {
    std::vector<std::string> out;
    pc::DosFile* f = pc::dos_fopen("NDV.HSC", "r");
    if (!f) return {"(no file)"};
    char line[300];
    for (int i = 0; pc::dos_fgets(line, sizeof line, f); ++i) {
      std::string s = line;
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      if (i % 3 == 0) out.push_back(s);
    }
    pc::dos_fclose(f);
    return out;
  }
  // Bjorn played, the list of two, and nothing of a death or a new hero.
  void start_with_bjorn() {
    pc::dos_fcloseall();
    for (const char* name : {"NDV.HSC", "NDV.HS$", "NDV.RIP", "NDV.RI$", "NDV.RI~", "NDV.PLD", "NDV.PL$", "BJORN.NVS",
                             "BJORN.NV$", "ORM.NVS", "ORM.NV$", "$$$.NDV", "$$$.ND$", kNewHeroMark, "HEROGN.MR$",
                             "HEROGN.MR~"})
      pc::dos_unlink(name);
    if (listed_before_) write_list({"500", "300"});
    write_text("BJORN.NVS", "the save");
    write_text("NDV.PLD", "Bjorn\n");
    write_text("$$$.NDV", "BJORN.NVS\nBJORN.NVS\n");
  }
  // Whether start_with_bjorn() finds a list: else his death is the first.
  bool listed_before_ = true;
  // From start_with_bjorn(), Bjorn's death (`death`) or a new hero, Orm,
  // switched off at the first call after which `reached` holds; false when
  // none.
  bool stopped_where(bool death, const std::function<bool()>& reached) {
    hero.name = "Bjorn";
    hero.race = hero.hero_class = hero.level = hero.sex = 1;
    const auto text = [](const std::string& bytes) {
      return [bytes](const std::string& to) { return pc::write_new_file(to, bytes.data(), bytes.size()); };
    };
    for (long at = 0; at < 100; ++at) {
      start_with_bjorn();
      pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kSwitchedOff});
      if (death) add_score_entry("C:\\", score_entry_for(400), {"C:\\BJORN.NVS", "C:\\NDV.PLD"});
      else pc::write_file_set(kNewHeroMark, {{"ORM.NVS", text("orm's save")}, {"NDV.PLD", text("Orm\r\n")},
                                             {"$$$.NDV", text("ORM.NVS\r\nORM.NVS\r\n")}});
      pc::clear_file_fault_plan();
      pc::dos_fcloseall();
      if (reached()) return true;
    }
    return false;
  }
};

TEST_F(ScoreFileTest, TheNewEntryTakesItsPlace) {
  struct Case {
    const char* what;
    std::vector<std::string> old;
    int32_t experience;
    std::vector<std::string> after;
  };
  const std::vector<std::string> nine_better = {"900", "900", "800", "800", "700", "600", "500", "400", "300", "200"};
  const Case cases[] = {
      {"no file", {}, 120, {"120"}},
      {"after an equal score", {"500", "300", "100"}, 300, {"500", "300", "300", "100"}},
      {"first", {"500"}, 40000, {"40000", "500"}},
      {"above 32767 in full", {"40000", "33000"}, 35000, {"40000", "35000", "33000"}},
      {"nine better: left out and the list shrinks to them", nine_better, 100,
       {"900", "900", "800", "800", "700", "600", "500", "400", "300"}},
      {"eighth of ten", nine_better, 450, {"900", "900", "800", "800", "700", "600", "500", "450", "400", "300", "200"}},
  };
  for (const Case& c : cases) {
    pc::dos_unlink("NDV.HSC");
    if (!c.old.empty()) write_list(c.old);
    hero.name = "Bjorn";
    hero.race = hero.hero_class = hero.level = hero.sex = 1;
    hero.adventure_base = "C:\\VALE";
    game.death_cause = "Grey wolf";
    ASSERT_EQ(add_score_entry("C:\\", score_entry_for(c.experience)), DeathWritten::kWhole) << c.what;
    EXPECT_EQ(values(), c.after) << c.what;
    EXPECT_FALSE(pc::dos_exists("NDV.HS$")) << c.what;
  }
  ScoreEntry e = score_entry_for(77);
  EXPECT_EQ(e.who, "Bjorn \t Human Male Warrior \t Level 1 [Practicer]");
  EXPECT_EQ(e.how, "Killed by Grey wolf in C:\\VALE campaign");
}

// The list is rebuilt beside the old one and takes its name only when the
// death's mark commits it: the machine switched off at every file-changing
// call of the death, or the disk full there, then the settling at the next
// start, leaves the old list with the hero playable (his save and NDV.PLD as
// they were) or the new one with the hero refused and his save gone, never a
// mix, and no work file or mark behind; the death is told unwritten exactly
// when the old list stays, and whole only when nothing is left for the next
// start.
TEST_F(ScoreFileTest, AFaultAtEveryStepLeavesTheOldListOrTheNew) {
  const std::vector<std::string> old_list = {"500", "300"}, new_list = {"500", "400", "300"};
  const DeadHeroFiles dead{"C:\\BJORN.NVS", "C:\\NDV.PLD"};
  hero.name = "Bjorn";
  hero.race = hero.hero_class = hero.level = hero.sex = 1;
  auto start_afresh = [&] {
    pc::dos_fcloseall();
    for (const char* name : {"NDV.HSC", "NDV.HS$", "NDV.RIP", "NDV.RI$", "NDV.PLD", "BJORN.NVS"}) pc::dos_unlink(name);
    write_list(old_list);
    write_text("BJORN.NVS", "the save");
    write_text("NDV.PLD", "Bjorn\n");
    write_text("$$$.NDV", "BJORN.NVS\nBJORN.NVS\n");  // the hero handed over to the game
  };
  start_afresh();
  pc::set_file_fault_plan({});
  ASSERT_EQ(add_score_entry("C:\\", score_entry_for(400), dead), DeathWritten::kWhole);
  pc::clear_file_fault_plan();
  const long steps = pc::file_changes_counted();
  ASSERT_EQ(values(), new_list);
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    long first_new = -1;
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE(std::string(fault == pc::FileFault::kSwitchedOff ? "switched off" : "disk full") + " at step " +
                   std::to_string(at) + " of " + std::to_string(steps));
      start_afresh();
      pc::set_file_fault_plan({.at = at, .fault = fault});
      const DeathWritten written = add_score_entry("C:\\", score_entry_for(400), dead);
      EXPECT_TRUE(pc::file_fault_struck());
      pc::clear_file_fault_plan();
      pc::dos_fcloseall();
      const bool left_for_next_start = pc::set_marked("NDV.RIP");
      EXPECT_EQ(written == DeathWritten::kAtNextStart, left_for_next_start);
      settle_death_files("C:\\");
      const std::vector<std::string> after = values();
      if (after == new_list) {
        if (first_new < 0) first_new = at;
        EXPECT_NE(written, DeathWritten::kNothing);
        EXPECT_EQ(read_text("NDV.PLD"), "KISSA\r\n");
        EXPECT_FALSE(pc::dos_exists("BJORN.NVS"));
      } else {
        EXPECT_EQ(after, old_list);
        EXPECT_LT(first_new, 0) << "the old list came back after the new one";
        EXPECT_EQ(written, DeathWritten::kNothing);
        EXPECT_EQ(read_text("NDV.PLD"), "Bjorn\r\n");
        EXPECT_EQ(read_text("BJORN.NVS"), "the save");
      }
      for (const char* name : {"NDV.HS$", "NDV.RIP", "NDV.RI$", "NDV.RI~"}) EXPECT_FALSE(pc::dos_exists(name)) << name;
    }
    // The mark and the list are written before the commit; the old list's
    // removal, the rename, NDV.PLD, the save's removal and the mark's removal
    // follow it.
    EXPECT_GE(first_new, 4);
    EXPECT_LE(first_new, steps - 6);
  }
}

// A death's mark of the older form (names without measures), cut short
// anywhere, its bytes changed at random or naming a file no death names,
// cannot be trusted: nothing of it goes in place. The settling says so, the
// mark and the work list go, and every file is as before the death: the
// list, the save, NDV.PLD naming the hero; no other file is ever touched.
TEST_F(ScoreFileTest, ADamagedMarkKeepsTheWholeStateBeforeTheDeath) {
  const std::string good = "C:\\BJORN.NVS\nC:\\NDV.PLD\nEND\n";
  auto put = [](const char* name, const std::string& bytes) {
    pc::DosFile* f = pc::dos_fopen(name, "wb");
    pc::dos_fwrite(bytes.data(), 1, bytes.size(), f);
    pc::dos_fclose(f);
  };
  std::vector<std::string> marks = testing::damaged_copies(good, 42);
  for (const char* other : {"C:\\NDV.CNF\nC:\\NDV.PLD\nEND\n", "C:\\CON.NVS\nC:\\NDV.PLD\nEND\n",
                            "C:\\BJORN.NVS\nC:\\NDV.HSC\nEND\n", "C:\\BJORN.NVS\nC:\\NDV.PLD\nC:\\NDV.CNF\nEND\n"})
    marks.push_back(other);
  marks.push_back(good);
  hero.name = "Bjorn";
  hero.race = hero.hero_class = hero.level = hero.sex = 1;
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    pc::dos_fcloseall();
    write_list({"500", "400"});
    pc::dos_rename("NDV.HSC", "NDV.HS$");
    write_list({"500"});
    put("BJORN.NVS", "the save");
    put("NDV.PLD", "Bjorn\r\n");
    put("NDV.CNF", "the configuration");
    put("NDV.RIP", marks[i]);
    EXPECT_TRUE(settle_death_files("C:\\").old_set_kept());
    EXPECT_EQ(values(), (std::vector<std::string>{"500"}));
    EXPECT_FALSE(pc::dos_exists("NDV.RIP"));
    EXPECT_FALSE(pc::dos_exists("NDV.HS$"));
    EXPECT_EQ(read_text("NDV.CNF"), "the configuration");
    EXPECT_EQ(read_text("BJORN.NVS"), "the save");
    EXPECT_EQ(read_text("NDV.PLD"), "Bjorn\r\n");
  }
}

// A death or a new hero stopped right after its mark took its name, a file
// of the set then damaged or removed (a disk that reorders writes can leave
// that): the settling at the next start keeps every file as it was before
// the set, and the player is told in a line about his game.
TEST_F(ScoreFileTest, AStoppedDeathOrNewHeroBesideADamagedFileIsKeptWholeAndTold) {
  struct Case {
    const char* what;
    bool death;            // else a new hero, Orm
    const char* damaged;   // its work file, cut; removed when `removed`
    bool removed;
    bool reaching_out = false;  // the mark whole but naming the configuration too, its work file beside
  };
  const Case cases[] = {{"the death's list cut", true, "NDV.HS$", false},
                        {"the death's NDV.PLD removed", true, "NDV.PL$", true},
                        {"the new hero's NDV.PLD cut", false, "NDV.PL$", false},
                        {"the new hero's save removed", false, "ORM.NV$", true},
                        {"the death's mark naming the configuration", true, "NDV.HS$", false, true},
                        {"the new hero's mark naming the configuration", false, "NDV.PL$", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const char* mark = c.death ? "NDV.RIP" : kNewHeroMark;
    ASSERT_TRUE(stopped_where(c.death, [&] { return pc::dos_exists(mark) && pc::dos_exists(c.damaged); }));
    if (c.reaching_out) {
      // Whole but for an extra file that is no file of the set's.
      const std::string bytes = read_text(mark);
      const size_t end = bytes.find("END ");
      ASSERT_TRUE(bytes.rfind("FILESET\r\n", 0) == 0 && end != std::string::npos) << bytes;
      pc::DosFile* f = pc::dos_fopen(mark, "wb");
      const std::string reaching = bytes.substr(0, 9) + "NDV.CNF\r\n" + bytes.substr(9, end - 9) + "NDV.CNF 5 0123ABCD\r\nEND\r\n";
      pc::dos_fwrite(reaching.data(), 1, reaching.size(), f);
      pc::dos_fclose(f);
      write_text("NDV.CNF", "the configuration");
      write_text("NDV.CN$", "a work file");
    } else if (c.removed) {
      pc::dos_unlink(c.damaged);
    } else {
      write_text(c.damaged, "cu");
    }
    if (c.death) {
      EXPECT_TRUE(settle_death_files("C:\\").old_set_kept());
    } else {
      // A file the mark would write beyond its set is named, left as found.
      std::vector<std::string> expected = {"The hero made last could not be finished; the heroes before him are kept."};
      if (c.reaching_out) expected.push_back("  NDV.CNF: its line in the mark was damaged; it is left as found.");
      EXPECT_EQ(settle_stopped_work(), expected);
    }
    EXPECT_EQ(values(), (std::vector<std::string>{"500", "300"}));
    EXPECT_EQ(read_text("BJORN.NVS"), "the save");
    EXPECT_EQ(read_text("NDV.PLD"), "Bjorn\r\n");
    EXPECT_EQ(read_text("$$$.NDV"), "BJORN.NVS\r\nBJORN.NVS\r\n");
    for (const char* gone : {"ORM.NVS", "ORM.NV$", "NDV.PL$", "NDV.HS$", "NDV.RIP", kNewHeroMark})
      EXPECT_FALSE(pc::dos_exists(gone)) << gone;
    if (c.reaching_out) {
      EXPECT_EQ(read_text("NDV.CNF"), "the configuration");
      EXPECT_EQ(read_text("NDV.CN$"), "a work file");
      pc::dos_unlink("NDV.CNF");
      pc::dos_unlink("NDV.CN$");
    }
  }
}

// A death or a new hero whose next start's settling was stopped once it had
// begun (its mark under its going name), then one more work file cut: the
// start after goes on with every file it can have and names the one it could
// not, and why, never saying that the state before was kept. With the mark
// emptied instead, the state before is kept and said, and the set's work
// files go, whatever the mark held; but a new hero's save under its work name
// beside no save of his is kept, as a file of the player's so named would be.
TEST_F(ScoreFileTest, ADeathOrNewHeroASettlingHadBegunGoesOnWithoutTheFileItCannotHave) {
  // The game's folder named, so that the start settles a death too.
  std::string config(kCnfRecordBytes, '\0');
  encode_cnf(cnf, reinterpret_cast<uint8_t*>(config.data()));
  pc::DosFile* f = pc::dos_fopen("NDV.CNF", "wb");
  pc::dos_fwrite(config.data(), 1, config.size(), f);
  pc::dos_fclose(f);
  struct Case {
    const char* what;
    bool death;          // else a new hero, Orm
    const char* mark;    // as the stop left it: under its going name, or emptied under its own
    const char* cut;     // a work file then cut
    bool first_death;    // no list before it
    std::vector<std::string> told;
    std::vector<std::string> values;        // the list after
    std::map<std::string, std::string> files;  // after
  };
  const Case cases[] = {
      {"a death stopped going in, then its NDV.PLD cut", true, "NDV.RI~", "NDV.PL$", false,
       {"The last death went in without all its files:", "  NDV.PLD: its new copy was cut short; the one before is kept."},
       {"500", "400", "300"},
       {{"NDV.PLD", "Bjorn\r\n"}, {"BJORN.NVS", "(no file)"}, {"ORM.NV$", "(no file)"}}},
      {"a new hero stopped going in, then the hand-over cut", false, "HEROGN.MR~", "$$$.ND$", false,
       {"The hero made last went in without all his files:", "  $$$.NDV: its new copy was cut short; the one before is kept."},
       {"500", "300"},
       {{"ORM.NVS", "orm's save"}, {"NDV.PLD", "Orm\r\n"}, {"$$$.NDV", "BJORN.NVS\r\nBJORN.NVS\r\n"}}},
      {"a death's mark emptied", true, "NDV.RIP", nullptr, false,
       {"The last death could not be written whole; the hero is kept as last saved."},
       {"500", "300"},
       {{"NDV.PLD", "Bjorn\r\n"}, {"BJORN.NVS", "the save"}}},
      {"a first death's mark emptied: kept as last saved, he is not listed", true, "NDV.RIP", nullptr, true,
       {"The last death could not be written whole; the hero is kept as last saved."},
       {"(no file)"},
       {{"NDV.PLD", "Bjorn\r\n"}, {"BJORN.NVS", "the save"}}},
      {"a new hero's mark emptied", false, kNewHeroMark, nullptr, false,
       {"The hero made last could not be finished; the heroes before him are kept."},
       {"500", "300"},
       {{"ORM.NVS", "(no file)"}, {"ORM.NV$", "orm's save"}, {"NDV.PLD", "Bjorn\r\n"}, {"$$$.NDV", "BJORN.NVS\r\nBJORN.NVS\r\n"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listed_before_ = !c.first_death;
    ASSERT_TRUE(stopped_where(c.death, [&] { return pc::dos_exists(c.mark) && (!c.cut || pc::dos_exists(c.cut)); }));
    if (c.cut) write_text(c.cut, "cu");
    else write_text(c.mark, "");
    EXPECT_EQ(settle_stopped_work(), c.told);
    EXPECT_EQ(values(), c.values);
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(read_text(name.c_str()), bytes) << name;
    for (const char* gone : {"NDV.HS$", "NDV.PL$", "$$$.ND$", "NDV.RIP", "NDV.RI~", kNewHeroMark, "HEROGN.MR~"})
      EXPECT_FALSE(pc::dos_exists(gone)) << gone;
    EXPECT_TRUE(settle_stopped_work().empty()) << "a second start has nothing to do or say";
  }
}

// A death removes only the save of the hero who died, the one handed over
// to the game. A death's mark naming another hero's save to remove (ORM.NVS,
// a hero of the player's) reaches nothing: checked right under its own name,
// the state before the death is kept whole; with its check wrong under its
// going name, the death goes on but removes nothing: the dead hero's save
// and Orm's stay as found, each named. ORM.NVS is never touched.
TEST_F(ScoreFileTest, ADeathsMarkRemovesOnlyTheSaveOfTheHeroWhoDied) {
  const auto text = [](const std::string& bytes) {
    return [bytes](const std::string& to) { return pc::write_new_file(to, bytes.data(), bytes.size()); };
  };
  // Bjorn's death as the game writes it, but removing Orm's save as well,
  // switched off right after its mark took its name.
  bool marked = false;
  for (long at = 0; at < 100 && !marked; ++at) {
    start_with_bjorn();
    write_text("ORM.NVS", "orm's save");
    pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kSwitchedOff});
    pc::write_file_set("NDV.RIP", {{"ndv.hsc", text("400\n")}, {"NDV.PLD", text("KISSA\r\n")},
                                   {"BJORN.NVS", nullptr}, {"ORM.NVS", nullptr}});
    pc::clear_file_fault_plan();
    pc::dos_fcloseall();
    marked = pc::dos_exists("NDV.RIP");
  }
  ASSERT_TRUE(marked);
  pc::SetSettled settled = settle_death_files("C:\\");
  EXPECT_TRUE(settled.old_set_kept());
  EXPECT_EQ(values(), (std::vector<std::string>{"500", "300"}));
  EXPECT_EQ(read_text("NDV.PLD"), "Bjorn\r\n");
  EXPECT_EQ(read_text("BJORN.NVS"), "the save");
  EXPECT_EQ(read_text("ORM.NVS"), "orm's save");

  // His own death stopped once its settling had begun, then Orm's save
  // planned and removed in its mark, the check left as it was.
  ASSERT_TRUE(stopped_where(true, [] { return pc::dos_exists("NDV.RI~"); }));
  write_text("ORM.NVS", "orm's save");
  std::string mark = read_text("NDV.RI~");
  const size_t end = mark.find("END ");
  ASSERT_TRUE(mark.rfind("FILESET\r\n", 0) == 0 && end != std::string::npos) << mark;
  mark = mark.substr(0, 9) + "ORM.NVS\r\n" + mark.substr(9, end - 9) + "ORM.NVS -\r\n" + mark.substr(end);
  pc::DosFile* f = pc::dos_fopen("NDV.RI~", "wb");
  pc::dos_fwrite(mark.data(), 1, mark.size(), f);
  pc::dos_fclose(f);
  settled = settle_death_files("C:\\");
  EXPECT_TRUE(settled.finished);
  EXPECT_FALSE(settled.old_set_kept());
  EXPECT_EQ(values(), (std::vector<std::string>{"500", "400", "300"}));
  EXPECT_EQ(read_text("ORM.NVS"), "orm's save");
  EXPECT_EQ(read_text("BJORN.NVS"), "the save");
  std::vector<std::string> told;
  for (const pc::LostFile& lost : settled.lost) told.push_back(pc::lost_file_line(lost));
  EXPECT_EQ(told, (std::vector<std::string>{"BJORN.NVS: its line in the mark was damaged; it is left as found.",
                                            "ORM.NVS: its line in the mark was damaged; it is left as found."}));
  EXPECT_FALSE(pc::dos_exists("NDV.RI~"));
}

TEST(ResetLine, NamesTheCampaignArchiveAndEveryFileItRestores) {
  EXPECT_EQ(reset_command_line("C:\\CAMP\\CAMP"),
            "-o C:\\CAMP\\CAMP.DTA *.CRD *.WPD *.THD *.ARD *.ACT *.CVE *.SMB *.OUT *.OSM > nul");
}

}  // namespace
}  // namespace classic
