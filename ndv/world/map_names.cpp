/*
 * Builds map names from game state: local maps from the world sheet's last two letters and a
 * cell's x and y, cave levels from the name's last two digits, new caves from a serial kept in the
 * player's record, and exit targets from markers in a map's header.
 */
#include "ndv/world/map_names.h"

#include <cstdio>
#include <cstring>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"

namespace ndv {

std::string two_digit(int n) {
  char text[16];
  // Only 0..9 get a leading '0'; for example -1 gives "-1" and 123 gives "123".
  std::snprintf(text, sizeof text, "%s%d", n >= 0 && n < 10 ? "0" : "", n);
  return text;
}

std::string local_map_name(int x, int y) {
  const std::string sheet = field_text(player.world_sheet);
  const std::string letters = sheet.size() >= 2 ? sheet.substr(sheet.size() - 2) : sheet;
  return "T" + letters + two_digit(x) + two_digit(y);
}

int on_local_map() { return player.map_name[0] == 'T' ? 1 : 0; }

namespace {

constexpr int kDeepestPlainLevel = 14;  // going deeper is an event of the course

int level_of(const std::string& name) {
  // A non-digit in either place counts as 0, so the level is taken from the last two characters
  // only.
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
  // Example: from level 14 with delta 1 the new level is 15, which is above 14 and raises the
  // event.
  if (name.size() >= 2 && level_of(name) + delta > kDeepestPlainLevel) task_event(kDeepLevelEvent);
  return level_name(delta, name);
}

std::string next_cave_name() {
  // The serial goes up before it is used, so serial 6 gives "7m", and each call names a new cave.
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
  // Without a closing '!', the rest of the header is returned.
  return header.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace ndv
