#include "classic/core/run_reset.h"

#include <stdexcept>
#include <string_view>

namespace classic {
namespace {

struct Entry {
  const char* name;
  void* state;
  void (*reset)(void* state);
};

struct List {
  std::vector<Entry> entries;
  bool closed = false;
};

// Built on first use: the owners join while the program's statics are built,
// in whatever order the linker put their files.
List& run_list() {
  static List list;
  return list;
}

}  // namespace

RunStateReset::RunStateReset(const char* name, void* state, void (*reset)(void* state)) {
  List& list = run_list();
  for (const Entry& e : list.entries)
    if (std::string_view(e.name) == name || e.state == state)
      throw std::logic_error(std::string(name) + " joins the run state's list twice");
  if (list.closed) throw std::logic_error(std::string(name) + " joins the run state's list after its first reset");
  list.entries.push_back({name, state, reset});
}

void reset_run_state() {
  List& list = run_list();
  list.closed = true;
  for (const Entry& e : list.entries) e.reset(e.state);
}

std::vector<std::string> run_state_reset_names() {
  std::vector<std::string> names;
  for (const Entry& e : run_list().entries) names.emplace_back(e.name);
  return names;
}

}  // namespace classic
