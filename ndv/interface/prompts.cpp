#include "ndv/interface/prompts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "ndv/base/player_log_file.h"
#include "ndv/base/text_case.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

PromptAnswers prompt_answers;

namespace {

constexpr int kMenuLeft = 505, kMenuTop = 190;
constexpr int kMenuNarrowest = 190, kMenuWidest = 294;  // the widest ends at the screen's right edge
constexpr int kHeadingBoxBottom = 299;  // the game screen's Heading box ends here

int line_y(int base, int i) { return int(base + i * 11.75); }

// A menu's box ends past a key button of the panel that it would cut, so a
// button is covered whole (and back whole when the menu closes) or not at all:
// no half button shows under the menu.
int menu_box_bottom(int bottom) {
  for (int row : kPanelKeyButtonRows)
    if (bottom >= key_button_top(row) && bottom < key_button_bottom(row)) bottom = key_button_bottom(row);
  return bottom;
}

bool has_own_key(std::string_view option) { return option.size() >= 2 && option[1] == '.'; }

// The option as its key button: "X.Label", the key highlighted on the bar.
std::string option_button(std::string_view option, bool highlighted) {
  std::string key(1, option.empty() ? ' ' : option[0]);
  std::string label = has_own_key(option) ? std::string(option.substr(2)) : std::string(option);
  return (highlighted ? "<" + key + ">" : key) + "." + label;
}

}  // namespace

int choice_menu(int count, std::string_view title, std::string_view o1, std::string_view o2,
                std::string_view o3, std::string_view o4, std::string_view o5, std::string_view o6,
                std::string_view o7, std::string_view o8) {
  const std::string_view all[8] = {o1, o2, o3, o4, o5, o6, o7, o8};
  count = std::clamp(count, 1, 8);
  size_t longest = 0;
  std::string letters;
  for (int i = 0; i < count; ++i) {
    longest = std::max(longest, all[i].size());
    letters += all[i].empty() ? ' ' : all[i][0];
  }
  const std::string help = "Choose: " + letters + " or [ESC]";
  // The box fits its longest line: an option beside its key, or the title or
  // the help in their fields (3 pixels in, 5 from the box's right edge).
  const int widest_field = 8 * int(std::max(title.size(), help.size())) + 16;
  int w = std::clamp(std::max(8 * int(longest) + 50, widest_field), kMenuNarrowest, kMenuWidest);
  // The box covers the Heading box beneath it however few its options.
  const int bottom = menu_box_bottom(std::max(int(250 + count * 11.75), kHeadingBoxBottom));
  // A box reaching down over the panel's key buttons runs to the screen's
  // edge, so no end of a button's label shows beside it.
  if (bottom >= key_button_top(kPanelKeyButtonRows[0])) w = kMenuWidest;
  save_screen_and_palette();

  draw_box(kMenuLeft, kMenuTop, kMenuLeft + w, bottom, kBoxBlue);
  home_cursor();
  int box_colour = get_pixel(605, 240);
  draw_field_text(510, 195, w - 10, std::string(title).c_str(), kTextYellowOutlined);
  for (int i = 0; i < count; ++i) draw_key_button(510, line_y(215, i), option_button(all[i], false).c_str());
  draw_field_text(510, line_y(225, count), w - 10, help.c_str(), kTextLightGrey);

  int bar = 0, chosen = -1;
  while (chosen < 0) {
    draw_key_button(510, line_y(215, bar), option_button(all[bar], true).c_str());
    set_colour(0);
    draw_rect(530, line_y(221, bar), kMenuLeft + w - 10, line_y(233, bar));
    int key = get_key();
    draw_key_button(510, line_y(215, bar), option_button(all[bar], false).c_str());
    set_colour(box_colour);
    draw_rect(530, line_y(221, bar), kMenuLeft + w - 10, line_y(233, bar));
    if (key == kKeyHome || key == kKeyPgUp) bar = 0;
    else if (key == kKeyEnd || key == kKeyPgDn) bar = count - 1;
    else if (key == kKeyUp && bar > 0) --bar;
    else if (key == kKeyDown && bar < count - 1) ++bar;
    else if (key == kKeyEnter) chosen = bar;
    else if (key == kKeyEscape) break;
    else if (key > 0 && key < 256) {
      char c = char(std::toupper(key));
      for (int i = 0; i < count && chosen < 0; ++i)
        if (!all[i].empty() && std::toupper(uint8_t(all[i][0])) == uint8_t(c)) chosen = i;
    }
  }
  restore_screen_copy(1);
  if (chosen < 0) return 0;

  std::string_view option = all[chosen];
  std::string label = name_case(has_own_key(option) ? option.substr(2) : option);
  print_note("#" + std::string(title) + ": " + label);
  prompt_answers.menu_choice_text += option[0];
  return uint8_t(option[0]);
}

int choose_aiming_zone(int body_type) {
  for (;;) {
    int choice = body_type == 11 ? choice_menu(2, "Aiming Zone", "Body", "Head")
                                 : choice_menu(4, "Aiming Zone", "Body", "Head", "Arms", "Legs");
    switch (choice) {
      case 'H': return 0;
      case 'A': return 1;
      case 'B': return 2;
      case 'L': return 3;
      default: break;  // Escape: ask again
    }
  }
}

int ask_yes_no() {
  notebox_state.lastnote = "#question asked again#";
  notebox_state.notebox_lines = 0;
  save_screen_and_palette();
  draw_button_row(600, 570, "<Y>es.*<N>o*");
  int key = 0;
  while (key != 'y' && key != 'Y' && key != 'n' && key != 'N') key = get_key();
  restore_screen_copy(1);
  set_text_background(0);
  home_cursor();
  bool yes = key == 'y' || key == 'Y';
  if (video.initialised) out_text(notebox_state.note_cursor_x, notebox_state.note_cursor_y, yes ? "Y" : "N", kTextUiBlack);
  return yes ? 1 : 0;
}

int ask_amount(int maximum) {
  if (maximum == 1) return 1;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "?How many (ENTER=all) [%d] ? ", maximum);
  print_note(prompt);
  move_to(notebox_state.note_cursor_x, notebox_state.note_cursor_y);
  std::string answer = input_line(kTextUiBlack, 3);  // three digits at most
  if (answer.empty()) return maximum;
  int n = std::atoi(answer.c_str());
  if (n < 1 || n > maximum) {
    print_note("Huh?");
    return 0;
  }
  return n;
}

int confirm_action(std::string_view action) {
  print_note3("?", action, " (Y/N)? ");
  if (ask_yes_no()) {
    print_note("Ok.");
    add_log_entry("You " + std::string(action) + ".");
    return 1;
  }
  print_note("#Ok. Not this time.");
  return 0;
}

int direction_of_key(int key) {
  switch (key) {
    case '6': case kKeyRight: return 0;
    case '9': case kKeyPgUp: return 1;
    case '8': case kKeyUp: return 2;
    case '7': case kKeyHome: return 3;
    case '4': case kKeyLeft: return 4;
    case '1': case kKeyEnd: return 5;
    case '2': case kKeyDown: return 6;
    case '3': case kKeyPgDn: return 7;
    default: return -1;
  }
}

void enter_place_note(std::string_view place) {
  print_note3("#Entering ", place, " ...");
  add_log_entry("You enter " + std::string(place) + ".");
  flash_box();
}

void flash_box() {
  for (int i = 0; i < 60; ++i) {
    int a = 224 - 3 * i;
    set_colour(nearest_colour(Rgb::shade(63 - i, 63 - i, 63 - i)));
    draw_rect(240 - a, 250 - a, 240 + a, 260 + a);
    pc::delay_ms(1);
  }
}

void fade_view() {
  for (int n = 58; n >= 6; --n) {
    fill_rect(15, 25, 464, 484, nearest_colour(Rgb::shade(n, n, n)));
    pc::delay_ms(5);
  }
}

void draw_list_frame(std::string_view title) {
  draw_box(15, 25, 465, 525, 7);
  draw_box(18, 28, 462, 48, 1);
  out_text(21, 32, std::string(title).c_str(), kTextYellow);
  draw_box(18, 500, 462, 520, kBoxBlue);
  draw_button_row(21, 499, "ESC.Get back*ENTER.Select*");
  draw_key_button(330, 499, "PgUp");
  draw_key_button(375, 499, "PgDn");
  draw_key_button(420, 499, "\x18");
  draw_key_button(440, 499, "\x19");
}

}  // namespace ndv
