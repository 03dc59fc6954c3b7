// The host's sound device for the window and terminal front ends: SDL audio at
// the machine's rate, pulling the mixed stream of the sound card and speaker.
// Headless with NDV_SOUND_THREAD=1, a thread of the machine's own pulls it the
// same way, so the sound card's handler runs on a thread of its own there too.
#pragma once

namespace pc {

// Frames a pull asks for: small enough that the card's interrupts come at a
// steady pace (about 23 ms a buffer), large enough not to underrun while the
// main thread computes.
constexpr int kHostAudioBufferFrames = 512;

// Opens the default output device and starts pulling; false (and the machine
// stays silent) when the host has none.
bool open_host_audio();
// Stops pulling and closes the device. Safe when nothing is open.
void close_host_audio();

// Headless: a thread that pulls the stream as the host's audio device would, in
// real time, one buffer every kHostAudioBufferFrames frames' worth.
void start_sound_thread();
// Stops it and hands the stream back to the machine's clock. Safe when none runs.
void stop_sound_thread();

}  // namespace pc
