// The run state that starts afresh with every game, and reset_game_state,
// which puts it back to its member initialisers before and after every game.
// Each struct of a game joins the list in its owner's .cpp, on the line after
// its definition:
//
//   TurnFlags turn_flags;
//   const GameStateReset reset_turn_flags("turn_flags", turn_flags);
//
// so a struct and its place on the list are linked into a program together,
// and no file has to know them all. Each reset touches its own struct only, so
// the order of the list plays no part.
//
// A struct of the scene, what stands on the map (its things and its
// creatures), joins as a part of it:
//
//   const GameStateReset reset_thing_list("thing_list", thing_list, StatePart::kScene);
//
// and reset_scene_state puts back those alone: a fresh scene with the player,
// the map and the rest of the game as they are.
//
// The list is filled while the program's statics are built, before the first
// key; the first reset closes it. Joining after that, or twice under one name
// or with one struct, throws.
#pragma once
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace ndv {

// Which reset a struct starts afresh with: every game's, or also each scene's.
enum class StatePart { kGame, kScene };

class GameStateReset {
 public:
  template <class State>
  GameStateReset(const char* name, State& state, StatePart part = StatePart::kGame)
      : GameStateReset(name, part, &state, [](void* s) {
          // Made anew in place: some of the structs are too big for a
          // temporary copy on the stack.
          State* p = static_cast<State*>(s);
          std::destroy_at(p);
          ::new (static_cast<void*>(p)) State{};
        }) {}

 private:
  GameStateReset(const char* name, StatePart part, void* state, void (*reset)(void* state));
};

// Puts every struct on the list back to its start values and closes the list;
// the scene's among them, by reset_scene_state.
void reset_game_state();
// Puts the scene's structs back to their start values and closes the list.
void reset_scene_state();
// The names the structs joined under, in the list's order: all of them, and
// the scene's.
std::vector<std::string> game_state_reset_names();
std::vector<std::string> scene_state_reset_names();

}  // namespace ndv
