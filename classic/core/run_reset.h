// The run state of classic and reset_run_state, which puts it back to its
// member initialisers: the program before its front menu, a test before it
// begins. Each struct joins the list in its owner's .cpp, on the line after
// its definition:
//
//   MapStuffTable map_stuff;
//   const RunStateReset reset_map_stuff("map_stuff", map_stuff);
//
// so the places and the program join as the core does, without the core
// knowing them. The list is filled while the program's statics are built; the
// first reset closes it, and a join after that, or a second one under a name
// or with a struct, throws.
#pragma once
#include <string>
#include <vector>

namespace classic {

class RunStateReset {
 public:
  template <class State>
  RunStateReset(const char* name, State& state)
      : RunStateReset(name, &state, [](void* s) { *static_cast<State*>(s) = State{}; }) {}

 private:
  RunStateReset(const char* name, void* state, void (*reset)(void* state));
};

// Puts every struct on the list back to its start values and closes the list.
void reset_run_state();
// The names the structs joined under, in the list's order.
std::vector<std::string> run_state_reset_names();

// Puts the named fields of a struct back to their start values, as
// reset_run_state does with the whole struct: for the fields that begin again
// more often than the run does (what every level load starts afresh).
template <class State, class... Fields>
void restart_fields(State& state, Fields State::*... fields) {
  const State start{};
  ((state.*fields = start.*fields), ...);
}

}  // namespace classic
