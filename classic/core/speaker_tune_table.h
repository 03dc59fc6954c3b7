// The speaker's tunes as data: each a name, as the game's texts call it, and
// its steps. A note is a warbled note of so many 3 ms rounds, cut short by a
// waiting key, which also ends the tune before its next note (a held note lets
// the tune go on); a tone is held for its milliseconds, and a key waiting
// before it ends the tune; a beep, a sweep (from, to, Hz a millisecond), noise
// (low, high, milliseconds) and a pause play whatever is typed.
#pragma once
#include <array>
#include <span>

namespace classic {

// The five kinds of step. A tone and a beep are both kBeep steps, and play_tune tells them apart
// only by stop_on_key.
enum class TuneSound : unsigned char { kNote, kBeep, kSweep, kNoise, kPause };

// One step of a tune. What a, b and c hold depends on sound: kNote has Hz and rounds, kBeep has Hz
// and milliseconds, kSweep has from, to and the Hz change each millisecond, kNoise has low Hz,
// high Hz and milliseconds, and kPause has milliseconds in a. Fields a kind does not use stay 0.
struct TuneStep {
  TuneSound sound;
  int a, b, c;
  // When true, a key waiting as play_tune reaches this step ends the tune there. Only note() and
  // tone() set it.
  bool stop_on_key;
};

namespace tune_steps {

// note(262, 10) sounds 10 rounds of 3 ms, about 30 ms, and speaker_note then adds up to 60 ms of
// silence. A Hz of 0 makes a rest: 0, 0 and 10 are all below 19, so each millisecond of note(0,
// 10) in kMusic7 is silent.
constexpr TuneStep note(int hz, int rounds) { return {TuneSound::kNote, hz, rounds, 0, true}; }
// speaker_note still breaks off as soon as a key waits, but play_tune does not check the key
// before the next held note. So a tune of held notes runs through its remaining steps, each
// returning at once while the key stays unread.
constexpr TuneStep held_note(int hz, int rounds) { return {TuneSound::kNote, hz, rounds, 0, false}; }
// The key is checked only before the tone starts; once started, the tone is held for its full
// milliseconds.
constexpr TuneStep tone(int hz, int ms) { return {TuneSound::kBeep, hz, ms, 0, true}; }
// Ignores waiting keys completely.
constexpr TuneStep beep(int hz, int ms) { return {TuneSound::kBeep, hz, ms, 0, false}; }
// The sign of step_hz sets the direction. sweep(900, 100, -20) plays 900, 880, ..., 100, which is
// 41 steps of 1 ms each.
constexpr TuneStep sweep(int from_hz, int to_hz, int step_hz) { return {TuneSound::kSweep, from_hz, to_hz, step_hz, false}; }
// Plays ms random frequencies, each held 1 ms, drawn from low_hz to high_hz inclusive.
constexpr TuneStep noise(int low_hz, int high_hz, int ms) { return {TuneSound::kNoise, low_hz, high_hz, ms, false}; }
// Silence for ms, ignoring keys.
constexpr TuneStep pause(int ms) { return {TuneSound::kPause, ms, 0, 0, false}; }

// Made of notes only, so a waiting key ends it before the next note.
inline constexpr TuneStep kDragonsBreath[] = {
    note(262, 10), note(345, 10), note(383, 10), note(453, 10), note(486, 125), note(702, 50), note(686, 50),
    note(638, 125), note(262, 10), note(345, 10), note(383, 10), note(453, 10), note(486, 50), note(383, 50),
    note(262, 50), note(262, 50), note(169, 125)
};
// The first and last notes are 50 Hz. Their lowered warble step, 40 Hz, stays above the 19 Hz
// floor, so every millisecond sounds.
inline constexpr TuneStep kMysticTune[] = {
    note(50, 100), note(169, 100), note(262, 100), note(345, 100), note(169, 100), note(262, 100),
    note(360, 200), note(453, 100), note(516, 200), note(360, 100), note(453, 100), note(360, 100),
    note(345, 100), note(262, 100), note(345, 100), note(169, 100), note(262, 100), note(100, 100),
    note(50, 200)
};
// Held notes only: a key silences the notes but never stops the walk through all fifteen steps.
inline constexpr TuneStep kDeathGotMe[] = {
    held_note(643, 50), held_note(690, 50), held_note(704, 200), held_note(704, 100), held_note(643, 100),
    held_note(571, 100), held_note(516, 100), held_note(643, 100), held_note(383, 100), held_note(516, 100),
    held_note(453, 100), held_note(345, 100), held_note(262, 200), held_note(704, 200), held_note(643, 800)
};
// An eerie rise that settles, for strange happenings.
inline constexpr TuneStep kMysticTune2[] = {
    note(262, 40), note(330, 40), note(392, 40), note(523, 40), note(494, 80), note(392, 120)
};
inline constexpr TuneStep kEfectOne[] = {note(400, 20), note(500, 20), note(600, 20)};
inline constexpr TuneStep kEfectTwo[] = {note(600, 15), note(500, 15), note(400, 15), note(300, 30)};
inline constexpr TuneStep kEfectThree[] = {
    note(200, 12), note(300, 12), note(250, 12), note(350, 12), note(300, 12), note(400, 24)
};
inline constexpr TuneStep kMusic1[] = {
    note(330, 30), note(392, 30), note(440, 60), note(392, 30), note(330, 60)
};
// A dog's happy yelp.
inline constexpr TuneStep kMusic2[] = {note(523, 15), note(659, 15), note(784, 30)};
// A small workman's tune.
inline constexpr TuneStep kMusic3[] = {
    note(294, 25), note(370, 25), note(440, 25), note(370, 25), note(294, 50)
};
// Sparkling, for magic.
inline constexpr TuneStep kMusic4[] = {
    note(784, 10), note(988, 10), note(1175, 10), note(1568, 20), note(1175, 10), note(1568, 30)
};
// A solemn two-step.
inline constexpr TuneStep kMusic5[] = {
    note(220, 50), note(262, 50), note(330, 100), note(262, 50), note(220, 100)
};
// A low grumble.
inline constexpr TuneStep kMusic6[] = {note(147, 40), note(165, 40), note(131, 80)};
// A heavy chewing rhythm.
inline constexpr TuneStep kMusic7[] = {note(196, 20), note(0, 10), note(196, 20), note(0, 10), note(175, 40)};
inline constexpr TuneStep kLute[] = {
    note(392, 20), note(494, 20), note(587, 20), note(494, 20), note(440, 20), note(392, 60)
};
inline constexpr TuneStep kQuaff[] = {note(300, 8), note(280, 8), note(260, 8), note(240, 8), note(220, 16)};
inline constexpr TuneStep kSleep[] = {note(392, 60), note(330, 60), note(294, 60), note(262, 120)};
inline constexpr TuneStep kNdvLogo2[] = {
    note(262, 20), note(392, 20), note(523, 40), note(392, 20), note(523, 60)
};
// Held tones; a key ends it between two.
inline constexpr TuneStep kFlute[] = {
    tone(523, 200), tone(587, 200), tone(659, 400), tone(587, 100), tone(523, 100), tone(440, 300),
    tone(392, 500), tone(440, 100), tone(523, 200), tone(587, 200), tone(659, 300), tone(784, 20),
    tone(659, 200), tone(587, 200), tone(523, 100), tone(440, 100), tone(523, 500)
};
// Twelve 15 ms beeps alternating between 440 and 660 Hz, which a key cannot stop, followed by four
// notes that a key can end the tune before.
inline constexpr TuneStep kNdvLogo[] = {
    beep(440, 15), beep(660, 15), beep(440, 15), beep(660, 15), beep(440, 15), beep(660, 15), beep(440, 15),
    beep(660, 15), beep(440, 15), beep(660, 15), beep(440, 15), beep(660, 15), note(523, 8), note(587, 8),
    note(659, 8), note(784, 16)
};
// Two short high beeps followed by 100 ms of random noise between 51 and 150 Hz.
inline constexpr TuneStep kSwoosh[] = {beep(2200, 8), beep(1800, 8), noise(51, 150, 100)};
inline constexpr TuneStep kSwordSwoosh[] = {beep(2600, 6), beep(2400, 10), noise(51, 150, 100)};
inline constexpr TuneStep kChop[] = {sweep(900, 100, -20)};
// Three 6 ms beeps, each followed by a 25 ms pause.
inline constexpr TuneStep kChop2[] = {
    beep(169, 6), pause(25), beep(169, 6), pause(25), beep(169, 6), pause(25)
};
// Each sweep is 11 ms: 700 down to 300 in steps of 40.
inline constexpr TuneStep kAgh[] = {
    sweep(700, 300, -40), beep(250, 20), sweep(700, 300, -40), beep(250, 20), sweep(700, 300, -40),
    beep(250, 20)
};
inline constexpr TuneStep kAgh2[] = {
    sweep(500, 150, -25), beep(120, 30), sweep(500, 150, -25), beep(120, 30)
};
// Each sweep is 11 ms: 1000 down to 200 in steps of 80.
inline constexpr TuneStep kBadHit[] = {
    sweep(1000, 200, -80), beep(180, 15), sweep(1000, 200, -80), beep(180, 15), sweep(1000, 200, -80),
    beep(180, 15), sweep(1000, 200, -80), beep(180, 15)
};
// The rising sweep runs from 300 to 1200 in steps of 60, which is 16 ms.
inline constexpr TuneStep kRepel[] = {noise(800, 2000, 30), sweep(300, 1200, 60)};
inline constexpr TuneStep kRepel2[] = {sweep(200, 900, 50), noise(1000, 2500, 40), sweep(400, 1400, 80)};
// The sweep stops at the last frequency that does not pass `to`. 1500 down by 30 ends at 420 after
// 37 steps, not at 400.
inline constexpr TuneStep kThrow[] = {sweep(1500, 400, -30)};
// The falling sweep is 16 ms: 3000 down to 1500 in steps of 100.
inline constexpr TuneStep kArrow[] = {sweep(3000, 1500, -100), noise(100, 300, 20)};
// 15 steps of 200 Hz from 200 to 3000, then 15 ms of high noise.
inline constexpr TuneStep kWhip[] = {sweep(200, 3000, 200), noise(1500, 3000, 15)};
// The same 31 ms rise from 400 to 1600 Hz, played three times.
inline constexpr TuneStep kMagic[] = {sweep(400, 1600, 40), sweep(400, 1600, 40), sweep(400, 1600, 40)};
// A falling sweep of 29 steps, then noise, then a rising sweep of 21 steps (600 to 2000 in steps
// of 70).
inline constexpr TuneStep kWand[] = {sweep(2000, 600, -50), noise(600, 1800, 50), sweep(600, 2000, 70)};
}  // namespace tune_steps

// One table entry, looked up by play_sound_list through find_tune. The match is exact and
// case-sensitive, so "swoosh" finds nothing and is skipped.
struct Tune {
  const char* name;
  // Points into the constexpr arrays above, which have static storage, so the spans stay valid for
  // the whole program.
  std::span<const TuneStep> steps;
};

// The size, 34, equals the number of entries listed, so an added tune must raise it or the
// initializer does not compile. find_tune scans in order, so a duplicated name would always find
// the first entry.
inline constexpr std::array<Tune, 34> kTunes = {{
    {"DragonsBreath", tune_steps::kDragonsBreath},
    {"MysticTune", tune_steps::kMysticTune},
    {"DeathGotMe", tune_steps::kDeathGotMe},
    {"MysticTune2", tune_steps::kMysticTune2},
    {"EfectOne", tune_steps::kEfectOne},
    {"EfectTwo", tune_steps::kEfectTwo},
    {"EfectThree", tune_steps::kEfectThree},
    {"Music1", tune_steps::kMusic1},
    {"Music2", tune_steps::kMusic2},
    {"Music3", tune_steps::kMusic3},
    {"Music4", tune_steps::kMusic4},
    {"Music5", tune_steps::kMusic5},
    {"Music6", tune_steps::kMusic6},
    {"Music7", tune_steps::kMusic7},
    {"Lute", tune_steps::kLute},
    {"Quaff", tune_steps::kQuaff},
    {"Sleep", tune_steps::kSleep},
    {"NdvLogo2", tune_steps::kNdvLogo2},
    {"Flute", tune_steps::kFlute},
    {"NdvLogo", tune_steps::kNdvLogo},
    {"Swoosh", tune_steps::kSwoosh},
    {"SwordSwoosh", tune_steps::kSwordSwoosh},
    {"Chop", tune_steps::kChop},
    {"Chop2", tune_steps::kChop2},
    {"Agh", tune_steps::kAgh},
    {"Agh2", tune_steps::kAgh2},
    {"BadHit", tune_steps::kBadHit},
    {"Repel", tune_steps::kRepel},
    {"Repel2", tune_steps::kRepel2},
    {"Throw", tune_steps::kThrow},
    {"Arrow", tune_steps::kArrow},
    {"Whip", tune_steps::kWhip},
    {"Magic", tune_steps::kMagic},
    {"Wand", tune_steps::kWand},
}};

}  // namespace classic
