// The host's sound device for the window and terminal front ends: SDL audio at
// the machine's rate, pulling the mixed stream of the sound card and speaker.
#pragma once

namespace pc {

// Opens the default output device and starts pulling; false (and the machine
// stays silent) when the host has none.
bool open_host_audio();
// Stops pulling and closes the device. Safe when nothing is open.
void close_host_audio();

}  // namespace pc
