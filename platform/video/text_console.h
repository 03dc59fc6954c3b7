// The text-screen calls the classic game is written against, in the manner of
// a Pascal CRT unit: cursor placement, text colours, clearing, and writing at
// the cursor. Columns and rows count from 1 (80 x 25); the whole screen is the
// window. Output goes through the console, so it moves the same cursor and
// uses the same colours as everything the program prints.
#pragma once
#include <cstdint>
#include <string_view>

namespace pc::crt {

// Colour numbers for textcolor / textbackground.
enum Colour : uint8_t {
  kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGray,
  kDarkGray, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite,
};

// Off-screen positions are ignored, as the CRT unit does.
void gotoxy(int column, int row);
int wherex();
int wherey();

void textcolor(uint8_t colour);       // 0..15, the foreground of later writes
void textbackground(uint8_t colour);  // 0..15, the background of later writes

void clrscr();  // blanks in the current colours, cursor to 1,1
void clreol();  // blanks from the cursor to the end of its row; cursor stays

// Code page 437 text at the cursor (CR, LF, BS, BEL as on the console).
void write(std::string_view text);
void writeln(std::string_view text = {});
void write_char(char ch);

void cursor_on();
void cursor_off();

// What a cell holds now.
uint8_t screen_char(int column, int row);
uint8_t screen_attr(int column, int row);

}  // namespace pc::crt
