#include "classic/core/creature_records.h"

#include "classic/core/game_state.h"

namespace classic {

CrdRecord current_creature;

void load_crd_record(int n) {
  std::array<uint8_t, kCrdRecordBytes> b{};
  record_read(files.creatures, n, b.data());
  current_creature = decode_crd(b.data());
}

void save_crd_record(int n) {
  std::array<uint8_t, kCrdRecordBytes> b{};
  encode_crd(current_creature, b.data());
  record_write(files.creatures, n, b.data());
}

std::string creature_display_name(int n) {
  for (int i = 1; i <= 40; ++i)
    if (hero.effects[size_t(i)] == 19) return "Some creature";
  load_crd_record(n);
  return current_creature.name;
}

}  // namespace classic
