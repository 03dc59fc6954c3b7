// The fixed tables of garments and weapons from which the catalogue makes its
// templates, the protection of each material, and the body-part bits of each
// coverage index.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

constexpr int kCoverIndexes = 28;
constexpr int kClothingRows = 72;
constexpr int kWeaponRows = 52;
constexpr int kMaterials = 8;
constexpr int kFirstGarmentTemplate = 120;
constexpr int kFirstWeaponTemplate = 250;

struct Garment {
  const char* name;
  uint8_t glyph;
  float weight;    // pounds
  int32_t value;
  int32_t coverage;  // index into the cover masks
  int32_t material;  // 0..7
};

struct Weapon {
  const char* name;  // code page 437
  int32_t value;
  uint8_t weight;  // pounds
  uint8_t blunt, edge, point;  // 200: cannot attack that way
};

// Row i is template 120 + i.
extern const std::array<Garment, kClothingRows> clothing_table;
// Row i is the source of template 250 + i (see the catalogue for the exceptions).
extern const std::array<Weapon, kWeaponRows> weapon_table;

// The three cover bytes (body parts 0..7, 8..15, 16..18) of a coverage index;
// zeros for an index outside the table.
std::array<uint8_t, 3> cover_mask(int index);

// The six protection bytes of a material; any number outside 0..7 takes those of 0.
std::array<uint8_t, 6> material_protection(int material);

}  // namespace ndv
