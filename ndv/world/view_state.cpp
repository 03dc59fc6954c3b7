#include "ndv/world/view_state.h"

#include "ndv/base/game_reset.h"

namespace ndv {

GameScreenFlags game_screen_flags;
const GameStateReset reset_game_screen_flags("game_screen_flags", game_screen_flags);
ViewState view_state;
SightLines sight_lines;
ViewFlags view_flags;
const GameStateReset reset_view_flags("view_flags", view_flags);
ViewPosition view_position;

}  // namespace ndv
