// The key help of the ? key: every key of the key table with its command, page
// by page in the wide frame. The hidden keys have no line and stay out.
#include <algorithm>
#include <string>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/screen_boxes.h"
#include "classic/program/key_dispatch.h"

namespace classic {

std::vector<std::string> key_help_lines() {
  std::vector<std::string> lines;
  for (const KeyCommand& row : key_commands()) {
    if (!row.help) continue;
    std::string key = row.label ? row.label : std::string(1, char(row.key));
    key.resize(std::max<size_t>(key.size() + 1, 11), ' ');
    lines.push_back(key + row.help);
  }
  return lines;
}

void ovl_key_help() {
  show_frame_pages("KEYS", key_help_lines());
  game.time_passes = false;
}

}  // namespace classic
