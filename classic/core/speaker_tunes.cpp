// The speaker and its tunes: a tune of the table (speaker_tune_table.h) is
// played step by step, warbled notes, held tones, sweeps and random noise.
#include "classic/core/speaker_tunes.h"

#include "classic/core/game_state.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tune_table.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

void speaker_tone(unsigned hz) {
  if (hz < 19) return;
  unsigned divisor = 1193182u / hz;
  pc::outportb(0x43, 0xB6);
  pc::outportb(0x42, uint8_t(divisor));
  pc::outportb(0x42, uint8_t(divisor >> 8));
  pc::outportb(0x61, uint8_t(pc::inportb(0x61) | 3));
}

void speaker_off() { pc::outportb(0x61, uint8_t(pc::inportb(0x61) & ~3)); }

void speaker_beep(unsigned hz, unsigned ms) {
  speaker_tone(hz);
  pc::delay_ms(ms);
  speaker_off();
}

void speaker_note(unsigned hz, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    for (int step = 0; step < 3; ++step) {
      if (pc::dos_kbhit()) {
        speaker_off();
        return;
      }
      unsigned f = step == 0 ? hz : step == 1 ? (hz >= 10 ? hz - 10 : 0) : hz + 10;
      if (f >= 19) speaker_tone(f);
      else speaker_off();
      pc::delay_ms(1);
    }
  }
  speaker_off();
  for (int ms = 0; ms < 60 && !pc::dos_kbhit(); ms += 5) pc::delay_ms(5);
}

namespace {

// A sweep from `from` to `to` Hz in `step` Hz steps of a millisecond each.
void play_sweep(int from, int to, int step) {
  if (step == 0) return;
  for (int f = from; step > 0 ? f <= to : f >= to; f += step) {
    speaker_tone(unsigned(f > 0 ? f : 0));
    pc::delay_ms(1);
  }
  speaker_off();
}

void play_noise(int lo, int hi, int count) {
  for (int i = 0; i < count; ++i) {
    speaker_tone(unsigned(lo + random_below(hi - lo + 1)));
    pc::delay_ms(1);
  }
  speaker_off();
}

// Plays a tune's steps in order; a step that stops on a key ends the tune when
// one waits before it.
void play_tune(const Tune& tune) {
  for (const TuneStep& step : tune.steps) {
    if (step.stop_on_key && pc::dos_kbhit()) return;
    switch (step.sound) {
      case TuneSound::kNote: speaker_note(unsigned(step.a), unsigned(step.b)); break;
      case TuneSound::kBeep: speaker_beep(unsigned(step.a), unsigned(step.b)); break;
      case TuneSound::kSweep: play_sweep(step.a, step.b, step.c); break;
      case TuneSound::kNoise: play_noise(step.a, step.b, step.c); break;
      case TuneSound::kPause: pc::delay_ms(unsigned(step.a)); break;
    }
  }
}

const Tune* find_tune(const std::string& name) {
  for (const Tune& t : kTunes)
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace

size_t next_blank(const std::string& text, size_t position) {
  for (size_t p = position; p <= text.size(); ++p)
    if (text[p - 1] == ' ') return p;
  return text.size() + 1;
}

void play_sound_list(const std::string& list) {
  if (!game.sound_on || list.empty()) return;
  size_t p = 1;
  while (p <= list.size()) {
    size_t e = next_blank(list, p);
    std::string name = list.substr(p - 1, e - p);
    if (name.empty()) break;
    if (const Tune* tune = find_tune(name)) play_tune(*tune);
    if (pc::dos_kbhit()) {
      // The key ends the sounds, and is kept for the caller.
      game.key_during_sounds = read_key_code();
      break;
    }
    p = e + 1;
  }
  speaker_off();
}

}  // namespace classic
