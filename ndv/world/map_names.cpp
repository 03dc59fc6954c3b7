#include "ndv/world/map_names.h"

#include <cstdio>
#include <cstring>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "ndv/world/world_generator.h"

namespace ndv {

std::string two_digit(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%d", n >= 0 && n < 10 ? "0" : "", n);
  return text;
}

std::string local_map_name(int x, int y) {
  const std::string sheet = field_text(player.world_sheet);
  const std::string letters = sheet.size() >= 2 ? sheet.substr(sheet.size() - 2) : sheet;
  return "T" + letters + two_digit(x) + two_digit(y);
}

namespace {

// How many digits `text` has from `from` on, when it holds nothing else.
size_t digits_to_end(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return 0;
  return text.size() - from;
}

bool is_sheet_letter(char c) { return c >= 'A' && c < 'A' + kWorldSheets; }

}  // namespace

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

int on_local_map() { return player.map_name[0] == 'T' ? 1 : 0; }

namespace {

constexpr int kDeepestPlainLevel = 14;  // going deeper is an event of the course

int level_of(const std::string& name) {
  const char tens = name[name.size() - 2];
  const char ones = name[name.size() - 1];
  return (tens >= '0' && tens <= '9' ? tens - '0' : 0) * 10 + (ones >= '0' && ones <= '9' ? ones - '0' : 0);
}

}  // namespace

std::string level_name(int delta, const std::string& name) {
  if (name.size() < 2) return name;
  return name.substr(0, name.size() - 2) + two_digit(level_of(name) + delta);
}

std::string level_map_name(int delta, const std::string& name) {
  if (name.size() >= 2 && level_of(name) + delta > kDeepestPlainLevel) task_event(kDeepLevelEvent);
  return level_name(delta, name);
}

std::string next_cave_name() {
  ++player.place_serial;
  char text[24];
  std::snprintf(text, sizeof text, "%dm", int(player.place_serial));
  return text;
}

std::string exit_target_name(int x, int y, const std::string& header) {
  char marker[32];
  std::snprintf(marker, sizeof marker, ">%d,%d:", x, y);
  const size_t at = header.find(marker);
  if (at == std::string::npos) return "";
  const size_t from = at + std::strlen(marker);
  const size_t end = header.find('!', from);
  return header.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace ndv
