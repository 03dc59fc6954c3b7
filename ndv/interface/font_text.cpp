/*
 * Draws text in the 8x10 font on the banked screen and keeps the cursor, drawing colour and
 * backgrounds in the shared text_state. out_text turns the text into font codes and places it on
 * the line grid or at the cursor. It fills behind it, draws an optional black outline and then the
 * text, and leaves the cursor after it. input_line builds its field from repeated out_text calls.
 * The grid helpers work in integers with 11.75 written as 47/4.
 */
#include "ndv/interface/font_text.h"

#include <algorithm>
#include <cstring>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"

namespace ndv {

TextState text_state;

namespace {

// The font's codes of the Finnish and Swedish letters that Latin-1 texts carry.
constexpr uint8_t kFontAUmlaut = 142, kFontSmallAUmlaut = 132, kFontSmallOUmlaut = 148, kFontOUmlaut = 153;

// floor(a / b) for b > 0.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// ceil(a / b) for b > 0, taken through the floor of the negation: ceil_div(5, 4) is 2 and
// ceil_div(-5, 4) is -1.
int ceil_div(int a, int b) { return -floor_div(-a, b); }

// The text as out_text draws it: at most 99 characters, Latin-1 umlauts in the
// font's codes.
void copy_for_font(const char* source, char* out) {
  size_t n = 0;
  for (; source[n] && n < kMaxTextLength; ++n) {
    uint8_t c = uint8_t(source[n]);
    if (c == 0xC4) c = kFontAUmlaut;
    else if (c == 0xE4) c = kFontSmallAUmlaut;
    else if (c == 0xF6) c = kFontSmallOUmlaut;
    out[n] = char(c);
  }
  out[n] = '\0';
}

}  // namespace

int text_width(const char* s) { return kGlyphWidth * int(std::strlen(s)); }

std::string fitted_text(std::string_view text, int width) {
  // Each letter is eight pixels wide: width 30 keeps 3 letters, and a negative width keeps none.
  return std::string(text.substr(0, size_t(std::max(width, 0) / kGlyphWidth)));
}

// Line k of the grid lies at ceil(11.75 k) = ceil(47 k / 4).
int snap_to_line(int y) {
  // For y 12, k = ceil(48/47) = 2 and the result is ceil(94/4) = 24. y 11 goes to row 1 at 12.
  int k = ceil_div(4 * y, 47);
  return ceil_div(47 * k, 4);
}

// out_text puts y on row k = ceil(4 y / 47); the y returned, floor(47 (k + 1) / 4),
// lies above row k + 1 by less than a row, so out_text puts it there.
int next_text_line(int y) {
  int k = ceil_div(4 * y, 47);
  // y 12 is on row 2, so row 3 gives floor(141/4) = 35, which snap_to_line turns into 36, row 3.
  return floor_div(47 * (k + 1), 4);
}

// Row k lies at or below y while 47 k > 4 y - 4.
int settle_on_line(int y) {
  // y 12 gives k = floor(44/47) + 1 = 1 and stays 12; y 13 gives row 2 at 24.
  int k = floor_div(4 * y - 4, 47) + 1;
  return ceil_div(47 * k, 4);
}

int text_colour(int code) {
  switch (code) {
    case kTextUiBlack: return ui.black;
    case kTextUi: return ui.text;
    case kTextPanel: return ui.panel;
    case kTextNightBlue: return nearest_colour({10, 10, 60});
    case kTextForestGreen: return nearest_colour({10, 40, 10});
    case kTextDeepRed: return nearest_colour({60, 10, 10});
    case kTextBright: return nearest_colour({62, 62, 62});
    case kTextSilver: return nearest_colour({42, 43, 44});
    // Any other code keeps its low byte as a palette index.
    default: return code & 0xFF;
  }
}

int draw_glyph(int x, int y, int character) {
  const uint8_t* glyph = &sprite_store.font[size_t(uint8_t(character)) * kFontGlyphBytes];
  for (int row = 0; row < kGlyphHeight; ++row)
    for (int col = 0; col < kGlyphWidth; ++col)
      if (glyph[row * kGlyphWidth + col] == 1) put_pixel(x + col, y + row, text_state.colour);
  return y + kGlyphHeight;
}

int draw_string(int x, int y, const char* s) {
  int drawn = 0;
  for (; drawn < kMaxTextLength && s[drawn] && s[drawn] != '\n'; ++drawn)
    draw_glyph(x + kGlyphWidth * drawn, y, s[drawn]);
  return drawn;
}

int out_text(int x, int y, const char* s, int colour_code) {
  char line[kMaxTextLength + 1];
  copy_for_font(s, line);
  if (x == -1) x = text_state.cursor_x;
  y = y == -1 ? text_state.cursor_y : snap_to_line(y);
  int width = text_width(line);
  // A standing background wins over one_shot_fill. one_shot_fill is cleared at the end of every
  // call, so it covers one text only.
  int fill = text_state.background != 0 ? text_state.background : text_state.one_shot_fill;
  if (fill != 0) fill_rect(x - 2, y - 2, x + width, y + 10, fill);
  // An outlined code is reduced to its plain code. The text is drawn in black one pixel up, down,
  // left and right, and then in its real colour on top.
  bool outlined = colour_code >= kOutlined;
  if (outlined) colour_code -= kOutlined;
  set_colour(text_colour(colour_code));
  if (outlined) {
    int colour = text_state.colour;
    set_colour(ui.black);
    draw_string(x, y - 1, line);
    draw_string(x, y + 1, line);
    draw_string(x - 1, y, line);
    draw_string(x + 1, y, line);
    set_colour(colour);
  }
  // move_to sets the cursor and selects the pixel's bank; adding the width then leaves the cursor
  // right after the text, e.g. x 100 and "abc" leave it at 124.
  if (x >= 0) move_to(x, y);
  draw_string(x, y, line);
  text_state.one_shot_fill = 0;
  text_state.cursor_x += width;
  text_state.cursor_y = y;
  return width;
}

void move_to(int x, int y) {
  text_state.cursor_x = x;
  text_state.cursor_y = y;
  if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
    select_bank(int(uint32_t(y * kScreenWidth + x) >> 16));
}

int cursor_x() { return text_state.cursor_x; }
int cursor_y() { return text_state.cursor_y; }

void set_text_background(int colour) {
  if (text_state.background != colour) text_state.background = colour;
}
int get_text_background() { return text_state.background; }

std::string input_line(int colour_code, int maximum) {
  char typed[kMaxTextLength + 1];
  if (maximum > kMaxTextLength) maximum = kMaxTextLength;
  // The cursor stands on a row already when out_text put it there (a prompt
  // before the field): the field stays on that row.
  const int x0 = text_state.cursor_x, line_y = settle_on_line(text_state.cursor_y);
  // The field's colour is sampled once before any drawing, and every erase below paints with it.
  int background = get_pixel(x0, line_y + 3);
  int length = 0;
  typed[0] = '\0';
  int key = 0;
  while (key != kKeyEnter && key != kKeyEscape) {
    text_state.cursor_y = line_y;
    out_text(x0, -1, typed, colour_code);
    int caret_x = text_state.cursor_x;
    out_text(-1, -1, "_", colour_code);
    key = pc::dos_read_key();
    // F1 and F2 type the font's Ä and Ö; any other extended key becomes 0 and is ignored.
    if (pc::is_extended_key(key)) key = key == kKeyF1 ? kFontAUmlaut : key == kKeyF2 ? kFontOUmlaut : 0;
    fill_rect(caret_x, line_y + 1, caret_x + kGlyphWidth - 1, line_y + 9, background);
    if (key == kKeyBackspace && length > 0) {
      // Backspace wipes the whole field before shortening the text, since the next pass redraws
      // all of it.
      fill_rect(x0, line_y, x0 + text_width(typed) + 4, line_y + 9, background);
      typed[--length] = '\0';
    } else if (key == kKeyEscape) {
      typed[0] = char(kKeyEscape);
      typed[1] = '\0';
    } else if (key >= 32 && key <= 153 && length < maximum) {
      typed[length++] = char(key);
      typed[length] = '\0';
    }
  }
  return typed;
}

int set_colour(int colour) {
  text_state.colour = colour;
  return colour;
}
int get_colour() { return text_state.colour; }

void draw_line(int x1, int y1, int x2, int y2) {
  if (y1 == y2) fill_rect(x1, y1, x2, y2, text_state.colour);
  else if (x1 == x2) draw_vline(x1, y1, y2, text_state.colour);
}

void draw_rect(int x1, int y1, int x2, int y2) {
  select_bank(0);
  draw_line(x1, y1, x2, y1);
  draw_line(x1, y2, x2, y2);
  draw_line(x1, y1, x1, y2);
  draw_line(x2, y1, x2, y2);
}

}  // namespace ndv
