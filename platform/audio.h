// The machine's sound output: everything the sound card and the PC speaker play,
// mixed into one mono stream at kAudioRate. Headless, the stream goes to the
// NDV_AUDIO WAV file in virtual time. With host audio (SDL), the host's audio
// thread pulls it, and the pull runs the sound card and its interrupts.
#pragma once
#include <cstdint>

namespace pc {

constexpr int kAudioRate = 22050;

// Host audio thread: fills `frames` signed 16-bit mono samples.
void audio_pull(int16_t* out, int frames);
// The front end tells whether a host audio device pulls the stream.
void audio_set_host_pull(bool on);

}  // namespace pc
