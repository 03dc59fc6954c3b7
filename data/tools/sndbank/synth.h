// The sound synthesiser of sndbank: a sound is a sum of layers (tones, noise,
// crackle, pulse trains, plucked strings, voices through vowel formants), each
// with its own envelope, pitch curve, modulation and filters, rendered at
// 22050 Hz and scaled to a chosen peak.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sndbank {

constexpr int kRate = 22050;

// A value over time: (seconds, value) points joined by straight lines, held
// flat before the first and after the last. One point is a constant.
struct Curve {
  std::vector<std::pair<double, double>> points;
  bool empty() const { return points.empty(); }
  double at(double t) const;
  double end_time() const { return points.empty() ? 0 : points.back().first; }
};

enum class Kind { kTone, kNoise, kCrackle, kPulses, kPluck, kVoice };
enum class Wave { kSine, kSquare, kSaw, kTriangle };
enum class Colour { kWhite, kPink, kBrown };

struct Note {
  double freq = 0;  // 0: a rest
  double length_s = 0;
};

struct Layer {
  int line = 0;  // where it was described
  Kind kind = Kind::kTone;
  double at_s = 0;
  double length_s = 0;  // 0: the envelope's end, else the sound's end
  Curve env;            // 0..1; empty: 1
  double gain = 1;
  Curve freq;           // Hz; empty: 440
  Wave wave = Wave::kSine;
  std::vector<double> harmonics;  // amplitudes of harmonics 1, 2, ...; replaces the wave
  double vibrato_hz = 0, vibrato_depth = 0;  // depth as a fraction of the pitch
  double tremolo_hz = 0, tremolo_depth = 0;  // depth 0..1
  double jitter = 0;                         // random pitch wander, fraction of the pitch
  Colour colour = Colour::kWhite;
  Curve rate;           // crackle: clicks a second
  double decay = 0;     // crackle: click length in s; pluck: string damping 0..1
  double breath = 0;    // voice: noise mixed into the source, 0..1
  Curve vowel;          // voice: 0 a, 1 e, 2 i, 3 o, 4 u, fractions between
  Curve lowpass, highpass, bandpass;  // Hz
  double q = 0.7;
  int repeat = 1;
  double every_s = 0;
  double vary = 0;      // repeats: random change of gain and pitch, fraction
  uint32_t seed = 1;
  std::vector<Note> notes;  // a tune: the layer once per note, its freq the note's
  double sustain = 1;       // a note's layer lasts this fraction of the note
};

struct SoundDesc {
  int line = 0;
  std::string name;
  double length_s = 0;  // 0: the end of the last layer
  double peak = 0.85;   // the loudest sample, as a fraction of full scale
  double loop_s = 0;    // crossfade of the end into the start, for looped sounds
  std::vector<Layer> layers;
};

// The sound as floats, peak at desc.peak (or silence).
std::vector<float> render(const SoundDesc& desc);
// Signed 8-bit samples, rounded, never -128.
std::vector<int8_t> to_pcm8(const std::vector<float>& samples);

}  // namespace sndbank
