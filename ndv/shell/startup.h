// The life cycle of ndv: the start-up, the outer loop between the title menu
// and a game, the start of a loaded game, the reset of the run state and the
// farewell.
#pragma once

namespace ndv {

// The program: start-up, the outer loop, the farewell. Never returns.
[[noreturn]] void ndv_program(int argc, char** argv);
// The command-line words after the program name, in any case: "NOSOUND" turns
// the sound off, "GFXFIX" asks for the screen fix; other words are ignored.
void read_command_line(int argc, char** argv);
// Starts the loaded character's game.
void start_game();
// The game chosen at the title: the reset of the run state, its start
// (shell_calls.start_game, so a test can stand in a game of its own), the
// turn loop and the way back to the title, which resets again.
void play_chosen_game();
// Reads the setup file and starts the sound device it names; a write of the
// ancestors' list that a stop cut off is settled then.
void startup_config();
// The closing screen, then exit_game with an empty message. Never returns.
[[noreturn]] void farewell();

}  // namespace ndv
