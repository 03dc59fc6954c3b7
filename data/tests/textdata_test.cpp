// Tests of textdata, the maker of the plain text data files: the exact bytes of
// each mode, and faulty sources refused with their lines, writing nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "data/tests/tool_test_support.h"
#include "ndv/items/skill_rules.h"

namespace {

namespace fs = std::filesystem;

using tool_test::read_all;

using tool_test::ToolRun;

// Fixture for the textdata tests. Each test gets its own empty folder from FolderTest, and each
// call to run() reuses the same three files in that folder.
class TextdataTest : public tool_test::FolderTest {
 protected:
  // The prefix, the process id and the test's name together name the folder, so two tests never
  // share source.txt, OUT.DAT or errors.
  TextdataTest() : FolderTest("textdata-test") {}

  // Writes the source, runs "textdata SOURCE OUT MODE" through the shell with standard error sent
  // to the errors file, and returns what run_tool reads back.
  ToolRun run(const std::string& mode, const std::string& source_text) {
    const fs::path source = dir_ / "source.txt", out = dir_ / "OUT.DAT", errors = dir_ / "errors";
    // A test calls run() several times in one folder. Without this removal, a refused run would
    // still find the previous run's OUT.DAT, and run_tool would report it as written, with the old
    // bytes.
    fs::remove(out);
    // Binary mode keeps each "\r\n" of a source exactly as the test wrote it, so the tool's own
    // handling of carriage returns is what gets checked.
    std::ofstream(source, std::ios::binary) << source_text;
    // The "2>" redirection is done by the shell that std::system starts inside run_command.
    std::string command = std::string(NDV_TOOLS_DIR) + "/textdata " + source.string() + " " +
                          out.string() + " " + mode + " 2>" + errors.string();
    return tool_test::run_tool(command, errors, out);
  }
};

TEST_F(TextdataTest, NumberedLines) {
  // Trace: the "; phrases" line and the blank line are dropped, and so is the "\r" before the line
  // end of "1 $ dodge- aside." The numbers 0, 1 and 2 are cut off with the blank after them, and
  // each text ends with "\r\n".
  ToolRun r = run("numbered", "; phrases\n0 First.\n\n1 $ dodge- aside.\r\n2 Last\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "First.\r\n$ dodge- aside.\r\nLast\r\n");

  r = run("numbered", "0 One\n2 Three\nx Four\n3 " + std::string(79, 'a') + "\n");
  EXPECT_EQ(r.exit_code, 1);
  // The file was removed before the run, so an empty output here means no file was written.
  EXPECT_EQ(r.output, "");
  EXPECT_NE(r.errors.find(":2: line 1 expected"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":3: expected a line number"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":4: longer than 78"), std::string::npos) << r.errors;
}

TEST_F(TextdataTest, NameLists) {
  std::string names, expected;
  // Makes 100 different four-letter names: i / 26 picks the third letter and i % 26 the fourth.
  // For example, i = 0 gives "Kaaa", i = 27 gives "Kabb" and i = 99 gives "Kadv".
  for (int i = 0; i < 100; ++i) {
    std::string name = "Ka";
    name += char('a' + i / 26);
    name += char('a' + i % 26);
    names += name + "\n";
    expected += name + "\r\n";
  }
  ToolRun r = run("names", "; names\n" + names);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, expected);

  r = run("names", names + "Kaaa\nlowly\nAbcdefghijklmnop\nTwo words\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.errors.find(":101: the name Kaaa twice"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":102: a name is"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":103: a name is"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":104: a name is"), std::string::npos) << r.errors;
  // A single name is refused only for the count; the exit code is not checked here.
  r = run("names", "Kaarnu\n");
  EXPECT_NE(r.errors.find("fewer than 100"), std::string::npos) << r.errors;
}

TEST_F(TextdataTest, CultureFiles) {
  // Each "*NAME*" line opens a group. Its value lines "VALUE. :NN-NN" must run on without a gap
  // from 01 to 99: here 01-50 and then 51-99.
  const std::string good =
      "; groups\n*WEAPON*\nDAGGER.     :01-50\nSWORD.      :51-99\n*NUMBER*\n12#.   :01-99\n";
  ToolRun r = run("culture", good);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output,
            "*WEAPON*\r\nDAGGER.     :01-50\r\nSWORD.      :51-99\r\n*NUMBER*\r\n12#.   :01-99\r\n");

  r = run("culture",
          "BEFORE.  :01-99\n*A*\nX.  :01-40\nY.  :42-99\n*B*\nNODOT   :01-99\n*C*\nZ.  :01-98\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.errors.find(":1: a value line before any group"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":4: range should start at 41"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":6: expected VALUE. :NN-NN"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":7: the group's ranges do not reach 99"), std::string::npos) << r.errors;
}

// A culture value finds what it names, as the game looks for it: a species, a
// number, an object group, or objects of one name.
TEST_F(TextdataTest, CultureValuesFindWhatTheyName) {
  // All of these are accepted. A trailing "@" names a species, "!" names objects by a word of
  // their name, a leading "=" asks for that name alone, "#" marks a number, and a bare word such
  // as FUR is an object group.
  ToolRun r = run("culture", "*A*\nELK@.  :01-50\nBEAR@.  :51-99\n*B*\n=TURNIP!.  :01-30\nBLUEBERRIES!.  :31-40\n"
                             "FOOTRAGS!.  :41-60\n=HANDAXE!.  :61-70\nFUR.  :71-99\n*C*\n12#.  :01-99\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  const struct {
    std::string value, error;
  } faults[] = {
      {"DRAGON@", "no species DRAGON in the creature file"},
      {"TURNIP!", "TURNIP! finds FISTFUL OF TURNIP SEEDS too, which is no TURNIP: \"=TURNIP!\" is TURNIP alone"},
      {"BARK!", "BARK! finds BIRCH-BARK CAP too, which is no BARK"},
      {"=FOOTRAGS!", "no object is named FOOTRAGS"},
      {"HAND!", "no object is named with HAND"},
      {"AXES", "no object group AXES"},
      {"1000#", "a number is 0..999"},
  };
  for (const auto& f : faults) {
    r = run("culture", "*A*\nFUR.  :01-50\n" + f.value + ".  :51-99\n");
    EXPECT_EQ(r.exit_code, 1) << f.value;
    EXPECT_NE(r.errors.find(":3: " + f.error), std::string::npos) << r.errors;
  }
  // "ELK@" is a known species. After the object group FUR, it is refused only because the group
  // would then mix kinds.
  r = run("culture", "*A*\nFUR.  :01-50\nELK@.  :51-99\n");
  EXPECT_NE(r.errors.find(":3: the group's values are all objects, all creatures or all numbers"), std::string::npos)
      << r.errors;
}

// Every skill of the game is described once; the descriptions of the others
// are given after the two of each case.
TEST_F(TextdataTest, SkillDescriptions) {
  std::string rest, rest_out;
  // Builds both the source and the expected output for every skill of the rules except the four
  // written out by hand below. Each "NAME: Its use." becomes two lines, the name and then its
  // description.
  for (const ndv::skill_rules::SkillRule& rule : ndv::skill_rules::kSkillRules) {
    const std::string name = rule.name;
    if (name == "DODGE" || name == "SKIING" || name == "AXE" || name == "BOW") continue;
    rest += name + ": Its use.\n";
    rest_out += name + "\r\nIts use.\r\n";
  }
  // The blanks around " On snow. " are trimmed away, so SKIING's description comes out as "On
  // snow.".
  ToolRun r = run("skills", "; skills\nDODGE: Stepping aside.\nSKIING:  On snow. \nAXE: A.\nBOW: B.\n" + rest);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "DODGE\r\nStepping aside.\r\nSKIING\r\nOn snow.\r\nAXE\r\nA.\r\nBOW\r\nB.\r\n" + rest_out);
  r = run("skills", "DODGE: A.\nDODGE: B.\nbow: C.\nAXE " + std::string(78, 'x') + "\nAXE: " + std::string(78, 'x') +
                        "\nSKI ING: On snow.\n" + rest);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.errors.find(":2: the skill DODGE comes twice"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":3: the game has no skill bow"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":4: a line is"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":5: a description is 1 to 77"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":6: the game has no skill SKI ING"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":0: the skill SKIING has no description"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(":0: the skill BOW has no description"), std::string::npos) << r.errors;
}

TEST(BuiltSkillDescriptions, TwentySixSkillsInPairsOfLines) {
  const std::string text = tool_test::read_all(fs::path(NDV_GAME_DIR) / "SKILL.DSC");
  size_t lines = 0, at = 0;
  // Walks the file one "\r\n"-ended line at a time. end - at is the line's length without its
  // "\r\n".
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    EXPECT_LE(end - at, 77u);
    ++lines;
  }
  // at only reaches the file's size when the last line also ends with "\r\n" and nothing follows
  // it.
  EXPECT_EQ(at, text.size());
  // Two lines for each of the 26 skills: its name and its description.
  EXPECT_EQ(lines, 52u);
}

TEST_F(TextdataTest, TalkTexts) {
  // An act of 52 characters stands on its row after the longest name: "* ",
  // 39 letters, a blank and the act make the 94 letters the row holds.
  const std::string act = ":" + std::string(52, 'a');
  // The comment line and the blank line are dropped, while the "^", "_" and ":" lines pass through
  // unchanged.
  ToolRun r = run("talk", "; a healer's words\n^\nLie still.\n\n:binds your wounds.\n_\n" + act + "\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "^\r\nLie still.\r\n:binds your wounds.\r\n_\r\n" + act + "\r\n");
  // The first two faults are about the whole text, so their messages are matched without a line
  // number.
  const struct {
    std::string source, error;
  } faults[] = {{"Alone.\n", "2 to 6 lines"},
                {"1\n2\n3\n4\n5\n6\n7\n", "2 to 6 lines"},
                {"Fine.\n" + std::string(99, 'a') + "\n", ":2: a talk line is at most 98"},
                // The act said past the action line's row beside a long name.
                {"; the healer\n:washes your wounds, presses moss on them and binds them with clean strips of linen.\nRest.\n",
                 ":2: an act is at most 52 characters"},
                {"Rest.\n: " + std::string(53, 'a') + "\n", ":2: an act is at most 52 characters"}};
  for (const auto& f : faults) {
    r = run("talk", f.source);
    EXPECT_EQ(r.exit_code, 1) << f.source;
    EXPECT_EQ(r.output, "");
    EXPECT_NE(r.errors.find(f.error), std::string::npos) << r.errors;
  }
}

// The ten talk texts the people show: 2 to 6 lines of at most 98 characters,
// each act short enough to stand on the action line's row after any name.
TEST(BuiltTalkTexts, TenTextsOfTwoToSixLines) {
  for (const char* name : {"NOADV", "COMPOK", "HEAL_DIS", "HEAL_DI2", "HEAL_WO", "HEAL_FI", "NOFOOD", "MED_PAID",
                           "MED_MORE", "MED_ASK"}) {
    const std::string text = read_all(fs::path(NDV_GAME_DIR) / (std::string(name) + ".TAL"));
    size_t lines = 0, at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
      EXPECT_LE(end - at, 98u) << name;
      if (text[at] == ':') {
        // For an act line, end - at - 1 leaves out the ':'. For example, ":" followed by 52
        // letters gives end - at = 53, and 53 - 1 = 52, which is just allowed.
        EXPECT_LE(end - at - 1, 52u) << name;
      }
      ++lines;
    }
    EXPECT_EQ(at, text.size()) << name;
    EXPECT_GE(lines, 2u) << name;
    EXPECT_LE(lines, 6u) << name;
  }
}

TEST_F(TextdataTest, RitualWords) {
  // As in the numbered mode, comment and blank lines go and "\r\n" in the source is read as a
  // plain line end.
  ToolRun r = run("ritual", "; a rite\nOne\n\nTwo\r\nThree\nFour\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, "One\r\nTwo\r\nThree\r\nFour\r\n");
  // A 46-character line and a count of only three lines are both refused in one run. The count
  // message carries no line number.
  r = run("ritual", "One\n" + std::string(46, 'x') + "\nThree\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, "");
  EXPECT_NE(r.errors.find(":2: a ritual's line is at most 45"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("a ritual has 4 to 14 lines"), std::string::npos) << r.errors;
}

TEST(BuiltRitualWords, EveryRiteFitsItsBox) {
  for (const char* rite : {"SLEEPP", "TIMBERP", "GREET", "HUNT", "BLOODS", "BLOODP", "NBAN", "NSAFE", "FOXREQ",
                           "FREQ", "FORIGIN", "OIRON", "FTRAP", "PIKE"}) {
    const std::string text = tool_test::read_all(fs::path(NDV_GAME_DIR) / (std::string(rite) + ".RIT"));
    size_t lines = 0, at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
      EXPECT_LE(end - at, 45u) << rite;
      ++lines;
    }
    EXPECT_EQ(at, text.size()) << rite;
    EXPECT_GE(lines, 4u) << rite;
    EXPECT_LE(lines, 14u) << rite;
  }
}

// The words of the general topics: the whole source of the game, and that
// source with one fault put in at a time, each refused at its line.
class TopicTextsTest : public TextdataTest {
 protected:
  void SetUp() override {
    TextdataTest::SetUp();
    // read_all gives an empty string for a missing file, so the assertion stops the test before
    // any edit is tried on nothing.
    source_ = read_all(fs::path(NDV_DATA_DIR) / "text" / "topics.txt");
    ASSERT_FALSE(source_.empty());
  }
  // The source with its first `from` replaced, and the line number the
  // replacement starts at.
  std::pair<std::string, int> with(const std::string& from, const std::string& to) const {
    const size_t at = source_.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    std::string changed = source_;
    changed.replace(at, from.size(), to);
    return {changed, 1 + int(std::count(source_.begin(), source_.begin() + std::ptrdiff_t(at), '\n'))};
  }
  // The unedited source, read once per test in SetUp.
  std::string source_;
};

TEST_F(TopicTextsTest, TheGamesWordsAreWrittenEntryByEntry) {
  // The whole real source must be accepted, or none of the later checks mean anything.
  ToolRun r = run("topics", source_);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // rfind(..., 0) == 0 means the output starts with this entry: "[NAME]\r\n" and then its line.
  EXPECT_EQ(r.output.rfind("[NO LAKES]\r\nNo lakes here as far as I know.\r\n", 0), 0u);
  // Quotes keep the blanks a joined reply needs; braces pass as they are.
  EXPECT_NE(r.output.find("\r\n[AND THEN]\r\n and then \r\n[GO WEST]\r\n"), std::string::npos);
  EXPECT_NE(r.output.find("\r\n[ASK FOR ANIMAL]\r\nI need a {animal}.\r\n"), std::string::npos);
  // No ';' anywhere shows that the source's comment lines left nothing behind.
  EXPECT_EQ(r.output.find(';'), std::string::npos);
  // The last "\r\n" stands at size() - 2, so the output ends with a line end and nothing follows
  // it.
  EXPECT_EQ(r.output.size() - 2, r.output.rfind("\r\n"));
}

TEST_F(TopicTextsTest, AFaultyEntryIsRefusedAtItsLine) {
  const struct {
    std::string from, to, error;
  } faults[] = {
      {"[NO LAKES]\nNo lakes here as far as I know.\n", "[NO LAKES]\n", "NO LAKES has 3 lines, not 2"},
      {"[YES]\n", "[YES]\nGood.\n", "YES has 1 lines, not 2"},
      {"[WORKMEN]", "[WORKERS]", "the game asks for no entry WORKERS"},
      {"[NO]\nI'm sorry to hear that...\n", "", "the entry NO is missing"},
      {"[ASK ITEM]", "[NO LAKES]", "the entry NO LAKES is given twice"},
      {"Well, there are about {number}", "Well, there are about {name}", "the only word in braces of this entry is {number}"},
      {"Good! Very good!", "Good, {player}!", "this entry fills in no word in braces"},
      {"Good! Very good!", "%Good!", "a said line may not begin with the script's mark '%'"},
      {"Good! Very good!", "Good *END* now.", "*START* and *END* close the script's blocks"},
      {"\"Let's see now...I'm not very sure about this but I think that \"",
       "Let's see now...I'm not very sure about this but I think that ",
       "a line that begins or ends with a blank is written between double quotes"},
      {"Good! Very good!", std::string(201, 'a'), "longer than 200 characters"},
      {"There is this item I'm looking for...", std::string(71, 'a'), "longer than 70 characters"},
      {"you helping me", std::string(61, 'a'), "longer than 60 characters"},
  };
  // Each case edits the first place where its text occurs in the real source, so the other entries
  // stay valid and only that one fault is reported.
  for (const auto& f : faults) {
    const auto [source, line] = with(f.from, f.to);
    const ToolRun r = run("topics", source);
    EXPECT_EQ(r.exit_code, 1) << f.error;
    // wrote is checked, not just the output, because a refused source must leave no file at all.
    EXPECT_FALSE(r.wrote) << f.error;
    const bool whole_file = f.error.find("missing") != std::string::npos;
    const std::string where = ":" + std::to_string(whole_file ? 0 : line) + ": ";
    EXPECT_NE(r.errors.find(where + f.error), std::string::npos) << f.error << "\n" << r.errors;
  }
}

}  // namespace
