// The score record and the ancestors' list, the score's formula on the game's
// calendar, the death line, the list written whole whenever its write stops,
// a death whole or not at all whenever it stops and whatever damage its marks
// take, the removal of only the character's folder, and a damaged list drawn
// with every field in its place.
#include "ndv/shell/death.h"
#include "ndv/shell/death_files.h"
#include "ndv/shell/death_settling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/setup_record.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/setup_options.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

TEST(ScoreRecord, FieldsSitAtTheirOffsetsAndEveryByteRoundTrips) {
  ScoreRecord r;
  std::snprintf(r.name, sizeof r.name, "Aino Lakeside");
  std::snprintf(r.death_text, sizeof r.death_text, "You died because of starvation.");
  r.average_skill = 0x11223344;
  r.days = 77;
  r.kilometres = 2.5f;
  r.score = 1234;
  std::array<uint8_t, kScoreBytes> image{};
  write_score(r, image);
  EXPECT_EQ(image[0], 'A');
  EXPECT_EQ(image[50], 'Y');
  EXPECT_EQ(image[150], 0x44);
  EXPECT_EQ(image[153], 0x11);
  EXPECT_EQ(image[154], 77);
  EXPECT_EQ(image[161], 0x40);  // 2.5f = 0x40200000
  EXPECT_EQ(image[162] | image[163] << 8, 1234);
  std::mt19937 gen(5);
  for (auto& b : image) b = uint8_t(gen());
  image[49] = image[149] = 0;  // the texts end inside their fields
  std::array<uint8_t, kScoreBytes> again{};
  write_score(read_score(image), again);
  EXPECT_EQ(again, image);
}

TEST(ScoreRecord, TheListShowsEachFieldWithinItsPlace) {
  struct Case {
    int32_t days, average_skill;
    float kilometres;
    int32_t shown_days, shown_skill;
    float shown_kilometres;
  } cases[] = {
      {77, 45, 2.5f, 77, 45, 2.5f},
      {-1883595759, -1627349973, -5.0f, 0, 0, 0.0f},
      {1488954729, 1679837787, 1.7e38f, kMostDaysShown, kHighestSkillLevel, kMostKilometresShown},
      {0, 255, std::nanf(""), 0, 255, 0.0f},
      {99999, 0, 99999.9f, 99999, 0, 99999.9f},
  };
  for (const Case& c : cases) {
    ScoreRecord r;
    r.days = c.days;
    r.average_skill = c.average_skill;
    r.kilometres = c.kilometres;
    r.score = 9;
    const ScoreRecord shown = shown_score(r);
    EXPECT_EQ(shown.days, c.shown_days) << c.days;
    EXPECT_EQ(shown.average_skill, c.shown_skill) << c.average_skill;
    EXPECT_EQ(shown.kilometres, c.shown_kilometres) << c.kilometres;
    EXPECT_EQ(shown.score, 9);
  }
  // Texts: a name as long as a record gets stays whole, a longer one is cut
  // there; the death text ends before the screen's right margin.
  ScoreRecord r;
  std::snprintf(r.name, sizeof r.name, "Kaarlo-Matias Kaumolainen-Vuorela");
  std::memset(r.death_text, 'x', sizeof r.death_text - 1);
  ScoreRecord shown = shown_score(r);
  EXPECT_STREQ(shown.name, "Kaarlo-Matias Kaumolainen-Vuorel");
  EXPECT_EQ(std::strlen(shown.death_text), 94u);
  std::snprintf(r.name, sizeof r.name, "Aino Lakeside");
  std::snprintf(r.death_text, sizeof r.death_text, "You died because of starvation.");
  shown = shown_score(r);
  EXPECT_STREQ(shown.name, "Aino Lakeside");
  EXPECT_STREQ(shown.death_text, "You died because of starvation.");
}

TEST(Score, KilometresRoundUpDaysCountTheGamesCalendar) {
  EXPECT_EQ(score_of(0.1f, 0, 0), 1);
  EXPECT_EQ(score_of(3.0f, 0, 0), 3);
  EXPECT_EQ(score_of(3.0f, 10, 45), 463);
  // Twelve months of thirty days: the last day of a year to the first of the next.
  EXPECT_EQ(days_survived(2, 1, 1, 1, 12, 30), 1);
  EXPECT_EQ(days_survived(3, 5, 10, 1, 5, 10), 720);
}

TEST(Score, TheDeathLinePutsTheCauseFirst) {
  death_cause.damage_cause = "Burned by fire";
  EXPECT_EQ(death_line("You died because of starvation."), "Burned by fire you died because of starvation.");
  death_cause.damage_cause.clear();
  EXPECT_EQ(death_line("You didn't want to live."), "You didn't want to live.");
}

TEST(Score, TheListKeepsNinePlacesBestFirstAndEqualScoresGoAbove) {
  for (int p = 1; p <= kScorePlaces; ++p) score_table.high_scores[size_t(p)].score = 100 - 10 * p;  // 90 .. 10
  score_table.high_scores[0].score = 70;  // equal to place 3
  EXPECT_EQ(insert_score(), 3);
  EXPECT_EQ(score_table.high_scores[3].score, 70);
  EXPECT_EQ(score_table.high_scores[4].score, 70);
  EXPECT_EQ(score_table.high_scores[9].score, 20);  // the old place 9 dropped out
  score_table.high_scores[0].score = 5;
  EXPECT_EQ(insert_score(), 0);
  EXPECT_EQ(score_table.high_scores[9].score, 20);
}

TEST(Score, TheAverageSkillCountsOnlyLevelsAboveZero) {
  pc::reset_run_state();
  EXPECT_EQ(average_skill_level(), 0);
  player.skill_table.level[0] = 40;
  player.skill_table.level[7] = 25;
  EXPECT_EQ(average_skill_level(), 32);
}

class CharacterFolderTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    game_folder.base_dir = "C:\\";
    score_table = ScoreTable{};
    for (const char* dir : {"AINO", "AINO/WORLD", "OTHER"}) fs::create_directories(drive() / dir);
    for (const char* file : {"AINO/AINO.NVS", "AINO/PLAYER.LOG", "AINO/WORLD/NDVAA.MAP", "OTHER/OTHER.NVS", "NDV.EXE",
                             "SETUP.NDV"})
      std::ofstream(drive() / file) << "x";
  }
  // The character of the folder `name` as he dies: Aino of the lakes.
  static void died_as(const std::string& name) {
    pc::reset_run_state();
    current_character.char_name = name;
    current_character.char_dir = game_path(name);
    std::strcpy(player.name, "Aino");
    std::strcpy(player.culture_name, "Lakeside");
  }
  // The name on the list's first place, as the list reads from the disk.
  std::string listed_first() {
    read_high_scores();
    return score_table.high_scores[1].name;
  }
  // His folder's files and their bytes; none when it is gone.
  std::map<std::string, std::string> aino_files() {
    std::map<std::string, std::string> found;
    if (!fs::exists(drive() / "AINO")) return found;
    for (const auto& entry : fs::recursive_directory_iterator(drive() / "AINO"))
      if (entry.is_regular_file()) found[entry.path().lexically_relative(drive()).string()] = pc::testing::read_file(entry.path());
    return found;
  }
  bool others_intact() {
    return fs::exists(drive() / "OTHER/OTHER.NVS") && fs::exists(drive() / "NDV.EXE") &&
           fs::exists(drive() / "SETUP.NDV");
  }
};

TEST_F(CharacterFolderTest, ADeathListsHimAndRemovesOnlyHisOwnFolder) {
  died_as("AINO");
  std::ofstream(drive() / "AINO/GLOBNFO.NFO") << "---\nNDVAA.NFO\nKIVIJOKI\n---\n";
  description_index_replaced();
  EXPECT_EQ(get_map_description("NDVAA", ""), "KIVIJOKI");
  EXPECT_EQ(write_death("You didn't want to live."), DeathWritten::kWhole);
  EXPECT_FALSE(fs::exists(drive() / "AINO"));
  EXPECT_EQ(get_map_description("NDVAA", ""), "UNKNOWN TERRITORY");  // the index went too
  current_character.char_dir.clear();
  EXPECT_TRUE(others_intact());
  EXPECT_EQ(listed_first(), "Aino Lakeside");
  EXPECT_EQ(score_table.highlighted_place, 1);
  EXPECT_FALSE(fs::exists(drive() / "SCORES.MRK") || fs::exists(drive() / "SCORES.MR~"));
}

// A link to another character's folder, in his folder or in a folder of it:
// his death reaches nothing through it. Every file of a folder the game sees
// whole goes, the folder holding the link stays with all it holds, and the
// files by which the title would find him go wherever they are, so that he
// is neither loaded nor listed again; what stayed is named.
TEST_F(CharacterFolderTest, AFolderWithALinkStaysAndTheFilesHeIsFoundByGo) {
  const struct {
    const char* link;
    const char* stays;
    std::vector<const char*> kept;
  } cases[] = {{"AINO/LINKED", "AINO", {"AINO/PLAYER.LOG", "AINO/WORLD/NDVAA.MAP"}},
               {"AINO/WORLD/LINKED", "AINO\\WORLD", {"AINO/WORLD/NDVAA.MAP"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    for (const char* file : {"AINO/AINO.NVS", "AINO/AINO.OBJ", "AINO/TASKDATA", "AINO/PLAYER.LOG", "AINO/WORLD/NDVAA.MAP"})
      std::ofstream(drive() / file) << "x";
    fs::create_directory_symlink(drive() / "OTHER", drive() / c.link);
    died_as("AINO");
    LeftOfTheDead left;
    EXPECT_EQ(write_death("You didn't want to live.", &left), DeathWritten::kFolderLeft);
    EXPECT_EQ(left.unseen, std::vector<std::string>{c.stays});
    EXPECT_EQ(left_line(left), std::string(c.stays) + " stays: the game cannot see all that is in it.");
    for (const char* file : {"AINO/AINO.NVS", "AINO/AINO.OBJ", "AINO/TASKDATA"}) EXPECT_FALSE(fs::exists(drive() / file)) << file;
    for (const char* file : c.kept) EXPECT_TRUE(fs::exists(drive() / file)) << file;
    EXPECT_TRUE(others_intact());
    EXPECT_EQ(listed_first(), "Aino Lakeside");
    EXPECT_FALSE(fs::exists(drive() / "DEATH.MRK"));
    current_character.char_dir.clear();
    fs::remove(drive() / c.link);
    fs::remove(drive() / "NDV.HSC");
  }
}

TEST_F(CharacterFolderTest, NamesThatCouldLeadElsewhereRemoveNothing) {
  for (const char* name : {"", "..", ".", "*", "AINO\\..", "..\\OTHER", "C:", "NOSUCH", "NDV.EXE", "TOOLONGNAME"}) {
    SCOPED_TRACE(name);
    pc::reset_run_state();
    current_character.char_name = name;
    write_death("You didn't want to live.");
    EXPECT_TRUE(fs::exists(drive() / "AINO/AINO.NVS"));
    EXPECT_TRUE(fs::exists(drive() / "AINO/WORLD/NDVAA.MAP"));
    EXPECT_TRUE(others_intact());
  }
}

// What a hand or a disk that reorders writes does to a mark a stop left:
// its last line taken away (a text mark's "END" line with its check), or a
// line of its own added before it, asking a removal.
enum class MarkDamage { kNone, kEndRemoved, kLineAdded };
void damage_mark(const fs::path& mark, MarkDamage damage) {
  if (damage == MarkDamage::kNone || !fs::exists(mark)) return;
  std::string bytes = pc::testing::read_file(mark);
  const size_t end = bytes.size() > 2 ? bytes.rfind('\n', bytes.size() - 2) : std::string::npos;
  if (damage == MarkDamage::kEndRemoved) bytes.resize(end == std::string::npos ? bytes.size() / 2 : end + 1);
  else bytes.insert(end == std::string::npos ? bytes.size() : end + 1, "AINO\\PLAYER.LOG -\r\n");
  pc::testing::write_file(mark, bytes);
}

// A death stopped by a switch-off or a full disk at each of its
// file-changing calls, then settled as the next start does, also after the
// marks the stop left (the death's and the list's) were damaged: he is in the
// list with every file of his folder gone, or he is out of it with his folder
// whole; a full disk that kept him out is told. A first death writes the list
// once.
TEST_F(CharacterFolderTest, ADeathStoppedAtEveryCallListsHimWithHisFolderGoneOrKeepsHimWhole) {
  const auto whole = aino_files();
  const auto put_back = [&] {
    pc::dos_close_all();
    for (const char* left : {"NDV.HSC", "SCORES.MRK", "SCORES.MR$", "SCORES.MR~", "NDV.HS$", "DEATH.MRK", "DEATH.MR$",
                             "DEATH.DM~"})
      fs::remove(drive() / left);
    fs::remove_all(drive() / "AINO");
    for (const auto& [path, bytes] : whole) {
      fs::create_directories((drive() / path).parent_path());
      pc::testing::write_file(drive() / path, bytes);
    }
  };
  died_as("AINO");
  pc::set_file_fault_plan({});
  ASSERT_EQ(write_death("You didn't want to live."), DeathWritten::kWhole);
  const long steps = pc::file_changes_counted();
  long list_writes = 0;
  for (const pc::NamedFileChange& change : pc::file_names_changed())
    list_writes += !change.removal && change.name == "C:\\NDV.HSC";
  pc::clear_file_fault_plan();
  EXPECT_EQ(list_writes, 1) << "the first death writes the list once";
  // Each mark a stop left is damaged alone: the death's, or the list's under
  // its own name or the name it takes as it goes in.
  const struct {
    pc::FileFault fault;
    MarkDamage damage;
    const char* mark;
  } cases[] = {{pc::FileFault::kSwitchedOff, MarkDamage::kNone, ""},
               {pc::FileFault::kSwitchedOff, MarkDamage::kEndRemoved, "DEATH.MRK"},
               {pc::FileFault::kSwitchedOff, MarkDamage::kLineAdded, "DEATH.MRK"},
               {pc::FileFault::kSwitchedOff, MarkDamage::kEndRemoved, "SCORES.MRK"},
               {pc::FileFault::kSwitchedOff, MarkDamage::kLineAdded, "SCORES.MRK"},
               {pc::FileFault::kSwitchedOff, MarkDamage::kEndRemoved, "SCORES.MR~"},
               {pc::FileFault::kSwitchedOff, MarkDamage::kLineAdded, "SCORES.MR~"},
               {pc::FileFault::kFullDisk, MarkDamage::kNone, ""}};
  for (const auto& c : cases) {
    bool saw_kept = false, saw_dead = false, saw_mark = c.damage == MarkDamage::kNone;
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE((c.fault == pc::FileFault::kFullDisk ? "full disk at " : "switched off at ") + std::to_string(at) +
                   ", damage " + std::to_string(int(c.damage)) + " to " + c.mark);
      put_back();
      died_as("AINO");
      pc::set_file_fault_plan({.at = at, .fault = c.fault});
      const DeathWritten written = write_death("You didn't want to live.");
      pc::clear_file_fault_plan();
      pc::dos_close_all();
      if (c.damage != MarkDamage::kNone) {
        if (!fs::exists(drive() / c.mark)) continue;
        damage_mark(drive() / c.mark, c.damage);
        saw_mark = true;
      }
      const bool settled = settle_high_scores();
      if (c.damage == MarkDamage::kNone) {
        EXPECT_TRUE(settled);
      }
      score_table.high_scores[1] = ScoreRecord{};
      const std::string first = listed_first();
      const auto left = aino_files();
      if (first == "Aino Lakeside") {
        EXPECT_TRUE(left.empty()) << left.size() << " of his files left";
        EXPECT_NE(written, DeathWritten::kNotWritten);
        saw_dead = true;
      } else {
        EXPECT_EQ(first, "-- empty --");
        EXPECT_TRUE(left == whole) << "his folder as he left it";
        if (c.fault == pc::FileFault::kFullDisk) {
          EXPECT_EQ(written, DeathWritten::kNotWritten) << "told";
        }
        saw_kept = true;
      }
      EXPECT_TRUE(others_intact());
      for (const char* mark : {"SCORES.MRK", "SCORES.MR~", "DEATH.MRK"}) EXPECT_FALSE(fs::exists(drive() / mark)) << mark;
    }
    EXPECT_TRUE(saw_mark) << c.mark << " was never left by a stop";
    EXPECT_TRUE((saw_kept || c.damage != MarkDamage::kNone) && saw_dead);
  }
}

// The death's mark a stop left right after it took its name, changed at
// random (bytes of it, or its length) and settled as the next start does:
// each is finished whole (a mark as the game writes it) or refused (kept
// aside, he as last saved); never is another's file touched, nor is the
// death half done, nor is the mark left.
TEST_F(CharacterFolderTest, AMutatedDeathMarkIsFinishedWholeOrRefused) {
  const auto whole = aino_files();
  died_as("AINO");
  pc::set_file_fault_plan({});
  ASSERT_EQ(write_death("You didn't want to live."), DeathWritten::kWhole);
  long marked = -1;
  for (const pc::NamedFileChange& change : pc::file_names_changed())
    if (!change.removal && change.name == "C:\\DEATH.MRK") marked = change.at;
  ASSERT_GE(marked, 0);
  const auto put_back = [&] {
    pc::dos_close_all();
    for (const auto& entry : fs::directory_iterator(drive()))
      if (entry.is_regular_file() && entry.path().filename() != "NDV.EXE" && entry.path().filename() != "SETUP.NDV")
        fs::remove(entry.path());
    fs::remove_all(drive() / "AINO");
    for (const auto& [path, bytes] : whole) {
      fs::create_directories((drive() / path).parent_path());
      pc::testing::write_file(drive() / path, bytes);
    }
  };
  put_back();
  died_as("AINO");
  pc::set_file_fault_plan({.at = marked + 1, .fault = pc::FileFault::kSwitchedOff});
  write_death("You didn't want to live.");
  pc::clear_file_fault_plan();
  const std::string good = pc::testing::read_file(drive() / "DEATH.MRK");
  ASSERT_FALSE(good.empty());
  std::mt19937 gen(98);
  int finished = 0, refused = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes = good;
    if (round == 0) {
      // The mark as the stop left it.
    } else if (gen() % 4 == 0) {
      bytes.resize(gen() % (bytes.size() + 40));
    } else {
      for (int n = int(gen() % 4); n >= 0; --n) bytes[gen() % bytes.size()] = char(gen());
    }
    put_back();
    pc::testing::write_file(drive() / "DEATH.MRK", bytes);
    settle_high_scores();
    ASSERT_TRUE(others_intact());
    ASSERT_FALSE(fs::exists(drive() / "DEATH.MRK"));
    const auto left = aino_files();
    if (left.empty()) {
      ++finished;
      ASSERT_NE(pc::testing::read_file(drive() / "NDV.HSC").find("Aino"), std::string::npos) << "listed";
    } else {
      ++refused;
      ASSERT_TRUE(left == whole) << "as last saved";
      ASSERT_TRUE(fs::exists(drive() / "DEATH.DM~")) << "the mark kept aside";
    }
  }
  EXPECT_GT(refused, 250);
  EXPECT_GT(finished, 0) << "the mark as the stop left it";
}

TEST_F(CharacterFolderTest, AMissingListIsReadEmptyWithoutAWriteAndAWrittenOneReadsBack) {
  EXPECT_TRUE(read_high_scores());
  EXPECT_FALSE(fs::exists(drive() / "NDV.HSC")) << "reading writes nothing";
  EXPECT_STREQ(score_table.high_scores[1].name, "-- empty --");
  score_table.high_scores[0] = ScoreRecord{};
  std::snprintf(score_table.high_scores[0].name, sizeof score_table.high_scores[0].name, "Aino Lakeside");
  score_table.high_scores[0].days = 12;
  score_table.high_scores[0].score = 12;
  EXPECT_EQ(insert_score(), 1);
  ASSERT_TRUE(write_high_scores());
  score_table.high_scores[1] = ScoreRecord{};
  read_high_scores();
  EXPECT_STREQ(score_table.high_scores[1].name, "Aino Lakeside");
  EXPECT_EQ(score_table.high_scores[1].score, 12);
  EXPECT_STREQ(score_table.high_scores[2].name, "-- empty --");
}

TEST_F(CharacterFolderTest, ADamagedListIsKeptAsideAndANewOneBegins) {
  std::string good(9 * kScoreBytes, '\0');
  std::snprintf(good.data(), 50, "Aino Lakeside");
  // Each damaged list is kept under a name of its own, and said so: none
  // kept before is written over.
  const struct {
    size_t size;
    const char* kept;
  } cases[] = {{9 * kScoreBytes - 1, "NDV.HS~"}, {100, "NDV2.HS~"}, {0, "NDV3.HS~"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string damaged = good.substr(0, c.size);
    pc::testing::write_file(drive() / "NDV.HSC", damaged);
    score_table.to_tell.clear();
    EXPECT_FALSE(read_high_scores());
    EXPECT_EQ(pc::testing::read_file(drive() / c.kept), damaged);
    EXPECT_EQ(score_table.to_tell, std::vector<std::string>{std::string("NDV.HSC was damaged: it is kept as ") + c.kept +
                                                            " and a new list begins."});
    EXPECT_STREQ(score_table.high_scores[1].name, "-- empty --");
    EXPECT_FALSE(fs::exists(drive() / "NDV.HSC"));
    // Viewed again, the list is new and empty, said once: the kept one is
    // never read in its place.
    EXPECT_TRUE(read_high_scores());
    EXPECT_EQ(pc::testing::read_file(drive() / c.kept), damaged);
    EXPECT_FALSE(fs::exists(drive() / "NDV.HSC"));
    // Writing the new list leaves the kept one alone.
    ASSERT_TRUE(write_high_scores());
    EXPECT_TRUE(read_high_scores());
    EXPECT_EQ(pc::testing::read_file(drive() / c.kept), damaged);
  }
  EXPECT_EQ(pc::testing::read_file(drive() / "NDV.HS~"), good.substr(0, 9 * kScoreBytes - 1)) << "the first kept";
}

// A list changed at random (bytes of it, or its length) is read only when its
// places are as the game writes them: every other is kept aside as it is,
// and reading writes nothing. A death after it takes the place its score
// earns: a damaged place never holds it out.
TEST_F(CharacterFolderTest, AMutatedListIsReadOnlyAsTheGameWritesItElseKeptAside) {
  const auto put_in = [](const char* name, int days, int skill) {
    ScoreRecord& r = score_table.high_scores[0];
    r = ScoreRecord{};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    std::snprintf(r.death_text, sizeof r.death_text, "You didn't want to live.");
    r.days = days;
    r.average_skill = skill;
    r.kilometres = 2.5f;
    r.score = score_of(r.kilometres, r.days, r.average_skill);
    insert_score();
  };
  read_high_scores();
  put_in("Aino Lakeside", 12, 30);
  put_in("Veli Hillside", 40, 5);
  ASSERT_TRUE(write_high_scores());
  const std::string good = pc::testing::read_file(drive() / "NDV.HSC");
  std::mt19937 gen(77);
  int kept = 0, read_whole = 0;
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes = good;
    if (gen() % 4 == 0) {
      bytes.resize(gen() % (bytes.size() + 40));
    } else {
      for (int n = int(gen() % 4); n >= 0; --n) bytes[gen() % bytes.size()] = char(gen());
    }
    pc::testing::write_file(drive() / "NDV.HSC", bytes);
    fs::remove(drive() / "NDV.HS~");
    const bool whole = read_high_scores();
    if (!whole) {
      ++kept;
      ASSERT_EQ(pc::testing::read_file(drive() / "NDV.HS~"), bytes);
      ASSERT_FALSE(fs::exists(drive() / "NDV.HSC"));
      for (int p = 1; p <= kScorePlaces; ++p) ASSERT_STREQ(score_table.high_scores[size_t(p)].name, "-- empty --");
      continue;
    }
    ++read_whole;
    ASSERT_EQ(pc::testing::read_file(drive() / "NDV.HSC"), bytes) << "reading writes nothing";
    ASSERT_FALSE(fs::exists(drive() / "NDV.HS~"));
    for (int p = 1; p <= kScorePlaces; ++p) {
      const ScoreRecord& r = score_table.high_scores[size_t(p)];
      ASSERT_EQ(r.score, score_of(r.kilometres, r.days, r.average_skill)) << "place " << p;
      ASSERT_GE(r.days, 0);
      ASSERT_GE(r.kilometres, 0.0f);
      if (p > 1) {
        ASSERT_LE(r.score, score_table.high_scores[size_t(p - 1)].score);
      }
    }
    // A new life of a score above every empty place enters the list.
    put_in("Kaisa Fellside", 1, 0);
    int place = 0;
    for (int p = 1; p <= kScorePlaces; ++p)
      if (std::strcmp(score_table.high_scores[size_t(p)].name, "Kaisa Fellside") == 0) place = p;
    ASSERT_GT(place, 0);
    ASSERT_GT(score_table.high_scores[size_t(place)].score, score_table.high_scores[size_t(place) + 1].score);
  }
  EXPECT_GT(kept, 1000);
  EXPECT_GT(read_whole, 10) << "changes a list may hold: a letter of a name for another";
}

// A list of full length whose places are not what the game writes: kept
// aside as a cut one is, never written back.
TEST_F(CharacterFolderTest, AFullLengthListOfPlacesTheGameDoesNotWriteIsKeptAside) {
  std::string good(9 * kScoreBytes, '\0');
  for (int p = 0; p < kScorePlaces; ++p) std::snprintf(good.data() + p * kScoreBytes, 50, "-- empty --");
  const auto with = [&good](size_t at, std::string bytes) {
    std::string changed = good;
    changed.replace(at, bytes.size(), bytes);
    return changed;
  };
  pc::testing::write_file(drive() / "NDV.HSC", good);
  ASSERT_TRUE(read_high_scores()) << "the empty list the game writes";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a score that is not its measures' sum", with(162, "\xff\xff\xff\x7f")},
      {"a name without its end", with(0, std::string(50, 'A'))},
      {"a byte after a name's end", with(30, "x")},
      {"a control character in a death text", with(50, "You\x07")},
      {"days below 0", with(154, std::string("\xff\xff\xff\xff", 4))},
      {"a skill above the highest", with(150, std::string("\x00\x01\x00\x00", 4))},
      {"kilometres of no number", with(158, std::string("\x00\x00\xc0\x7f", 4))},
      {"a place better than the one above it",
       with(kScoreBytes + 150, std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0a\x00\x00\x00", 16))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::testing::write_file(drive() / "NDV.HSC", c.bytes);
    fs::remove(drive() / "NDV.HS~");
    EXPECT_FALSE(read_high_scores());
    EXPECT_EQ(pc::testing::read_file(drive() / "NDV.HS~"), c.bytes);
    EXPECT_FALSE(fs::exists(drive() / "NDV.HSC"));
  }
}

// The list written with the machine switched off and with the disk full at
// every file-changing call, then settled as the next start does: the old list
// or the new one whole, the damaged list kept beside it untouched, nothing
// else left.
TEST_F(CharacterFolderTest, AListWriteStoppedAtEveryCallLeavesTheOldListOrTheNew) {
  const std::string damaged = "a list cut short";
  pc::testing::write_file(drive() / "NDV.HS~", damaged);
  read_high_scores();
  ASSERT_TRUE(write_high_scores());
  const std::string old_list = pc::testing::read_file(drive() / "NDV.HSC");
  score_table.high_scores[0] = ScoreRecord{};
  std::snprintf(score_table.high_scores[0].name, sizeof score_table.high_scores[0].name, "Aino Lakeside");
  score_table.high_scores[0].days = 12;
  score_table.high_scores[0].score = 12;
  insert_score();
  const auto files = [this] {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(drive()))
      if (entry.is_regular_file()) found[entry.path().filename().string()] = pc::testing::read_file(entry.path());
    return found;
  };
  auto expected = files();
  pc::set_file_fault_plan({});
  ASSERT_TRUE(write_high_scores());
  const long steps = pc::file_changes_counted();
  pc::clear_file_fault_plan();
  const std::string new_list = pc::testing::read_file(drive() / "NDV.HSC");
  ASSERT_NE(new_list, old_list);
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    bool saw_old = false, saw_new = false;
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE((fault == pc::FileFault::kFullDisk ? "full disk at " : "killed at ") + std::to_string(at));
      pc::dos_close_all();
      pc::testing::write_file(drive() / "NDV.HSC", old_list);
      pc::set_file_fault_plan({.at = at, .fault = fault});
      const bool written = write_high_scores();
      pc::clear_file_fault_plan();
      EXPECT_TRUE(settle_high_scores());
      const auto after = files();
      const std::string list = after.count("NDV.HSC") ? after.at("NDV.HSC") : "(none)";
      EXPECT_TRUE(list == old_list || list == new_list) << list.size() << " bytes";
      if (written) {
        EXPECT_TRUE(list == new_list) << "a list said written is the new one";
      }
      expected["NDV.HSC"] = list;
      EXPECT_TRUE(after == expected) << "only the list changes, the damaged one stays; files: " << after.size();
      saw_old = saw_old || list == old_list;
      saw_new = saw_new || list == new_list;
    }
    EXPECT_TRUE(saw_old && saw_new);
  }
}

// A list of random bytes of the right length is read whole and shown with
// every field in its place: the skill mastery ends before "Wandered around:"
// and nothing reaches the screen's right margin.
class ScoreScreenTest : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    game_folder.base_dir = "C:\\";
    score_table = ScoreTable{};
  }
  // The list with Aino Lakeside in it written from `old_list`, switched off
  // at the first call after which `reached` holds; false when none.
  bool stopped_where(const std::string& old_list, const std::function<bool()>& reached) {
    std::snprintf(score_table.high_scores[0].name, sizeof score_table.high_scores[0].name, "Aino Lakeside");
    score_table.high_scores[0].days = 12;
    score_table.high_scores[0].score = 12;
    insert_score();
    for (long at = 0; at < 50; ++at) {
      pc::dos_close_all();
      for (const char* left : {"SCORES.MRK", "SCORES.MR$", "SCORES.MR~", "NDV.HS$"}) fs::remove(drive() / left);
      pc::testing::write_file(drive() / "NDV.HSC", old_list);
      pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kSwitchedOff});
      write_high_scores();
      pc::clear_file_fault_plan();
      if (reached()) return true;
    }
    return false;
  }
  // The pixels drawn on the line under the list.
  static int told_line() {
    int drawn = 0;
    const uint8_t ground = vram(790, 590);
    for (int y = 580; y < 596; ++y)
      for (int x = 200; x < 700; ++x) drawn += vram(x, y) != ground;
    return drawn;
  }
};

// The list's write stopped right after its mark, its work file then cut or
// removed (a disk that reorders writes can leave that), or the mark reaching
// out to a file of the game's that is not the list's: the settling at start
// keeps the old list whole, and the next showing of the list says so, once.
// A work file beside the mark that the mark does not name is no file of the
// list's: it stays, the new list goes in place and nothing is said.
TEST_F(ScoreScreenTest, AListWriteStoppedBesideADamagedMissingOrExtraWorkFileKeepsAWholeListAndSaysSo) {
  read_high_scores();
  ASSERT_TRUE(write_high_scores());
  const std::string old_list = pc::testing::read_file(drive() / "NDV.HSC");
  ASSERT_TRUE(stopped_where(old_list, [&] { return fs::exists(drive() / "SCORES.MRK") && fs::exists(drive() / "NDV.HS$"); }));
  const std::string mark = pc::testing::read_file(drive() / "SCORES.MRK"), new_list = pc::testing::read_file(drive() / "NDV.HS$");
  ASSERT_EQ(mark.rfind("FILESET\r\n", 0), 0u) << mark;
  ASSERT_NE(mark.find("\r\nEND "), std::string::npos) << mark;
  const std::string reaching_out = "FILESET\r\nSETUP.NDV\r\n" + mark.substr(9, mark.find("END ") - 9) +
                                   "SETUP.NDV 5 0123ABCD\r\nEND\r\n";
  struct Case {
    const char* what;
    const char* work;                  // a work file beside the mark, as the stop left it
    std::optional<std::string> bytes;  // nothing: removed
    std::string mark;
    bool whole;                        // the new list goes in place
  };
  const Case cases[] = {
      {"the list's work file cut", "NDV.HS$", "cut", mark, false},
      {"the list's work file removed", "NDV.HS$", std::nullopt, mark, false},
      {"the mark naming a work file of the setup's beside", "SETUP.ND$", "extra", reaching_out, false},
      {"a work file the mark does not name beside", "MYLIST.HS$", "the player's own", mark, true},
      {"every file as measured", "NDV.HS$", new_list, mark, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::dos_close_all();
    pc::testing::write_file(drive() / "NDV.HSC", old_list);
    pc::testing::write_file(drive() / "NDV.HS$", new_list);
    pc::testing::write_file(drive() / "SCORES.MRK", c.mark);
    pc::testing::write_file(drive() / "SETUP.NDV", "the setup");
    if (c.bytes) pc::testing::write_file(drive() / c.work, *c.bytes);
    else fs::remove(drive() / c.work);
    EXPECT_EQ(settle_high_scores(), c.whole);
    EXPECT_EQ(pc::testing::read_file(drive() / "NDV.HSC"), c.whole ? new_list : old_list);
    EXPECT_FALSE(fs::exists(drive() / "NDV.HS$"));
    EXPECT_FALSE(fs::exists(drive() / "SCORES.MRK"));
    EXPECT_EQ(pc::testing::read_file(drive() / "SETUP.NDV"), "the setup");
    if (std::string(c.work) != "NDV.HS$") {
      EXPECT_EQ(pc::testing::read_file(drive() / c.work), *c.bytes) << "not the list's";
    }
    fs::remove(drive() / c.work);
    ASSERT_NO_FATAL_FAILURE(testing::type_text("xx"));
    show_high_scores(0);
    EXPECT_EQ(told_line() > 0, !c.whole) << "the list says its last change was not finished";
    show_high_scores(0);
    EXPECT_EQ(told_line(), 0) << "said once";
  }
}

// The list's write whose settling had begun (the mark under its going name,
// the old list removed) when the program stopped, then the list's work file
// cut: the next settling cannot have the list. The list shown next is a new
// one, and the line under it says which file was lost and why, once; never
// that the list before was kept.
TEST_F(ScoreScreenTest, AListChangeASettlingHadBegunSaysTheListIsLost) {
  read_high_scores();
  ASSERT_TRUE(write_high_scores());
  const std::string old_list = pc::testing::read_file(drive() / "NDV.HSC");
  ASSERT_TRUE(stopped_where(old_list, [&] {
    return fs::exists(drive() / "SCORES.MR~") && !fs::exists(drive() / "NDV.HSC") && fs::exists(drive() / "NDV.HS$");
  }));
  pc::testing::write_file(drive() / "NDV.HS$", "cut");
  EXPECT_FALSE(settle_high_scores());
  EXPECT_EQ(score_table.to_tell,
            std::vector<std::string>{"NDV.HSC: its new copy was cut short; it is lost. A new list begins."});
  EXPECT_FALSE(fs::exists(drive() / "NDV.HS$") || fs::exists(drive() / "SCORES.MR~"));
  ASSERT_NO_FATAL_FAILURE(testing::type_text("xx"));
  show_high_scores(0);
  EXPECT_GT(told_line(), 0) << "the list says what was lost";
  for (int p = 1; p <= kScorePlaces; ++p) EXPECT_EQ(score_table.high_scores[size_t(p)].score, 0) << "a new list";
  show_high_scores(0);
  EXPECT_EQ(told_line(), 0) << "said once";
}

// More lines to tell than the box under the list holds, long ones among
// them: as many whole lines as fit stand in the box, each row within it and
// none over another, and the rest wait for the next showing, where they are
// told.
TEST_F(ScoreScreenTest, WhatTheListTellsStandsInItsBoxAndTheRestWaits) {
  read_high_scores();
  ASSERT_NO_FATAL_FAILURE(testing::type_text("xxx"));
  show_high_scores(0);
  std::vector<uint8_t> plain(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) plain[size_t(y * 800 + x)] = vram(x, y);
  for (int n = 0; n < 6; ++n) tell_under_list("Line " + std::to_string(n) + " " + std::string(size_t(40 + 20 * n), 'x'));
  show_high_scores(0);
  int outside = 0;
  std::vector<int> rows;
  for (int y = 0; y < 600; ++y) {
    bool inked = false;
    for (int x = 0; x < 800; ++x) {
      if (vram(x, y) == plain[size_t(y * 800 + x)]) continue;
      if (x >= 136 && x < 790 && y >= 505 && y < 598) inked = true;
      else ++outside;
    }
    if (inked) rows.push_back(y);
  }
  EXPECT_EQ(outside, 0) << "pixels drawn past the box";
  EXPECT_GE(rows.size(), 50u) << "six rows of glyphs";
  const std::vector<std::string> waiting = score_table.to_tell;
  ASSERT_FALSE(waiting.empty()) << "more than the box holds";
  EXPECT_EQ(waiting.front().substr(0, 6), "Line " + std::to_string(6 - waiting.size()));
  show_high_scores(0);
  EXPECT_TRUE(score_table.to_tell.empty()) << "told the next time";
}

// The widest list the game can write, of random letters, is drawn with every
// field in its place: the skill mastery ends before "Wandered around:" and
// nothing reaches the screen's right margin.
TEST_F(ScoreScreenTest, TheWidestListIsDrawnWithinItsPlaces) {
  std::mt19937 gen(5);
  std::string bytes(kScorePlaces * kScoreBytes, '\0');
  for (int p = 0; p < kScorePlaces; ++p) {
    ScoreRecord r;
    for (char& c : r.name) c = char(' ' + gen() % 95);
    for (char& c : r.death_text) c = char(' ' + gen() % 95);
    r.name[sizeof r.name - 1] = r.death_text[sizeof r.death_text - 1] = 0;
    r.average_skill = kHighestSkillLevel;
    r.days = 1'500'000'000 - p;
    r.kilometres = 5e8f;
    r.score = score_of(r.kilometres, r.days, r.average_skill);
    write_score(r, std::span<uint8_t, kScoreBytes>(reinterpret_cast<uint8_t*>(bytes.data()) + size_t(p) * kScoreBytes,
                                                   kScoreBytes));
  }
  pc::testing::write_file(drive() / "NDV.HSC", bytes);
  ASSERT_NO_FATAL_FAILURE(testing::type_text("x"));
  show_high_scores(0);
  EXPECT_EQ(pc::testing::read_file(drive() / "NDV.HSC"), bytes) << "read as the game writes it";
  const uint8_t ground = vram(700, 20);
  int at_the_margin = 0;
  for (int y = 40; y < 500; ++y)
    for (int x = 790; x < 800; ++x) at_the_margin += vram(x, y) != ground;
  EXPECT_EQ(at_the_margin, 0) << "pixels drawn in the right margin";
  for (int p = 1; p <= kScorePlaces; ++p) {
    ASSERT_NE(score_table.high_scores[size_t(p)].score, 0) << "place " << p << " is shown";
    const int row = snap_to_line(47 * p + 25);
    int before_wandered = 0;
    for (int y = row + 2; y < row + 9; ++y)
      for (int x = 290; x < 310; ++x) before_wandered += vram(x, y) != ground;
    EXPECT_EQ(before_wandered, 0) << "place " << p << ": the skill mastery runs into \"Wandered around:\"";
  }
  int32_t days = 0;
  std::memcpy(&days, bytes.data() + 154, sizeof days);
  EXPECT_EQ(score_table.high_scores[1].days, days) << "the list keeps what it read";
}

}  // namespace
}  // namespace ndv
