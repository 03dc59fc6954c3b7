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

  // The need lists are read with a compatibility table of AXE, BRANCH and
  // THING and game-info pages of the topic TRAPS.
  ToolRun run(const std::string& mode, const std::string& source_text) {
    const fs::path source = dir_ / "source.txt", out = dir_ / "OUT.DAT", errors = dir_ / "errors";
    fs::remove(out);
    std::ofstream(source, std::ios::binary) << source_text;
    std::ofstream(dir_ / "compat.txt") << ";; a table\nAXE | 1 | 2 | AXE*\nBRANCH | 1 | 1 | BRANCH*\nTHING | 1 | 1 |\n";
    std::ofstream(dir_ / "info.txt") << ";; pages\n.START.\nTraps.\n***\n.TRAPS.\nSet one.\n***\n";
    std::string command = std::string(NDV_TOOLS_DIR) + "/needc " + source.string() + " " + out.string() + " " +
                          mode;
    if (mode == "needed") command += " " + (dir_ / "compat.txt").string() + " " + (dir_ / "info.txt").string();
    return tool_test::run_tool(command + " 2>" + errors.string(), errors, out);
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

// A requirement is a record of the table or held in (or holding) an object's
// name, as the dialog compares it; a topic is a page of the game-info.
TEST_F(NeedcTest, RequirementsAndTopicsNameWhatTheGameHas) {
  ToolRun r = run("needed", "RAFT NEEDS\nbuild a raft\n?TRAPS\nAXE\nROPE*2\nTREE TRUNK\nBRANCH-\n*END*\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  r = run("needed", "RAFT NEEDS\nbuild a raft\n?FISHES\nPEBBLES\nAXE\n*END*\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_FALSE(r.wrote);
  for (const char* fault : {":3: the game-info has no topic FISHES",
                            ":4: PEBBLES is no record of the compatibility table and no object's name"})
    EXPECT_NE(r.errors.find(fault), std::string::npos) << fault << "\n" << r.errors;
}

TEST_F(NeedcTest, CompatibilityRecordsBecomeFourLines) {
  ToolRun r = run("compat", "WATER | 13 | 1 |\nAXE | 1 | 2 | AXE*STONE-AXE*\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "WATER\n13\n1\n\nAXE\n1\n2\nAXE*STONE-AXE*\n");
  r = run("compat", "BARK | 1 | 1 | =BARK*\nTANNING | 1 | 1 | =BARK* FAT*ELK-SKIN*ROASTED MEAT*\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "BARK\n1\n1\n=BARK*\nTANNING\n1\n1\n=BARK* FAT*ELK-SKIN*ROASTED MEAT*\n");
  r = run("compat", "AXE | 0 | 2 | AXE*\nAXE | 1 | 4 | axe\nROPE | 1 | 1\nSTONE | 1 | 1 | PEBBLE*=AXE*=BARK*\n"
                    "BARK | 1 | 1 | BARK*\n");
  EXPECT_EQ(r.exit_code, 1);
  for (const char* fault : {":1: the test class", ":2: AXE is given twice", ":2: the result", ":2: accepted names",
                            ":3: a record is", ":4: no object's name holds PEBBLE", ":4: no object is named AXE",
                            ":5: BARK finds BIRCH-BARK NECKLACE too, which is no BARK: \"=BARK\" is BARK alone"})
    EXPECT_NE(r.errors.find(fault), std::string::npos) << fault << "\n" << r.errors;
  // A word of no whole name finds every object that holds it, and a whole
  // name finds its kinds: LINEN is every linen garment, BREAD every bread.
  r = run("compat", "CLOTH | 1 | 3 | LINEN*-SKIN*\nBREAD | 1 | 1 | BREAD*\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

}  // namespace
