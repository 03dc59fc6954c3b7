// A new game's set-up: the scenario menu and its story, the start sheet, the
// clean-up of the character directory, the empty area creatures, the catalogue
// and the game course's choice.
#include "ndv/shell/new_game_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <sys/wait.h>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/game_course.h"
#include "ndv/world/area_persistence.h"
#include "platform/pc.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;
using testing::enter;
using testing::type_keys;
using testing::type_text;

// Each test runs as a character named Aino, whose directory AINO is made on the test drive before
// the test starts.
class NewGame : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
    std::strcpy(player.name, "Aino");
    current_character.char_dir = "AINO";
    fs::create_directories(drive() / "AINO");
  }
  void TearDown() override {
    // The character directory is cleared and the run state reset, so that a later test does not
    // start inside AINO.
    current_character.char_dir.clear();
    pc::reset_run_state();
    GraphicsTest::TearDown();
  }
  void scenario(const fs::path& file, const std::string& text) { testing::write_file(drive() / file, text); }
  std::string read(const fs::path& file) { return testing::read_file(drive() / file); }
  // Scenario 0 in the character directory, 1..3 in the game directory.
  void four_scenarios() {
    // A scenario file's lines are a title, a menu line, a picture name and then the story.
    // story_text copies all of them except the menu line.
    scenario("AINO/RNDCAMP.0", "Free land\r\nA land of your own\r\nRNDCAMP\r\nStory zero.\r\n");
    for (int n = 1; n <= 3; ++n)
      scenario("RNDCAMP." + std::to_string(n), "Title " + std::to_string(n) + "\r\nLine\r\nRNDCAMP" +
                                                   std::to_string(n) + "\r\nStory " + std::to_string(n) + ".\r\n");
  }
};

// Files 0 to 3 exist and 4 does not, so the count stops at 4 and RNDCAMP.5 is not counted.
// Scenario 0 is looked up in the character directory and any other number in the game directory,
// even a number beyond the count, such as 11.
TEST_F(NewGame, ScenariosAreCountedToTheFirstGap) {
  four_scenarios();
  scenario("RNDCAMP.5", "x\r\n");
  EXPECT_EQ(scenario_count("AINO"), 4);
  EXPECT_EQ(scenario_file(0, "AINO"), "AINO\\RNDCAMP.0");
  EXPECT_EQ(scenario_file(11, "AINO"), "RNDCAMP.11");
}

TEST_F(NewGame, TheNumberTypedIsItsLeadingDigits) {
  const struct {
    const char* typed;
    int number;
  } cases[] = {{"7", 7}, {"02", 2}, {"", 0}, {"1x", 1}, {"x1", 0}};
  // Only the digits before the first other character count: "1x" gives 1, while "x1" and the empty
  // text give 0.
  for (const auto& c : cases) EXPECT_EQ(scenario_number(c.typed), c.number) << c.typed;
}

TEST_F(NewGame, StoryFileBytes) {
  // Two lines: only the title line. A full file: the title line with its
  // stray CR, then the picture and the story; a last line without its end is
  // not copied.
  scenario("RNDCAMP.1", "Two lines\r\nMenu line\r\n");
  const std::vector<uint8_t> two = story_text(1, "AINO");
  EXPECT_EQ(std::string(two.begin(), two.end()), "Scenario: Two lines\r\n\r");
  scenario("RNDCAMP.1", "Title\r\nMenu\r\nPICTURE\r\nFirst line.\r\n\r\nLast line.\r\nno end");
  const std::vector<uint8_t> full = story_text(1, "AINO");
  EXPECT_EQ(std::string(full.begin(), full.end()),
            "Scenario: Title\r\n\rPICTURE\r\nFirst line.\r\n\r\nLast line.\r\n");
  // A number with no scenario file gives an empty text.
  EXPECT_TRUE(story_text(9, "AINO").empty());
}

// The keys are "7" (beyond the four scenarios, so the menu comes again), then "02" for scenario 2,
// then "Y" to accept its preview. pending_scenario is 100 plus the number taken: 102 here, and 100
// for scenario zero in the next test. The story goes into the character directory, and
// CAMPAIGN.DAT goes into the game directory.
TEST_F(NewGame, SevenShowsTheMenuAgainAndZeroTwoTakesTheSecond) {
  four_scenarios();
  ASSERT_NO_FATAL_FAILURE(type_text("7"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("02"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("Y"));
  EXPECT_EQ(choose_scenario("AINO"), "AINO");
  EXPECT_EQ(player.pending_scenario, 102);
  EXPECT_STREQ(player.world_dir, "AINO");
  EXPECT_EQ(read("AINO/story.txt"), "Scenario: Title 2\r\n\rRNDCAMP2\r\nStory 2.\r\n");
  EXPECT_EQ(read("CAMPAIGN.DAT"), "RND\r\n");
}

// The preview of scenario 3 is refused with the "n" after an "x"; then Enter with nothing typed
// reads as 0, and "y" accepts scenario zero from the character directory.
TEST_F(NewGame, NothingTypedTakesScenarioZeroAfterARefusedPreview) {
  four_scenarios();
  ASSERT_NO_FATAL_FAILURE(type_text("3"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("xn"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("y"));
  choose_scenario("AINO");
  EXPECT_EQ(player.pending_scenario, 100);
  EXPECT_EQ(read("AINO/story.txt"), "Scenario: Free land\r\n\rRNDCAMP\r\nStory zero.\r\n");
}

TEST_F(NewGame, NoScenarioAtAllIsAClearError) {
  // With no scenario file at all, choose_scenario ends the process with a nonzero status, which
  // EXPECT_EXIT checks in a child process.
  EXPECT_EXIT(choose_scenario("AINO"), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}

TEST_F(NewGame, StartSheet) {
  testing::write_file(drive() / "AINO" / "STARTMAP", "NDVJK\r\n");
  // saved_x is set beforehand so that the 99 checked below must come from read_start_map.
  player.saved_x = 4;
  read_start_map("AINO");
  // The map name is the first line of STARTMAP without its CR LF; the start is x 99, y 0, heading
  // 3, on a world of 20 by 20 sheets.
  EXPECT_STREQ(player.map_name, "NDVJK");
  EXPECT_EQ(player.saved_x, 99);
  EXPECT_EQ(player.saved_y, 0);
  EXPECT_EQ(player.saved_heading, 3);
  EXPECT_EQ(player.world_columns, 20);
  EXPECT_EQ(player.world_rows, 20);
  fs::remove(drive() / "AINO" / "STARTMAP");
  // A missing STARTMAP ends the run with a nonzero status, and so does one whose first line is
  // empty.
  EXPECT_EXIT(read_start_map("AINO"), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
  testing::write_file(drive() / "AINO" / "STARTMAP", "\r\n");
  EXPECT_EXIT(read_start_map("AINO"), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}

// The cleaning takes the files a world of the game names after its sheets
// and after the maps made in play (local areas, cave levels), its
// description index and its visits; a file of any other name is the
// player's, even with a world file's extension, and stays.
TEST_F(NewGame, CleaningTouchesOnlyTheCharacterDirectory) {
  // The list mixes files that cleaning removes with ones it must keep, as the list at the end
  // shows. Lower-case names such as ndvtt.nfo, TAA4523.map and 3m01.map are removed, while near
  // misses such as TAA452.MAP, 3M1.MAP and TAA4523.TXT stay.
  for (const char* file : {"NDVAA.MAP", "X.TLK", "NDVAA.DAT", "NDVAA.PLM", "GLOBAL.INF", "A.POP", "GLOBNFO.NFO",
                           "R1.REG", "AINO.NVS", "STARTMAP", "RNDCAMP.0", "ndvtt.nfo", "NDVTA.REG", "MYMAP.MAP",
                           "NDVAU.MAP", "NDVAA.MAP.TXT", "NOTES.NFO", "TAA4523.map", "tkt0599.PLM", "TAB45100.DAT",
                           "3m01.map", "12M14.DAT", "TAA452.MAP", "TAU4523.MAP", "TAA4523.TXT", "TRIP2026.MAP",
                           "M01.MAP", "3M1.MAP", "3X01.DAT", "TAA4523.TLK"})
    testing::write_file(drive() / "AINO" / file, "x");
  // A world-style file in the game directory itself must survive, which shows that cleaning
  // reaches only into AINO.
  testing::write_file(drive() / "KEEP.MAP", "x");
  // The index is marked replaced so that the lookup before cleaning is answered from the
  // GLOBNFO.NFO just written; its answer differs from the one after cleaning.
  description_index_replaced();
  EXPECT_EQ(get_map_description("NDVAA", ""), "UNKNOWN");
  const std::string before = current_dir();
  clean_character_dir("AINO");
  // Cleaning must leave the working directory where it found it.
  EXPECT_EQ(current_dir(), before);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(drive() / "AINO")) left.push_back(entry.path().filename());
  // The directory order is not fixed, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"3M1.MAP", "3X01.DAT", "A.POP", "AINO.NVS", "M01.MAP", "MYMAP.MAP",
                                            "NDVAA.MAP.TXT", "NDVAU.MAP", "NOTES.NFO", "R1.REG", "RNDCAMP.0",
                                            "STARTMAP", "TAA452.MAP", "TAA4523.TLK", "TAA4523.TXT", "TAU4523.MAP",
                                            "TRIP2026.MAP", "X.TLK"}));
  EXPECT_TRUE(fs::exists(drive() / "KEEP.MAP"));
  EXPECT_EQ(get_map_description("NDVAA", ""), "UNKNOWN TERRITORY");  // the index went too
}

TEST_F(NewGame, EmptyAreaCreatures) {
  // The partner record is given a body, a speed and two names, to show which of them the empty
  // records drop.
  scene_creatures.partner_record.body = 7;
  scene_creatures.partner_record.speed = 60;
  std::strcpy(scene_creatures.partner_record.shown_name, "Wolf");
  std::strcpy(scene_creatures.partner_record.personal_name, "Grey");
  ASSERT_EQ(write_empty_area_creatures("AINO"), 0);
  const std::string bytes = read("AINO/AINO.CRS");
  ASSERT_EQ(bytes.size(), size_t(kAreaCreatureRecords) * kCreatureRecordBytes);
  // Each written record is the partner record with its body zeroed and both names cleared; other
  // fields, such as the speed of 60, are kept.
  Creature expected = scene_creatures.partner_record;
  expected.body = 0;
  std::memset(expected.shown_name, 0, sizeof expected.shown_name);
  std::memset(expected.personal_name, 0, sizeof expected.personal_name);
  std::vector<uint8_t> one(kCreatureRecordBytes);
  write_creature_record(expected, std::span<uint8_t, kCreatureRecordBytes>(one.data(), kCreatureRecordBytes));
  // The first, the second and the record at index 2999 must all match.
  for (int n : {0, 1, 2999})
    EXPECT_EQ(bytes.substr(size_t(n) * kCreatureRecordBytes, kCreatureRecordBytes), std::string(one.begin(), one.end()));
}

TEST_F(NewGame, CatalogueInBothPlaces) {
  create_object_catalogue("AINO");
  EXPECT_EQ(read("AINO/CONSTANT.OBJ"), read("CONSTANT.OBJ"));
  // 400 records of 79 bytes make 31600 bytes, and the copy in AINO must be byte for byte the same.
  EXPECT_EQ(read("CONSTANT.OBJ").size(), size_t(400) * 79);
}

// The course files with their 27 records.
class CourseChoice : public NewGame {
 protected:
  void SetUp() override {
    NewGame::SetUp();
    // Each course file is filled with its own first letter, so that a copy in TASKDESC shows which
    // course it came from.
    for (const char* file : {"WILD.TAS", "HUNT.TAS", "MISC.TAS"})
      testing::write_file(drive() / file, std::string(size_t(kTaskRecords) * kTaskDescBytes, file[0]));
  }
  std::string task_data() { return read("AINO/TASKDATA"); }
};

TEST_F(CourseChoice, DigitsOnlyAndTheFilesOfEachCourse) {
  const struct {
    const char* keys;
    const char* file;
    TaskState state;
  } cases[] = {
      {"4x0", nullptr, {1000, 1000, 0, 0}},
      {"1", "WILD.TAS", {0, 1, 1, -1}},
      {"a2", "HUNT.TAS", {0, 1, 1, -1}},
      {"3", "MISC.TAS", {0, 1, 1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // TASKDESC is removed before each case, so that its absence or its contents belong to that
    // case alone.
    fs::remove(drive() / "AINO" / "TASKDESC");
    ASSERT_NO_FATAL_FAILURE(type_text(c.keys));
    task_state.held_task = 5;  // a course of before: a new one holds nothing
    choose_game_course();
    EXPECT_EQ(task_state.goal, c.state.goal);
    EXPECT_EQ(task_state.task, c.state.task);
    EXPECT_EQ(task_state.accomplished, c.state.accomplished);
    EXPECT_EQ(task_state.feature, c.state.feature);
    // Any choice, even one of no course, leaves no task held.
    EXPECT_EQ(task_state.held_task, 0);
    std::array<uint8_t, kTaskStateBytes> bytes{};
    write_task_state(c.state, bytes);
    // TASKDATA holds only the first task_state_file_bytes bytes of the state's full image.
    EXPECT_EQ(task_data(), std::string(bytes.begin(), bytes.begin() + long(task_state_file_bytes(c.state))));
    if (c.file) EXPECT_EQ(read("AINO/TASKDESC"), read(c.file));
    else EXPECT_FALSE(fs::exists(drive() / "AINO" / "TASKDESC"));
  }
}

TEST_F(CourseChoice, AMissingOrShortCourseIsRefusedAtTheChoice) {
  fs::remove(drive() / "WILD.TAS");
  // HUNT.TAS holds 26 records, one fewer than a course needs, and WILD.TAS is gone. The keys "1"
  // and "2" are refused, and "3" takes MISC.TAS.
  testing::write_file(drive() / "HUNT.TAS", std::string(kTaskDescBytes * 26, 'H'));
  ASSERT_NO_FATAL_FAILURE(type_text("123"));
  choose_game_course();
  EXPECT_EQ(read("AINO/TASKDESC"), read("MISC.TAS"));
  EXPECT_EQ(task_state.task, 1);
}

}  // namespace
}  // namespace ndv
