// countrymap: builds the country map allmap.dat, the land the world generator
// cuts every random world from, out of its readable drawing (data/world/allmap.txt).
//
//   countrymap SOURCE.txt allmap.dat
//
// The source names a character for each kind of land (height, land kind,
// roughness), the size of the map, the cell where the drawing lies and the
// character that fills the rest, and a seed and amplitudes for a fixed,
// repeatable wobble of the heights and roughness. The output is rows of
// cells of three bytes: height 1..255, land kind 0..3, roughness 0..255.
// Exit code 0 on success, 1 when the source has faults (each reported as
// "file:line: message"), 2 on a usage or output error; nothing is written
// unless the whole source is sound.
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tools/support/datatool.h"

namespace {

struct Land {
  int height = 0, kind = 0, roughness = 0;
};

// A repeatable number for a cell: the same seed and cell always give the same.
uint32_t cell_hash(uint32_t seed, int column, int row, uint32_t salt) {
  uint64_t z = (uint64_t(seed) << 32) ^ (uint64_t(uint32_t(column)) << 16) ^ uint64_t(uint32_t(row)) ^
               (uint64_t(salt) << 48);
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t(z ^ (z >> 31));
}

// A wobble of -amplitude..+amplitude.
int wobble(uint32_t seed, int column, int row, uint32_t salt, int amplitude) {
  if (amplitude <= 0) return 0;
  return int(cell_hash(seed, column, row, salt) % uint32_t(2 * amplitude + 1)) - amplitude;
}

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

int main(int argc, char** argv) {
  datatool::Diagnostics diag("countrymap");
  if (argc != 3) return diag.usage("countrymap SOURCE.txt allmap.dat");
  std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  const std::string& file = src->name;

  int columns = 0, rows = 0, origin_column = 0, origin_row = 0;
  int seed = 0, height_noise = 0, roughness_noise = 0;
  char fill = 0;
  int fill_line = 0;
  std::map<char, Land> lands;
  std::vector<std::pair<int, std::string>> drawing;  // line number, row
  bool in_map = false, ended = false;
  bool have_size = false, have_origin = false;

  for (const datatool::Line& line : src->lines) {
    std::string text(datatool::trim(line.text));
    if (in_map) {
      if (text == "end") {
        in_map = false;
        ended = true;
      } else {
        drawing.emplace_back(line.number, text);
      }
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string key;
    words >> key;
    auto numbers = [&](int count, int* out) {
      for (int i = 0; i < count; ++i) {
        if (!(words >> out[i])) {
          diag.error(file, line.number, "\"" + key + "\" needs " + std::to_string(count) + " numbers");
          return false;
        }
      }
      return true;
    };
    if (key == "size") {
      int v[2];
      if (numbers(2, v)) {
        columns = v[0], rows = v[1], have_size = true;
        if (columns < 1 || rows < 1 || columns > 1000 || rows > 1000)
          diag.error(file, line.number, "size must be 1..1000 each way");
      }
    } else if (key == "origin") {
      int v[2];
      if (numbers(2, v)) origin_column = v[0], origin_row = v[1], have_origin = true;
    } else if (key == "noise") {
      int v[3];
      if (numbers(3, v)) seed = v[0], height_noise = v[1], roughness_noise = v[2];
      if (height_noise < 0 || roughness_noise < 0) diag.error(file, line.number, "noise amplitudes must not be negative");
    } else if (key == "land") {
      std::string symbol;
      int v[3];
      if (!(words >> symbol) || symbol.size() != 1) {
        diag.error(file, line.number, "\"land\" needs one character");
      } else if (numbers(3, v)) {
        if (v[0] < 0 || v[0] > 255) diag.error(file, line.number, "height must be 0..255");
        if (v[1] < 0 || v[1] > 3) diag.error(file, line.number, "land kind must be 0..3");
        if (v[2] < 0 || v[2] > 255) diag.error(file, line.number, "roughness must be 0..255");
        if (lands.count(symbol[0])) diag.error(file, line.number, "land '" + symbol + "' given twice");
        lands[symbol[0]] = Land{v[0], v[1], v[2]};
      }
    } else if (key == "fill") {
      std::string symbol;
      if (!(words >> symbol) || symbol.size() != 1) {
        diag.error(file, line.number, "\"fill\" needs one character");
      } else {
        fill = symbol[0];
        fill_line = line.number;
      }
    } else if (key == "map") {
      in_map = true;
    } else {
      diag.error(file, line.number, "unknown line \"" + key + "\"");
    }
  }
  if (in_map) diag.error(file, 0, "the map has no \"end\"");
  if (!ended) diag.error(file, 0, "no map drawn");
  if (!have_size) diag.error(file, 0, "no size given");
  if (!have_origin) diag.error(file, 0, "no origin given");
  if (!fill) diag.error(file, 0, "no fill given");
  if (fill && !lands.count(fill)) diag.error(file, fill_line, "the fill character is no land");
  for (size_t r = 0; r < drawing.size(); ++r) {
    const auto& [number, row] = drawing[r];
    if (row.size() != drawing[0].second.size()) diag.error(file, number, "map rows differ in length");
    for (char c : row) {
      if (!lands.count(c)) diag.error(file, number, std::string("'") + c + "' is no land");
    }
    if (have_size && have_origin &&
        (origin_column < 0 || origin_row < 0 || origin_column + int(row.size()) > columns ||
         origin_row + int(r) >= rows))
      diag.error(file, number, "the drawing reaches past the map");
  }
  if (!diag.ok()) return diag.report();

  datatool::Bytes out;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      char symbol = fill;
      const int r = row - origin_row, c = column - origin_column;
      if (r >= 0 && r < int(drawing.size()) && c >= 0 && c < int(drawing[size_t(r)].second.size()))
        symbol = drawing[size_t(r)].second[size_t(c)];
      const Land& land = lands[symbol];
      out.u8(uint8_t(clamp(land.height + wobble(uint32_t(seed), column, row, 1, height_noise), 1, 255)));
      out.u8(uint8_t(land.kind));
      out.u8(uint8_t(clamp(land.roughness + wobble(uint32_t(seed), column, row, 2, roughness_noise), 0, 255)));
    }
  }
  return datatool::write_output(argv[2], out.str(), diag) ? 0 : diag.exit_code();
}
