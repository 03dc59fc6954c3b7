#include "platform/run_state.h"

#include <stdexcept>
#include <string_view>

namespace pc {
namespace {

struct ResetEntry {
  const char* name;
  StatePart part;
  void* state;
  void (*reset)(void* state);
};

struct ResetList {
  std::vector<ResetEntry> entries;
  bool closed = false;
};

// Built on first use: the owners join while the program's statics are built,
// in whatever order the linker put their files.
ResetList& reset_list() {
  static ResetList list;
  return list;
}

// Runs the resets of the part's structs and closes the list.
void reset_part(StatePart part) {
  ResetList& list = reset_list();
  list.closed = true;
  for (const ResetEntry& e : list.entries)
    if (e.part == part) e.reset(e.state);
}

std::vector<std::string> names_of(bool scene_only) {
  std::vector<std::string> names;
  for (const ResetEntry& e : reset_list().entries)
    if (!scene_only || e.part == StatePart::kScene) names.emplace_back(e.name);
  return names;
}

}  // namespace

RunStateReset::RunStateReset(const char* name, StatePart part, void* state, void (*reset)(void* state)) {
  ResetList& list = reset_list();
  for (const ResetEntry& e : list.entries)
    if (std::string_view(e.name) == name || e.state == state)
      throw std::logic_error(std::string(name) + " joins the run state's list twice");
  if (list.closed) throw std::logic_error(std::string(name) + " joins the run state's list after its first reset");
  list.entries.push_back({name, part, state, reset});
}

void reset_run_state() {
  reset_part(StatePart::kRun);
  reset_scene_state();
}

void reset_scene_state() { reset_part(StatePart::kScene); }

std::vector<std::string> run_state_reset_names() { return names_of(false); }

std::vector<std::string> scene_state_reset_names() { return names_of(true); }

}  // namespace pc
