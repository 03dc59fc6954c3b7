// The one record of every object of the game: a weapon, a garment, a container
// with its liquid, food, a tool, a skin, timber, a boat, a valuable. 79 bytes,
// the same in the catalogue file "CONSTANT.OBJ" and in the character's object file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace ndv {

constexpr size_t kObjectRecordBytes = 79;

// Marks in the flags byte.
constexpr uint8_t kWieldedPrimary = 0x80;
constexpr uint8_t kWieldedSecondary = 0x10;
constexpr uint8_t kWorn = 0x20;

// Attack byte of a weapon that cannot strike that way.
constexpr uint8_t kNoAttack = 200;

// Object classes.
enum ObjectClass : uint8_t {
  kClassFree = 0,  // a free instance slot
  kClassWeapon = 1,
  kClassClothing = 2,
  kClassContainer = 3,
  kClassWritten = 4,
  kClassSkin = 5,
  kClassTool = 6,
  kClassFood = 7,
  kClassTimber = 8,
  kClassVehicle = 9,
  kClassValuable = 10,
};

struct ObjectRecord {
  uint8_t object_class;
  uint8_t type;
  char name[30];          // a "{" starts a suffix that the item chooser hides
  char second_text[20];   // weapon group, map name, seed name
  uint8_t days;           // freshness (255 spoiled), subtype, fuel or day counter
  uint8_t glyph;
  float value;
  uint8_t class_bytes[6]; // weapons: blunt, edge, point; clothing: protection; plants: growth, months
  uint8_t flags;
  int16_t extra;          // portions, in-use mark, leashed creature, poison code
  uint8_t cover[3];       // body-part coverage bits
  uint8_t quality;
  float weight;           // pounds
  float full_weight;      // pounds when whole or full
};

namespace object_offset {
constexpr size_t object_class = 0, type = 1, name = 2, second_text = 32, days = 52, glyph = 53,
                 value = 54, class_bytes = 58, flags = 64, extra = 65, cover = 67, quality = 70,
                 weight = 71, full_weight = 75;
}  // namespace object_offset

ObjectRecord read_object_record(std::span<const uint8_t, kObjectRecordBytes> bytes);
void write_object_record(const ObjectRecord& record, std::span<uint8_t, kObjectRecordBytes> bytes);
// Brings a record read from a file into what the game's sums reckon with: its
// value within 0..1000000, its weights within 0..1000 pounds (a float that is
// not a number, or infinite, counts as 0).
void bound_object_record(ObjectRecord& record);
// The record of a template never defined: name "*unmatchablestring*", second
// text "tuntematon", quality 5, all else 0 but the given class and glyph.
ObjectRecord cleared_object_record(uint8_t object_class = 0, uint8_t glyph = 0);

}  // namespace ndv
