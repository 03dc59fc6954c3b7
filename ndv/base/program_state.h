// Where the program stands between the title menu and a game.
#pragma once

namespace ndv {

// The program's own state, kept for the whole run.
struct ProgramState {
  // 0 while playing; 1 when the player quits from the title menu; -1 when the
  // game has ended (death and the like).
  int game_state = 0;
  // 1 once the first area of a game has been entered in this run: the animated
  // logo is shown only before that.
  int area_entered_this_run = 0;
};
extern ProgramState program_state;

}  // namespace ndv
