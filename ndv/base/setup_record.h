// The setup record of "SETUP.NDV": the options every part of the game reads,
// with its field list, and the game directory the setup was read in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ndv {

constexpr size_t kSetupBytes = 140;
constexpr size_t kManualSoundBytes = 100;

// The setup record as "SETUP.NDV" holds it (little-endian).
struct Setup {
  int32_t permanent_map = 1;   // 0
  int32_t fade_old_notes = 1;  // 4
  int32_t sound_effects = 0;   // 8
  int32_t reserved = 0;        // 12
  int32_t port = 0;            // 16
  int32_t irq = 0;             // 20
  int32_t dma = 0;             // 24
  int32_t dma16 = 0;           // 28
  int32_t volume = 128;        // 32: 32 MIN, 64 LOW, 128 MED, 190 HI, 255 MAX
  char manual_sound[kManualSoundBytes] = {};  // 36: "A220 I5 D1" in place of BLASTER
  int32_t background_music = 1;  // 136
};

extern Setup setup;
// Where the game is installed, for the whole run.
struct GameFolder {
  // The game directory: the current directory when the setup was read.
  std::string base_dir;
};
extern GameFolder game_folder;
// A name in the game directory: base_dir, a backslash and the name (the name
// alone while base_dir is empty).
std::string game_path(const std::string& name);

Setup read_setup(std::span<const uint8_t, kSetupBytes> bytes);
void write_setup(const Setup& record, std::span<uint8_t, kSetupBytes> bytes);
// Brings a setup read from a file where the game plays it: the volume within
// 0..255.
void bound_setup(Setup& record);

}  // namespace ndv
