#include "ndv/base/setup_record.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

Setup setup;
GameFolder game_folder;

std::string game_path(const std::string& name) {
  if (game_folder.base_dir.empty()) return name;
  return game_folder.base_dir.back() == '\\' ? game_folder.base_dir + name : game_folder.base_dir + "\\" + name;
}

namespace {

namespace rb = record_bytes;

// The volume is one the mixer plays at. The options are on when not 0, and
// the card's numbers are what the detection found, written and never reckoned
// with.
constexpr rb::Range kVolume{0, 255};

// Every field of the record at its offset, in file order, each number with the
// range a load holds it to (bound_setup); one list for reading, writing and
// bounding.
template <class Io, class Record>
void visit_fields(Io& io, Record& s) {
  io.i32(0, s.permanent_map);
  io.i32(4, s.fade_old_notes);
  io.i32(8, s.sound_effects);
  io.i32(12, s.reserved);
  io.i32(16, s.port);
  io.i32(20, s.irq);
  io.i32(24, s.dma);
  io.i32(28, s.dma16);
  io.i32(32, s.volume, kVolume);
  io.raw(36, s.manual_sound);
  io.i32(136, s.background_music);
}

}  // namespace

Setup read_setup(std::span<const uint8_t, kSetupBytes> bytes) {
  Setup record;
  rb::FieldReader io{bytes.data()};
  visit_fields(io, record);
  record.manual_sound[kManualSoundBytes - 1] = 0;
  return record;
}

void bound_setup(Setup& record) {
  rb::FieldBounder io;
  visit_fields(io, record);
}

void write_setup(const Setup& record, std::span<uint8_t, kSetupBytes> bytes) {
  rb::FieldWriter io{bytes.data()};
  visit_fields(io, record);
}

}  // namespace ndv
