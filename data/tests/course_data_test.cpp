// Tests of coursetasks, the tool of the game courses: a small course in, the
// exact records out, faulty sources refused with their lines; and every record
// of the built WILD.TAS, HUNT.TAS and MISC.TAS; and the start scenarios.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
using tool_test::read_all;
using tool_test::ToolRun;

constexpr size_t kRecord = 683;

int32_t i32_at(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
  return int32_t(v);
}
std::string text_at(const std::string& bytes, size_t at, size_t width) {
  const std::string field = bytes.substr(at, width);
  return field.substr(0, field.find('\0'));
}

class CourseDataTest : public tool_test::FolderTest {
 protected:
  CourseDataTest() : FolderTest("course-data-test") {}
  // The course's pictures are taken from a folder of sources of these sizes:
  // fire.txt, the largest the task screen shows (edge.txt), and three too
  // wide or too high for it.
  ToolRun run(const std::string& source) {
    std::ofstream(dir_ / "source.txt", std::ios::binary) << source;
    fs::create_directories(dir_ / "pictures");
    for (const auto& [name, size] : {std::pair{"fire", "200 100"}, {"edge", "461 477"}, {"wide", "462 100"},
                                     {"high", "100 478"}, {"screen", "800 590"}})
      std::ofstream(dir_ / "pictures" / (std::string(name) + ".txt")) << "size " << size << "\n";
    const fs::path out = dir_ / "out" / "FILE";
    fs::remove(out);
    std::string command = "'" + (fs::path(NDV_TOOLS_DIR) / "coursetasks").string() + "' '" +
                          (dir_ / "source.txt").string() + "' '" + out.string() + "' '" +
                          (dir_ / "pictures").string() + "' 2> '" + (dir_ / "errors.txt").string() + "'";
    return tool_test::run_tool(command, dir_ / "errors.txt", out);
  }
  static std::string course(int tasks, const std::string& first_task, const std::string& title = "TEST") {
    std::string s = "# a test course\ncourse: " + title + "\n" + first_task;
    for (int n = 2; n <= tasks; ++n) s += "task: T" + std::to_string(n) + "\ngoal: 2\n";
    return s + "completion: 2\n";
  }
};

TEST_F(CourseDataTest, RecordsByteForByte) {
  ToolRun r = run(course(25, "task: Fire\nbrief: Make a fire.\nbrief: Dry wood.\ngoal: 31\n"
                             "done: It burns.\npicture: FIRE.PCX\nreward: 1022\n"));
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_EQ(r.output.size(), 27 * kRecord);
  std::string first(kRecord, '\0');
  std::memcpy(&first[0], "Fire", 4);
  std::memcpy(&first[100], "Make a fire.", 12);
  std::memcpy(&first[220], "Dry wood.", 9);
  first[460] = 31;
  std::memcpy(&first[464], "It burns.", 9);
  std::memcpy(&first[664], "FIRE.PCX", 8);
  first[679] = char(0xFE);
  first[680] = 0x03;
  EXPECT_EQ(r.output.substr(kRecord, kRecord), first);
  std::string title(kRecord, '\0');
  std::memcpy(&title[0], "TEST", 4);
  EXPECT_EQ(r.output.substr(0, kRecord), title);
  const std::string last = r.output.substr(26 * kRecord);
  EXPECT_EQ(i32_at(last, 460), 0);
  EXPECT_EQ(i32_at(last, 679), 2);
}

TEST_F(CourseDataTest, FaultyCoursesAreRefusedWithTheirLines) {
  const struct {
    std::string source;
    const char* message;
  } cases[] = {
      {course(25, "task: A\ngoal: 13\n"), ":4: goal: '13' is no event code"},
      {course(25, "task: A\ngoal: 2\nreward: 1012\n"), ":5: reward: '1012' is no feature code"},
      {course(25, "task: A\ngoal: 2\npicture: A\\B.PCX\n"), ":5: picture: is a NAME.PCX"},
      {course(25, "task: A\ngoal: 2\npicture: LAKE.PCX\n"), ":5: the game has no picture LAKE.PCX"},
      {course(25, "task: A\n"), ":3: the task has no goal:"},
      {course(24, "task: A\ngoal: 2\n"), "a course has 25 tasks, not 24"},
      // What the task screen could not show: a line past the top box, a
      // title past its line of the list, a course's title past its box, a
      // picture that reaches under the list or past the screen's frame.
      {course(25, "task: A\ngoal: 2\nbrief: " + std::string(118, 'x') + "\n"),
       ":5: brief: holds at most 96 characters, as many as the task's box shows"},
      {course(25, "task: A\ngoal: 2\ndone: " + std::string(97, 'x') + "\n"), ":5: done: holds at most 96 characters"},
      {course(25, "task: " + std::string(62, 'x') + "\ngoal: 2\n"),
       ":3: task: holds at most 30 characters, as many as its line of the list of tasks shows"},
      {course(25, "task: " + std::string(31, 'x') + "\ngoal: 2\n"), ":3: task: holds at most 30 characters"},
      {course(25, "task: A\ngoal: 2\n", std::string(33, 'x')), ":2: course: holds at most 32"},
      {course(25, "task: A\ngoal: 2\npicture: SCREEN.PCX\n"),
       ":5: SCREEN.PCX is 800 x 590: the task screen shows a picture of at most 461 x 477"},
      {course(25, "task: A\ngoal: 2\npicture: WIDE.PCX\n"), ":5: WIDE.PCX is 462 x 100"},
      {course(25, "task: A\ngoal: 2\npicture: HIGH.PCX\n"), ":5: HIGH.PCX is 100 x 478"},
      {"course: X\ntask: A\ngoal: 2\n", ":0: no completion: line"},
      {course(25, "task: A\ngoal: 2\ncolour: red\n"), ":5: unknown key colour:"},
  };
  for (const auto& c : cases) {
    ToolRun r = run(c.source);
    EXPECT_EQ(r.exit_code, 1) << c.message;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(r.wrote);
  }
}

// As much as the task screen shows is taken: a brief and a done line of 96
// letters, a task's title of 30, the course's of 32, a picture of 461 x 477.
TEST_F(CourseDataTest, TheTaskScreensFullPlacesAreTaken) {
  ToolRun r = run(course(25,
                         "task: " + std::string(30, 'T') + "\nbrief: " + std::string(96, 'b') + "\ngoal: 2\ndone: " +
                             std::string(96, 'd') + "\npicture: EDGE.PCX\n",
                         std::string(32, 'C')));
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(text_at(r.output, 0, 100), std::string(32, 'C'));
  EXPECT_EQ(text_at(r.output, kRecord, 100), std::string(30, 'T'));
  EXPECT_EQ(text_at(r.output, kRecord + 100, 120), std::string(96, 'b'));
  EXPECT_EQ(text_at(r.output, kRecord + 464, 100), std::string(96, 'd'));
  EXPECT_EQ(text_at(r.output, kRecord + 664, 15), "EDGE.PCX");
}

TEST(BuiltCourses, EveryRecordOfTheThreeCourses) {
  const struct {
    const char* file;
    int kind;
  } courses[] = {{"WILD.TAS", 1}, {"HUNT.TAS", 2}, {"MISC.TAS", 3}};
  for (const auto& c : courses) {
    SCOPED_TRACE(c.file);
    const std::string bytes = read_all(fs::path(NDV_GAME_DIR) / c.file);
    ASSERT_EQ(bytes.size(), 27 * kRecord);
    EXPECT_FALSE(text_at(bytes, 0, 100).empty());
    for (int n = 1; n <= 25; ++n) {
      const std::string rec = bytes.substr(size_t(n) * kRecord, kRecord);
      EXPECT_FALSE(text_at(rec, 0, 100).empty()) << n;
      EXPECT_FALSE(text_at(rec, 100, 120).empty()) << n;
      EXPECT_GE(i32_at(rec, 460), 1) << n;
      EXPECT_LE(i32_at(rec, 460), 62) << n;
      const std::string picture = text_at(rec, 664, 15);
      if (!picture.empty()) {
        EXPECT_TRUE(picture.size() > 4 && picture.substr(picture.size() - 4) == ".PCX") << picture;
        const std::string pic = picture.substr(0, picture.size() - 4) + ".PIC";
        EXPECT_TRUE(fs::exists(fs::path(NDV_GAME_DIR) / "GFX" / pic)) << pic;
      }
      const int reward = i32_at(rec, 679);
      EXPECT_TRUE(reward == 0 || (reward >= 1000 && reward <= 1030)) << n;
      // Goals that count only in a certain place or way: the brief names it,
      // or the task cannot be done as it reads. Tracks searched count with
      // water close by on every side; the look around from a tall tree only;
      // the close look at a person, not at an animal; fishing with a rod, a
      // spear or a club (a rock is one); a trap waits or catches only for
      // one away two days or more.
      const struct {
        int goal;
        const char* word;
      } placed[] = {{42, "water"}, {52, "spruce"}, {37, "person"}, {35, "club"}, {5, "two days"}, {6, "two days"}};
      const std::string brief = text_at(rec, 100, 120) + " " + text_at(rec, 220, 120) + " " + text_at(rec, 340, 120);
      for (const auto& p : placed) {
        if (i32_at(rec, 460) == p.goal) {
          EXPECT_NE(brief.find(p.word), std::string::npos) << n << ": " << brief;
        }
      }
      // The congratulation names what its reward gives, by the name the
      // game gives it.
      const struct {
        int reward;
        const char* word;
      } given[] = {{1000, "trap"},   {1003, "shovel"}, {1005, "bow"},    {1006, "maps"},
                   {1008, "handaxe"}, {1009, "fishing rod"}, {1011, "pot"}, {1022, "torches"}};
      const std::string done = text_at(rec, 464, 100) + " " + text_at(rec, 564, 100);
      for (const auto& g : given) {
        if (reward == g.reward) {
          EXPECT_NE(done.find(g.word), std::string::npos) << n << ": " << done;
        }
      }
    }
    const std::string last = bytes.substr(26 * kRecord);
    EXPECT_EQ(i32_at(last, 460), 0);
    EXPECT_EQ(i32_at(last, 679), c.kind);
  }
}

TEST(BuiltScenarios, ElevenWithTheirStoriesAndPictures) {
  const fs::path game(NDV_GAME_DIR);
  EXPECT_FALSE(fs::exists(game / "RNDCAMP.12"));
  EXPECT_TRUE(fs::exists(game / "GFX" / "RNDCAMP.PIC"));
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    const std::string text = read_all(game / ("RNDCAMP." + std::to_string(n)));
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line ended";
    ASSERT_GE(lines.size(), 4u);
    EXPECT_LE(lines[0].size(), 78u);
    EXPECT_LE(lines[1].size(), 95u);
    EXPECT_LE(lines.size() - 3, 21u);
    for (size_t i = 3; i < lines.size(); ++i) EXPECT_LE(lines[i].size(), 95u);
    EXPECT_TRUE(fs::exists(game / "GFX" / (lines[2] + ".PIC"))) << lines[2];
  }
}

}  // namespace
