// The 34 speaker tunes. Note tunes are lists of warbled notes; the noises drive
// the speaker directly with sweeps and random tones.
#include "classic/core/speaker_tunes.h"

#include <array>
#include <functional>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/random.h"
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

struct Note {
  unsigned hz, count;
};

void notes(std::initializer_list<Note> list, bool stop_on_key) {
  for (const Note& n : list) {
    if (stop_on_key && pc::dos_kbhit()) return;
    speaker_note(n.hz, n.count);
  }
}

// A sweep from `from` to `to` Hz in `step` Hz steps of `ms_per_step` each.
void sweep(int from, int to, int step, unsigned ms_per_step = 1) {
  if (step == 0) return;
  for (int f = from; step > 0 ? f <= to : f >= to; f += step) {
    speaker_tone(unsigned(f > 0 ? f : 0));
    pc::delay_ms(ms_per_step);
  }
  speaker_off();
}

void noise(int lo, int hi, int count) {
  for (int i = 0; i < count; ++i) {
    speaker_tone(unsigned(lo + random_below(hi - lo + 1)));
    pc::delay_ms(1);
  }
  speaker_off();
}

struct Tune {
  const char* name;
  std::function<void()> play;
};

const std::vector<Tune>& tunes() {
  static const std::vector<Tune> table = {
      {"DragonsBreath",
       [] {
         notes({{262, 10}, {345, 10}, {383, 10}, {453, 10}, {486, 125}, {702, 50}, {686, 50}, {638, 125},
                {262, 10}, {345, 10}, {383, 10}, {453, 10}, {486, 50}, {383, 50}, {262, 50}, {262, 50}, {169, 125}},
               true);
       }},
      {"MysticTune",
       [] {
         notes({{50, 100}, {169, 100}, {262, 100}, {345, 100}, {169, 100}, {262, 100}, {360, 200}, {453, 100},
                {516, 200}, {360, 100}, {453, 100}, {360, 100}, {345, 100}, {262, 100}, {345, 100}, {169, 100},
                {262, 100}, {100, 100}, {50, 200}},
               true);
       }},
      {"DeathGotMe",
       [] {
         notes({{643, 50}, {690, 50}, {704, 200}, {704, 100}, {643, 100}, {571, 100}, {516, 100}, {643, 100},
                {383, 100}, {516, 100}, {453, 100}, {345, 100}, {262, 200}, {704, 200}, {643, 800}},
               false);
       }},
      // An eerie rise that settles, for strange happenings.
      {"MysticTune2", [] { notes({{262, 40}, {330, 40}, {392, 40}, {523, 40}, {494, 80}, {392, 120}}, true); }},
      {"EfectOne", [] { notes({{400, 20}, {500, 20}, {600, 20}}, true); }},
      {"EfectTwo", [] { notes({{600, 15}, {500, 15}, {400, 15}, {300, 30}}, true); }},
      {"EfectThree", [] { notes({{200, 12}, {300, 12}, {250, 12}, {350, 12}, {300, 12}, {400, 24}}, true); }},
      {"Music1", [] { notes({{330, 30}, {392, 30}, {440, 60}, {392, 30}, {330, 60}}, true); }},
      // A dog's happy yelp.
      {"Music2", [] { notes({{523, 15}, {659, 15}, {784, 30}}, true); }},
      // A small workman's tune.
      {"Music3", [] { notes({{294, 25}, {370, 25}, {440, 25}, {370, 25}, {294, 50}}, true); }},
      // Sparkling, for magic.
      {"Music4", [] { notes({{784, 10}, {988, 10}, {1175, 10}, {1568, 20}, {1175, 10}, {1568, 30}}, true); }},
      // A solemn two-step.
      {"Music5", [] { notes({{220, 50}, {262, 50}, {330, 100}, {262, 50}, {220, 100}}, true); }},
      // A low grumble.
      {"Music6", [] { notes({{147, 40}, {165, 40}, {131, 80}}, true); }},
      // A heavy chewing rhythm.
      {"Music7", [] { notes({{196, 20}, {0, 10}, {196, 20}, {0, 10}, {175, 40}}, true); }},
      {"Lute", [] { notes({{392, 20}, {494, 20}, {587, 20}, {494, 20}, {440, 20}, {392, 60}}, true); }},
      {"Quaff", [] { notes({{300, 8}, {280, 8}, {260, 8}, {240, 8}, {220, 16}}, true); }},
      {"Sleep", [] { notes({{392, 60}, {330, 60}, {294, 60}, {262, 120}}, true); }},
      {"NdvLogo2", [] { notes({{262, 20}, {392, 20}, {523, 40}, {392, 20}, {523, 60}}, true); }},
      {"Flute",
       [] {
         static const std::array<std::pair<unsigned, unsigned>, 17> melody = {{{523, 200},
                                                                               {587, 200},
                                                                               {659, 400},
                                                                               {587, 100},
                                                                               {523, 100},
                                                                               {440, 300},
                                                                               {392, 500},
                                                                               {440, 100},
                                                                               {523, 200},
                                                                               {587, 200},
                                                                               {659, 300},
                                                                               {784, 20},
                                                                               {659, 200},
                                                                               {587, 200},
                                                                               {523, 100},
                                                                               {440, 100},
                                                                               {523, 500}}};
         for (auto [hz, ms] : melody) {
           if (pc::dos_kbhit()) break;
           speaker_beep(hz, ms);
         }
       }},
      {"NdvLogo",
       [] {
         for (int i = 0; i < 6; ++i) {
           speaker_beep(440, 15);
           speaker_beep(660, 15);
         }
         notes({{523, 8}, {587, 8}, {659, 8}, {784, 16}}, true);
       }},
      {"Swoosh",
       [] {
         speaker_beep(2200, 8);
         speaker_beep(1800, 8);
         noise(51, 150, 100);
       }},
      {"SwordSwoosh",
       [] {
         speaker_beep(2600, 6);
         speaker_beep(2400, 10);
         noise(51, 150, 100);
       }},
      {"Chop", [] { sweep(900, 100, -20); }},
      {"Chop2",
       [] {
         for (int i = 0; i < 3; ++i) {
           speaker_beep(169, 6);
           pc::delay_ms(25);
         }
       }},
      {"Agh",
       [] {
         for (int i = 0; i < 3; ++i) {
           sweep(700, 300, -40);
           speaker_beep(250, 20);
         }
       }},
      {"Agh2",
       [] {
         for (int i = 0; i < 2; ++i) {
           sweep(500, 150, -25);
           speaker_beep(120, 30);
         }
       }},
      {"BadHit",
       [] {
         for (int i = 0; i < 4; ++i) {
           sweep(1000, 200, -80);
           speaker_beep(180, 15);
         }
       }},
      {"Repel",
       [] {
         noise(800, 2000, 30);
         sweep(300, 1200, 60);
       }},
      {"Repel2",
       [] {
         sweep(200, 900, 50);
         noise(1000, 2500, 40);
         sweep(400, 1400, 80);
       }},
      {"Throw", [] { sweep(1500, 400, -30); }},
      {"Arrow",
       [] {
         sweep(3000, 1500, -100);
         noise(100, 300, 20);
       }},
      {"Whip",
       [] {
         sweep(200, 3000, 200);
         noise(1500, 3000, 15);
       }},
      {"Magic",
       [] {
         for (int i = 0; i < 3; ++i) sweep(400, 1600, 40);
       }},
      {"Wand",
       [] {
         sweep(2000, 600, -50);
         noise(600, 1800, 50);
         sweep(600, 2000, 70);
       }},
  };
  return table;
}

}  // namespace

bool is_tune_name(const std::string& name) {
  for (const Tune& t : tunes())
    if (name == t.name) return true;
  return false;
}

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
    for (const Tune& t : tunes())
      if (name == t.name) {
        t.play();
        break;
      }
    // A key typed meanwhile stays in the keyboard ring for the command that
    // reads it next (the first letter of a mantra, say).
    p = e + 1;
  }
  speaker_off();
}

}  // namespace classic
