// The note catalogue and the game-info pages: notesc and infoc turn a small
// source into exact bytes and refuse faulty sources with their lines; the built
// notes.std holds a line for every note code the game prints (the list in
// data/notes/codes.txt, which must in turn name every code written in the
// game's sources); the built GAME.NFO holds the topics the game opens, and its
// pictures exist.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;

using tool_test::read_all;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

using tool_test::ToolRun;

// Runs the tool on the source; infoc also gets a folder of two picture
// sources, VALE (360 x 240, shown 240 x 160 at the page's lower right) and
// TALL (360 x 330, which would reach below the page).
ToolRun run_tool(const std::string& tool, const std::string& source) {
  fs::path dir = fs::temp_directory_path() / ("ndv-" + tool + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "pictures");
  std::ofstream(dir / "source.txt", std::ios::binary) << source;
  std::ofstream(dir / "pictures" / "vale.txt") << "; a picture\nsize 360 240\nfill 3\n";
  std::ofstream(dir / "pictures" / "tall.txt") << "size 360 330\n";
  std::string command = std::string(NDV_TOOLS_DIR) + "/" + tool + " " + (dir / "source.txt").string() + " " +
                        (dir / "out").string() + (tool == "infoc" ? " " + (dir / "pictures").string() : "") + " 2> " +
                        (dir / "errors").string();
  ToolRun run = tool_test::run_tool(command, dir / "errors", dir / "out");
  fs::remove_all(dir);
  return run;
}

TEST(Notesc, CommentsGoAndLinesEndInCrLf) {
  ToolRun run = run_tool("notesc", "; a comment\n\n*X prompts\n#Choose a square.A\n*Y\n!Careful!A\n");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.output, "*X prompts\r\n#Choose a square.A\r\n*Y\r\n!Careful!A\r\n");
}

TEST(Notesc, FaultsAreRefusedWithTheirLines) {
  struct Case {
    std::string source, message;
  } cases[] = {
      {"Before any section.A\n", "source.txt:1: a note before the first section"},
      {"*X\nOne.A\nTwo.A\n", "source.txt:3: code *XA is given twice"},
      {"*X\n" + std::string(129, 'x') + "\n" + std::string(130, 'y') + "\n", "source.txt:3: longer than 129"},
      {"*X\nA\n", "source.txt:2: a note needs its text and its code letter"},
      {"* no letter\n", "source.txt:1: a section line needs its letter"},
  };
  for (const Case& c : cases) {
    ToolRun run = run_tool("notesc", c.source);
    EXPECT_EQ(run.exit_code, 1) << c.source;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(run.wrote);
  }
  std::string many;  // 8 sections of 40 notes: 328 lines
  for (int s = 0; s < 8; ++s) {
    many += std::string("*") + char('a' + s) + "\n";
    for (int i = 0; i < 40; ++i) many += std::string("note ") + char('A' + i) + "\n";
  }
  ToolRun run = run_tool("notesc", many);
  EXPECT_NE(run.errors.find("source.txt:301: more than 300 lines"), std::string::npos) << run.errors.substr(0, 300);
}

TEST(Infoc, PagesInCodePage437) {
  ToolRun run = run_tool("infoc", ";; comment\n.START.\nThe Driikil\xc3\xa4inen and the \xc3\x96.\n%POP\nVALE.PCX\n***\n");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.output, ".START.\r\nThe Driikil\x84inen and the \x99.\r\n%POP\r\nVALE.PCX\r\n***\r\n");
}

// n lines of the text.
std::string lines(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text + "\n";
  return out;
}

TEST(Infoc, NamesInCapitalsThatTheBrowserLinksAreTaken) {
  // Linked where the name first stands, even in small letters; a name inside a
  // longer word is no name of its own.
  ToolRun run = run_tool("infoc", ".START.\nSee FISH, the fish's FISH and FISHING.\nA fish or FISH.\n***\n"
                                  ".FISH.\nOn the START page.\n***\n");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
}

TEST(Infoc, AFullPageBesideItsPictureIsTaken) {
  // 37 lines, the last 14 of them beside the picture and short enough to end before it.
  ToolRun run = run_tool("infoc", ".START.\n%POP\nVALE.PCX\n" + lines(20, std::string(75, 'x')) +
                                      lines(14, std::string(41, 'x')) + lines(3, std::string(75, 'x')) + "***\n");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
}

TEST(Infoc, FaultsAreRefusedWithTheirLines) {
  struct Case {
    std::string source, message;
  } cases[] = {
      {".START.\n" + std::string(76, 'x') + "\n", "source.txt:2: longer than 75 characters"},
      {".AB.\n", "source.txt:1: a topic line is .NAME."},
      {".Fishing.\n", "source.txt:1: topic names are written in upper case"},
      {".START.\n.START.\n", "source.txt:2: topic START is given twice"},
      {".START.\n%POP\n../SECRET.PCX\n", "source.txt:3: a picture name"},
      {".START.\n%POP\n", "the picture name is missing"},
      {".START.\nCaf\xc3\xa9\n", "source.txt:2: a character the game cannot show"},
      {".START.\n%POP\nLAKE.PCX\n", "source.txt:3: the game has no picture LAKE.PCX"},
      {".START.\n" + lines(38, "A line.") + "***\n", "source.txt:1: the page of START has 38 lines; its box shows 37"},
      // The page is found where its name first stands between full stops: here in a line of START's page.
      {".START.\nSee .FISH.\n***\n.FISH.\nFish.\n***\n",
       "source.txt:4: the browser finds the page of FISH at line 2, where .FISH. stands first"},
      {".START.\n%POP\nTALL.PCX\n***\n", "source.txt:3: the picture reaches out of the page of START"},
      // A name written in capitals is a link only between blanks, commas, full stops and apostrophes.
      {".START.\nSee (FISH).\n***\n.FISH.\nFish.\n***\n", "source.txt:2: FISH is not linked"},
      {".START.\n%POP\nVALE.PCX\n" + lines(20, "Short.") + std::string(42, 'x') + "\n***\n",
       "source.txt:24: the line runs under the picture of the page of START"},
  };
  for (const Case& c : cases) {
    ToolRun run = run_tool("infoc", c.source);
    EXPECT_EQ(run.exit_code, 1) << c.source;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(run.wrote);
  }
}

// Every code of codes.txt has a line in its section of the built catalogue.
TEST(NoteCensus, EveryCodeTheGamePrintsHasALine) {
  std::vector<std::string> catalogue = lines_of(read_all(fs::path(NDV_GAME_DIR) / "notes.std"));
  ASSERT_FALSE(catalogue.empty());
  ASSERT_LE(catalogue.size(), 300u);
  std::set<std::string> held;
  char section = 0;
  for (const std::string& line : catalogue) {
    ASSERT_LE(line.size(), 129u) << line;
    if (line.size() < 2) continue;
    if (line[0] == '*') section = line[1];
    else held.insert(std::string("*") + section + line.back());
  }
  std::set<std::string> listed;
  for (const std::string& line : lines_of(read_all(fs::path(NDV_DATA_DIR) / "notes/codes.txt"))) {
    if (line.empty() || line[0] == ';') continue;
    listed.insert(line.substr(0, 3));
    EXPECT_TRUE(held.count(line.substr(0, 3))) << line.substr(0, 3) << " has no line in notes.std";
  }
  EXPECT_GE(listed.size(), 200u);

  // The game's own sources print no code that the list does not name.
  std::regex code("\"(\\*[A-Za-z\\[][A-Za-z\\[])\"");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(NDV_DATA_DIR).parent_path() / "ndv")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    if (entry.path().string().find("/tests/") != std::string::npos) continue;
    std::string text = read_all(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), code), end; m != end; ++m)
      EXPECT_TRUE(listed.count((*m)[1].str())) << (*m)[1].str() << " in " << entry.path();
  }
}

TEST(GameInfo, TheTopicsTheGameOpensAndThePictures) {
  std::vector<std::string> pages = lines_of(read_all(fs::path(NDV_GAME_DIR) / "GAME.NFO"));
  std::set<std::string> topics;
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string& line = pages[i];
    ASSERT_LE(line.size(), 80u) << line;
    if (line.size() > 2 && line[0] == '.') topics.insert(line.substr(1, line.size() - 2));
    if (!line.empty() && line[0] == '%') {
      ASSERT_LT(i + 1, pages.size());
      std::string picture = pages[i + 1];
      std::string pic = picture.substr(0, picture.find('.')) + ".PIC";
      EXPECT_TRUE(fs::exists(fs::path(NDV_GAME_DIR) / "GFX" / pic)) << picture;
    }
  }
  for (const char* t :
       {"START", "CULTURES", "THE TUNDRAVALE", "INJURIES", "ARMOUR MATERIALS", "TRAPS",
        // the skills
        "DODGE", "AGRICULTURE", "SHIELD", "DAGGER", "SWORD", "CLUB", "AXE", "FLAIL", "SPEAR", "BOW",
        "CROSSBOW", "UNARMED", "PHYSICIAN", "CLIMBING", "COOKERY", "RITUAL", "SKIING", "SURVIVAL",
        "TIMBERCRAFT", "SWIMMING", "FISHING", "WEATHERLORE", "FORAGING", "HIDEWORKING", "TRACKING",
        "WOODCARVING",
        // the animals and people a meeting offers
        "BEAR", "LYNX", "STAG", "ELK", "HARE", "WOLF", "FOX", "BADGER", "PINE-MARTEN", "WEASEL",
        "POLECAT", "ERMINE", "ARCTIC FOX", "GLUTTON", "NJERPEZIT", "RAT", "BLACK GROUSE", "SQUIRREL",
        "BOAR", "BEAVER", "WILD REINDEER", "REINDEER"})
    EXPECT_TRUE(topics.count(t)) << t;
}

// The page of a topic as the browser reads it: after the first line holding
// ".TOPIC.", up to the next "***", its lines joined by blanks.
std::string page_of(const std::vector<std::string>& pages, const std::string& topic) {
  size_t at = 0;
  while (at < pages.size() && pages[at].find("." + topic + ".") == std::string::npos) ++at;
  std::string text;
  for (++at; at < pages.size() && pages[at].find("***") == std::string::npos; ++at) text += pages[at] + " ";
  return text;
}

// The pages tell what the game does: where the stakes of a fence come from
// (the need list asks for a slender trunk), what woodcarving does (it
// decorates a wooden thing), that birch-bark shoes are not made, what a rope,
// a torch, skis and a shovel do when applied.
TEST(GameInfo, PagesSayWhatTheGameDoes) {
  const std::vector<std::string> pages = lines_of(read_all(fs::path(NDV_GAME_DIR) / "GAME.NFO"));
  const struct {
    const char* topic;
    const char* says;
    const char* not_says;
  } cases[] = {
      {"FENCE", "from a slender tree trunk", "from branches"},
      {"WOODEN STAKE", "cut from a young tree", "branch"},
      {"WOODCARVING", "Carving decorations into a wooden thing", "Carving tools"},
      {"SHOES", "found or traded, not made", "made in an evening"},
      {"NECKLACE", "guards it a little", "guards nothing"},
      {"ARMOUR MATERIALS", "birch-bark guards a little", "Hardened leather"},
      {"AGRICULTURE", "sow turnip seeds or peas", "rye"},
      {"SURVIVAL", "cutting a hole in the ice", "bed of branches"},
      {"ROPE", "lead it on a leash", "CLIMBING"},
      {"TORCH", "Apply it to light it", "Wield it"},
      {"SKIS", "Apply them to put them on", "Wear them"},
  };
  for (const auto& c : cases) {
    const std::string page = page_of(pages, c.topic);
    EXPECT_NE(page.find(c.says), std::string::npos) << c.topic << ": " << page;
    EXPECT_EQ(page.find(c.not_says), std::string::npos) << c.topic << ": " << page;
  }
  // The stake's need list asks for what the pages say.
  const std::string needed = read_all(fs::path(NDV_GAME_DIR) / "NEEDED.DAT");
  EXPECT_NE(needed.find("WOODEN STAKE NEEDS\nsplit and sharpen wooden stakes\nCUTTING WEAPON\nSLENDER TRUNK^\n"),
            std::string::npos);
  // The skills screen says it as the pages do.
  const std::string skills = read_all(fs::path(NDV_GAME_DIR) / "SKILL.DSC");
  EXPECT_NE(skills.find("WOODCARVING\r\nCarving decorations into a wooden thing"), std::string::npos) << skills;
}

}  // namespace
