// The country map "allmap.dat" the worlds are cut from: rows of 129 cells of
// three bytes (base height, land kind in the low four bits, roughness).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ndv {

constexpr int kCountryColumns = 129;
constexpr int kCountryCellBytes = 3;
constexpr int kCountryRowBytes = kCountryColumns * kCountryCellBytes;
// Every origin a world may draw reads up to column 124 and row 116.
constexpr int kCountryRowsNeeded = 117;

struct CountryCell {
  uint8_t height = 0;
  uint8_t land_kind = 0;  // 0..3
  uint8_t roughness = 0;
};

struct CountryMap {
  std::vector<uint8_t> bytes;
  int rows() const { return int(bytes.size()) / kCountryRowBytes; }
  CountryCell cell(int column, int row) const;
};

// Reads the country map from the game directory. False, with a message for the
// player, when it is missing or too short for a world.
bool load_country_map(const std::string& path, CountryMap* map, std::string* error);

}  // namespace ndv
