// The eight directions and "here": the step each one takes, the extended key
// that moves the hero that way, the numeric-keypad digit on that key (the run
// key of the same code starts a run that way) and the way a booze-fuddled step
// goes instead. Every key read as a direction is looked up here.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace classic {

struct Direction {
  const char* word;      // the step word: "p" north, "e" south, "i" east, "l" west, ...
  int dx, dy;
  uint8_t scan;          // the extended key that moves this way and chooses it in the direction dialog
                         // ("here": Space, whose code the dialog reads is its character, 32)
  uint8_t keypad_digit;  // the digit on that key; 0 for "here"
  uint8_t tipsy_scan;    // where the step goes under Booze; 0 for "here"
};

// The rows stand in the order a random direction is drawn (Confusion, a wild
// horse): Right, Left, Up, Down, PgUp, PgDn, End, Home; "here" last.
inline constexpr std::array<Direction, 9> kDirections = {{
    {.word = "i", .dx = 1, .dy = 0, .scan = 77, .keypad_digit = 6, .tipsy_scan = 81},
    {.word = "l", .dx = -1, .dy = 0, .scan = 75, .keypad_digit = 4, .tipsy_scan = 71},
    {.word = "p", .dx = 0, .dy = -1, .scan = 72, .keypad_digit = 8, .tipsy_scan = 73},
    {.word = "e", .dx = 0, .dy = 1, .scan = 80, .keypad_digit = 2, .tipsy_scan = 79},
    {.word = "ko", .dx = 1, .dy = -1, .scan = 73, .keypad_digit = 9, .tipsy_scan = 72},
    {.word = "ka", .dx = 1, .dy = 1, .scan = 81, .keypad_digit = 3, .tipsy_scan = 77},
    {.word = "lo", .dx = -1, .dy = 1, .scan = 79, .keypad_digit = 1, .tipsy_scan = 80},
    {.word = "lu", .dx = -1, .dy = -1, .scan = 71, .keypad_digit = 7, .tipsy_scan = 75},
    {.word = "M", .dx = 0, .dy = 0, .scan = 32, .keypad_digit = 0, .tipsy_scan = 0},
}};
inline constexpr size_t kStepDirections = 8;  // the rows before "here"

// The direction of a step word, "here" included; nullptr for another word.
inline const Direction* find_direction(std::string_view word) {
  for (const Direction& d : kDirections)
    if (word == d.word) return &d;
  return nullptr;
}
// The step direction of an extended key's scan code; nullptr for other keys.
inline const Direction* direction_of_scan(int scan) {
  for (size_t i = 0; i < kStepDirections; ++i)
    if (kDirections[i].scan == scan) return &kDirections[i];
  return nullptr;
}
// The step direction of a numeric-keypad digit (1..9 but 5); nullptr for others.
inline const Direction* direction_of_keypad_digit(int digit) {
  for (size_t i = 0; i < kStepDirections; ++i)
    if (kDirections[i].keypad_digit == digit) return &kDirections[i];
  return nullptr;
}
// The step direction of a step (dx, dy); nullptr for no step or a longer one.
inline const Direction* direction_of_step(int dx, int dy) {
  for (size_t i = 0; i < kStepDirections; ++i)
    if (kDirections[i].dx == dx && kDirections[i].dy == dy) return &kDirections[i];
  return nullptr;
}

}  // namespace classic
