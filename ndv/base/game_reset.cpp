#include "ndv/base/game_reset.h"

#include <stdexcept>
#include <string_view>

namespace ndv {
namespace {

struct ResetEntry {
  const char* name;
  void* state;
  void (*reset)(void* state);
};

struct ResetList {
  std::vector<ResetEntry> entries;
  bool closed = false;
};

// Built on first use: the owners join while the statics of the program are
// built, in whatever order the linker put their files.
ResetList& reset_list() {
  static ResetList list;
  return list;
}

}  // namespace

GameStateReset::GameStateReset(const char* name, void* state, void (*reset)(void* state)) {
  ResetList& list = reset_list();
  for (const ResetEntry& e : list.entries) {
    if (std::string_view(e.name) == name || e.state == state)
      throw std::logic_error(std::string(name) + " joins the reset list twice");
  }
  if (list.closed) throw std::logic_error(std::string(name) + " joins the reset list after its first run");
  list.entries.push_back({name, state, reset});
}

void reset_game_state() {
  ResetList& list = reset_list();
  list.closed = true;
  for (const ResetEntry& e : list.entries) e.reset(e.state);
}

std::vector<std::string> game_state_reset_names() {
  std::vector<std::string> names;
  for (const ResetEntry& e : reset_list().entries) names.emplace_back(e.name);
  return names;
}

}  // namespace ndv
