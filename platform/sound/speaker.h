// The PC speaker: PIT channel 2 (ports 42h, 43h) driving the speaker through the
// gate and data bits of port 61h, with a record of every tone it has played.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/clock_internal.h"

namespace pc {

constexpr uint32_t kPitHz = 1193182;  // input clock of the timer chip

// One tone: audible from start_ns (machine time) for length_ns.
struct Tone {
  Nanos start_ns = 0;
  Nanos length_ns = 0;
  double frequency_hz = 0;
};

// Every tone played since boot or the last clear, oldest first (the most recent
// 65536 at most); a tone still sounding is listed with its length so far.
std::vector<Tone> speaker_tones();
void clear_speaker_tones();

// As the language run-time's sound/nosound: starts a tone of any frequency from
// 1 Hz up (below what a 16-bit count can reach, too) or silences the speaker.
// frequency_hz 0 silences it.
void speaker_sound(uint32_t frequency_hz);
void speaker_nosound();

// For the audio output: the speaker's level at a moment of machine time,
// averaged over one frame of frame_ns (a square wave of modest amplitude; tones
// above half the frame rate give silence). Moments must not go back by more
// than the output latency: what lies before an asked moment is forgotten.
int speaker_sample(Nanos at_ns, Nanos frame_ns);
// Forgets the history before `ns` without rendering it.
void speaker_forget_before(Nanos ns);

void install_speaker();
void remove_speaker();

}  // namespace pc
