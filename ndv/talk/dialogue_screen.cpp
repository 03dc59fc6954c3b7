#include "ndv/talk/dialogue_screen.h"

#include <cctype>
#include <cstdio>

#include "ndv/base/character_dir.h"
#include "ndv/base/game_reset.h"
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
const GameStateReset reset_dialogue_screen("dialogue_screen", dialogue_screen);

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
constexpr int kTypedMost = 60;
constexpr int kTalkLineMost = 98;  // a longer line is cut

// Text in a palette index (not a colour code), on the line grid like out_text.
void text_in(int x, int y, const std::string& text, int index) {
  set_colour(index);
  move_to(x, snap_to_line(y));
  draw_string(x, snap_to_line(y), text.c_str());
}

void choice_area() { fill_rect(195, 30, kW - 20, 225, kBlack); }
void choice_box() { draw_box(20, 230, kW - 20, 265, kBoxOlive); }
void player_line_box() { draw_box(20, 268, kW - 20, 290, kBoxRed); }
void action_line_box() { draw_box(20, 538, kW - 20, 560, kBoxRed); }
void speech_area() { fill_rect(20, 305, kW - 195, 535, kBlack); }

void new_speech_line() {
  dialogue_screen.speech_x = kSpeechLeft;
  dialogue_screen.speech_y += kSpeechLine;
}

// A line faded in out of the dark: greys rising, then the green, then the
// plain text colour (shifted by `last_shift` pixels).
void fade_in_line(int x, int y, const std::string& line, int last_shift) {
  for (int i = 0; i < kFadeGreys; ++i) {
    text_in(x, y, line, nearest_colour(Rgb::shade(i, i, i)));
    pc::delay_ms(kFadeStepMs);
  }
  text_in(x, y, line, kActionFadeColour);
  text_in(x + last_shift, y, line, ui.text);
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
    if (s.speech_y > kSpeechBottom) {
      dialogue_calls.press_any_key();
      dialogue_calls.clear_speech();
    }
  }
  if (text.back() == ' ') return;
  if (broke)
    s.speech_x += kGlyph;  // a blank after it
  else
    new_speech_line();
  if (s.speech_y > kSpeechBottom) {
    dialogue_calls.press_any_key();
    dialogue_calls.clear_speech();
  }
}

void screen_partner_act(const std::string& text) {
  action_line_box();
  fade_in_line(25, 540, "* " + field_text(scene_creatures.partner_record.shown_name) + " " + text, 0);
}

void screen_player_act(const std::string& text) {
  player_line_box();
  fade_in_line(25, 265, "* You " + text, 1);
}

void screen_draw_choice_box() {
  choice_area();
  choice_box();
}

void screen_draw_label(int x, int y, const std::string& text, int colour) { text_in(x, y, text, colour); }

char screen_ask_choice(const std::string& keys) {
  if (keys.empty()) return 0;  // nothing to choose: no key could end the wait
  // The box is drawn afresh: the buttons of an earlier, longer choice go.
  choice_box();
  const char* prompt = "Choose one of the following options:";
  const int prompt_width = out_text(25, 235, prompt, kTextUi);
  player_line_box();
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
