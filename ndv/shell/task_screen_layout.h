// Where the task screen (F5) writes and draws on the 800 x 600 screen: the
// box at the top with a task's title, brief and congratulation, the course's
// title and the list of its tasks on the right, and the picture of a task done
// under the box. The data tool of the courses reads it too, to keep every
// text and picture of a course inside the place the screen gives it.
#pragma once
#include "ndv/interface/status_panel.h"

namespace ndv::task_screen_layout {

constexpr int kGlyph = 8;  // the font's letters are 8 pixels wide

// The letters of a line written at x that stay left of `edge`, the first
// column it may not touch (a letter's outline takes the pixel after it).
constexpr int letters_before(int x, int edge) { return (edge - 1 - x) / kGlyph; }

// The box at the top, (10, 30) to (790, 115); its frame is two pixels wide.
// Its lines start at x 15: the heading above it, the task's title, then the
// brief's heading and its three lines, or the congratulation's two lines and
// the key button.
constexpr int kTopBoxLeft = 10, kTopBoxTop = 30, kTopBoxRight = 790, kTopBoxBottom = 115;
constexpr int kTopTextX = 15;
constexpr int kHeadingY = 25, kTitleY = 40, kBriefHeadingY = 55, kLinesY = 70, kLineStep = 10, kButtonY = 100;

// The list on the right: the course's title in its box, (520, 120) to
// (790, 155), from x 530; under it each task a key button at x 520 whose key
// is its one-letter mark, the task's title after it.
constexpr int kListLeft = 520, kListRight = 790;
constexpr int kListTitleBoxTop = 120, kListTitleBoxBottom = 155;
constexpr int kCourseTitleX = 530, kCourseTitleY = 125, kListHeadingY = 140;
constexpr int kListFirstY = 160;
constexpr double kListStep = 11.75;
// A key button of a one-letter key: its box is 8 + 9 wide, its label starts 15 after the key.
constexpr int kListTitleX = kListLeft + kGlyph + 15;

// The picture of a task done, framed, from (10, 120): on the landscape, left
// of the panel's picture behind the list, and above the window's frame, whose
// inside ends at y 597.
constexpr int kPictureX = 10, kPictureY = 120;
constexpr int kWindowInsideBottom = 597;

// What fits: a line of the top box, the course's title, a task's title in the
// list, and the picture with its frame (drawn from x, y to x + width, y + height).
constexpr int kTopLineLetters = letters_before(kTopTextX, kTopBoxRight - 1);
constexpr int kCourseTitleLetters = letters_before(kCourseTitleX, kListRight - 1);
constexpr int kTaskTitleLetters = letters_before(kListTitleX, kListRight - 1);
constexpr int kPictureMaxWidth = kPanelPictureLeft - 1 - kPictureX;
constexpr int kPictureMaxHeight = kWindowInsideBottom - kPictureY;
static_assert(kTopLineLetters == 96 && kCourseTitleLetters == 32 && kTaskTitleLetters == 30);
static_assert(kPictureMaxWidth == 461 && kPictureMaxHeight == 477);

}  // namespace ndv::task_screen_layout
