#include "ndv/world/thing_record.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

ThingList thing_list;

Thing read_thing(std::span<const uint8_t, kThingBytes> bytes) {
  using namespace record_bytes;
  Thing thing;
  thing.x = get_u8(bytes.data(), 0);
  thing.y = get_u8(bytes.data(), 1);
  thing.kind = get_u8(bytes.data(), 2);
  thing.count = get_i32(bytes.data(), 3);
  thing.id = get_i32(bytes.data(), 7);
  return thing;
}

void write_thing(const Thing& thing, std::span<uint8_t, kThingBytes> bytes) {
  using namespace record_bytes;
  put_u8(bytes.data(), 0, thing.x);
  put_u8(bytes.data(), 1, thing.y);
  put_u8(bytes.data(), 2, thing.kind);
  put_i32(bytes.data(), 3, thing.count);
  put_i32(bytes.data(), 7, thing.id);
}

}  // namespace ndv
