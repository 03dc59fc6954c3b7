// Text in the game's 8x10 font: out_text on the line grid with its colour
// codes and outline, the text cursor, lines and rectangles in the drawing
// colour, and the one-line text editor.
#pragma once
#include <string>
#include <string_view>

#include "ndv/interface/text_state.h"

namespace ndv {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 10;
constexpr int kMaxTextLength = 99;
// Colour codes of out_text. Below 256 a code is a palette index, but for 0,
// the interface's black; the first sixteen entries are the plain text colours.
constexpr int kTextUiBlack = 0, kTextCyan = 3, kTextRed = 4, kTextBrown = 6, kTextLightGrey = 7,
              kTextDarkGrey = 8, kTextLightBlue = 9, kTextLightGreen = 10, kTextLightCyan = 11,
              kTextLightRed = 12, kTextYellow = 14, kTextWhite = 15;
// The interface's text and panel colours, and colours matched in the palette
// as it stands when the text is drawn.
constexpr int kTextUi = 255, kTextPanel = 256, kTextNightBlue = 257, kTextForestGreen = 258,
              kTextDeepRed = 260, kTextBright = 270, kTextSilver = 271;
// Added to a colour code: the text gets a one-pixel black outline.
constexpr int kOutlined = 1000;
// The outlined codes the screens use; the autumn and blood shades are palette
// indexes of their ramps.
constexpr int kTextRedOutlined = kOutlined + kTextRed, kTextBrownOutlined = kOutlined + kTextBrown,
              kTextLightGreyOutlined = kOutlined + kTextLightGrey,
              kTextLightGreenOutlined = kOutlined + kTextLightGreen,
              kTextLightRedOutlined = kOutlined + kTextLightRed,
              kTextYellowOutlined = kOutlined + kTextYellow, kTextWhiteOutlined = kOutlined + kTextWhite,
              kTextAutumnOutlined = kOutlined + 55, kTextBloodRedOutlined = kOutlined + 168,
              kTextUiOutlined = kOutlined + kTextUi, kTextBrightOutlined = kOutlined + kTextBright;


// Draws one line of text; returns its width. x or y of -1 takes the cursor's.
int out_text(int x, int y, const char* text, int colour_code);
int text_width(const char* text);
// The text as much of it fits in `width` pixels: whole when it fits, else cut
// to its first letters that do. A line of a length a player, a world or a
// save chose stays inside its box this way.
std::string fitted_text(std::string_view text, int width);
// The row of the line grid (ceil(11.75 k)) for a text placed at y: row
// ceil(y / 11.75), so a y on a row moves to the next one unless 11.75 k is whole.
int snap_to_line(int y);
// A text placed at y stands on a row of the grid; text placed at the y this
// gives stands on the next row down: a column of lines with no row skipped.
int next_text_line(int y);
// The first row of the grid at or below y, y itself when it lies on a row:
// settling a settled row moves nothing. The one-line editor's field sits there.
int settle_on_line(int y);
int draw_glyph(int x, int y, int character);
int draw_string(int x, int y, const char* text);
void move_to(int x, int y);
int cursor_x();
int cursor_y();
void set_text_background(int colour);
int get_text_background();
// The palette index a colour code of out_text stands for.
int text_colour(int code);
// Edits one line at the cursor and returns it. Escape gives the one-character
// text 27.
std::string input_line(int colour_code, int maximum);

int set_colour(int colour);
int get_colour();
// Horizontal lines fill, vertical lines draw downwards only, others draw nothing.
void draw_line(int x1, int y1, int x2, int y2);
void draw_rect(int x1, int y1, int x2, int y2);

}  // namespace ndv
