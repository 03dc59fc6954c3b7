/*
 * Renders a SoundDesc into samples. render mixes every layer into one shared double buffer through
 * render_layer, which expands note lists and repeats into render_instance calls. Each instance
 * steps a Source (oscillator, noise, crackle, pulses, plucked string or formant voice) one sample
 * at a time at kRate, passes it through optional high-, low- and band-pass Filters, shapes it with
 * envelope, tremolo and an end fade, and adds it into the buffer. render then crossfades the loop
 * seam, trims to length and scales the peak to desc.peak, and to_pcm8 turns the result into signed
 * bytes. All randomness comes from seeded Random generators, so the output depends only on the
 * description.
 */
#include "data/tools/sndbank/synth.h"

#include <algorithm>
#include <cmath>

namespace sndbank {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kRate;
// Keeps filter cutoffs below the Nyquist frequency (0.5 * kRate), so the tan in Filter::step stays
// finite.
constexpr double kMaxCutoff = 0.45 * kRate;
constexpr double kJitterStepS = 0.05;
// Every layer fades out over its last moments, so one cut off mid-note (a tune's
// note, a layer shorter than its envelope) does not click.
constexpr double kEndFadeS = 0.008;

// Formants (Hz) and their weights for the vowels a, e, i, o, u.
constexpr double kFormants[5][3] = {
    {800, 1200, 2500}, {500, 1800, 2500}, {300, 2200, 3000}, {500, 900, 2400}, {330, 700, 2300}};
constexpr double kFormantGain[3] = {1.0, 0.55, 0.25};

// A small generator of our own, so the same description gives the same bytes
// with any compiler.
class Random {
 public:
  // Multiplying scatters neighbouring seeds. A xorshift state of zero would stay zero forever, so
  // it is replaced by 1.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    if (state_ == 0) state_ = 1;
  }
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Divides by 2^32, so the result lies in [0, 1).
  double unit() { return next() / 4294967296.0; }     // 0..1
  double signed_unit() { return unit() * 2.0 - 1.0; }  // -1..1

 private:
  uint32_t state_;
};

// Topology-preserving state-variable filter: stable at any cutoff below
// Nyquist, so its cutoff may move sample by sample.
class Filter {
 public:
  struct Out {
    double low, band, high;
  };
  // The cutoff is clamped to 10 Hz..kMaxCutoff and q is floored at 0.05, with k = 1/q. ic1_ and
  // ic2_ carry the state from one sample to the next, so each Filter object must serve exactly one
  // signal.
  Out step(double x, double cutoff, double q) {
    const double g = std::tan(kPi * std::clamp(cutoff, 10.0, kMaxCutoff) / kRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1 * k, x - k * v1 - v2};
  }

 private:
  double ic1_ = 0, ic2_ = 0;
};

// Slow random wander in -1..1: a new target every kJitterStepS, joined by lines.
class Wander {
 public:
  // The first two targets are drawn at construction. pos_ then rises by kDt/kJitterStepS each
  // sample, so each straight segment lasts kJitterStepS seconds.
  explicit Wander(uint32_t seed) : random_(seed), from_(random_.signed_unit()), to_(random_.signed_unit()) {}
  double step() {
    pos_ += kDt / kJitterStepS;
    if (pos_ >= 1) {
      pos_ -= 1;
      from_ = to_;
      to_ = random_.signed_unit();
    }
    return from_ + (to_ - from_) * pos_;
  }

 private:
  Random random_;
  double from_, to_, pos_ = 0;
};

// phase is in [0, 1). For the triangle, 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0.
double wave_value(Wave wave, double phase) {
  switch (wave) {
    case Wave::kSine: return std::sin(2 * kPi * phase);
    case Wave::kSquare: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::kSaw: return 2.0 * phase - 1.0;
    case Wave::kTriangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  }
  return 0;
}

double additive_value(const std::vector<double>& harmonics, double phase) {
  double sum = 0;
  // harmonics[h] weights harmonic h+1. The sum is not normalised; render's final peak scaling
  // takes care of the level.
  for (size_t h = 0; h < harmonics.size(); ++h) sum += harmonics[h] * std::sin(2 * kPi * phase * double(h + 1));
  return sum;
}

// An explicit len comes first, then the envelope's end, then the rest of the sound. With a sound
// length of 0, such a layer gets length 0 and adds nothing.
double layer_length(const Layer& layer, double sound_length) {
  if (layer.length_s > 0) return layer.length_s;
  if (!layer.env.empty() && layer.env.end_time() > 0) return layer.env.end_time();
  return std::max(0.0, sound_length - layer.at_s);
}

// The raw source of a layer, before its envelope and filters.
class Source {
 public:
  Source(const Layer& layer, double freq_scale, uint32_t seed)
      : layer_(layer), freq_scale_(freq_scale), random_(seed), wander_(seed ^ 0x5bd1e995u) {
    // A pulse train clicks at its very start, not one period in.
    if (layer.kind == Kind::kPulses) phase_ = 1.0 - 1e-9;
    // Karplus-Strong string: a delay line one period long (kRate/f samples, at least 2) is filled
    // with noise. f is floored at 20 Hz to bound the line, and only the pitch at time 0 sets its
    // length.
    if (layer.kind == Kind::kPluck) {
      const double f = std::max(20.0, pitch(0));
      string_.resize(std::max<size_t>(2, size_t(kRate / f)));
      for (double& s : string_) s = random_.signed_unit();
    }
  }

  double step(double t) {
    const double f = pitch(t);
    switch (layer_.kind) {
      case Kind::kTone: return tone(f);
      case Kind::kNoise: return noise();
      case Kind::kCrackle: return crackle(t);
      case Kind::kPulses: return pulse(f);
      case Kind::kPluck: return pluck();
      case Kind::kVoice: return voice(t, f);
    }
    return 0;
  }

 private:
  // With no freq curve the pitch is 440 Hz. It is then scaled by the vary factor, vibrato and
  // jitter, and floored at 1 Hz.
  double pitch(double t) {
    double f = layer_.freq.empty() ? 440.0 : layer_.freq.at(t);
    f *= freq_scale_;
    if (layer_.vibrato_depth > 0) f *= 1.0 + layer_.vibrato_depth * std::sin(2 * kPi * layer_.vibrato_hz * t);
    if (layer_.jitter > 0) f *= 1.0 + layer_.jitter * wander_.step();
    return std::max(f, 1.0);
  }

  double advance(double f) {
    phase_ += f * kDt;
    phase_ -= std::floor(phase_);
    return phase_;
  }

  double tone(double f) {
    const double phase = advance(f);
    return layer_.harmonics.empty() ? wave_value(layer_.wave, phase) : additive_value(layer_.harmonics, phase);
  }

  double noise() {
    const double white = random_.signed_unit();
    switch (layer_.colour) {
      case Colour::kWhite: return white;
      case Colour::kPink:
        // Paul Kellet's economy filter.
        b0_ = 0.99765 * b0_ + white * 0.0990460;
        b1_ = 0.96300 * b1_ + white * 0.2965164;
        b2_ = 0.57000 * b2_ + white * 1.0526913;
        // The sum is scaled by 0.25 to keep pink noise near the level of white.
        return (b0_ + b1_ + b2_ + white * 0.1848) * 0.25;
      case Colour::kBrown:
        // A leaky integrator, clamped to -1..1; the factor 3 brings its small swing up to a usable
        // level.
        b0_ = std::clamp(0.995 * b0_ + white * 0.06, -1.0, 1.0);
        return b0_ * 3.0;
    }
    return white;
  }

  // Sparse clicks at a random rate, each a short decaying burst of noise.
  double crackle(double t) {
    const double rate = layer_.rate.empty() ? 20.0 : layer_.rate.at(t);
    // The chance per sample is rate * kDt, so rate is the average number of clicks per second.
    // Each click starts at 0.3..1 and decays with a time constant of decay seconds, 3 ms by
    // default.
    if (random_.unit() < rate * kDt) click_ = 0.3 + 0.7 * random_.unit();
    const double value = click_ * random_.signed_unit();
    const double decay = layer_.decay > 0 ? layer_.decay : 0.003;
    click_ *= std::exp(-kDt / decay);
    return value;
  }

  double pulse(double f) {
    const double before = phase_;
    const double phase = advance(f);
    // Gives 1 only on the sample where the phase wraps, so there is one click per period.
    return phase < before ? 1.0 : 0.0;
  }

  double pluck() {
    const size_t n = string_.size();
    const double damping = layer_.decay > 0 ? layer_.decay : 0.996;
    const double out = string_[index_];
    const double next = string_[(index_ + 1) % n];
    // Averaging neighbouring samples low-passes the string on every pass, and a damping below 1
    // makes it die away.
    string_[index_] = damping * 0.5 * (out + next);
    index_ = (index_ + 1) % n;
    return out;
  }

  double voice(double t, double f) {
    // A saw wave is blended with noise by breath. The vowel value chooses two neighbouring rows of
    // kFormants: at v = 1.5, lo = 1 and mix = 0.5, so the first formant is 500 + (300 - 500) * 0.5
    // = 400 Hz.
    const double source = (2.0 * advance(f) - 1.0) * (1.0 - layer_.breath) + random_.signed_unit() * layer_.breath;
    const double v = std::clamp(layer_.vowel.empty() ? 0.0 : layer_.vowel.at(t), 0.0, 4.0);
    // At v = 4 this keeps lo at 3 with mix 1, instead of reading a row past u.
    const int lo = std::min(int(v), 3);
    const double mix = v - lo;
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
      const double formant = kFormants[lo][i] + (kFormants[lo + 1][i] - kFormants[lo][i]) * mix;
      sum += kFormantGain[i] * formants_[i].step(source, formant, 6.0).band;
    }
    return sum * 1.5;
  }

  const Layer& layer_;
  double freq_scale_;
  Random random_;
  Wander wander_;
  double phase_ = 0;
  double b0_ = 0, b1_ = 0, b2_ = 0;
  double click_ = 0;
  std::vector<double> string_;
  size_t index_ = 0;
  Filter formants_[3];
};

// One instance of a layer into `out` from `start_s`.
void render_instance(const Layer& layer, double start_s, double length_s, double gain, double freq_scale,
                     uint32_t seed, std::vector<double>& out) {
  // Each instance gets a fresh Source and fresh Filters, so it starts from rest.
  Source source(layer, freq_scale, seed);
  Filter high, low, band;
  // A negative start is clamped to 0, and out grows to fit the instance.
  const size_t first = size_t(std::max(0.0, start_s) * kRate);
  const size_t count = size_t(length_s * kRate);
  const size_t fade = std::min(count, size_t(kEndFadeS * kRate));
  if (out.size() < first + count) out.resize(first + count, 0.0);
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) * kDt;
    double x = source.step(t);
    if (!layer.highpass.empty()) x = high.step(x, layer.highpass.at(t), layer.q).high;
    if (!layer.lowpass.empty()) x = low.step(x, layer.lowpass.at(t), layer.q).low;
    if (!layer.bandpass.empty()) x = band.step(x, layer.bandpass.at(t), layer.q).band;
    double level = layer.env.empty() ? 1.0 : std::max(0.0, layer.env.at(t));
    if (layer.tremolo_depth > 0)
      level *= 1.0 - layer.tremolo_depth * (0.5 + 0.5 * std::sin(2 * kPi * layer.tremolo_hz * t));
    // Over the last fade samples the level ramps down; the final sample gets 1/(fade+1), for
    // example 1/177 when fade is 176.
    if (i + fade >= count) level *= double(count - i) / double(fade + 1);
    out[first + i] += x * level * gain;
  }
}

void render_layer(const Layer& layer, double sound_length, std::vector<double>& out) {
  // This generator is seeded from the layer seed, so repeats differ from one another but give the
  // same values on every run.
  Random vary(layer.seed * 7919u + 17u);
  if (!layer.notes.empty()) {
    double start = layer.at_s;
    uint32_t seed = layer.seed;
    // Each sounded note gets a constant freq curve and plays for its length times sustain, with
    // its own seed. Every note, rest or not, moves the next start on by its full length. A note
    // list takes the place of repeat and vary.
    for (const Note& note : layer.notes) {
      if (note.freq > 0) {
        Layer one = layer;
        one.freq = Curve{{{0.0, note.freq}}};
        render_instance(one, start, note.length_s * layer.sustain, layer.gain, 1.0, seed++, out);
      }
      start += note.length_s;
    }
    return;
  }
  const double length = layer_length(layer, sound_length);
  for (int r = 0; r < std::max(1, layer.repeat); ++r) {
    // Gain and pitch each get their own factor in 1 ± vary; vary = 0.2 gives 0.8..1.2.
    const double gain = layer.gain * (1.0 + layer.vary * vary.signed_unit());
    const double scale = 1.0 + layer.vary * vary.signed_unit();
    // Repeat r starts r * every_s later and uses seed layer.seed + r.
    render_instance(layer, layer.at_s + r * layer.every_s, length, gain, scale, layer.seed + uint32_t(r), out);
  }
}

}  // namespace

// Before the first point the curve holds the first value, and after the last point the last value.
// Between points it interpolates linearly: with points (0,0) and (1,10), at(0.25) is 2.5. Two
// points with equal times jump to the later value.
double Curve::at(double t) const {
  if (points.empty()) return 0;
  if (t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& [t1, v1] = points[i];
    if (t <= t1) {
      const auto& [t0, v0] = points[i - 1];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return points.back().second;
}

std::vector<float> render(const SoundDesc& desc) {
  std::vector<double> mix;
  // Layers that last the whole sound run on through the loop's crossfade.
  const double layer_end = desc.length_s > 0 ? desc.length_s + desc.loop_s : 0.0;
  for (const Layer& layer : desc.layers) render_layer(layer, layer_end, mix);
  // Without len, the sound is as long as its layers made the buffer.
  size_t length = desc.length_s > 0 ? size_t(desc.length_s * kRate) : mix.size();
  const size_t fade = size_t(desc.loop_s * kRate);
  mix.resize(std::max(mix.size(), length + fade), 0.0);
  // A looped sound: the tail past its length fades into its start, so the seam
  // does not click.
  for (size_t i = 0; i < fade; ++i) {
    // At i = 0 the first sample is fully replaced by mix[length], and by i = fade it is the
    // original start again, so the end of the loop runs smoothly into its beginning.
    const double w = double(i) / double(fade);
    mix[i] = mix[i] * w + mix[length + i] * (1.0 - w);
  }
  mix.resize(length);
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  std::vector<float> out(mix.size());
  // A silent mix stays all zeros instead of being divided by zero.
  const double scale = peak > 0 ? desc.peak / peak : 0.0;
  for (size_t i = 0; i < mix.size(); ++i) out[i] = float(mix[i] * scale);
  return out;
}

std::vector<int8_t> to_pcm8(const std::vector<float>& samples) {
  std::vector<int8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int8_t(std::clamp(std::lround(samples[i] * 127.0), -127L, 127L));
  return out;
}

}  // namespace sndbank
