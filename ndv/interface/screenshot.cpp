#include "ndv/interface/screenshot.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

ScreenshotDialog screenshot_dialog;

namespace {

constexpr const char* kCaptureFile = "CAPBUF.SCR";
constexpr const char* kShotsDir = "shots";
constexpr const char* kPressAKey = "-- Press a key to continue --";
constexpr int kNameLength = 8;
constexpr int kCommentLength = 60;
constexpr int kCommentLines = 3;
constexpr int kRefusalStyle = 4, kReportStyle = 7;

void keep_screen() {
  grab_screen_to(screenshot_dialog.kept_screen);
  save_screen_file(kCaptureFile);
}

// The screen as it was before the dialog: from the capture file, or from
// memory when the file could not be kept.
void give_back_screen() {
  if (!load_screen_file(kCaptureFile)) blit_buffer(screenshot_dialog.kept_screen);
}

void wait_for_key() { pc::dos_read_key(); }

void message_box(int bottom, int style, const char* message) {
  draw_box(5, 5, 500, bottom, style);
  // White letters on the red of a refusal, black ones on the grey of a report.
  int colour = style == kRefusalStyle ? kTextWhiteOutlined : kTextUiBlack;
  out_text(10, 10, message, colour);
  out_text(10, 20, kPressAKey, colour);
  wait_for_key();
}

}  // namespace

bool valid_screenshot_name(const char* name) {
  size_t n = std::strlen(name);
  if (n == 0 || n > kNameLength) return false;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = uint8_t(name[i]);
    if (c < 33 || c == 127 || std::strchr(".\\/:*?\"<>|", c)) return false;
  }
  return !pc::dos_is_device_name(name);
}

void take_screenshot() {
  // On the text screen (before the graphics start, after the exit) the dialog
  // could not be seen, and would wait for keys the player does not know to type.
  if (!screenshot_dialog.dialog_allowed || !video.initialised) return;
  screenshot_dialog.dialog_allowed = false;
  keep_screen();

  draw_box(5, 5, 500, 50, 15);
  out_text(10, 10, ".PCX screenshot is to about to be taken.", kTextDarkGrey);
  out_text(10, 20, "Type in a name (8 chars max., no spaces or file extensions)", kTextDarkGrey);
  out_text(10, 30, "> ", kTextUiBlack);
  move_to(20, 30);
  std::string name = input_line(kTextUiBlack, kNameLength);
  std::string path = std::string(kShotsDir) + "\\" + name + ".PCX";

  const char* refusal = nullptr;
  if (!valid_screenshot_name(name.c_str())) refusal = "Invalid screenshot filename given!";
  else if (pc::dos_exists(path.c_str())) refusal = "The file already exists!";
  if (refusal) {
    message_box(50, kRefusalStyle, refusal);
    give_back_screen();
    screenshot_dialog.dialog_allowed = true;
    pc::keyboard_flush();
    return;
  }

  draw_box(5, 5, 500, 60, kReportStyle);
  out_text(10, 10, "Type in your comments (3 lines, empty line to finish):", kTextUiBlack);
  std::string comments[kCommentLines];
  for (int i = 0; i < kCommentLines; ++i) {
    move_to(10, 20 + 10 * i);
    std::string line = input_line(kTextUiBlack, kCommentLength);
    if (line.empty() || line[0] == kKeyEscape) break;
    comments[i] = line;
  }

  give_back_screen();
  if (!comments[0].empty()) {
    draw_box(5, 5, 500, 50, 8);
    for (int i = 0; i < kCommentLines; ++i) out_text(10, 10 + 10 * i, comments[i].c_str(), kTextWhiteOutlined);
  }
  if (!pc::dos_exists(kShotsDir)) pc::dos_mkdir(kShotsDir);
  bool saved = save_pcx(path.c_str());

  char line[80];
  if (saved) std::snprintf(line, sizeof line, "Screenshot %s saved to SHOTS\\ directory.", name.c_str());
  else std::snprintf(line, sizeof line, "Screenshot %s could not be saved!", name.c_str());
  message_box(40, saved ? kReportStyle : kRefusalStyle, line);
  screenshot_dialog.dialog_allowed = true;
  give_back_screen();
}

}  // namespace ndv
