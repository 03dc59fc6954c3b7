#include "ndv/world/world_files.h"

#include "ndv/base/text_lines.h"
#include "ndv/world/world_generator.h"

namespace ndv {

namespace {

// How many digits `text` has from `from` on, when it holds nothing else.
size_t digits_to_end(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return 0;
  return text.size() - from;
}

bool is_sheet_letter(char c) { return c >= 'A' && c < 'A' + kWorldSheets; }

}  // namespace

bool is_sheet_file(const std::string& name, std::initializer_list<const char*> extensions) {
  const std::string upper = ascii_upper(name);
  if (upper.size() < 6 || upper.compare(0, 3, "NDV") != 0) return false;
  for (const size_t at : {size_t(3), size_t(4)})
    if (!is_sheet_letter(upper[at])) return false;
  for (const char* extension : extensions)
    if (upper.compare(5, std::string::npos, extension) == 0) return true;
  return false;
}

bool is_made_map_name(const std::string& name) {
  const std::string upper = ascii_upper(name);
  if (upper.size() > 8) return false;
  // "T", the sheet's two letters, column and row: the last two digits are
  // the level's in a level under it, which may run to three.
  if (upper.size() >= 7 && upper[0] == 'T' && is_sheet_letter(upper[1]) && is_sheet_letter(upper[2]))
    return digits_to_end(upper, 3) >= 4;
  // The cave's serial, "M", its level.
  const size_t m = upper.find('M');
  if (m == std::string::npos || m == 0 || digits_to_end(upper.substr(0, m), 0) != m) return false;
  return digits_to_end(upper, m + 1) >= 2;
}

bool is_named_world_file(const std::string& name) {
  bool named_after_a_sheet = false;
  for (const char* ending : kSheetFileEndings) named_after_a_sheet = named_after_a_sheet || is_sheet_file(name, {ending});
  const std::string upper = ascii_upper(name);
  const size_t dot = upper.find('.');
  bool of_a_made_map = false;
  if (dot != std::string::npos && is_made_map_name(upper.substr(0, dot)))
    for (const char* ending : kMadeMapFileEndings)
      of_a_made_map = of_a_made_map || upper.compare(dot, std::string::npos, ending) == 0;
  return named_after_a_sheet || of_a_made_map || upper == "GLOBNFO.NFO" || upper == "GLOBAL.INF";
}

bool is_saved_world_file(const std::string& name) {
  const std::string upper = ascii_upper(name);
  return is_sheet_file(upper, {".MAP", ".NFO"}) || upper == "STARTMAP" || upper == "GLOBNFO.NFO" || upper == "RNDCAMP.0";
}

}  // namespace ndv
