// spritec: builds a sprite bank ("NDV.SPR" or "NDV2.SPR") from the sprite
// sources of a folder.
//
//   spritec FOLDER OUTPUT FIRST_SLOT
//
// Every FOLDER/*.txt but CMakeLists.txt is read, in name order. The bank holds the 248 slots
// FIRST_SLOT .. FIRST_SLOT + 247, 360 bytes each (20 rows of 18 palette
// indexes); sprites of other slots are left to the other bank, slots no source
// draws are all 255 (transparent).
//
// Source format (';' starts a comment line, blank lines are ignored):
//   key C INDEX          the character C draws palette index INDEX from here on
//                        in this file ('.' is 255, transparent, unless changed)
//   sprite SLOT [name]   starts the sprite of a slot; its 20 rows follow, each
//                        exactly 18 characters drawn with the keys
// A slot may be drawn once in the whole folder. Faults are reported as
// file:line: message; nothing is written then.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 18, kHeight = 20, kBytes = kWidth * kHeight;
constexpr int kSlotsPerBank = 248;
constexpr uint8_t kTransparent = 255;

struct Fault {
  std::string where;
  std::string message;
};

struct Drawn {
  std::string where;
  std::array<uint8_t, kBytes> pixels{};
};

class SpriteSources {
 public:
  explicit SpriteSources(int first_slot) : first_(first_slot) {}

  void read_file(const fs::path& path) {
    std::ifstream in(path);
    std::map<char, int> keys{{'.', kTransparent}};
    std::string raw;
    int line_no = 0;
    int slot = -1, rows = 0, start_line = 0;
    std::array<uint8_t, kBytes> pixels{};
    auto where = [&](int n) { return path.filename().string() + ":" + std::to_string(n); };
    auto finish = [&]() {
      if (slot < 0) return;
      if (rows != kHeight) fault(where(start_line), "sprite " + std::to_string(slot) + " has " +
                                                        std::to_string(rows) + " rows, expected 20");
      else keep(slot, where(start_line), pixels);
      slot = -1;
    };
    while (std::getline(in, raw)) {
      ++line_no;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      std::string line = trim(raw);
      if (line.empty() || line[0] == ';') continue;
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word == "key") {
        std::string ch;
        int index = -1;
        if (!(words >> ch >> index) || ch.size() != 1 || index < 0 || index > 255) {
          fault(where(line_no), "expected 'key C INDEX' with one character and an index 0..255");
          continue;
        }
        keys[ch[0]] = index;
      } else if (word == "sprite") {
        finish();
        int number = -1;
        if (!(words >> number) || number < 0 || number > 503) {
          fault(where(line_no), "expected 'sprite SLOT' with a slot 0..503");
          continue;
        }
        slot = number;
        rows = 0;
        start_line = line_no;
        pixels.fill(kTransparent);
      } else {
        if (slot < 0) {
          fault(where(line_no), "pixel row outside a sprite");
          continue;
        }
        if (rows == kHeight) {
          fault(where(line_no), "sprite " + std::to_string(slot) + " has more than 20 rows");
          continue;
        }
        if (line.size() != kWidth) {
          fault(where(line_no), "row has " + std::to_string(line.size()) + " characters, expected 18");
        } else {
          for (int x = 0; x < kWidth; ++x) {
            auto k = keys.find(line[size_t(x)]);
            if (k == keys.end()) {
              fault(where(line_no), std::string("no key for '") + line[size_t(x)] + "' in column " +
                                        std::to_string(x + 1));
              break;
            }
            pixels[size_t(rows * kWidth + x)] = uint8_t(k->second);
          }
        }
        ++rows;
      }
    }
    finish();
  }

  const std::vector<Fault>& faults() const { return faults_; }

  std::string bank() const {
    std::string out(size_t(kSlotsPerBank) * kBytes, char(kTransparent));
    for (const auto& [slot, drawn] : drawn_) {
      if (slot < first_ || slot >= first_ + kSlotsPerBank) continue;
      std::copy(drawn.pixels.begin(), drawn.pixels.end(), out.begin() + (slot - first_) * kBytes);
    }
    return out;
  }

 private:
  static std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
  }
  void fault(std::string where, std::string message) { faults_.push_back({std::move(where), std::move(message)}); }
  void keep(int slot, const std::string& where, const std::array<uint8_t, kBytes>& pixels) {
    auto [it, fresh] = drawn_.try_emplace(slot, Drawn{where, pixels});
    if (!fresh) fault(where, "sprite " + std::to_string(slot) + " is drawn twice (first at " + it->second.where + ")");
  }

  int first_;
  std::map<int, Drawn> drawn_;
  std::vector<Fault> faults_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: spritec FOLDER OUTPUT FIRST_SLOT\n";
    return 2;
  }
  fs::path folder = argv[1], output = argv[2];
  int first = std::atoi(argv[3]);
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
      files.push_back(entry.path());
  if (ec) {
    std::cerr << folder.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::sort(files.begin(), files.end());
  SpriteSources sources(first);
  for (const auto& f : files) sources.read_file(f);
  if (!sources.faults().empty()) {
    for (const auto& f : sources.faults()) std::cerr << (folder / f.where).string() << ": " << f.message << "\n";
    return 1;
  }
  datatool::Diagnostics diag("spritec");
  return datatool::write_output(output, sources.bank(), diag) ? 0 : diag.exit_code();
}
