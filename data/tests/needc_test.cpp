// Tests of needc, the maker of the need lists and the compatibility table:
// the bytes written, and faulty sources refused with their lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
using tool_test::ToolRun;

class NeedcTest : public tool_test::FolderTest {
 protected:
  NeedcTest() : FolderTest("needc-test") {}

  ToolRun run(const std::string& mode, const std::string& source_text) {
    const fs::path source = dir_ / "source.txt", out = dir_ / "OUT.DAT", errors = dir_ / "errors";
    fs::remove(out);
    std::ofstream(source, std::ios::binary) << source_text;
    std::string command = std::string(NDV_TOOLS_DIR) + "/needc " + source.string() + " " + out.string() + " " +
                          mode + " 2>" + errors.string();
    return tool_test::run_tool(command, errors, out);
  }
};

TEST_F(NeedcTest, NeedListsAreWrittenInCodePage437) {
  ToolRun r = run("needed", ";; a comment\n\nK\xC3\x84P\xC3\x84L\xC3\x84LAUTA NEEDS\nbuild a fox trap\n?TRAPS\nAXE\nBRANCH*4\n*END*\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "K\x8EP\x8EL\x8ELAUTA NEEDS\nbuild a fox trap\n?TRAPS\nAXE\nBRANCH*4\n*END*\n");
  std::string ten = "TEN NEEDS\nten things\n";
  for (int i = 0; i < 10; ++i) ten += "THING\n";
  r = run("needed", ten + "*END*\nLONG NEEDS\nlong\nA NAME OF TWENTY-FIVE CHS^\n?A TOPIC OF TWENTY-FIVE CH\n*END*\nOPEN NEEDS\nx\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "");
  for (const char* fault : {":12: more than 9", ":16: a requirement is", ":17: a topic", ":19: the block has no"})
    EXPECT_NE(r.errors.find(fault), std::string::npos) << fault << "\n" << r.errors;
}

TEST_F(NeedcTest, CompatibilityRecordsBecomeFourLines) {
  ToolRun r = run("compat", "WATER | 13 | 1 |\nAXE | 1 | 2 | AXE*STONE-AXE*\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "WATER\n13\n1\n\nAXE\n1\n2\nAXE*STONE-AXE*\n");
  r = run("compat", "AXE | 0 | 2 | AXE*\nAXE | 1 | 4 | axe\nROPE | 1 | 1\n");
  EXPECT_EQ(r.exit_code, 1);
  for (const char* fault : {":1: the test class", ":2: AXE is given twice", ":2: the result", ":2: accepted names",
                            ":3: a record is"})
    EXPECT_NE(r.errors.find(fault), std::string::npos) << fault << "\n" << r.errors;
}

}  // namespace
