// sndbank: makes a sound library ("SOUNDn.SND") from a description of its
// sounds (data/sound/*.txt), in the description's order.
//
//   sndbank SOURCE OUTPUT [--wav FOLDER]
//
// The library, little-endian: entry count (u16); per sound a 16-byte entry of
// name (8 bytes, zero-padded), offset of the sample from the start of the file
// (u32) and size (u32); then the samples, signed 8-bit mono at 22050 Hz. With
// --wav every sound is also written as FOLDER/NAME.wav, to listen to.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/sndbank/describe.h"
#include "data/tools/sndbank/synth.h"

namespace {

namespace fs = std::filesystem;
using sndbank::kRate;

void put_u16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void put_u32(std::string& out, uint32_t v) {
  put_u16(out, v & 0xFFFF);
  put_u16(out, v >> 16);
}

struct Named {
  std::string name;
  std::vector<int8_t> samples;
};

std::string library_bytes(const std::vector<Named>& sounds) {
  std::string out;
  put_u16(out, uint32_t(sounds.size()));
  uint32_t offset = uint32_t(2 + 16 * sounds.size());
  for (const Named& s : sounds) {
    std::string name = s.name;
    name.resize(8, '\0');
    out += name;
    put_u32(out, offset);
    put_u32(out, uint32_t(s.samples.size()));
    offset += uint32_t(s.samples.size());
  }
  for (const Named& s : sounds) out.append(reinterpret_cast<const char*>(s.samples.data()), s.samples.size());
  return out;
}

// 8-bit unsigned mono WAV at the samples' own rate.
std::string wav_bytes(const std::vector<int8_t>& samples) {
  std::string out = "RIFF";
  put_u32(out, uint32_t(36 + samples.size()));
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);
  put_u16(out, 1);
  put_u32(out, kRate);
  put_u32(out, kRate);
  put_u16(out, 1);
  put_u16(out, 8);
  out += "data";
  put_u32(out, uint32_t(samples.size()));
  for (int8_t s : samples) out += char(uint8_t(int(s) + 128));
  return out;
}

// Writes to a temporary name beside `path` and renames, so a failed run never
// leaves half a file.
bool write_file(const fs::path& path, const std::string& bytes) {
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    if (!out.write(bytes.data(), std::streamsize(bytes.size()))) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--wav")) {
    std::fprintf(stderr, "usage: sndbank SOURCE OUTPUT [--wav FOLDER]\n");
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", source.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();

  std::vector<Named> sounds;
  try {
    for (const sndbank::SoundDesc& desc : sndbank::parse_description(text.str())) {
      std::vector<int8_t> samples = sndbank::to_pcm8(sndbank::render(desc));
      if (samples.empty()) throw sndbank::DescriptionError(desc.line, "sound " + desc.name + " is empty");
      sounds.push_back(Named{desc.name, std::move(samples)});
    }
  } catch (const sndbank::DescriptionError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.what());
    return 1;
  }

  if (!write_file(argv[2], library_bytes(sounds))) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  if (argc == 5) {
    fs::create_directories(argv[4]);
    for (const Named& s : sounds) write_file(fs::path(argv[4]) / (s.name + ".wav"), wav_bytes(s.samples));
  }
  return 0;
}
