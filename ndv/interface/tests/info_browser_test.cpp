// The game-info browser: the topic index and its bounds, link detection on a
// page line, the link list, history, pages found and not found, the hint file,
// and a walk through pages with the keys.
#include "ndv/interface/info_browser.h"

#include <gtest/gtest.h>

#include <random>

#include "ndv/base/text_case.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/tests/graphics_fixture.h"

namespace ndv::testing {
namespace {

const char* kFixture =
    ".START.\n"
    "Welcome. Read about FISHING, or about skiing and traps.\n"
    "Fishing again: the fishing link shows once.\n"
    "***\n"
    ".FISHING.\n"
    "Nets and hooks. Skiing is elsewhere; SKIINGS is no word.\n"
    "%POP\n"
    "NOFILE.PCX\n"
    "The line after the picture is text.\n"
    "***\n"
    ".SKIING.\n"
    "Long boards. Back to START.\n"
    "***\n"
    ".TRAPS.\n"
    "Traps are the last page and run to the end of the file.\n";

class InfoBrowserTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    write_file(drive() / "GAME.NFO", kFixture);
    load_info_topics();
    info_browser_state.info_history.fill("");
    info_browser_state.last_page_topic.clear();
  }
  void TearDown() override {
    info_browser_state.game_info_index.fill("");
    GraphicsTest::TearDown();
  }
  static std::vector<std::string> link_topics(const std::string& line, const std::string& page) {
    std::vector<std::string> out;
    for (const LineLink& l : find_line_links(" " + line, page)) out.push_back(l.topic);
    return out;
  }
};

TEST_F(InfoBrowserTest, TheIndexAndItsBounds) {
  EXPECT_EQ(info_browser_state.game_info_index[0], "START");
  EXPECT_EQ(info_browser_state.game_info_index[3], "TRAPS");
  EXPECT_EQ(info_browser_state.game_info_index[4], "");
  EXPECT_EQ(topic_in_index("fishing"), 1);
  EXPECT_EQ(topic_in_index("FISH"), 0);
  EXPECT_EQ(topic_in_index(""), 0);

  std::string many;
  for (int i = 0; i < 400; ++i) many += ".TOPIC NUMBER " + std::to_string(i) + std::string(60, 'X') + ".\n";
  write_file(drive() / "GAME.NFO", many);
  load_info_topics();
  EXPECT_EQ(info_browser_state.game_info_index[299].size(), size_t(kInfoTopicLength));
  EXPECT_EQ(info_browser_state.game_info_index[299].substr(0, 17), "TOPIC NUMBER 299X");
  fs::remove(drive() / "GAME.NFO");
  load_info_topics();
  EXPECT_EQ(info_browser_state.game_info_index[0], "");
}

// The game's texts change case in code page 437: a..z and the Nordic a and o
// umlauts and a ring have capitals; every other byte stays (a Latin-1 umlaut
// is no letter here). Topics are matched so, and a name put in small letters
// but the first keeps its umlauts small ("Pyh\x84k\x94ng\x84s").
TEST(TextCase, TheLettersAToZAndTheNordicLettersChangeCase) {
  const struct {
    std::string_view text, upper, lower, name;
  } cases[] = {
      {"Skiing", "SKIING", "skiing", "Skiing"},
      {"k\x84rp\x94", "K\x8ERP\x99", "k\x84rp\x94", "K\x84rp\x94"},
      {"PYH\x8EK\x99NG\x8ES", "PYH\x8EK\x99NG\x8ES", "pyh\x84k\x94ng\x84s", "Pyh\x84k\x94ng\x84s"},
      {"\x8E\x99", "\x8E\x99", "\x84\x94", "\x8E\x94"},
      {"\x86\x8F", "\x8F\x8F", "\x86\x86", "\x8F\x86"},
      {"\xE4\xF6!", "\xE4\xF6!", "\xE4\xF6!", "\xE4\xF6!"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_upper(c.text), c.upper) << c.text;
    EXPECT_EQ(text_lower(c.text), c.lower) << c.text;
    EXPECT_EQ(name_case(c.text), c.name) << c.text;
  }
}

TEST_F(InfoBrowserTest, LinksStandAsWholeWords) {
  using V = std::vector<std::string>;
  EXPECT_EQ(link_topics("Read about FISHING, or about skiing and traps.", "START"), (V{"FISHING", "SKIING", "TRAPS"}));
  EXPECT_EQ(link_topics("Fishing at the start of a line.", "START"), (V{"FISHING"}));
  EXPECT_EQ(link_topics("SKIINGS and overfishing are no links.", "START"), V{});
  EXPECT_EQ(link_topics("The old man's 'traps' too.", "START"), (V{"TRAPS"}));
  EXPECT_EQ(link_topics("Nets for fishing.", "FISHING"), V{}) << "never the page's own topic";
  // Only the first occurrence counts: inside a word first, no link.
  EXPECT_EQ(link_topics("Overfishing, then fishing.", "START"), V{});

  // A topic twice on a page is listed once; at most 42 page links.
  info_links = InfoLinks{};
  add_link("FISHING");
  add_link("FISHING");
  EXPECT_EQ(info_links.count, 3);
  for (int i = 0; i < 60; ++i) add_link("T" + std::to_string(i));
  EXPECT_EQ(info_links.count, kInfoLinks);
  EXPECT_EQ(info_links.topics[kInfoLinks - 1], "T40");
}

TEST_F(InfoBrowserTest, PagesAndHistory) {
  std::vector<uint8_t> before = frame();
  EXPECT_EQ(read_info_page("NO SUCH TOPIC"), 0);
  EXPECT_EQ(read_info_page("ST"), 0) << "two letters never open a page";
  EXPECT_EQ(frame(), before);

  ASSERT_EQ(read_info_page("start"), 1);
  EXPECT_EQ(info_links.count, 5) << "FISHING, SKIING and TRAPS once each";
  EXPECT_EQ(info_links.topics[2], "FISHING");
  EXPECT_EQ(info_browser_state.last_page_topic, "") << "the page ended at ***";
  ASSERT_EQ(read_info_page("TRAPS"), 1);
  EXPECT_EQ(info_browser_state.last_page_topic, "TRAPS");

  info_browser_state.info_history.fill("");
  push_history("START");
  push_history("FISHING");
  push_history("FISHING");
  EXPECT_EQ(info_browser_state.info_history[kInfoHistory - 2], "START");
  EXPECT_EQ(pop_history(), "START");
  EXPECT_EQ(pop_history(), "");
  for (int i = 0; i < 40; ++i) push_history("T" + std::to_string(i));
  EXPECT_EQ(info_browser_state.info_history[0], "T10") << "the oldest are lost";
}

TEST_F(InfoBrowserTest, TheHintFileAndBox) {
  show_info_hint("NOT A TOPIC", "There is more to learn about this topic.", 1);
  EXPECT_EQ(read_file(drive() / "GFX.NFO"), "NOT A TOPIC\r\n");
  EXPECT_EQ(vram(300, 570), 8) << "the hint box cleared";
  show_info_hint("SKIING", "There is more to learn about this topic.", 0);
  EXPECT_EQ(read_file(drive() / "GFX.NFO"), "SKIING\r\n");
  EXPECT_NE(vram(300, 570), 8);
}

TEST_F(InfoBrowserTest, WalkingThroughPages) {
  // From START: down to SKIING, follow it; back with Left; Enter on FISHING;
  // the letter P moves like Down; then a free topic; Escape leaves.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kDown), enter()}));
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kLeft)}));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(show_info_page("START"), 1);
  EXPECT_EQ(info_browser_state.info_history.back(), "FISHING");
  EXPECT_EQ(info_browser_state.info_history[kInfoHistory - 2], "START");
  EXPECT_EQ(pc::keyboard_count(), 0);

  ASSERT_NO_FATAL_FAILURE(type_keys({{0x39, ' '}}));
  ASSERT_NO_FATAL_FAILURE(type_text("traps"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), {0x39, ' '}}));
  ASSERT_NO_FATAL_FAILURE(type_text("quit"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  EXPECT_EQ(show_info_page("SKIING"), 1);
  EXPECT_EQ(info_browser_state.info_history.back(), "TRAPS");
  EXPECT_EQ(pc::keyboard_count(), 0);
}

// The unknown topic's notice takes one key, a plain or an extended one: no
// half of it is left for the next reader.
TEST_F(InfoBrowserTest, AnUnknownTopicSaysSo) {
  for (const Key key : {Key{0x2D, 'x'}, extended(pc::scan::kDown)}) {
    SCOPED_TRACE(int(key.scan));
    ASSERT_NO_FATAL_FAILURE(type_keys({key}));
    info_browser("dragons");
    EXPECT_EQ(pc::keyboard_count(), 0);
    EXPECT_FALSE(pc::dos_kbhit()) << "the key was taken whole";
    int red = 0;
    for (int x = 20; x < 400; ++x)
      for (int y = 40; y < 55; ++y) red += vram(x, y) == 4;
    EXPECT_GT(red, 100) << "No information about DRAGONS available!";
  }
}

}  // namespace
}  // namespace ndv::testing

namespace ndv::testing {
namespace {

// Damaged pages and catalogues: random bytes and cuts of the good fixtures are
// read within bounds and never hang.
TEST_F(InfoBrowserTest, DamagedFilesAreReadSanely) {
  std::mt19937 random(20261214);
  const std::string good = kFixture;
  const std::string notes = "*X\n#Choose a square.A\n!You cannot see there.B\n*e\nYou hide.T\n";
  for (int round = 0; round < 2000; ++round) {
    std::string bad = round % 2 ? good : notes;
    if (round % 3 == 0) {
      bad.resize(random() % bad.size());
    } else {
      for (int k = 0; k < 1 + int(random() % 6); ++k) bad[random() % bad.size()] = char(random());
    }
    if (round % 2) {
      write_file(drive() / "GAME.NFO", bad);
      load_info_topics();
      for (int t = 0; t < 1; ++t) {
        const std::string& topic = info_browser_state.game_info_index[size_t(t)];
        if (topic.empty()) break;
        ASSERT_LE(topic.size(), size_t(kInfoTopicLength));
        read_info_page(topic);
        ASSERT_LE(info_links.count, kInfoLinks);
      }
    } else {
      write_file(drive() / "notes.std", bad);
      load_notes();
      for (const std::string& line : note_texts.note_catalogue) ASSERT_LE(line.size(), size_t(kCatalogueLineLength));
      find_note('X', 'A');
    }
  }
  note_texts.note_catalogue.fill(" ");
}

}  // namespace
}  // namespace ndv::testing
