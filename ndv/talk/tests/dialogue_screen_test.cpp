// The dialogue screen: the partner's face picture, his speech wrapped and
// paged in the speech area, the talk texts, the choices and the typed line.
#include "ndv/talk/dialogue_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "platform/pc.h"

namespace ndv {
namespace {

TEST(FacePicture, CodesNameThePeoplesFaces) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "EFACE0.PCX"},  {5, "EFACE5.PCX"},  {10, "EFACE4.PCX"}, {11, "NFACE1.PCX"},
               {19, "NFACE9.PCX"}, {20, "NFACE4.PCX"}, {25, "EFACE5.PCX"}, {30, "EFACE4.PCX"},
               {31, "WFACE1.PCX"}, {39, "WFACE9.PCX"}, {43, "WFACE4.PCX"}, {255, "WFACE4.PCX"}};
  for (const auto& c : cases) EXPECT_EQ(face_picture_name(c.code), c.name) << c.code;
}

std::vector<std::string> screen_calls;

class DialogueScreenTest : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    screen_ = dialogue_calls;
    screen_calls.clear();
    dialogue_calls.press_any_key = [] { screen_calls.push_back("key"); };
    pc::reset_run_state();
    record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, "Old Woman of the Lakeside Village");
    record_bytes::set_text(player.name, 13, "Aino");
    current_character.char_name.clear();
  }
  void TearDown() override {
    dialogue_calls = screen_;
    GraphicsTest::TearDown();
  }
  static std::string words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "word ";
    return text;
  }
  // Whether anything but black lies in the rectangle.
  static bool inked(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (vram(x, y) != 0) return true;
    return false;
  }
  DialogueCalls screen_{};
};

TEST_F(DialogueScreenTest, SpeechWrapsBeforeTheFaceAndPagesAtTheBottom) {
  // Twelve words of five characters fill a line; a text ending in a blank
  // leaves the cursor after it, a broken one ends with a blank, any other
  // begins a new line; past the bottom the partner waits and starts at the top.
  const struct {
    std::string text;
    int x, y, keys;
  } cases[] = {
      {words(40), 25 + 4 * 40, 310 + 3 * 12, 0},
      {"Hello.", 25, 322, 0},
      {words(13) + "end", 25 + 5 * 8 + 3 * 8 + 8, 322, 0},
      {words(12 * 18), 25, 310, 1},
      {"", 25, 310, 0},
  };
  for (const auto& c : cases) {
    dialogue_screen = {};
    screen_calls.clear();
    fill_rect(0, 0, 799, 599, 0);
    dialogue_calls.partner_say(c.text);
    EXPECT_EQ(dialogue_screen.speech_x, c.x) << c.text.size();
    EXPECT_EQ(dialogue_screen.speech_y, c.y) << c.text.size();
    EXPECT_EQ(screen_calls.size(), size_t(c.keys)) << c.text.size();
    EXPECT_FALSE(inked(dialogue_layout::kSpeechWrap + 8, 305, 800 - 195, 535)) << "nothing said beside the face";
  }
}

TEST_F(DialogueScreenTest, TalkTextsClearWaitActAndSay) {
  dialogue_calls.partner_say = [](const std::string& t) { screen_calls.push_back("say:" + t); };
  dialogue_calls.partner_act = [](const std::string& t) { screen_calls.push_back("act:" + t); };
  dialogue_calls.clear_speech = [] { screen_calls.push_back("clear"); };
  testing::write_file(drive() / "HEAL.TAL",
                      "^\r\n\r\nLie still.\r\n_\n:washes your wounds.\n" + std::string(120, 'x') + "\nLast");
  dialogue_calls.show_talk_text("HEAL.TAL");
  const std::vector<std::string> expected = {
      "clear", "say:Lie still.", "key", "act: washes your wounds.", "say:" + std::string(98, 'x'), "say:Last"};
  EXPECT_EQ(screen_calls, expected);
  screen_calls.clear();
  dialogue_calls.show_talk_text("NONE.TAL");
  EXPECT_TRUE(screen_calls.empty());
}

TEST_F(DialogueScreenTest, CorruptTalkTextsAreShownSafely) {
  dialogue_calls.partner_say = [](const std::string& t) { screen_calls.push_back(t); };
  dialogue_calls.partner_act = [](const std::string& t) { screen_calls.push_back(t); };
  dialogue_calls.clear_speech = [] {};
  const std::string good = "^\r\nGood. This is enough food.\r\n_\r\n:lays out his roots.\r\nLie down.\r\n";
  std::mt19937 random(28);
  for (int round = 0; round < 2000; ++round) {
    std::string text = good;
    const int kind = int(random() % 4);
    for (int e = 0; e < 1 + int(random() % 8) && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      if (kind == 0) text[at] = char(random() % 256);
      if (kind == 1) text.insert(at, std::string(1 + random() % 150, "\n\r^_:x"[random() % 7]));
      if (kind == 2) text.erase(at, 1 + random() % 20);
    }
    if (kind == 3) text.resize(random() % text.size());
    testing::write_file(drive() / "MUTANT.TAL", text);
    screen_calls.clear();
    dialogue_calls.show_talk_text("MUTANT.TAL");
    ASSERT_LE(screen_calls.size(), text.size() + 1) << round;
    for (const std::string& line : screen_calls) ASSERT_LE(line.size(), 98u) << round;
  }
}

TEST_F(DialogueScreenTest, ChoicesTakeOnlyTheirKeysAndTheLineIsTyped) {
  ASSERT_NO_FATAL_FAILURE(testing::type_text("x7n"));
  EXPECT_EQ(dialogue_calls.ask_choice("YN"), 'N');
  ASSERT_NO_FATAL_FAILURE(testing::type_keys({testing::extended(pc::scan::kDown)}));
  ASSERT_NO_FATAL_FAILURE(testing::type_text("q"));
  EXPECT_EQ(dialogue_calls.ask_choice("YNQA"), 'Q');
  ASSERT_NO_FATAL_FAILURE(testing::type_text("3"));
  EXPECT_EQ(dialogue_calls.ask_choice("123"), '3');
  EXPECT_EQ(dialogue_screen.speech_y, 310 + 3 * 12) << "each choice begins a new line of speech";
  EXPECT_EQ(dialogue_calls.ask_choice(""), 0) << "no keys, no wait";
  // PgDn and F7 are no "Quit trading" nor "Ask for another offer".
  ASSERT_NO_FATAL_FAILURE(
      testing::type_keys({testing::extended(pc::scan::kPgDn), testing::extended(uint8_t(pc::scan::kF1 + 6))}));
  ASSERT_NO_FATAL_FAILURE(testing::type_text("n"));
  EXPECT_EQ(dialogue_calls.ask_choice("YNQA"), 'N');

  ASSERT_NO_FATAL_FAILURE(testing::type_text("the lake"));
  ASSERT_NO_FATAL_FAILURE(testing::type_keys({testing::enter()}));
  EXPECT_EQ(dialogue_calls.read_free_line(), "the lake");
  ASSERT_NO_FATAL_FAILURE(testing::type_keys({testing::escape()}));
  EXPECT_EQ(dialogue_calls.read_free_line(), "");
}

// A choice's buttons replace those of the one before: after the five digits
// of a topic menu, "YNQA" leaves the fifth button's place empty.
TEST_F(DialogueScreenTest, AChoiceShowsOnlyItsOwnButtons) {
  dialogue_calls.draw_dialogue_screen();
  dialogue_calls.draw_choice_box();
  const int buttons = 25 + 8 * int(std::strlen("Choose one of the following options:")) + 10;
  auto fifth_button_shown = [&] {
    const uint8_t fill = vram(790 - 20, 250);
    for (int y = 234; y <= 250; ++y)
      for (int x = buttons + 4 * 25; x <= buttons + 4 * 25 + 17; ++x)
        if (vram(x, y) != fill) return true;
    return false;
  };
  ASSERT_NO_FATAL_FAILURE(testing::type_text("5"));
  EXPECT_EQ(dialogue_calls.ask_choice("12345"), '5');
  EXPECT_TRUE(fifth_button_shown());
  ASSERT_NO_FATAL_FAILURE(testing::type_text("a"));
  EXPECT_EQ(dialogue_calls.ask_choice("YNQA"), 'A');
  EXPECT_FALSE(fifth_button_shown()) << "no stale <5>";
}

TEST(ActRows, AnActLineIsWrappedAtItsBlanks) {
  const struct {
    std::string line;
    size_t letters;
    std::vector<std::string> rows;
  } cases[] = {
      {"* Wise man coughs solemnly.", 94, {"* Wise man coughs solemnly."}},
      {"* Wise man coughs solemnly.", 15, {"* Wise man", "coughs", "solemnly."}},
      {"* Wise man coughs solemnly.", 10, {"* Wise man", "coughs", "solemnly."}},
      {"* Wise man coughs solemnly.", 5, {"*", "Wise", "man", "cough", "s", "solem", "nly."}},
      {"", 94, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(act_rows(c.line, c.letters), c.rows) << c.line << " in " << c.letters;
}

// The act lines of the partner and of the player: one blank after the name,
// whatever the text begins with; a line longer than its box's row is wrapped,
// and the box grows upward to hold it, nothing of it past the box's right
// frame. Cleared, the action line's box is one row again, and the lower area
// black round it.
TEST_F(DialogueScreenTest, ActLinesStandWholeInsideTheirBoxes) {
  ASSERT_EQ(load_font_and_sprites(), 1);
  dialogue_calls.draw_dialogue_screen();
  const auto text_pixels = [](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += vram(x, y) == ui.text;
    return n;
  };
  record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, "Wise man");
  dialogue_calls.partner_act(" coughs solemnly.");
  EXPECT_GT(text_pixels(25 + 8 * 11, 541, 25 + 8 * 12 - 1, 550), 0) << "the text one blank after the name";
  EXPECT_EQ(dialogue_screen.action_rows, 1);

  // The longest name the game gives, and the healer's long act.
  record_bytes::set_text(scene_creatures.partner_record.shown_name, 40, std::string(39, 'W').c_str());
  dialogue_calls.partner_act(" washes your wounds, presses moss on them and binds them with clean strips of linen.");
  EXPECT_EQ(dialogue_screen.action_rows, 2);
  EXPECT_GT(text_pixels(25, 529, 777, 538), 0) << "the first row";
  EXPECT_GT(text_pixels(25, 541, 777, 550), 0) << "the second row";
  EXPECT_EQ(text_pixels(778, 520, 799, 565), 0) << "nothing past the frame";
  EXPECT_NE(vram(700, 527), 0) << "the box grown over the lower area";
  dialogue_calls.clear_speech();
  EXPECT_EQ(vram(700, 527), 0) << "the lower area's black again";
  EXPECT_EQ(dialogue_screen.action_rows, 1);

  // The player's longest gift.
  dialogue_calls.player_act("give 12345 " + std::string(29, 'N') + "(s) to the " + std::string(39, 'W') + ".");
  EXPECT_EQ(dialogue_screen.player_rows, 2);
  EXPECT_GT(text_pixels(25, 259, 777, 268), 0) << "the first row";
  EXPECT_GT(text_pixels(26, 271, 778, 280), 0) << "the second row";
  EXPECT_EQ(text_pixels(779, 250, 799, 292), 0) << "nothing past the frame";
  dialogue_calls.draw_choice_box();
  EXPECT_EQ(dialogue_screen.player_rows, 1);
  EXPECT_EQ(vram(400, 266), ui.window_fill) << "the window's ground between the boxes again";
}

TEST_F(DialogueScreenTest, TheScreenShowsTheFaceAndLeavesAMissingPortraitEmpty) {
  dialogue_calls.draw_dialogue_screen();
  EXPECT_TRUE(inked(800 - 181, 309, 800 - 181 + 159, 309 + 134)) << "the face of code 0";
  EXPECT_FALSE(inked(22, 38, 22 + 159, 38 + 134)) << "no portrait of his own";
  EXPECT_TRUE(inked(800 - 178, 450, 800 - 178 + 19 * 8, 460)) << "the name under the face";
  EXPECT_FALSE(inked(800 - 178 + 19 * 8 + 2, 448, 784, 462)) << "a long name is cut";
}

}  // namespace
}  // namespace ndv
