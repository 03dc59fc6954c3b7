// The configuration record of "NDV.CNF" (record 0, 645 bytes), shared by classic,
// caveforg and the tool that writes it for the game directory.
//
//   0  405  reserved, carried along
// 405   73  creature path, text[72]
// 478   73  game path, text[72]
// 551   73  program path, text[72] (where NDV.OVR lies)
// 624    1  explored-map switch
// 625    1  graphic-character switch
// 626    1  sound default (nonzero: music "ON")
// 627    7  wizard password, text[6]; empty: wizard mode cannot be entered
// 634    1  key of the cell-visibility check (0: none)
// 635    1  first key of the inventory-slot editor sequence (0: none)
// 636    3  the other three keys of that sequence
// 639    1  key of wizard mode (0: none)
// 640    5  not used
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kCnfRecordBytes = 645;

struct CnfRecord {
  std::array<uint8_t, kCnfRecordBytes> raw{};  // every byte as read; fields below win on store
  std::string creature_path, game_path, program_path;
  uint8_t explored_maps = 0, graphic_chars = 0, sound_default = 0;
  std::string wizard_password;
  uint8_t visibility_key = 0;
  std::array<uint8_t, 4> slot_editor_keys{};
  uint8_t wizard_key = 0;
};

inline CnfRecord decode_cnf(const uint8_t* b) {
  CnfRecord c;
  for (size_t i = 0; i < kCnfRecordBytes; ++i) c.raw[i] = b[i];
  c.creature_path = get_text(b, 405, 72);
  c.game_path = get_text(b, 478, 72);
  c.program_path = get_text(b, 551, 72);
  c.explored_maps = b[624];
  c.graphic_chars = b[625];
  c.sound_default = b[626];
  c.wizard_password = get_text(b, 627, 6);
  c.visibility_key = b[634];
  for (int i = 0; i < 4; ++i) c.slot_editor_keys[i] = b[635 + i];
  c.wizard_key = b[639];
  return c;
}

inline void encode_cnf(const CnfRecord& c, uint8_t* b) {
  for (size_t i = 0; i < kCnfRecordBytes; ++i) b[i] = c.raw[i];
  put_text(b, 405, 72, c.creature_path);
  put_text(b, 478, 72, c.game_path);
  put_text(b, 551, 72, c.program_path);
  b[624] = c.explored_maps;
  b[625] = c.graphic_chars;
  b[626] = c.sound_default;
  put_text(b, 627, 6, c.wizard_password);
  b[634] = c.visibility_key;
  for (int i = 0; i < 4; ++i) b[635 + i] = c.slot_editor_keys[i];
  b[639] = c.wizard_key;
}

}  // namespace classic
