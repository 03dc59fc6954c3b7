/*
 * Reads the country map file whole into memory and serves its cells by column and row. Each cell
 * is three bytes at row * 387 + column * 3.
 */
#include "ndv/world/country_map.h"

#include "platform/pc.h"

namespace ndv {

CountryCell CountryMap::cell(int column, int row) const {
  const size_t at = size_t(row) * kCountryRowBytes + size_t(column) * kCountryCellBytes;
  // The offset is computed first; a negative row wraps it huge as size_t, so the size test also
  // rejects it. Any rejected position gives a default cell.
  if (column < 0 || column >= kCountryColumns || row < 0 || at + 3 > bytes.size()) return {};
  // A land kind beyond the four known ones (a damaged file) counts as the last.
  uint8_t kind = uint8_t(bytes[at + 1] & 15);
  return CountryCell{bytes[at], kind > 3 ? uint8_t(3) : kind, bytes[at + 2]};
}

bool load_country_map(const std::string& path, CountryMap* map, std::string* error) {
  // Cleared first, so a failed load never leaves an earlier map's bytes behind.
  map->bytes.clear();
  int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) {
    *error = path + " is missing - no world can be made without it.";
    return false;
  }
  long length = pc::dos_filelength(handle);
  // Files shorter than the rows every world needs, or longer than 1 MiB, are refused before
  // anything is read.
  if (length < long(kCountryRowsNeeded) * kCountryRowBytes || length > (1L << 20)) {
    pc::dos_close(handle);
    *error = path + " is damaged (wrong size) - no world can be made from it.";
    return false;
  }
  map->bytes.resize(size_t(length));
  int got = pc::dos_read(handle, map->bytes.data(), unsigned(length));
  pc::dos_close(handle);
  // A short read clears the bytes, so rows() gives 0 after any failure.
  if (got != length) {
    map->bytes.clear();
    *error = path + " could not be read - no world can be made from it.";
    return false;
  }
  return true;
}

}  // namespace ndv
