// Tests of legendc, the maker of the legend files: one legend of the source
// closed by "*END*", faulty sources refused with their lines, and the twenty
// legends the build placed in the game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;

using tool_test::ToolRun;

// A source of all twenty legends, each of four said lines, the first of
// `first` (TALE1's own text).
std::string twenty_legends(const std::string& first) {
  std::string text = "# legends\n";
  // Eight TALEs, seven TIPs and five WAYs make the twenty legends, the same list the built-legends
  // test walks.
  for (const auto& [kind, count] : {std::pair{"TALE", 8}, {"TIP", 7}, {"WAY", 5}}) {
    for (int n = 1; n <= count; ++n) {
      const std::string name = kind + std::to_string(n);
      text += "[" + name + "]\n";
      // Every other legend has a blank line after its second said line, and the expected WAY5
      // output leaves it out.
      text += name == "TALE1" ? first : "One.\nTwo.\n\nThree.\n:nods.\n";
    }
  }
  return text;
}

class LegendcTest : public tool_test::FolderTest {
 protected:
  LegendcTest() : FolderTest("legendc-test") {}
  ToolRun run(const std::string& source_text, const std::string& name) {
    const fs::path source = dir_ / "legends.txt", out = dir_ / "OUT.LEG", errors = dir_ / "errors";
    // Removing the old output first means a refused run that wrote nothing cannot be mistaken for
    // one that did.
    fs::remove(out);
    std::ofstream(source, std::ios::binary) << source_text;
    const std::string command = std::string(NDV_TOOLS_DIR) + "/legendc " + source.string() + " " + out.string() +
                                " " + name + " 2>" + errors.string();
    return tool_test::run_tool(command, errors, out);
  }
};

TEST_F(LegendcTest, OneLegendIsWrittenWithItsEnd) {
  // TALE1's text mixes LF and CRLF line ends. The output ends every line in CRLF and closes with
  // *END*.
  ToolRun r = run(twenty_legends("Long ago.\n:smiles.\nA wolf sang.\r\nThe end.\n"), "TALE1");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "Long ago.\r\n:smiles.\r\nA wolf sang.\r\nThe end.\r\n*END*\r\n");
  // Asking for WAY5 shows that the name picks which legend is written.
  r = run(twenty_legends("Long ago.\n:smiles.\nA wolf sang.\nThe end.\n"), "WAY5");
  EXPECT_EQ(r.output, "One.\r\nTwo.\r\nThree.\r\n:nods.\r\n*END*\r\n");
}

TEST_F(LegendcTest, FaultySourcesAreRefused) {
  struct Case {
    std::string source;
    const char* error;
  };
  const Case cases[] = {
      {twenty_legends("One.\nTwo.\nThree.\n"), "TALE1 needs 4 to 12 lines"},
      {twenty_legends("One.\nTwo.\nThree.\n%QUIT\n"), ":6: a said line may not start with a command"},
      {twenty_legends("One.\nTwo.\nThree *END* four.\nFive.\n"), ":5: no *END*"},
      {twenty_legends("One.\nTwo.\nThree.\n" + std::string(161, 'a') + "\n"), ":6: a line holds at most 160"},
      {twenty_legends("One.\nTwo.\nThree.\n:" + std::string(53, 'a') + "\n"), ":6: what he does is at most 52"},
      {twenty_legends("One.\nTwo.\nThree.\nFour.\n[TALE9]\nA.\n"), ":7: no legend is named TALE9"},
      {"[TALE1]\nOne.\nTwo.\nThree.\nFour.\n", "the legend WAY5 is missing"},
  };
  for (const Case& c : cases) {
    const ToolRun r = run(c.source, "TALE2");
    EXPECT_EQ(r.exit_code, 1) << c.error;
    EXPECT_FALSE(r.wrote) << c.error;
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
  }
}

TEST(BuiltLegends, EveryLegendIsPlaced) {
  for (const auto& [kind, count] : {std::pair{"TALE", 8}, {"TIP", 7}, {"WAY", 5}}) {
    for (int n = 1; n <= count; ++n) {
      const std::string name = kind + std::to_string(n) + ".LEG";
      const std::string text = tool_test::read_all(fs::path(NDV_GAME_DIR) / name);
      ASSERT_FALSE(text.empty()) << name;
      // The seven bytes "*END*\r\n" close every built legend. The assert above keeps an empty file
      // away from substr.
      EXPECT_EQ(text.substr(text.size() - 7), "*END*\r\n") << name;
    }
  }
}

}  // namespace
