// The text-screen unit, the message area and its history, on a booted headless machine.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "classic/core/doc_topics.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/tests/snapshot_lines.h"
#include "classic/tests/typed_keys.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::type_text;

class ClassicScreenTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    hero = HeroRecord{};
    hero.sex = 1;
    hero.level = 1;
    hero.hero_class = 1;
    clear_message_history();
  }
  static void extended(uint8_t scan) { pc::keyboard_store(scan, 0); }
  static std::string row_text(int row, int column, int width) {
    std::string s;
    for (int c = column; c < column + width; ++c) s += char(screen_char(c, row));
    return s;
  }
};

TEST_F(ClassicScreenTest, TheEditorOverwritesInsertsDeletesAndMoves) {
  struct Case {
    const char* name;
    std::string initial;
    int max_len;
    void (*keys)();
    std::string expected;
  };
  const Case cases[] = {
      {"overwrite", "abc", 10, [] { type_text("x\r"); }, "xbc"},
      {"insert after Ins", "abc", 10, [] { extended(82); type_text("x\r"); }, "xabc"},
      {"insert refused when full", "abc", 3, [] { extended(82); type_text("x\r"); }, "abc"},
      {"Del under the cursor", "abc", 10, [] { extended(83); type_text("\r"); }, "bc"},
      {"End then type appends", "abc", 10, [] { extended(79); type_text("d\r"); }, "abcd"},
      {"End, Home, type", "abc", 10, [] { extended(79); extended(71); type_text("z\r"); }, "zbc"},
      {"Backspace after Right", "abc", 10, [] { extended(77); type_text("\b\r"); }, "bc"},
      {"Ctrl+Y empties", "abc", 10, [] { pc::keyboard_store(21, 25); type_text("q\r"); }, "q"},
      {"Escape keeps the edit", "abc", 10, [] { type_text("zz\x1b"); }, "zzc"},
      {"Alt-letter types nothing", "abc", 10, [] { extended(16); type_text("\r"); }, "abc"},
  };
  for (const Case& c : cases) {
    pc::crt::gotoxy(5, 5);
    c.keys();
    EXPECT_EQ(edit_field(c.max_len, 14, 0, c.initial), c.expected) << c.name;
  }
  pc::crt::gotoxy(5, 5);
  type_text("q\x1b");
  edit_field(5, 14, 0, "");
  EXPECT_EQ(edit_end.key, 27);
}

TEST_F(ClassicScreenTest, ScreenReadBackAndUpperCase) {
  put_cell(10, 3, 'Q', 0x1E);
  EXPECT_EQ(screen_char(10, 3), 'Q');
  screen_attr(10, 3);
  EXPECT_EQ(screen_colours.fg, 14);
  EXPECT_EQ(screen_colours.bg, 1);
  EXPECT_FALSE(is_mono());
  EXPECT_EQ(ascii_upper("Rndadv\x84z"), "RNDADV\x84Z");
}

TEST_F(ClassicScreenTest, MessagesWrapAtThirtyFiveColumns) {
  // A blank at position 30 and none after it: 29 characters padded to 35.
  std::string text = std::string(29, 'a') + " " + std::string(10, 'b');
  auto laid = lay_out_message(text, false);
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0].text, std::string(29, 'a') + std::string(6, ' ') + std::string(10, 'b'));
  put_message(text, false);
  EXPECT_EQ(row_text(23, 44, 35), std::string(29, 'a') + std::string(6, ' '));
  EXPECT_EQ(row_text(24, 44, 10), std::string(10, 'b'));

  // Exactly 70 laid-out characters stay one message; 71 become two.
  auto seventy = lay_out_message(std::string(34, 'x') + " " + std::string(35, 'y'), false);
  ASSERT_EQ(seventy.size(), 1u);
  EXPECT_EQ(seventy[0].text.size(), 70u);
  auto longer = lay_out_message(std::string(34, 'x') + " " + std::string(34, 'y') + " zz", false);
  ASSERT_EQ(longer.size(), 2u);
  EXPECT_EQ(longer[0].text.size(), 70u);
  EXPECT_EQ(longer[0].text.back(), '>');
  EXPECT_TRUE(longer[0].wait);
  EXPECT_FALSE(longer[1].wait);
  EXPECT_EQ(longer[1].text, "zz");
}

// Every word of a message is shown with the blanks between its words, on lines
// of at most 35 columns; a line that is exactly full keeps its break. Texts of 1
// to 140 characters, of words of several lengths, and the warning that once
// lost a blank.
TEST_F(ClassicScreenTest, EveryWordOfAMessageIsShownWithItsBlanks) {
  auto lines_of = [](const std::vector<LaidOutMessage>& laid) {
    std::vector<std::string> shown;
    for (size_t m = 0; m < laid.size(); ++m) {
      std::string text = laid[m].text;
      if (m + 1 < laid.size()) {
        EXPECT_EQ(text.size(), 70u);
        EXPECT_EQ(text.back(), '>');
        EXPECT_TRUE(laid[m].wait);
        text.pop_back();
      }
      EXPECT_LE(text.size(), 70u);
      for (size_t from = 0; from < text.size(); from += 35) {
        std::string line = text.substr(from, 35);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        shown.push_back(line);
      }
    }
    return shown;
  };
  struct Words {
    const char* name;
    std::vector<std::string> words;
  };
  const Words patterns[] = {
      {"short words", {"a", "bc", "def", "ghij"}},
      {"the warning", {"You", "are", "bleeding", "badly,", "WATCH", "YOUR", "HEALTH", "now!"}},
      {"long words", {"Tattooed", "shopkeeper", "managed", "to", "climb", "up."}},
      {"a word a line long", {std::string(35, 'x'), "y"}},
      {"a word longer than a line", {std::string(40, 'z'), "end"}},
  };
  for (const Words& p : patterns) {
    for (size_t length = 1; length <= 140; ++length) {
      for (size_t first = 0; first < p.words.size(); ++first) {
        std::string text;
        for (size_t i = first; text.size() < length; ++i) {
          if (!text.empty()) text += ' ';
          text += p.words[i % p.words.size()];
        }
        text.resize(length);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) continue;
        const auto laid = lay_out_message(text, false);
        const std::vector<std::string> shown = lines_of(laid);
        std::string joined;
        bool cut = false;
        for (const std::string& line : shown) {
          EXPECT_LE(line.size(), 35u);
          // A line ends where a blank stood, or inside a word too long for any line.
          if (!joined.empty()) joined += cut ? "" : " ";
          joined += line;
          cut = joined.size() < text.size() && text[joined.size()] != ' ';
        }
        EXPECT_EQ(joined, text) << p.name << ", " << length << " characters";
        EXPECT_EQ(laid.size() == 1, shown.size() <= 2) << p.name << ": " << text;
        EXPECT_FALSE(laid.back().wait);
      }
    }
  }
  // A first line full to its last blank keeps its break before the next word.
  const std::string full = std::string(34, 'a') + " climb up.";
  EXPECT_EQ(lay_out_message(full, false)[0].text, std::string(34, 'a') + " climb up.");
}

// The last piece of a long message that does not wait stays until the player
// has had a key: a message that comes before that first waits for Space over
// it; after a key read in between, or after a piece that waited, none does.
TEST_F(ClassicScreenTest, TheLastPieceOfALongMessageIsReadBeforeTheNextOne) {
  const std::string text = "Mud crawler rushes towards you but you are quickly and it doesn`t hit you.";
  const auto laid = lay_out_message(text, false);
  ASSERT_EQ(laid.size(), 2u);
  const std::string tail = laid.back().text;
  type_text("  ");
  put_message(text, false);
  EXPECT_EQ(row_text(23, 44, int(tail.size())), tail);
  EXPECT_EQ(pc::keyboard_count(), 1) << "the first piece waited for one Space";
  put_message("You see Cave rat escaping away from this level.", false);
  EXPECT_EQ(pc::keyboard_count(), 0) << "the last piece waited for the other before it was replaced";
  EXPECT_EQ(row_text(23, 44, 8), "You see ");

  // A key read after the last piece went up: it was on screen while the player pressed it.
  type_text(" x");
  put_message(text, false);
  EXPECT_EQ(pc::dos_getch(), 'x');
  put_message("Next.", false);
  EXPECT_EQ(row_text(23, 44, 5), "Next.");

  // A long message that waits, and short messages, add no wait.
  type_text("  ");
  put_message(text, true);
  EXPECT_EQ(pc::keyboard_count(), 0);
  put_message("One.", false);
  put_message("Two.", false);
  EXPECT_EQ(row_text(23, 44, 4), "Two.");
}

// The same with the key script's snapshots, taken while each wait for Space
// reads its key: a last piece no key has followed stays through a panel redraw,
// and the next message puts it up again under "More" before it goes.
class ClassicScreenScriptTest : public ClassicScreenTest {
 protected:
  void Configure(pc::Config& c) override {
    std::ofstream(drive() / "keys.txt") << "{snap first} {snap tail} {snap last} ";
    c.keys_path = (drive() / "keys.txt").string();
    c.snaps_dir = (drive() / "snaps").string();
  }
  std::string snapped_row(const char* snap, int row) {
    const auto screen = testing::snapshot_lines(drive() / "snaps" / snap);
    return screen.size() >= size_t(row) ? screen[size_t(row - 1)] : "";
  }
};

TEST_F(ClassicScreenScriptTest, ALastPieceLeftByThePanelIsShownAgainBeforeTheNextMessage) {
  put_message("Mud crawler rushes towards you but you are quickly and it doesn`t hit you.", false);
  draw_hero_panel();
  EXPECT_EQ(row_text(23, 44, 16), "doesn`t hit you.") << "the panel's box leaves the message lines";
  put_message("Mud crawler rushes towards you and touches you. It hurts, AGH!", true);
  EXPECT_NE(snapped_row("first.txt", 24).find("but you are quickly and it"), std::string::npos);
  EXPECT_NE(snapped_row("tail.txt", 23).find("doesn`t hit you."), std::string::npos) << snapped_row("tail.txt", 23);
  EXPECT_NE(snapped_row("tail.txt", 18).find("-- More (Press Space) --"), std::string::npos);
}

TEST_F(ClassicScreenTest, TheSexWordAndAnEmptyMessage) {
  put_message("A ^ comes.", false);
  EXPECT_EQ(row_text(23, 44, 10), "A man come");
  hero.sex = 2;
  put_message("A ^ comes.", false);
  EXPECT_EQ(row_text(23, 44, 12), "A woman come");
  put_message("", false);
  EXPECT_EQ(row_text(23, 44, 35), std::string(35, ' '));
  EXPECT_EQ(messages.history[10], "A woman comes.");
  EXPECT_EQ(messages.history[9], "A man comes.");
}

TEST_F(ClassicScreenTest, EnterWalksTheHistoryBackAndStopsAtTheOldest) {
  for (int i = 1; i <= 10; ++i) put_message("note " + std::to_string(i), false);
  std::string shown;
  for (int press = 0; press < 11; ++press) {
    recall_message();
    shown += row_text(23, 44, 7) + "|";
  }
  EXPECT_EQ(shown,
            "note 10|note 9 |note 8 |note 7 |note 6 |note 5 |note 4 |note 3 |note 2 |note 1 |note 1 |");
}

TEST_F(ClassicScreenTest, AWaitingMessageShowsMoreUntilSpace) {
  type_text("x ");
  put_message("Wait here.", true);
  EXPECT_EQ(pc::keyboard_count(), 0);
  EXPECT_EQ(row_text(18, 43, 36), " Press ? for menu                   ");
}

TEST_F(ClassicScreenTest, BoxesSaveAndRestoreTheScreen) {
  put_cell(4, 3, 'k', 0x2C);
  save_screen_box(3, 2, 10, 4);
  draw_title_box(3, 2, 10, 4, "Hi");
  EXPECT_EQ(row_text(2, 3, 10), "\xDA\xC4 Hi \xC4\xC4\xC4\xBF");
  restore_screen_box();
  EXPECT_EQ(screen_char(4, 3), 'k');
  screen_attr(4, 3);
  EXPECT_EQ(screen_colours.fg, 0xC);
  EXPECT_EQ(screen_colours.bg, 0x2);
  draw_wide_frame("INVENTORY");
  EXPECT_EQ(row_text(1, 1, 42), "\xC9" + std::string(13, '\xCD') + " INVENTORY " + std::string(16, '\xCD') + "\xBB");
  EXPECT_EQ(row_text(25, 1, 42), "\xC8" + std::string(14, '\xCD') + " Tundravale " + std::string(14, '\xCD') + "\xBC");
  type_text("q y");
  pc::crt::gotoxy(1, 1);
  EXPECT_TRUE(get_yes_no());
}

TEST_F(ClassicScreenTest, TheHelpViewerWithoutItsFile) {
  cnf.game_path = "C:\\";
  type_text(" ");
  show_doc_topic("Throw");
  EXPECT_EQ(messages.history[10], "Copy NDV.DOC to C:\\!");
}

TEST_F(ClassicScreenTest, TheHelpViewerShowsATopic) {
  cnf.game_path = "C:\\";
  pc::DosFile* f = pc::dos_fopen("NDV.DOC", "w");
  pc::dos_fputs("[TOPIC]    Chat\n           Talk kindly.\n<>\n[TOPIC]    Throw\n           Aim well.\n"
                "           Throw far.\n<>\n", f);
  pc::dos_fclose(f);
  pc::keyboard_store(1, 27);
  show_doc_topic("Throw");
  // The window is gone again, and the topic's lines were shown in it.
  EXPECT_NE(screen_char(3, 2), 0xDA);
}

// Every topic the game's help keys ask for stands in the built "NDV.DOC" with
// lines of its own before the "<>" that ends it.
TEST(ClassicHelpText, EveryTopicTheGameAsksForIsInTheBuiltHelpFile) {
  std::ifstream doc(std::string(NDV_CLASSIC_DIR) + "/NDV.DOC");
  ASSERT_TRUE(doc) << "NDV.DOC is built into the game directory";
  std::vector<std::string> lines;
  for (std::string line; std::getline(doc, line);) lines.push_back(line);
  std::vector<const char*> topics = {doc_topic::kDirection, doc_topic::kThrow, doc_topic::kChat,
                                     doc_topic::kPraying};
  topics.insert(topics.end(), doc_topic::kClassAbilities.begin(), doc_topic::kClassAbilities.end());
  for (const char* topic : topics) {
    size_t at = 0;
    while (at < lines.size() && lines[at].find(topic) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << topic;
    ASSERT_LT(at + 1, lines.size()) << topic;
    EXPECT_EQ(lines[at + 1].find("<>"), std::string::npos) << topic << " has no lines";
    EXPECT_GT(lines[at + 1].size(), 11u) << topic << " shows nothing";
  }
}

}  // namespace
}  // namespace classic
