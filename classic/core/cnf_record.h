// The configuration record of "NDV.CNF" (record 0, 645 bytes), shared by classic,
// caveforg and the tool that writes it for the game directory. Its fields are
// listed once, in `CnfRecord::fields`; bytes 0..404 (reserved) and 640..644
// (not used) are carried along as read.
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

  template <class Io, class Self>
  static void fields(Io& io, Self& c) {
    io.text(405, 72, c.creature_path);
    io.text(478, 72, c.game_path);
    io.text(551, 72, c.program_path);  // where NDV.OVR lies
    io.u8(624, c.explored_maps);
    io.u8(625, c.graphic_chars);
    io.u8(626, c.sound_default);  // nonzero: music "ON"
    io.text(627, 6, c.wizard_password);  // empty: wizard mode cannot be entered
    io.u8(634, c.visibility_key);  // the cell-visibility check; 0: none
    io.u8s(635, c.slot_editor_keys);  // the inventory-slot editor's key sequence; 0 first: none
    io.u8(639, c.wizard_key);  // 0: none
  }
};

inline CnfRecord decode_cnf(const uint8_t* b) { return read_record<CnfRecord>(b); }
inline void encode_cnf(const CnfRecord& c, uint8_t* b) { write_record(c, b); }

}  // namespace classic
