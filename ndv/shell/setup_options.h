// The setup options as the game applies them from "SETUP.NDV".
#pragma once

namespace ndv {

// FADE OLD NOTES: older notes darken when a new command begins.
extern int fade_old_notes;

}  // namespace ndv
