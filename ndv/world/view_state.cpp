/*
 * Defines the view's globals. Only game_screen_flags and view_flags are registered with
 * pc::RunStateReset; view_state, sight_lines and view_position are not.
 */
#include "ndv/world/view_state.h"

#include "platform/pc.h"

namespace ndv {

GameScreenFlags game_screen_flags;
const pc::RunStateReset reset_game_screen_flags("game_screen_flags", game_screen_flags);
ViewState view_state;
SightLines sight_lines;
ViewFlags view_flags;
const pc::RunStateReset reset_view_flags("view_flags", view_flags);
ViewPosition view_position;

}  // namespace ndv
