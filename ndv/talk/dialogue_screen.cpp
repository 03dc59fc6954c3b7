#include "ndv/talk/dialogue_screen.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

std::vector<std::string> act_rows(const std::string& line, size_t letters) {
  std::vector<std::string> rows;
  std::string row;
  size_t at = 0;
  while (at < line.size()) {
    const size_t blank = line.find(' ', at);
    std::string word = line.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? line.size() : blank + 1;
    while (word.size() > letters) {  // a word longer than a row is split
      if (!row.empty()) rows.push_back(row), row.clear();
      rows.push_back(word.substr(0, letters));
      word.erase(0, letters);
    }
    if (row.empty()) row = word;
    else if (row.size() + 1 + word.size() <= letters) row += " " + word;
    else rows.push_back(row), row = word;
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

std::string face_picture_name(int face) {
  char letter = 'E';
  int number = face;
  if (face > 30) {
    letter = 'W';
    number = face - 30;
  } else if (face > 20) {
    number = face - 20;
  } else if (face > 10) {
    letter = 'N';
    number = face - 10;
  }
  if (number > 9) number = 4;
  return std::string(1, letter) + "FACE" + std::to_string(number) + ".PCX";
}

DialogueScreen dialogue_screen;
const pc::RunStateReset reset_dialogue_screen("dialogue_screen", dialogue_screen);

namespace {

using namespace dialogue_layout;

constexpr int kW = kScreenWidth, kH = kScreenHeight;
constexpr int kBlack = 0;
constexpr int kNameColour = kTextYellowOutlined;
constexpr int kTypedColour = kTextYellow;
constexpr int kYouSayColour = kTextLightGrey;
constexpr int kCharacterPauseMs = 2;
constexpr int kFadeStepMs = 10;
constexpr int kFadeGreys = 30;
constexpr size_t kShownNameMost = 16;
static_assert(sizeof Creature::shown_name - 1 == kShownNameLetters, "the longest name an act line is written with");
constexpr int kTypedMost = 60;
constexpr int kTalkLineMost = 98;  // a longer line is cut

// Text in a palette index (not a colour code), on the line grid like out_text.
void text_in(int x, int y, const std::string& text, int index) {
  set_colour(index);
  move_to(x, snap_to_line(y));
  draw_string(x, snap_to_line(y), text.c_str());
}

constexpr int kChoiceBoxTop = 230, kChoiceBoxBottom = 265;
constexpr int kPlayerBoxTop = 268, kPlayerBoxBottom = 290;
constexpr int kActionBoxTop = 538, kActionBoxBottom = 560;
// The rows an act line's box may grow to: the action line's over the speech
// area's last rows, the player's over the foot of the choice box (its buttons
// stand above).
constexpr int kActionRowsMost = 3, kPlayerRowsMost = 2;

void choice_area() { fill_rect(195, 30, kW - 20, 225, kBlack); }
void choice_box() { draw_box(20, kChoiceBoxTop, kW - 20, kChoiceBoxBottom, kBoxOlive); }
void speech_area() { fill_rect(20, 305, kW - 195, 535, kBlack); }
int box_top(int bottom_row_top, int rows) { return bottom_row_top - kSpeechLine * (rows - 1); }

// The player's line's box of `rows` rows. A taller one before it leaves the
// window's ground and the choice box drawn again above it.
void player_line_box(int rows = 1) {
  DialogueScreen& s = dialogue_screen;
  if (s.player_rows > rows) {
    fill_rect(20, box_top(kPlayerBoxTop, s.player_rows), kW - 20, kPlayerBoxTop - 1, ui.window_fill);
    choice_box();
  }
  draw_box(20, box_top(kPlayerBoxTop, rows), kW - 20, kPlayerBoxBottom, kBoxRed);
  s.player_rows = rows;
}

// The action line's box of `rows` rows. A taller one before it leaves the
// lower area's black.
void action_line_box(int rows = 1) {
  DialogueScreen& s = dialogue_screen;
  if (s.action_rows > rows) fill_rect(20, box_top(kActionBoxTop, s.action_rows), kW - 20, kActionBoxTop - 1, kBlack);
  draw_box(20, box_top(kActionBoxTop, rows), kW - 20, kActionBoxBottom, kBoxRed);
  s.action_rows = rows;
}

// The last speech row over an action line's box of `rows` rows: one whose
// letters end above the box's frame.
int speech_bottom(int rows) { return rows == 1 ? kSpeechBottom : box_top(kActionBoxTop, rows) - 2 * kSpeechLine; }
int speech_bottom() { return speech_bottom(dialogue_screen.action_rows); }

void new_speech_line() {
  dialogue_screen.speech_x = kSpeechLeft;
  dialogue_screen.speech_y += kSpeechLine;
}

// Rows faded in out of the dark, the last at y and each other a line above
// the next: greys rising, then the green, then the plain text colour
// (shifted by `last_shift` pixels).
void fade_in_rows(int x, int y, const std::vector<std::string>& rows, int last_shift) {
  const int top = box_top(y, int(rows.size()));
  auto draw = [&](int shift, int colour) {
    for (size_t r = 0; r < rows.size(); ++r) text_in(x + shift, top + kSpeechLine * int(r), rows[r], colour);
  };
  for (int i = 0; i < kFadeGreys; ++i) {
    draw(0, nearest_colour(Rgb::shade(i, i, i)));
    pc::delay_ms(kFadeStepMs);
  }
  draw(0, kActionFadeColour);
  draw(last_shift, ui.text);
}

// An act line: "* ", the one who acts, a blank and the text (a text that
// begins with blanks, as a talk text's act line does, with one blank).
std::string act_line(const std::string& who, const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return "* " + who + " " + (first == std::string::npos ? std::string() : text.substr(first));
}

void screen_press_any_key() {
  const int under = get_pixel(15, kH - 15);
  draw_key_button(15, kH - 30, "<PRESS ANY KEY TO CONTINUE>");
  get_key();
  fill_rect(15, kH - 30, 275, kH - 10, under);
}

void screen_clear_speech() {
  speech_area();
  action_line_box();
  set_text_background(0);
  dialogue_screen = DialogueScreen{};
}

void screen_partner_say(const std::string& text) {
  if (text.empty()) return;
  DialogueScreen& s = dialogue_screen;
  bool broke = false;
  char glyph[2] = {0, 0};
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    glyph[0] = c;
    text_in(s.speech_x, s.speech_y, glyph, ui.text);
    pc::delay_ms(kCharacterPauseMs);
    s.speech_x += kGlyph;
    const bool word_end = c == ' ' || (c == '.' && (i + 1 >= text.size() || text[i + 1] != '.'));
    if (word_end) {
      size_t end = text.find(' ', i + 1);
      if (end == std::string::npos) end = text.size();
      const int width = int(end - (i + 1)) * kGlyph;
      if (s.speech_x + width > kSpeechWrap) {
        new_speech_line();
        broke = true;
      }
    }
    if (s.speech_y > speech_bottom()) {
      dialogue_calls.press_any_key();
      dialogue_calls.clear_speech();
    }
  }
  if (text.back() == ' ') return;
  if (broke)
    s.speech_x += kGlyph;  // a blank after it
  else
    new_speech_line();
  if (s.speech_y > speech_bottom()) {
    dialogue_calls.press_any_key();
    dialogue_calls.clear_speech();
  }
}

// The rows of an act line as its box can hold them.
std::vector<std::string> rows_in_box(const std::string& line, int rows_most) {
  std::vector<std::string> rows = act_rows(line, size_t(kActLetters));
  if (int(rows.size()) > rows_most) rows.resize(size_t(rows_most));  // longer than any act the game writes
  return rows;
}

void screen_partner_act(const std::string& text) {
  const std::vector<std::string> rows =
      rows_in_box(act_line(field_text(scene_creatures.partner_record.shown_name), text), kActionRowsMost);
  // A box grown over speech still on the screen waits for the player to read
  // it first, as the speech does when it fills its area.
  const DialogueScreen& s = dialogue_screen;
  const int last_row = s.speech_x > kSpeechLeft ? s.speech_y : s.speech_y - kSpeechLine;
  if (last_row > speech_bottom(int(rows.size()))) {
    dialogue_calls.press_any_key();
    dialogue_calls.clear_speech();
  }
  action_line_box(int(rows.size()));
  fade_in_rows(kActLeft, kActionBoxTop + 2, rows, 0);
}

void screen_player_act(const std::string& text) {
  const std::vector<std::string> rows = rows_in_box(act_line("You", text), kPlayerRowsMost);
  player_line_box(int(rows.size()));
  fade_in_rows(kActLeft, kPlayerBoxTop - 3, rows, 1);
}

void screen_draw_choice_box() {
  // A player's line grown over the choice box's foot gives it back first.
  if (dialogue_screen.player_rows > 1) player_line_box();
  choice_area();
  choice_box();
}

void screen_draw_label(int x, int y, const std::string& text, int colour) { text_in(x, y, text, colour); }

char screen_ask_choice(const std::string& keys) {
  if (keys.empty()) return 0;  // nothing to choose: no key could end the wait
  // The boxes are drawn afresh: the buttons of an earlier, longer choice go,
  // and so does the last act line of the player.
  player_line_box();
  choice_box();
  const char* prompt = "Choose one of the following options:";
  const int prompt_width = out_text(25, 235, prompt, kTextUi);
  if (keys == "YN" || keys == "YNQA") {
    choice_area();
    out_text(200, 40, "\"Yes\"", kNameColour);
    if (keys == "YN") {
      out_text(-1, -1, " or ", kTextUi);
      out_text(-1, -1, "\"No\" ? ", kNameColour);
    } else {
      for (const char* part : {", ", "\"No\"", ", ", "\"Quit trading\"", " or  ", "\"Ask for another offer\" ?"})
        out_text(-1, -1, part, part[0] == '"' ? kNameColour : kTextUi);
    }
  }
  // The key buttons follow the prompt on its row.
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string button = std::string("<") + keys[i] + ">";
    draw_key_button(25 + prompt_width + 10 + 25 * int(i), 235, button.c_str());
  }
  char key = 0;
  for (;;) {
    // Only a plain key answers: an arrow, a page or a function key is no
    // letter, whatever its scan code reads as.
    const int k = get_key();
    if (k <= 0 || pc::is_extended_key(k)) continue;
    key = char(std::toupper(k));
    if (keys.find(key) != std::string::npos) break;
  }
  new_speech_line();
  return key;
}

std::string screen_read_free_line() {
  screen_draw_choice_box();
  out_text(200, 40, "You say: ", kYouSayColour);
  std::string typed = input_line(kTypedColour, kTypedMost);
  if (typed.size() == 1 && typed[0] == kKeyEscape) typed.clear();
  return typed;
}

void screen_show_talk_text(const std::string& name) {
  pc::DosFile* file = pc::dos_fopen(name.c_str(), "r");
  if (file == nullptr) return;
  char line[kTalkLineMost + 2];
  while (pc::dos_fgets(line, sizeof line, file) != nullptr) {
    std::string text(line);
    if (text.empty() || text.back() != '\n') {  // a longer line: the rest of it is passed over
      int c = 0;
      while ((c = pc::dos_fgetc(file)) != pc::kDosEof && c != '\n') {
      }
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.size() > kTalkLineMost) text.resize(kTalkLineMost);
    if (text.empty()) continue;
    switch (text[0]) {
      case '^': dialogue_calls.clear_speech(); break;
      case '_': dialogue_calls.press_any_key(); break;
      case ':':
        text[0] = ' ';
        dialogue_calls.partner_act(text);
        break;
      default: dialogue_calls.partner_say(text); break;
    }
  }
  pc::dos_fclose(file);
}

void load_picture(const std::string& name, int x, int y) {
  pcx_flags.keep_palette = true;
  load_pcx(name.c_str(), x, y);
  pcx_flags.keep_palette = false;
}

void screen_draw_dialogue() {
  clear_screen();
  load_game_palette();
  blank_palette();
  const std::string player_name = field_text(player.name);
  std::string shown = field_text(scene_creatures.partner_record.shown_name);
  const std::string title = player_name + " talking with " + shown + " ...";
  draw_window(5, 5, kW - 10, kH - 10, title.c_str());
  fill_rect(15, 30, kW - 15, 295, kBlack);
  // Without a portrait of his own the player's frame stays empty.
  const std::string portrait = current_character.char_name + "\\PLAYER.PIC";
  if (!current_character.char_name.empty() && pc::dos_exists(portrait.c_str())) load_picture(current_character.char_name + "\\PLAYER.PCX", 22, 38);
  out_text(25, 180, player_name.c_str(), kNameColour);
  screen_draw_choice_box();
  player_line_box();
  fill_rect(15, 300, kW - 15, 565, kBlack);
  load_picture(face_picture_name(scene_creatures.partner_record.face), kW - 181, 309);
  if (shown.size() > kShownNameMost) shown = shown.substr(0, kShownNameMost) + "...";
  out_text(kW - 178, 450, shown.c_str(), kNameColour);
  screen_clear_speech();
  fade_in();
}

}  // namespace

DialogueCalls dialogue_calls;

DialogueCalls dialogue_screen_calls() {
  return {
    screen_partner_say,     screen_partner_act,     screen_player_act,  screen_clear_speech,
    screen_draw_choice_box, screen_draw_label,      screen_ask_choice,  screen_read_free_line,
    screen_show_talk_text,  screen_press_any_key,   [] { fade_out(); }, screen_draw_dialogue,
  };
}

}  // namespace ndv
