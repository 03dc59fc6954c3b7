// Prompts and choosers: the lettered menu with its bar, the aiming zone, yes
// and no, amounts, confirmations, directions and the map-cell cursor, each with
// its fixed result on Escape and the screen given back.
#include "ndv/interface/prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ndv/base/player_position.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/text_state.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv::testing {
namespace {

class PromptsTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    notebox_state.lastnote = "#dummy#";
    notebox_state.notebox_lines = 0;
    prompt_answers.menu_choice_text.clear();
    player_log.last_log_entry.clear();
    draw_notebox_frame(55, 40, 31, 13);
  }
  static std::vector<uint8_t> screen_but_notebox() {
    std::vector<uint8_t> f = frame();
    for (int y = kNoteboxTop; y <= kNoteboxBottom; ++y)
      for (int x = kNoteboxLeft; x <= kNoteboxRight; ++x) f[size_t(y) * 800 + size_t(x)] = 0;
    return f;
  }
};

TEST_F(PromptsTest, ChoiceMenuLettersBarAndEscape) {
  std::vector<uint8_t> before = screen_but_notebox();
  ASSERT_NO_FATAL_FAILURE(type_text("b"));
  EXPECT_EQ(choice_menu(2, "Aiming Zone", "Body", "Head"), 'B');
  EXPECT_EQ(notebox_state.lastnote, "#Aiming Zone: Body");
  EXPECT_EQ(prompt_answers.menu_choice_text, "B");
  EXPECT_EQ(screen_but_notebox(), before) << "the menu gives the screen back";

  // Two options with one letter: the key takes the first, the bar reaches the second.
  ASSERT_NO_FATAL_FAILURE(type_text("b"));
  EXPECT_EQ(choice_menu(3, "Weapon", "Bow", "BODKIN", "Axe"), 'B');
  EXPECT_EQ(notebox_state.lastnote, "#Weapon: Bow");
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kDown), enter()}));
  EXPECT_EQ(choice_menu(3, "Weapon", "Bow", "BODKIN", "Axe"), 'B');
  EXPECT_EQ(notebox_state.lastnote, "#Weapon: Bodkin");
  ASSERT_NO_FATAL_FAILURE(
      type_keys({extended(pc::scan::kEnd), extended(pc::scan::kUp), extended(pc::scan::kPgDn), enter()}));
  EXPECT_EQ(choice_menu(3, "Weapon", "Bow", "BODKIN", "Axe"), 'A');
  EXPECT_EQ(prompt_answers.menu_choice_text, "BBBA");

  // A lettered option keeps its own key; the note shows the label.
  ASSERT_NO_FATAL_FAILURE(type_text("f"));
  EXPECT_EQ(choice_menu(2, "Fire", "F.Feed the fire", "P.Put it out"), 'F');
  EXPECT_EQ(notebox_state.lastnote, "#Fire: Feed the fire");

  std::vector<uint8_t> whole = frame();
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x2D, 'x'}, escape()}));
  EXPECT_EQ(choice_menu(2, "Fire", "F.Feed the fire", "P.Put it out"), 0);
  EXPECT_EQ(notebox_state.lastnote, "#Fire: Feed the fire") << "Escape prints nothing";
  EXPECT_EQ(frame(), whole);
}

// The menu's box holds its longest line, be it an option, the title or the
// help under the options ("Choose: 1234567 or [ESC]" of seven short options).
TEST_F(PromptsTest, ChoiceMenuBoxHoldsItsLongestLine) {
  static std::vector<uint8_t> shown;
  key_calls.f10 = [] { shown = screen_but_notebox(); };
  struct Case {
    int count;
    const char* title;
  } const cases[] = {{7, "Make"}, {8, "Make"}, {2, "A title that runs long"}, {3, "Aiming Zone"}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> before = screen_but_notebox();
    ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10), escape()}));
    EXPECT_EQ(choice_menu(c.count, c.title, "1.Ax", "2.Bo", "3.Cu", "4.Di", "5.Eb", "6.Fo", "7.Gu", "8.Ha"), 0);
    ASSERT_EQ(shown.size(), before.size());
    // The box's right edge on its top border; nothing of the menu lies beyond it.
    const int top_row = 192;
    int right = 0;
    for (int x = 0; x < 800; ++x)
      if (shown[size_t(top_row) * 800 + size_t(x)] != before[size_t(top_row) * 800 + size_t(x)]) right = x;
    ASSERT_GT(right, 600) << c.count;
    int beyond = 0;
    for (int y = 185; y < 360; ++y)
      for (int x = right + 1; x < 800; ++x)
        beyond += shown[size_t(y) * 800 + size_t(x)] != before[size_t(y) * 800 + size_t(x)];
    EXPECT_EQ(beyond, 0) << c.count << " options, title " << c.title;
  }
  key_calls.f10 = nullptr;
}

// A menu of two options still covers the game screen's Heading box beneath
// it (down to row 299): no strip of what lay there shows under its options.
TEST_F(PromptsTest, AShortChoiceMenuCoversTheHeadingBox) {
  static std::vector<uint8_t> shown;
  key_calls.f10 = [] { shown = frame(); };
  constexpr uint8_t kUnder = 77;  // what the Heading box shows, drawn in one colour
  fill_rect(500, 185, 700, 305, kUnder);
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10), escape()}));
  EXPECT_EQ(choice_menu(2, "Fire", "F.Feed the fire", "P.Put it out"), 0);
  key_calls.f10 = nullptr;
  ASSERT_EQ(shown.size(), size_t(800 * 600));
  int left_over = 0;
  for (int y = 192; y <= 297; ++y)
    for (int x = 510; x <= 690; ++x) left_over += shown[size_t(y) * 800 + size_t(x)] == kUnder;
  EXPECT_EQ(left_over, 0);
}

// A narrow menu of six options reaches down over the panel's first key
// button: the box covers the button and its label whole, to the label's end.
TEST_F(PromptsTest, AMenuOverAKeyButtonCoversItsLabelWhole) {
  static std::vector<uint8_t> shown;
  key_calls.f10 = [] { shown = frame(); };
  fill_rect(500, 185, 799, 340, 0);
  text_state.button_label_colour = kTextLightGreenOutlined;  // as the panel draws its labels
  draw_key_button(505, kPanelKeyButtonRows[0], "<?>.See list of game commands");
  text_state.button_label_colour = kTextUiBlack;
  const std::vector<uint8_t> before = frame();
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10), escape()}));
  EXPECT_EQ(choice_menu(6, "Make", "1.Ax", "2.Bo", "3.Cu", "4.Di", "5.Eb", "6.Fo"), 0);
  key_calls.f10 = nullptr;
  ASSERT_EQ(shown.size(), before.size());
  // The label's letters, right of the key's box.
  const int row = kPanelKeyButtonRows[0];
  int label_left = 0, label_right = 0;
  for (int y = key_button_top(row); y <= key_button_bottom(row); ++y)
    for (int x = 530; x < 800; ++x) {
      const size_t at = size_t(y) * 800 + size_t(x);
      if (before[at] == 0) continue;
      label_right = std::max(label_right, x);
      label_left += shown[at] == before[at];
    }
  ASSERT_GT(label_right, 700) << "the label runs past a narrow menu's edge";
  EXPECT_EQ(label_left, 0) << "pixels of the label beside the menu";
}

// The direction chooser draws nothing below its box, which ends at row 312
// above the game screen's key buttons; its last line, the prompt, is inside.
TEST_F(PromptsTest, TheDirectionChooserStaysAboveTheKeyButtons) {
  static std::vector<uint8_t> shown;
  key_calls.f10 = [] { shown = frame(); };
  const std::vector<uint8_t> before = frame();
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10), escape()}));
  EXPECT_EQ(choose_direction("where to climb"), 0);
  key_calls.f10 = nullptr;
  ASSERT_EQ(shown.size(), before.size());
  int below = 0, prompt_rows = 0;
  for (int y = 313; y < 600; ++y)
    for (int x = 0; x < 800; ++x) below += shown[size_t(y) * 800 + size_t(x)] != before[size_t(y) * 800 + size_t(x)];
  for (int y = 290; y <= 312; ++y) {
    bool ink = false;
    for (int x = 600; x < 720; ++x) ink |= shown[size_t(y) * 800 + size_t(x)] != shown[size_t(y) * 800 + 790];
    prompt_rows += ink;
  }
  EXPECT_EQ(below, 0);
  EXPECT_GT(prompt_rows, 5) << "the prompt is drawn inside the box";
}

TEST_F(PromptsTest, AimingZoneAsksAgainOnEscape) {
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x1E, 'a'}, escape(), {0x23, 'h'}}));
  EXPECT_EQ(choose_aiming_zone(11), 0) << "no arms for body type 11: a is ignored";
  EXPECT_EQ(pc::keyboard_count(), 0);
  struct Case {
    char key;
    int zone;
  } cases[] = {{'h', 0}, {'a', 1}, {'b', 2}, {'l', 3}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(type_text(std::string(1, c.key)));
    EXPECT_EQ(choose_aiming_zone(1), c.zone) << c.key;
  }
}

TEST_F(PromptsTest, AskAmount) {
  EXPECT_EQ(ask_amount(1), 1);
  EXPECT_EQ(notebox_state.lastnote, "#dummy#") << "no prompt for one";
  struct Case {
    int maximum;
    std::string typed;
    bool escape;
    int result;
    const char* note;
  } cases[] = {
      {5, "", false, 5, "?How many (ENTER=all) [5] ? "},
      {5, "3", false, 3, "?How many (ENTER=all) [5] ? "},
      {5, "7", false, 0, "Huh?"},
      {5, "0", false, 0, "Huh?"},
      {5, "", true, 0, "Huh?"},
      {20, "12x", false, 12, "?How many (ENTER=all) [20] ? "},
  };
  for (const Case& c : cases) {
    notebox_state.lastnote = "#dummy#";
    ASSERT_NO_FATAL_FAILURE(type_text(c.typed));
    ASSERT_NO_FATAL_FAILURE(type_keys({c.escape ? escape() : enter()}));
    EXPECT_EQ(ask_amount(c.maximum), c.result) << c.typed;
    EXPECT_EQ(notebox_state.lastnote, c.note) << c.typed;
  }
}

TEST_F(PromptsTest, YesNoAndConfirmations) {
  print_note("?Are you sure? ");
  ASSERT_NO_FATAL_FAILURE(type_text("xqY"));
  EXPECT_EQ(ask_yes_no(), 1);
  EXPECT_EQ(pc::keyboard_count(), 0);
  print_note("?Are you sure? ");
  EXPECT_EQ(notebox_state.lastnote, "?Are you sure? ") << "the question may be asked again";

  ASSERT_NO_FATAL_FAILURE(type_text("n"));
  EXPECT_EQ(confirm_action("build a hut"), 0);
  EXPECT_EQ(notebox_state.lastnote, "#Ok. Not this time.");
  EXPECT_EQ(player_log.last_log_entry, "");
  ASSERT_NO_FATAL_FAILURE(type_text("y"));
  EXPECT_EQ(confirm_action("build a hut"), 1);
  EXPECT_EQ(notebox_state.lastnote, "Ok.");
  EXPECT_EQ(player_log.last_log_entry, "You build a hut.");
}

TEST_F(PromptsTest, Directions) {
  struct Case {
    int key, direction;
  } cases[] = {{'6', 0}, {kKeyRight, 0}, {'9', 1}, {kKeyPgUp, 1}, {'8', 2}, {kKeyUp, 2},
               {'7', 3}, {kKeyHome, 3},  {'4', 4}, {kKeyLeft, 4}, {'1', 5}, {kKeyEnd, 5},
               {'2', 6}, {kKeyDown, 6},  {'3', 7}, {kKeyPgDn, 7}, {'5', -1}, {'x', -1}};
  for (const Case& c : cases) EXPECT_EQ(direction_of_key(c.key), c.direction) << c.key;

  player_position.player_x = 40;
  player_position.player_y = 20;
  set_terrain(41, 19, 'T');
  std::vector<uint8_t> before = frame();
  ASSERT_NO_FATAL_FAILURE(type_text("59"));
  EXPECT_EQ(choose_direction("where to look"), 'T');
  EXPECT_EQ(prompt_answers.target_x, 41);
  EXPECT_EQ(prompt_answers.target_y, 19);
  EXPECT_EQ(frame(), before);
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(choose_direction("where to look"), 0);
  EXPECT_EQ(prompt_answers.target_x, 0);
  EXPECT_EQ(prompt_answers.target_y, 0);
}

TEST_F(PromptsTest, EnteringAPlaceAndNotesThatBecomeKeys) {
  enter_place_note("the village of Kuusisto");
  EXPECT_EQ(notebox_state.lastnote, "#Entering the village of Kuusisto ...");
  EXPECT_EQ(player_log.last_log_entry, "You enter the village of Kuusisto.");
  note_and_keys('#', "ab");
  EXPECT_EQ(notebox_state.lastnote, "#ab");
  EXPECT_EQ(pc::dos_getch(), 'a');
  EXPECT_EQ(pc::dos_getch(), 'b');
  note_and_keys('#', "");
  EXPECT_EQ(notebox_state.lastnote, "#ab");
  EXPECT_EQ(pc::keyboard_count(), 0);
}

TEST_F(PromptsTest, MapCellOnlyInView) {
  write_file(drive() / "notes.std", "*X\n#Choose a square.A\n!You cannot see there.B\n");
  load_notes();
  clear_view_layers();
  player_position.player_x = 40;
  player_position.player_y = 20;
  view_layers.visible_layer[20][2 * 42 + 1] = 'o';
  // Two steps right onto a seen cell.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight), extended(pc::scan::kRight), enter()}));
  choose_map_cell();
  EXPECT_EQ(prompt_answers.target_x, 42);
  EXPECT_EQ(prompt_answers.target_y, 20);
  // An unseen cell is refused and the cursor goes home; Escape leaves (0, 0).
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kUp), enter(), escape()}));
  choose_map_cell();
  EXPECT_EQ(notebox_state.lastnote, "!You cannot see there.");
  EXPECT_EQ(prompt_answers.target_x, 0);
  EXPECT_EQ(prompt_answers.target_y, 0);
  // The cursor stays inside the view.
  for (int i = 0; i < 13; ++i) ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kHome)}));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), escape()}));
  choose_map_cell();
  EXPECT_EQ(prompt_answers.target_x, 0);
  note_texts.note_catalogue.fill(" ");
}

}  // namespace
}  // namespace ndv::testing
