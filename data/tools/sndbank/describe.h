// The sound description language of sndbank. A description lists sounds:
//
//   # a comment runs to the end of the line (a '#' that begins a word)
//   sound NAME [len=S] [peak=P] [loop=S]
//     KIND key=value ...        one layer a line
//   end
//
// KIND is tone, noise, crackle, pulses, pluck or voice. A curve is a value or
// points "t:v,t:v,..." (seconds:value); a vowel curve takes the letters
// a e i o u as values. Layer keys: at len env gain freq wave harm vib trem
// jitter colour rate decay breath vowel lp hp bp q repeat every vary seed notes
// beat sustain (see data/sound/README.md).
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tools/sndbank/synth.h"

namespace sndbank {

// A fault in a description, with its line.
struct DescriptionError : std::runtime_error {
  DescriptionError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// Reads every sound of `text`; throws DescriptionError at the first fault.
std::vector<SoundDesc> parse_description(const std::string& text);

}  // namespace sndbank
