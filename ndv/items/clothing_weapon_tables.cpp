/*
 * Builds, at compile time, the table of body-part bits for each coverage index and the table of
 * protection bytes for each material, and hands them out through two lookups that check their
 * argument. covering() packs a list of body-part numbers into three bytes, setting bit part % 8 of
 * byte part / 8, and each row of the cover table is one such call. Two static_asserts pin the
 * packing to known byte values. An out-of-range coverage index yields no bits, while an
 * out-of-range material falls back to row 0.
 */
#include "ndv/items/clothing_weapon_tables.h"

#include <initializer_list>

namespace ndv {

namespace {

// Body parts as the combat code numbers them.
enum BodyPart : int {
  // The enumerators run 0..18 in this order and are the bit numbers covering() sets, so inserting
  // or reordering a part shifts every mask; kWing (18) lands in byte 2, bit 2.
  kSkull = 0, kEye, kFace, kNeck, kShoulder, kUpperArm, kElbow, kForearm, kHand, kThorax,
  kAbdomen, kHip, kGroin, kThigh, kKnee, kCalf, kFoot, kTail, kWing,
};

using CoverBytes = std::array<uint8_t, 3>;

// Worked example for index 9, {kCalf, kFoot}: kCalf is 15, so byte 1 gets bit 7 (128); kFoot is
// 16, so byte 2 gets bit 0 (1), giving {0, 128, 1}.
constexpr CoverBytes covering(std::initializer_list<int> parts) {
  CoverBytes bytes{};
  // OR keeps the bits already set, so naming a part twice changes nothing.
  for (int part : parts) bytes[part / 8] = uint8_t(bytes[part / 8] | (1 << (part % 8)));
  return bytes;
}

// The parts each coverage index covers.
constexpr std::array<CoverBytes, kCoverIndexes> cover_mask_table = {{
    /*  0 */ covering({kSkull, kNeck}),
    /*  1 */ covering({kShoulder, kThorax, kAbdomen}),
    /*  2 */ covering({kShoulder, kUpperArm, kThorax, kAbdomen, kHip, kGroin}),
    /*  3 */ covering({kShoulder, kUpperArm, kThorax, kAbdomen, kHip, kGroin, kThigh}),
    /*  4 */ covering({kShoulder, kThorax, kAbdomen, kHip, kGroin, kThigh, kKnee}),
    /*  5 */ covering({kShoulder, kUpperArm, kElbow, kForearm, kThorax, kAbdomen, kHip, kGroin,
                       kThigh, kKnee, kCalf}),
    /*  6 */ covering({kGroin, kThigh, kKnee, kCalf}),
    /*  7 */ covering({kSkull}),
    /*  8 */ covering({kFoot}),
    /*  9 */ covering({kCalf, kFoot}),
    /* 10 */ covering({kKnee, kCalf, kFoot}),
    /* 11 */ covering({kHand}),
    /* 12 */ covering({kThorax, kAbdomen}),
    /* 13 */ covering({kShoulder}),
    /* 14 */ covering({kUpperArm}),
    /* 15 */ covering({kElbow}),
    /* 16 */ covering({kKnee}),
    /* 17 */ covering({kCalf}),
    /* 18 */ covering({kSkull, kNeck, kShoulder}),
    /* 19 */ covering({kShoulder, kUpperArm, kThorax, kAbdomen, kHip, kGroin, kThigh, kKnee}),
    /* 20 */ covering({kSkull, kFace, kNeck}),
    /* 21 */ covering({kForearm}),
    /* 22 */ covering({kShoulder, kUpperArm, kElbow, kForearm, kThorax, kAbdomen, kHip, kGroin}),
    /* 23 */ covering({kNeck}),
    /* 24 */ covering({kShoulder, kUpperArm, kThorax, kAbdomen, kHip, kGroin, kThigh}),
    /* 25 */ covering({kHip, kGroin, kThigh, kKnee, kCalf, kFoot}),
    /* 26 */ covering({kHip, kGroin, kThigh, kKnee}),
    /* 27 */ covering({kHip, kGroin}),
}};
// For index 5, byte 0 holds shoulder through forearm (bits 4..7, 16+32+64+128 = 240) and byte 1
// holds thorax through calf (bits 1..7 = 254); a changed enum or packing fails here at compile
// time.
static_assert(cover_mask_table[5] == CoverBytes{240, 254, 0});
static_assert(cover_mask_table[9] == CoverBytes{0, 128, 1});

// Protection by damage kind (+58..+63) of each material.
constexpr std::array<std::array<uint8_t, 6>, kMaterials> material_table = {{
    /* 0 linen or nettle */ {0, 2, 1, 2, 0, 3},
    /* 1 leather         */ {1, 3, 3, 3, 1, 2},
    /* 2 wool            */ {2, 2, 1, 2, 1, 4},
    /* 3 fur             */ {5, 3, 2, 3, 2, 5},
    /* 4 birch-bark      */ {1, 2, 2, 3, 2, 1},
    /* 5 ring            */ {3, 5, 3, 4, 2, 2},
    /* 6 mail            */ {3, 8, 5, 7, 2, 2},
    /* 7 iron            */ {7, 10, 8, 9, 6, 3},
}};

}  // namespace

// Any index below 0 or at least kCoverIndexes gives {0, 0, 0}, a garment that covers no part.
std::array<uint8_t, 3> cover_mask(int index) {
  if (index < 0 || index >= kCoverIndexes) return {};
  return cover_mask_table[index];
}

// A bad material number is not an error: it is read as material 0, so it gets that row's six
// bytes.
std::array<uint8_t, 6> material_protection(int material) {
  if (material < 0 || material >= kMaterials) material = 0;
  return material_table[material];
}

}  // namespace ndv
