// The fixed tables of garments and weapons from which the catalogue makes its
// templates, the protection of each material, and the body-part bits of each
// coverage index. The tables are plain data, which the data tools read too.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

// The number of rows in cover_mask_table and the bound cover_mask checks; every Garment::coverage
// value must stay below it (the highest used is 27).
constexpr int kCoverIndexes = 28;
// With kFirstGarmentTemplate this spans templates 120..191 (120 + 72 - 1), the range the row
// labels show.
constexpr int kClothingRows = 72;
// Rows 0..51 of weapon_table; row 44 (Net) is the only row with 200 in all three attack bytes.
constexpr int kWeaponRows = 52;
// The number of rows in material_table; Garment::material must be 0..7, and material_protection
// reads any other value as 0.
constexpr int kMaterials = 8;
// clothing_table[i] becomes template kFirstGarmentTemplate + i, so inserting a row renumbers every
// garment after it.
constexpr int kFirstGarmentTemplate = 120;
// weapon_table row 0 is the source of this template number.
constexpr int kFirstWeaponTemplate = 250;

// One garment template row. Rows of the same kind share a glyph byte: for example, 161 for head
// wear, 162 for legs and feet, 163 for hands.
struct Garment {
  const char* name;
  uint8_t glyph;
  // Fractional pounds are allowed here, unlike Weapon::weight, which holds whole pounds in a byte.
  float weight;    // pounds
  int32_t value;
  // For example, "Linen undershirt" uses 22: shoulder, upper arm, elbow, forearm, thorax, abdomen,
  // hip and groin.
  int32_t coverage;  // index into the cover masks
  // Selects a row of material_protection; for example, "Leather cap" with material 1 gets {1, 3,
  // 3, 3, 1, 2}.
  int32_t material;  // 0..7
};

// One weapon row. Weight and the three attack ratings are bytes, so each must fit 0..255.
struct Weapon {
  const char* name;  // code page 437
  int32_t value;
  uint8_t weight;  // pounds
  // A real rating in one byte sits beside 200 in another: "Club" {3, 200, 200} strikes only blunt,
  // and "Net" has 200 in all three.
  uint8_t blunt, edge, point;  // 200: cannot attack that way
};

// Row i is template 120 + i.
inline constexpr std::array<Garment, kClothingRows> clothing_table = {{
    /* 120 */ {"Linen undershirt", 160, 1.5f, 105, 22, 0},
    /* 121 */ {"Woollen undershirt", 160, 2.0f, 70, 22, 2},
    /* 122 */ {"Linen undergarment", 160, 2.5f, 180, 24, 0},
    /* 123 */ {"Woollen undergarment", 160, 3.0f, 120, 24, 2},
    /* 124 */ {"Linen shirt", 160, 1.5f, 150, 2, 0},
    /* 125 */ {"Nettle shirt", 160, 1.5f, 120, 2, 0},
    /* 126 */ {"Woollen shirt", 160, 2.0f, 100, 2, 2},
    /* 127 */ {"Linen tunic", 160, 2.0f, 120, 3, 0},
    /* 128 */ {"Nettle tunic", 160, 2.0f, 100, 3, 0},
    /* 129 */ {"Woollen tunic", 160, 2.5f, 80, 3, 2},
    /* 130 */ {"Woollen overcoat", 160, 2.5f, 110, 22, 2},
    /* 131 */ {"Woollen dress", 160, 3.0f, 100, 3, 2},
    /* 132 */ {"Linen dress", 160, 2.5f, 150, 3, 0},
    /* 133 */ {"Linen trousers", 162, 1.5f, 130, 25, 0},
    /* 134 */ {"Nettle trousers", 162, 1.5f, 110, 25, 0},
    /* 135 */ {"Woollen trousers", 162, 2.0f, 90, 25, 2},
    /* 136 */ {"Woollen leggings", 162, 1.5f, 60, 6, 2},
    /* 137 */ {"Nettle apron", 162, 0.5f, 95, 26, 0},
    /* 138 */ {"Linen apron", 162, 0.5f, 125, 26, 0},
    /* 139 */ {"Woollen apron", 162, 1.0f, 85, 26, 2},
    /* 140 */ {"Linen footrags", 162, 0.2f, 15, 8, 0},
    /* 141 */ {"Woollen socks", 162, 0.2f, 20, 8, 2},
    /* 142 */ {"Woollen footrags", 162, 0.2f, 10, 8, 2},
    /* 143 */ {"Linen veil", 161, 0.3f, 44, 0, 0},
    /* 144 */ {"Woollen veil", 161, 0.3f, 30, 0, 2},
    /* 145 */ {"Linen cowl", 161, 1.0f, 45, 0, 0},
    /* 146 */ {"Woollen cowl", 161, 1.0f, 30, 0, 2},
    /* 147 */ {"Nettle cowl", 161, 1.0f, 30, 0, 0},
    /* 148 */ {"Nettle cloak", 159, 2.0f, 70, 4, 0},
    /* 149 */ {"Woollen cloak", 159, 2.5f, 45, 4, 2},
    /* 150 */ {"Woollen mittens", 163, 0.2f, 25, 11, 2},
    /* 151 */ {"Leather cap", 161, 1.0f, 8, 7, 1},
    /* 152 */ {"Leather belt", 165, 1.0f, 20, 27, 1},
    /* 153 */ {"Leather shirt", 160, 7.0f, 86, 2, 1},
    /* 154 */ {"Leather leggings", 162, 7.0f, 92, 6, 1},
    /* 155 */ {"Leather shoes", 162, 1.0f, 14, 8, 1},
    /* 156 */ {"Laced leather shoes", 162, 3.0f, 38, 9, 1},
    /* 157 */ {"Fur cap", 161, 1.0f, 10, 7, 3},
    /* 158 */ {"Fur shirt", 160, 6.0f, 105, 22, 3},
    /* 159 */ {"Fur mittens", 163, 1.1f, 18, 11, 3},
    /* 160 */ {"Fur leggings", 162, 7.0f, 122, 6, 3},
    /* 161 */ {"Fur hood", 161, 2.5f, 20, 20, 3},
    /* 162 */ {"Fur footwear", 162, 5.5f, 100, 9, 3},
    /* 163 */ {"Fur cloak", 159, 7.5f, 30, 4, 3},
    /* 164 */ {"Birch-bark necklace", 161, 0.5f, 6, 23, 4},
    /* 165 */ {"Birch-bark shoes", 162, 1.0f, 12, 8, 4},
    /* 166 */ {"Birch-bark cap", 161, 0.8f, 10, 7, 4},
    /* 167 */ {"Ring Halfhelm", 161, 1.0f, 28, 7, 5},
    /* 168 */ {"Short Ring Cowl", 161, 2.0f, 42, 0, 5},
    /* 169 */ {"Long Ring Cowl", 161, 3.0f, 63, 18, 5},
    /* 170 */ {"Ring Shirt", 160, 15.0f, 301, 2, 5},
    /* 171 */ {"Short Ring Hauberk", 160, 20.0f, 399, 3, 5},
    /* 172 */ {"Long Ring Hauberk", 160, 21.0f, 420, 19, 5},
    /* 173 */ {"Ring Leggings", 162, 16.0f, 322, 6, 5},
    /* 174 */ {"Ring Gauntlets", 163, 2.0f, 35, 11, 5},
    /* 175 */ {"Short Mail Cowl", 161, 3.0f, 90, 0, 6},
    /* 176 */ {"Long Mail Cowl", 161, 5.0f, 135, 18, 6},
    /* 177 */ {"Mail Habergeon", 160, 22.0f, 645, 2, 6},
    /* 178 */ {"Short Mail Hauberk", 160, 29.0f, 855, 3, 6},
    /* 179 */ {"Long Mail Hauberk", 160, 30.0f, 900, 19, 6},
    /* 180 */ {"Mail Leggings", 162, 23.0f, 690, 6, 6},
    /* 181 */ {"Mail Mittens", 163, 3.0f, 75, 11, 6},
    /* 182 */ {"Iron Halfhelm", 161, 3.0f, 100, 7, 7},
    /* 183 */ {"Iron Great Helm", 161, 7.0f, 225, 20, 7},
    /* 184 */ {"Iron Breastplate", 160, 9.0f, 300, 12, 7},
    /* 185 */ {"Iron Cuirass", 160, 18.0f, 600, 12, 7},
    /* 186 */ {"Iron Ailettes", 160, 2.0f, 75, 13, 7},
    /* 187 */ {"Iron Rerebraces", 160, 5.0f, 150, 14, 7},
    /* 188 */ {"Iron Coudes", 160, 2.0f, 50, 15, 7},
    /* 189 */ {"Iron Vambraces", 160, 4.0f, 125, 21, 7},
    /* 190 */ {"Iron Kneecops", 162, 2.0f, 75, 16, 7},
    /* 191 */ {"Iron Greaves", 162, 9.0f, 300, 17, 7},
}};

// Row i is the source of template 250 + i (see the catalogue for the exceptions).
inline constexpr std::array<Weapon, kWeaponRows> weapon_table = {{
    /*  0 */ {"Dagger", 24, 1, 0, 2, 4},
    /*  1 */ {"Knife", 15, 1, 0, 1, 3},
    /*  2 */ {"Throwing knife", 20, 1, 0, 200, 3},
    /*  3 */ {"Small knife", 8, 1, 0, 1, 2},
    /*  4 */ {"Broad knife", 28, 2, 1, 2, 4},
    /*  5 */ {"Hunting knife", 35, 2, 2, 2, 5},
    /*  6 */ {"Fisher's knife", 30, 2, 1, 2, 4},
    /*  7 */ {"Kaumolais knife", 35, 3, 2, 2, 5},
    /*  8 */ {"Northern knife", 40, 2, 1, 2, 4},
    /*  9 */ {"Skramasaksi", 42, 3, 2, 3, 5},
    /* 10 */ {"Rapier", 96, 1, 1, 3, 5},
    /* 11 */ {"Shortsword", 90, 2, 2, 4, 4},
    /* 12 */ {"Scimitar", 80, 2, 2, 5, 0},
    /* 13 */ {"Broadsword", 150, 3, 3, 5, 3},
    /* 14 */ {"Falchion", 120, 4, 4, 6, 1},
    /* 15 */ {"Njerpezil\x84is Scimitar", 110, 3, 3, 5, 0},
    /* 16 */ {"Estoc", 150, 3, 3, 3, 6},
    /* 17 */ {"Bastard Sword", 180, 5, 4, 6, 4},
    /* 18 */ {"Battlesword", 230, 8, 5, 8, 4},
    /* 19 */ {"Club", 12, 3, 3, 200, 200},
    /* 20 */ {"Mace", 84, 4, 5, 200, 200},
    /* 21 */ {"Morningstar", 48, 5, 200, 200, 5},
    /* 22 */ {"Maul", 24, 7, 5, 200, 200},
    /* 23 */ {"Sickle", 10, 1, 1, 4, 3},
    /* 24 */ {"Throwing axe", 48, 2, 3, 5, 200},
    /* 25 */ {"Handaxe", 50, 3, 3, 6, 5},
    /* 26 */ {"Handaxe", 70, 3, 4, 6, 4},
    /* 27 */ {"Warhammer", 90, 5, 6, 200, 5},
    /* 28 */ {"Battleaxe", 100, 6, 6, 9, 6},
    /* 29 */ {"Small flail", 12, 1, 2, 200, 200},
    /* 30 */ {"Grainflail", 12, 2, 6, 200, 200},
    /* 31 */ {"Ball & chain", 60, 4, 6, 200, 200},
    /* 32 */ {"Warflail", 60, 5, 8, 200, 200},
    /* 33 */ {"Javelin", 36, 3, 2, 200, 6},
    /* 34 */ {"Staff", 10, 4, 3, 200, 200},
    /* 35 */ {"Spear", 50, 5, 4, 200, 7},
    /* 36 */ {"Kaumolais spear", 80, 7, 4, 4, 8},
    /* 37 */ {"Trident", 63, 6, 4, 200, 5},
    /* 38 */ {"Small trident", 40, 5, 3, 200, 4},
    /* 39 */ {"Wide trident", 75, 8, 4, 200, 6},
    /* 40 */ {"Hard staff", 23, 5, 4, 200, 200},
    /* 41 */ {"Northern spear", 78, 7, 4, 200, 8},
    /* 42 */ {"Ango", 70, 8, 3, 200, 8},
    /* 43 */ {"Light spear", 25, 4, 1, 4, 2},
    /* 44 */ {"Net", 48, 4, 200, 200, 200},
    /* 45 */ {"Shortbow", 36, 2, 200, 200, 6},
    /* 46 */ {"Longbow", 50, 4, 200, 200, 8},
    /* 47 */ {"Crossbow", 60, 6, 200, 200, 7},
    /* 48 */ {"Heavy Crossbow", 72, 10, 200, 200, 9},
    /* 49 */ {"Juniper bow", 24, 2, 200, 200, 6},
    /* 50 */ {"Northern bow", 82, 3, 200, 200, 8},
    /* 51 */ {"Hunting bow", 68, 4, 200, 200, 7},
}};


// The three cover bytes (body parts 0..7, 8..15, 16..18) of a coverage index;
// zeros for an index outside the table.
std::array<uint8_t, 3> cover_mask(int index);

// The six protection bytes of a material; any number outside 0..7 takes those of 0.
std::array<uint8_t, 6> material_protection(int material);

}  // namespace ndv
