// Tests of countrymap and scenariotext, the tools of the world's data: small
// sources in, exact bytes out, faulty sources refused with their lines; and
// the built allmap.dat and RNDCAMP.0 as the world generator needs them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;

using tool_test::read_all;

using tool_test::ToolRun;

// Fixture for countrymap and scenariotext. Each run writes source.txt and pictures/test.txt into
// the test's own folder and reads back out/FILE.
class WorldDataTest : public tool_test::FolderTest {
 protected:
  WorldDataTest() : FolderTest("world-data-test") {}

  // A scenario's picture is taken from a folder with the one source test.txt.
  ToolRun run(const std::string& tool, const std::string& source) {
    std::ofstream(dir_ / "source.txt", std::ios::binary) << source;
    fs::create_directories(dir_ / "pictures");
    std::ofstream(dir_ / "pictures" / "test.txt") << "size 200 100\n";
    // The "out" folder is never created here, so a written file lies in a folder only the tool
    // could have made.
    const fs::path out = dir_ / "out" / "FILE";
    // CountryMapNoiseIsFixedAndBounded runs twice in one folder, and the second run must not find
    // the first run's file.
    fs::remove(out);
    // Only scenariotext is given the pictures folder, as its third argument.
    const std::string pictures = tool == "scenariotext" ? " '" + (dir_ / "pictures").string() + "'" : "";
    // Every path is put between single quotes, so blanks in the temporary folder's path reach the
    // tool as one argument.
    std::string command = "'" + (fs::path(NDV_TOOLS_DIR) / tool).string() + "' '" + (dir_ / "source.txt").string() +
                          "' '" + out.string() + "'" + pictures + " 2> '" + (dir_ / "errors.txt").string() + "'";
    return tool_test::run_tool(command, dir_ / "errors.txt", out);
  }
};

TEST_F(WorldDataTest, CountryMapFromADrawing) {
  // Trace: the map is 3 by 2 and starts filled with '.'. The drawing starts at column 1, row 0.
  // Row 0 becomes '.', 'M', '.' and row 1 becomes '.', '.', 'M'. That is exactly the bytes below:
  // three per cell (height, kind, roughness), written row by row.
  ToolRun r = run("countrymap",
                  "# two kinds of land\n"
                  "size 3 2\n"
                  "origin 1 0\n"
                  "noise 5 0 0\n"
                  "land . 100 1 20   plain\n"
                  "land M 250 0 60\n"
                  "fill .\n"
                  "map\n"
                  "M.\n"
                  ".M\n"
                  "end\n");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const unsigned char expected[] = {100, 1, 20, 250, 0, 60, 100, 1, 20,
                                    100, 1, 20, 100, 1, 20, 250, 0, 60};
  // The cast lets byte values such as 250 be compared as the exact bytes of the file.
  EXPECT_EQ(r.output, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST_F(WorldDataTest, CountryMapNoiseIsFixedAndBounded) {
  // A 40 by 40 map filled with the land "250 2 3", with noise switched on.
  const std::string source = "size 40 40\norigin 0 0\nnoise 9 10 5\nland . 250 2 3\nfill .\nmap\n.\nend\n";
  ToolRun first = run("countrymap", source);
  ToolRun second = run("countrymap", source);
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  // Two runs of the same source must give the same bytes, so the noise depends on the source
  // alone.
  EXPECT_EQ(first.output, second.output);
  // 40 × 40 cells × 3 bytes = 4800 bytes.
  ASSERT_EQ(first.output.size(), 40u * 40 * 3);
  bool varied = false;
  for (size_t at = 0; at < first.output.size(); at += 3) {
    const int height = static_cast<unsigned char>(first.output[at]);
    const int roughness = static_cast<unsigned char>(first.output[at + 2]);
    EXPECT_GE(height, 240);
    EXPECT_LE(height, 255);
    EXPECT_EQ(first.output[at + 1], 2);
    EXPECT_LE(roughness, 8);
    // At least one height must differ from the first cell's, or the noise changed nothing.
    varied |= height != static_cast<unsigned char>(first.output[0]);
  }
  EXPECT_TRUE(varied);
}

TEST_F(WorldDataTest, FaultyCountryMapsAreRefusedWithTheirLines) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"size 3 2\norigin 0 0\nland . 1 7 0\nfill .\nmap\n.\nend\n", ":3: land kind must be 0..3"},
      {"size 3 2\norigin 0 0\nland . 1 1 0\nfill .\nmap\n.x\nend\n", ":6: 'x' is no land"},
      {"size 3 2\norigin 2 0\nland . 1 1 0\nfill .\nmap\n..\nend\n", ":6: the drawing reaches past the map"},
      {"size 3 2\norigin 0 0\nland . 1 1 0\nfill .\nmap\n.\n", ":0: the map has no \"end\""},
      {"size 3 2\nheight 4\n", ":2: unknown line \"height\""},
  };
  for (const auto& c : cases) {
    ToolRun r = run("countrymap", c.source);
    EXPECT_EQ(r.exit_code, 1) << c.source;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(r.wrote);
  }
}

TEST_F(WorldDataTest, ScenarioFileFromItsSource) {
  // The blank line inside the story is kept; the blank line after "Last line." is not written.
  ToolRun r = run("scenariotext",
                  "# a test scenario\n"
                  "title: The Test\n"
                  "description: A short one.\n"
                  "picture: TEST\n"
                  "story:\n"
                  "First line.\n"
                  "\n"
                  "Last line.\n"
                  "\n");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "The Test\r\nA short one.\r\nTEST\r\nFirst line.\r\n\r\nLast line.\r\n");
  ToolRun bad = run("scenariotext", "title: The Test\npicture: MUCHTOOLONG\nstory:\nx\n");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.errors.find(":2: picture: needs 1 to 8 characters"), std::string::npos) << bad.errors;
  // The pictures folder holds only test.txt, which is what lets "picture: TEST" pass above, so
  // LAKE names no picture.
  ToolRun unknown = run("scenariotext", "title: T\ndescription: D\npicture: LAKE\nstory:\nx\n");
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_NE(unknown.errors.find(":3: the game has no picture LAKE"), std::string::npos) << unknown.errors;
  EXPECT_FALSE(unknown.wrote);
  EXPECT_NE(bad.errors.find(":0: no description: line"), std::string::npos) << bad.errors;
  EXPECT_FALSE(bad.wrote);
}

TEST(BuiltWorldData, CountryMapCoversEveryWorldAndScenarioHasItsLines) {
  const std::string map = read_all(fs::path(NDV_GAME_DIR) / "allmap.dat");
  // The file must be a whole number of 387-byte blocks, and at least 117 of them.
  ASSERT_GE(map.size(), 117u * 387);
  EXPECT_EQ(map.size() % 387, 0u);
  int mountains = 0, lowland = 0;
  // Each step of three bytes is one cell: its height, its kind (at most 3) and a third byte that
  // is not checked here.
  for (size_t at = 0; at < map.size(); at += 3) {
    EXPECT_LE(map[at + 1], 3);
    EXPECT_GE(static_cast<unsigned char>(map[at]), 1);
    if (static_cast<unsigned char>(map[at]) >= 240) ++mountains;
    if (static_cast<unsigned char>(map[at]) < 50) ++lowland;
  }
  // At least one cell must be 240 or higher and at least one below 50, so the built map holds both
  // high and low land.
  EXPECT_GT(mountains, 0);
  EXPECT_GT(lowland, 0);
  const std::string scenario = read_all(fs::path(NDV_GAME_DIR) / "RNDCAMP.0");
  size_t lines = 0;
  // Counts '\n' alone, so both "\r\n" and "\n" line ends are counted.
  for (char c : scenario) lines += c == '\n';
  EXPECT_GE(lines, 4u);
}

}  // namespace
