#include "ndv/world/view_state.h"

namespace ndv {

GameScreenFlags game_screen_flags;
ViewState view_state;
SightLines sight_lines;
ViewFlags view_flags;
ViewPosition view_position;

}  // namespace ndv
