// The run state a program starts afresh, and reset_run_state, which puts it
// back to its member initialisers: ndv before and after every game, classic
// before its front menu, a test before it begins. Each struct of it joins the
// list in its owner's .cpp, on the line after its definition:
//
//   TurnFlags turn_flags;
//   const pc::RunStateReset reset_turn_flags("turn_flags", turn_flags);
//
// so a struct and its place on the list are linked into a program together,
// and no file has to know them all. Each reset makes its own struct anew in
// place and touches no other, so the order of the list plays no part.
//
// A struct that starts afresh more often, with every scene (what stands on
// the map: its things and its creatures), joins as a part of it:
//
//   const pc::RunStateReset reset_thing_list("thing_list", thing_list, pc::StatePart::kScene);
//
// and reset_scene_state puts back those alone: a fresh scene with the rest of
// the run as it is.
//
// The list is filled while the program's statics are built, before its first
// key; the first reset closes it. Joining after that, or twice under one name
// or with one struct, throws.
#pragma once
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace pc {

// Which reset a struct starts afresh with: the run's, or also each scene's.
enum class StatePart { kRun, kScene };

class RunStateReset {
 public:
  template <class State>
  RunStateReset(const char* name, State& state, StatePart part = StatePart::kRun)
      : RunStateReset(name, part, &state, [](void* s) {
          // Made anew in place: some of the structs are too big for a
          // temporary copy on the stack.
          State* p = static_cast<State*>(s);
          std::destroy_at(p);
          ::new (static_cast<void*>(p)) State{};
        }) {}

 private:
  RunStateReset(const char* name, StatePart part, void* state, void (*reset)(void* state));
};

// Puts every struct on the list back to its start values and closes the list;
// the scene's among them.
void reset_run_state();
// Puts the scene's structs back to their start values and closes the list.
void reset_scene_state();
// The names the structs joined under, in the list's order: all of them, and
// the scene's.
std::vector<std::string> run_state_reset_names();
std::vector<std::string> scene_state_reset_names();

// Puts the named fields of a struct back to their start values, as
// reset_run_state does with the whole struct: for the fields that begin again
// more often than the run does (what every level load starts afresh).
template <class State, class... Fields>
void restart_fields(State& state, Fields State::*... fields) {
  const State start{};
  ((state.*fields = start.*fields), ...);
}

}  // namespace pc
