// sndbank: makes a sound library ("SOUNDn.SND") from a description of its
// sounds (data/sound/*.txt), in the description's order.
//
//   sndbank SOURCE OUTPUT [--wav FOLDER]
//
// The library, little-endian: entry count (u16); per sound a 16-byte entry of
// name (8 bytes, zero-padded), offset of the sample from the start of the file
// (u32) and size (u32); then the samples, signed 8-bit mono at 22050 Hz. With
// --wav every sound is also written as FOLDER/NAME.wav, to listen to. Every
// sound is one the game plays: its name is in the game's sound table
// (ndv/interface/sound_table.h).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tools/sndbank/describe.h"
#include "data/tools/sndbank/synth.h"
#include "data/tools/support/datatool.h"
#include "ndv/interface/sound_table.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kNameBytes = 8;
constexpr uint32_t kEntryBytes = 16;

struct Named {
  std::string name;
  std::vector<int8_t> samples;
};

std::string library_bytes(const std::vector<Named>& sounds) {
  datatool::Bytes out;
  out.u16(uint16_t(sounds.size()));
  uint32_t offset = uint32_t(2 + kEntryBytes * sounds.size());
  for (const Named& s : sounds) {
    out.text(s.name, kNameBytes, false);
    out.u32(offset).u32(uint32_t(s.samples.size()));
    offset += uint32_t(s.samples.size());
  }
  for (const Named& s : sounds)
    out.raw(std::string_view(reinterpret_cast<const char*>(s.samples.data()), s.samples.size()));
  return out.str();
}

bool the_game_plays(const std::string& name) {
  return std::any_of(ndv::sound_table.begin(), ndv::sound_table.end(),
                     [&name](const ndv::SoundEntry& row) { return name == row.name; });
}

// The samples as unsigned 8-bit, the way a WAV file keeps them.
std::vector<uint8_t> unsigned_samples(const std::vector<int8_t>& samples) {
  std::vector<uint8_t> out;
  for (int8_t s : samples) out.push_back(uint8_t(int(s) + 128));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("sndbank");
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--wav"))
    return diag.usage("sndbank SOURCE OUTPUT [--wav FOLDER]");
  const std::string source = argv[1];
  std::optional<std::string> text = datatool::read_file(source, diag);
  if (!text) return diag.exit_code();

  std::vector<Named> sounds;
  try {
    for (const sndbank::SoundDesc& desc : sndbank::parse_description(*text)) {
      if (!the_game_plays(desc.name))
        throw sndbank::DescriptionError(desc.line, "the game plays no sound named " + desc.name +
                                                       " (its names are in ndv/interface/sound_table.h)");
      std::vector<int8_t> samples = sndbank::to_pcm8(sndbank::render(desc));
      if (samples.empty()) throw sndbank::DescriptionError(desc.line, "sound " + desc.name + " is empty");
      sounds.push_back(Named{desc.name, std::move(samples)});
    }
  } catch (const sndbank::DescriptionError& e) {
    diag.error(source, e.line, e.what());
    return diag.report();
  }

  if (!datatool::write_output(argv[2], library_bytes(sounds), diag)) return diag.exit_code();
  if (argc == 5) {
    for (const Named& s : sounds)
      if (!datatool::write_output(fs::path(argv[4]) / (s.name + ".wav"),
                                  datatool::wav_bytes(unsigned_samples(s.samples), sndbank::kRate), diag))
        return diag.exit_code();
  }
  return 0;
}
