/*
 * Turns the sndbank description text into SoundDesc records, each with its Layer list.
 * parse_description strips comments, splits each line into words and runs a small state machine: a
 * "sound" line opens a sound through parse_sound_line, every other line until "end" is added as a
 * layer through parse_layer, and "end" closes it. Each step builds a LineReader that holds the
 * line number, and any failed check throws DescriptionError, so parsing stops at the first fault.
 * key_values rejects a key repeated on one line before either parser reads the values.
 */
#include "data/tools/sndbank/describe.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "data/tools/support/datatool.h"

namespace sndbank {
namespace {

// Matches the 8 zero-padded name bytes that main writes for each library entry.
constexpr size_t kMaxNameChars = 8;
// Upper bound for every time value: at, len, every and the times of curve points.
constexpr double kMaxSeconds = 30;

// std::getline drops a trailing empty part, so it is added back; "1,2," gives "1", "2", "" and the
// empty item then fails as not a number instead of being silently lost. An empty text gives no
// parts.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  if (!text.empty() && text.back() == by) parts.push_back("");
  return parts;
}

class LineReader {
 public:
  explicit LineReader(int line) : line_(line) {}

  // [[noreturn]] lets callers such as vowel end on fail() without a return value.
  [[noreturn]] void fail(const std::string& what) const { throw DescriptionError(line_, what); }

  double number(const std::string& key, const std::string& text, double min, double max) const {
    char* end = nullptr;
    // strtod must consume the whole text, so "1.5x" fails because end stops at 'x'. An empty text
    // is checked separately, and inf or nan are rejected by isfinite. Both range bounds are
    // inclusive.
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) fail(key + ": not a number: \"" + text + "\"");
    if (value < min || value > max)
      fail(key + ": " + text + " is outside " + format(min) + ".." + format(max));
    return value;
  }

  double vowel(const std::string& key, const std::string& text) const {
    static const std::string kVowels = "aeiou";
    // Returns the vowel's index, 0 to 4, so a vowel curve can interpolate between neighbouring
    // vowels; "e" gives 1.
    if (text.size() == 1 && kVowels.find(text[0]) != std::string::npos) return double(kVowels.find(text[0]));
    fail(key + ": not a vowel (a e i o u): \"" + text + "\"");
  }

  // A single bare value becomes a constant curve with one point at time 0. Otherwise every item is
  // time:value, for example "0:0,0.1:1,0.5:0".
  Curve curve(const std::string& key, const std::string& text, double min, double max,
              bool vowels = false) const {
    Curve c;
    const std::vector<std::string> items = split(text, ',');
    for (const std::string& item : items) {
      const size_t colon = item.find(':');
      auto value = [&](const std::string& v) { return vowels ? vowel(key, v) : number(key, v, min, max); };
      if (colon == std::string::npos) {
        // A bare value cannot be mixed with time:value points.
        if (items.size() != 1) fail(key + ": a curve of several values needs time:value points");
        c.points.emplace_back(0.0, value(item));
        continue;
      }
      const double t = number(key, item.substr(0, colon), 0, kMaxSeconds);
      // Equal times are allowed and make a step in the curve; only a time earlier than the one
      // before is rejected.
      if (!c.points.empty() && t < c.points.back().first) fail(key + ": the times of a curve must not go back");
      c.points.emplace_back(t, value(item.substr(colon + 1)));
    }
    if (c.points.empty()) fail(key + ": empty curve");
    return c;
  }

  std::pair<double, double> rate_depth(const std::string& key, const std::string& text, double max_depth) const {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) fail(key + ": expected rate:depth");
    // The rate is capped at 200 Hz and the depth at max_depth, which is 0.5 for vibrato and 1 for
    // tremolo.
    return {number(key, text.substr(0, colon), 0, 200), number(key, text.substr(colon + 1), 0, max_depth)};
  }

  // "C4", "F#3", "Bb2", or "-" for a rest.
  double note_freq(const std::string& text) const {
    static const std::map<char, int> kSemitone = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                  {'G', 7}, {'A', 9}, {'B', 11}};
    if (text == "-") return 0;
    if (text.empty() || !kSemitone.count(text[0])) fail("notes: not a note: \"" + text + "\"");
    int semitone = kSemitone.at(text[0]);
    size_t i = 1;
    if (i < text.size() && text[i] == '#') ++semitone, ++i;
    else if (i < text.size() && text[i] == 'b') --semitone, ++i;
    // After the letter and an optional # or b, exactly one octave digit must remain, so octaves
    // run from 0 to 9.
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
      fail("notes: not a note: \"" + text + "\"");
    // MIDI numbering: C4 gives (4+1)*12+0 = 60, and A4 gives 69, which is 440 Hz. Cb and B# shift
    // to -1 or 12, which crosses into the neighbouring octave as it should.
    const int midi = (text[i] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  }

 private:
  // Prints a bound for error messages at the stream's default precision.
  static std::string format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
  int line_;
};

// Words map to enums; a word not in a table fails where it is looked up.
const std::map<std::string, Kind> kKinds = {{"tone", Kind::kTone},     {"noise", Kind::kNoise},
                                            {"crackle", Kind::kCrackle}, {"pulses", Kind::kPulses},
                                            {"pluck", Kind::kPluck},   {"voice", Kind::kVoice}};
const std::map<std::string, Wave> kWaves = {
    {"sine", Wave::kSine}, {"square", Wave::kSquare}, {"saw", Wave::kSaw}, {"triangle", Wave::kTriangle}};
const std::map<std::string, Colour> kColours = {
    {"white", Colour::kWhite}, {"pink", Colour::kPink}, {"brown", Colour::kBrown}};

// key=value words after the first word of a line.
std::vector<std::pair<std::string, std::string>> key_values(const std::vector<std::string>& words,
                                                            const LineReader& r) {
  std::vector<std::pair<std::string, std::string>> out;
  std::set<std::string> seen;
  // Starts at index 1 to skip the layer kind or the sound name. "=x" is rejected, but "x=" passes
  // with an empty value, which then fails in whatever parser reads it.
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) r.fail("expected key=value, found \"" + words[i] + "\"");
    std::string key = words[i].substr(0, eq);
    if (!seen.insert(key).second) r.fail(key + ": given twice");
    out.emplace_back(key, words[i].substr(eq + 1));
  }
  return out;
}

// Keys may come in any order. The notes text is kept and parsed after the loop, because beat may
// appear later on the line and scales every note length.
Layer parse_layer(const std::vector<std::string>& words, int line) {
  const LineReader r(line);
  Layer layer;
  layer.line = line;
  auto kind = kKinds.find(words[0]);
  if (kind == kKinds.end()) r.fail("unknown layer kind \"" + words[0] + "\"");
  layer.kind = kind->second;
  std::string notes;
  double beat = 1;
  for (const auto& [key, value] : key_values(words, r)) {
    if (key == "at") layer.at_s = r.number(key, value, 0, kMaxSeconds);
    else if (key == "len") layer.length_s = r.number(key, value, 0.001, kMaxSeconds);
    else if (key == "env") layer.env = r.curve(key, value, 0, 1);
    else if (key == "gain") layer.gain = r.number(key, value, 0, 10);
    else if (key == "freq") layer.freq = r.curve(key, value, 1, 10000);
    else if (key == "wave") {
      auto w = kWaves.find(value);
      if (w == kWaves.end()) r.fail("wave: sine, square, saw or triangle, not \"" + value + "\"");
      layer.wave = w->second;
    } else if (key == "harm") {
      for (const std::string& h : split(value, ',')) layer.harmonics.push_back(r.number(key, h, 0, 1));
    } else if (key == "vib") {
      std::tie(layer.vibrato_hz, layer.vibrato_depth) = r.rate_depth(key, value, 0.5);
    } else if (key == "trem") {
      std::tie(layer.tremolo_hz, layer.tremolo_depth) = r.rate_depth(key, value, 1);
    } else if (key == "jitter") layer.jitter = r.number(key, value, 0, 0.5);
    else if (key == "colour" || key == "color") {
      auto c = kColours.find(value);
      if (c == kColours.end()) r.fail(key + ": white, pink or brown, not \"" + value + "\"");
      layer.colour = c->second;
    } else if (key == "rate") layer.rate = r.curve(key, value, 0, 5000);
    else if (key == "decay") layer.decay = r.number(key, value, 0, 1);
    else if (key == "breath") layer.breath = r.number(key, value, 0, 1);
    else if (key == "vowel") layer.vowel = r.curve(key, value, 0, 4, true);
    else if (key == "lp") layer.lowpass = r.curve(key, value, 10, 11000);
    else if (key == "hp") layer.highpass = r.curve(key, value, 10, 11000);
    else if (key == "bp") layer.bandpass = r.curve(key, value, 10, 11000);
    else if (key == "q") layer.q = r.number(key, value, 0.1, 50);
    else if (key == "repeat") layer.repeat = int(r.number(key, value, 1, 200));
    else if (key == "every") layer.every_s = r.number(key, value, 0, kMaxSeconds);
    else if (key == "vary") layer.vary = r.number(key, value, 0, 0.9);
    else if (key == "seed") layer.seed = uint32_t(r.number(key, value, 0, 1e9));
    else if (key == "notes") notes = value;
    else if (key == "beat") beat = r.number(key, value, 0.01, 10);
    else if (key == "sustain") layer.sustain = r.number(key, value, 0.05, 4);
    else r.fail("unknown key \"" + key + "\"");
  }
  // Each item is note:beats, with its length in seconds equal to beat times beats; with beat=0.25,
  // "C4:2" lasts 0.5 s. A rest "-" gets frequency 0.
  for (const std::string& item : notes.empty() ? std::vector<std::string>{} : split(notes, ',')) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos) r.fail("notes: expected note:beats, found \"" + item + "\"");
    layer.notes.push_back(
        Note{r.note_freq(item.substr(0, colon)), beat * r.number("notes", item.substr(colon + 1), 0.01, 64)});
  }
  // With every at 0, all the repeats would start at the same moment.
  if (layer.repeat > 1 && layer.every_s <= 0) r.fail("repeat needs every=");
  return layer;
}

// The sound line's words are "sound NAME key=value ...".
SoundDesc parse_sound_line(const std::vector<std::string>& words, int line) {
  const LineReader r(line);
  if (words.size() < 2) r.fail("sound needs a name");
  SoundDesc sound;
  sound.line = line;
  sound.name = words[1];
  // Names have 1 to 8 characters, each an upper-case letter or a digit.
  if (sound.name.size() > kMaxNameChars) r.fail("sound name longer than 8 characters: " + sound.name);
  for (char ch : sound.name)
    if (!std::isupper(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)))
      r.fail("sound names are upper-case letters and digits: " + sound.name);
  // rest starts at the name, so key_values, which skips its first word, reads only the keys.
  std::vector<std::string> rest(words.begin() + 1, words.end());
  for (const auto& [key, value] : key_values(rest, r)) {
    if (key == "len") sound.length_s = r.number(key, value, 0.01, kMaxSeconds);
    else if (key == "peak") sound.peak = r.number(key, value, 0.05, 0.95);
    else if (key == "loop") sound.loop_s = r.number(key, value, 0.001, 5);
    else r.fail("unknown key \"" + key + "\" for a sound");
  }
  return sound;
}

// A comment starts at a '#' that begins a word; the '#' of a sharp (F#4) stays.
std::string without_comment(const std::string& raw) {
  for (size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) return raw.substr(0, i);
  return raw;
}

}  // namespace

// number counts every line, including blank and comment lines, so errors point at the real source
// line. open is true while a sound is waiting for its end.
std::vector<SoundDesc> parse_description(const std::string& text) {
  std::vector<SoundDesc> sounds;
  std::set<std::string> names;
  bool open = false;
  int number = 0;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = without_comment(raw);
    const std::vector<std::string> words = datatool::words_of(line);
    if (words.empty()) continue;
    const LineReader r(number);
    if (words[0] == "sound") {
      // A new sound line while one is still open means the earlier sound lacks its end.
      if (open) r.fail("sound " + sounds.back().name + " has no end");
      sounds.push_back(parse_sound_line(words, number));
      if (!names.insert(sounds.back().name).second) r.fail("sound " + sounds.back().name + " described twice");
      open = true;
    } else if (words[0] == "end") {
      if (!open) r.fail("end without a sound");
      if (words.size() > 1) r.fail("nothing may follow end");
      // An end is accepted only after at least one layer.
      if (sounds.back().layers.empty()) r.fail("sound " + sounds.back().name + " has no layers");
      open = false;
    } else {
      if (!open) r.fail("a layer outside a sound");
      sounds.back().layers.push_back(parse_layer(words, number));
    }
  }
  // Faults found at the end of the text carry the last line number.
  if (open) throw DescriptionError(number, "sound " + sounds.back().name + " has no end");
  if (sounds.empty()) throw DescriptionError(number, "no sounds described");
  return sounds;
}

}  // namespace sndbank
