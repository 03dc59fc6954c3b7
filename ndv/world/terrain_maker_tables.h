// What the terrain maker reads: the terrain classes by the words of a world
// cell's terrain name, and the wild plants each kind of land grows.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

enum class TerrainFill : uint8_t {
  kOpenArea,
  kConifer,
  kGrove,
  kHills,
  kBushes,
  kMountains,
  kPineSwamp,
  kField,
  kHeathland,
  kRuggedHeathland,
  kBackwoods,
  kOpenBog,
  kWater,
};

// A word looked for in the terrain name; a later match wins. A row without a
// text keeps the text found so far.
struct TerrainClassRow {
  const char* word;
  int terrain_class;
  const char* text;
  TerrainFill fill;
};

constexpr int kWaterClass = 12;

constexpr std::array<TerrainClassRow, 16> kTerrainClasses = {{
    {.word = "WATER", .terrain_class = 12, .text = "water", .fill = TerrainFill::kWater},
    {.word = "CONIFER", .terrain_class = 0, .text = "conifereous forest", .fill = TerrainFill::kConifer},
    {.word = "GROUND", .terrain_class = 1, .text = nullptr, .fill = TerrainFill::kOpenArea},
    {.word = "ROAD", .terrain_class = 1, .text = nullptr, .fill = TerrainFill::kOpenArea},
    {.word = "THICKET", .terrain_class = 1, .text = nullptr, .fill = TerrainFill::kOpenArea},
    {.word = "GROVE", .terrain_class = 2, .text = "LEAF-TREE FOREST", .fill = TerrainFill::kGrove},
    {.word = "HILL", .terrain_class = 3, .text = "hills", .fill = TerrainFill::kHills},
    {.word = "BUSH", .terrain_class = 4, .text = "bushes", .fill = TerrainFill::kBushes},
    {.word = "MOUNTAIN", .terrain_class = 5, .text = "mountains", .fill = TerrainFill::kMountains},
    {.word = "PINE", .terrain_class = 6, .text = "pine swamp", .fill = TerrainFill::kPineSwamp},
    {.word = "FIELD", .terrain_class = 7, .text = "field", .fill = TerrainFill::kField},
    {.word = "HEATHLAND", .terrain_class = 8, .text = "heathland", .fill = TerrainFill::kHeathland},
    {.word = "RUGGED", .terrain_class = 9, .text = "rugged heathland", .fill = TerrainFill::kRuggedHeathland},
    {.word = "BACKWOOD", .terrain_class = 10, .text = "backwoods", .fill = TerrainFill::kBackwoods},
    {.word = "OPEN", .terrain_class = 11, .text = "open bog", .fill = TerrainFill::kOpenBog},
    {.word = "ICE", .terrain_class = 12, .text = "ice field", .fill = TerrainFill::kWater},
}};
static_assert(kTerrainClasses.back().word != nullptr, "a row of the class table is missing");

// The text of a terrain name that matches no word; its map is an open area.
constexpr const char* kUnclassedTerrainText = "ZOOM-MAP ";
constexpr const char* kOpenAreaText = "OPEN AREA";

// A wild plant: every rule whose letters hold a fill's plant letter scatters
// rnd(base_range) - base_offset of the object (a growing crop) on cells of
// the byte, scaled by the season.
struct WildPlantRule {
  const char* letters;
  int base_range;
  int base_offset;
  uint8_t cell;
  int object;
};

constexpr std::array<WildPlantRule, 18> kWildPlantRules = {{
    {.letters = "PHL", .base_range = 21, .base_offset = 14, .cell = 16, .object = 50},
    {.letters = "PHLB", .base_range = 71, .base_offset = 60, .cell = 237, .object = 51},
    {.letters = "LBH", .base_range = 161, .base_offset = 140, .cell = 250, .object = 52},
    {.letters = "N", .base_range = 121, .base_offset = 95, .cell = 250, .object = 53},
    {.letters = "N", .base_range = 31, .base_offset = 23, .cell = 250, .object = 54},
    {.letters = "PH", .base_range = 201, .base_offset = 192, .cell = 250, .object = 56},
    {.letters = "PLBH", .base_range = 31, .base_offset = 21, .cell = 16, .object = 57},
    {.letters = "PLBH", .base_range = 61, .base_offset = 54, .cell = 16, .object = 58},
    {.letters = "B", .base_range = 121, .base_offset = 114, .cell = 250, .object = 59},
    {.letters = "B", .base_range = 181, .base_offset = 170, .cell = 237, .object = 60},
    {.letters = "N", .base_range = 31, .base_offset = 26, .cell = 250, .object = 61},
    {.letters = "L", .base_range = 81, .base_offset = 72, .cell = 250, .object = 62},
    {.letters = "LBP", .base_range = 101, .base_offset = 82, .cell = 250, .object = 64},
    {.letters = "N", .base_range = 171, .base_offset = 160, .cell = 250, .object = 66},
    {.letters = "P", .base_range = 201, .base_offset = 187, .cell = 250, .object = 67},
    {.letters = "LB", .base_range = 61, .base_offset = 52, .cell = 250, .object = 68},
    {.letters = "PB", .base_range = 83, .base_offset = 76, .cell = 250, .object = 69},
    {.letters = "N", .base_range = 221, .base_offset = 200, .cell = 250, .object = 70},
}};
static_assert(kWildPlantRules.back().letters != nullptr, "a plant rule is missing");

// How much grows in each month, January first.
constexpr std::array<double, 12> kSeasonFactors = {0, 0, 0, 0, 0.3, 0.5, 0.7, 1.0, 0.6, 0.3, 0, 0};

}  // namespace ndv
