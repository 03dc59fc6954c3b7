// One map-stuff record (13 bytes) of a level's object file: everything that lies
// or stands on a level and is not a map character (x 1..40, y 1..23). Shared
// with caveforg and the adventure tool. Its fields, every byte of it, are listed
// once, in `MapStuff::fields`.
#pragma once
#include <array>
#include <cstdint>

#include "classic/core/record_bytes.h"

namespace classic {

// The kinds of map stuff, what a record's `kind` byte says it is; the value's
// meaning goes by the kind.
namespace stuff {
inline constexpr uint8_t kEmpty = 0;
inline constexpr uint8_t kWeapon = 1;           // value: weapon number
inline constexpr uint8_t kArmour = 2;           // value: armour number
inline constexpr uint8_t kItem = 3;             // value: item number
inline constexpr uint8_t kCreature = 4;         // value: creature number
inline constexpr uint8_t kCorpse = 5;           // value: the dead creature's number
inline constexpr uint8_t kMagicItem = 6;        // value: item number
inline constexpr uint8_t kKindOneItem = 7;      // an item of item kind 1; value: item number
inline constexpr uint8_t kTrap = 8;             // value: trap kind
inline constexpr uint8_t kGold = 9;             // value: amount
inline constexpr uint8_t kFixture = 10;         // a statue or an altar-like fixture
inline constexpr uint8_t kHiddenTrap = 11;      // in furniture
inline constexpr uint8_t kHiddenItem = 12;      // under furniture
inline constexpr uint8_t kHiddenCreature = 13;  // under furniture
inline constexpr uint8_t kArrows = 14;          // value: how many
inline constexpr uint8_t kOpenChest = 15;
inline constexpr uint8_t kClosedChest = 16;
inline constexpr uint8_t kLockedChest = 17;
inline constexpr uint8_t kSack = 18;
inline constexpr uint8_t kStory = 19;           // a story marker
inline constexpr uint8_t kBarrelContents = 20;
inline constexpr uint8_t kKeyLock = 21;         // value: the number of the key that opens it
inline constexpr uint8_t kTrappedChest = 22;    // a closed chest with a gas trap
inline constexpr uint8_t kLeverLink = 23;       // a lever's link, or a secret passage
inline constexpr uint8_t kSlipperyFloor = 24;
inline constexpr uint8_t kFirstContainer = 25, kSecondContainer = 26;
inline constexpr uint8_t kMessageLine = 30;     // value: record of the ".IN2" file
inline constexpr uint8_t kInformation = 33;     // value: record of the ".INF" file
inline constexpr uint8_t kRemoved = 100;        // a creature or thing taken away
inline constexpr uint8_t kLedCreature = 101;    // value: the creature the hero leads
// Creatures hidden in a place (x: 1 trees, 2 bushes, 3 bog, 4 floor, 5 foothills);
// the first comes out more seldom than the second.
inline constexpr uint8_t kHiddenShy = 102, kHiddenBold = 103;
// The kinds that lie as an item of the item file: plain, magic and kind-one.
inline constexpr bool is_item(uint8_t kind) { return kind == kItem || kind == kMagicItem || kind == kKindOneItem; }
}  // namespace stuff

constexpr size_t kMapStuffBytes = 13;
constexpr int kObjectFileRecords = 701;  // records 0..700; record 0 stays empty

struct MapStuff {
  uint8_t kind = 0, region_x = 0, region_y = 0, page_col = 0, page_row = 0, x = 0, y = 0;
  int32_t value = 0;
  std::array<uint8_t, 2> spare{};  // written as found

  template <class Io, class Self>
  static void fields(Io& io, Self& m) {
    io.u8(0, m.kind);
    io.u8(1, m.region_x);
    io.u8(2, m.region_y);
    io.u8(3, m.page_col);
    io.u8(4, m.page_row);
    io.u8(5, m.x);
    io.u8(6, m.y);
    io.i32(7, m.value);
    io.u8s(11, m.spare);
  }
};

inline MapStuff decode_map_stuff(const uint8_t* b) { return read_record<MapStuff>(b); }
inline void encode_map_stuff(const MapStuff& m, uint8_t* b) { write_record(m, b); }

}  // namespace classic
