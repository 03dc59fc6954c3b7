// The F10 screenshot dialog: a name, up to three comment lines written onto the
// picture, and the screen saved as SHOTS\NAME.PCX.
#pragma once
#include <cstdint>

#include "ndv/interface/vesa.h"

namespace ndv {

// The dialog's own state; like the screen, it outlives a game.
struct ScreenshotDialog {
  // Cleared while the dialog runs, so an F10 inside it does nothing.
  bool dialog_allowed = true;
  // The screen under the dialog, for when "CAPBUF.SCR" cannot be written.
  uint8_t kept_screen[kScreenBytes] = {};
};
extern ScreenshotDialog screenshot_dialog;

// Runs the dialog (get_key starts it on F10); a second F10 inside it does
// nothing, and so does F10 while the graphics mode is off.
void take_screenshot();
// A screenshot name: 1..8 characters, none of them a blank, a full stop, a
// path or drive sign, a wildcard or a control character.
bool valid_screenshot_name(const char* name);

}  // namespace ndv
