// Where the program stands between the title menu and a game.
#pragma once

namespace ndv {

// Values of game_state.
constexpr int kGameOver = -1;    // the game has ended (death and the like)
constexpr int kPlaying = 0;
constexpr int kQuitProgram = 1;  // the player quits from the title menu

// The program's own state, kept for the whole run.
struct ProgramState {
  // kPlaying, kQuitProgram or kGameOver.
  int game_state = kPlaying;
  // 1 once the first area of a game has been entered in this run: the animated
  // logo is shown only before that.
  int area_entered_this_run = 0;
};
extern ProgramState program_state;

// The game has ended (he died, or the like): his folder may be gone, so
// nothing more of that game is asked, drawn or written; whatever was under
// way stops where it is and the turn loop goes back to the title.
inline bool game_over() { return program_state.game_state == kGameOver; }

}  // namespace ndv
