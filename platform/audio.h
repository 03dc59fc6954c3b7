// The machine's sound output: everything the sound card and the PC speaker play,
// mixed into one mono stream at kAudioRate. Headless, the stream goes to the
// NDV_AUDIO WAV file in virtual time. With host audio (SDL), the host's audio
// thread pulls it, and the pull runs the sound card and its interrupts.
#pragma once
#include <cstdint>

namespace pc {

// The rate of the game's sound card (time constant 211: 1,000,000 / 45 Hz, a
// frame every 45 us), so the record holds each byte the card plays once.
constexpr int kAudioRate = 22222;

// Host audio thread: fills `frames` signed 16-bit mono samples.
void audio_pull(int16_t* out, int frames);
// The front end tells whether a host audio device pulls the stream.
void audio_set_host_pull(bool on);

}  // namespace pc
