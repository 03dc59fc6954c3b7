// The life cycle of ndv: the start-up, the outer loop between the title menu
// and a game, the start of a loaded game, the reset of the run state and the
// farewell.
#pragma once
#include <string>

namespace ndv {

// 0 while playing; 1 when the player quits from the title menu; -1 when the
// game has ended (death and the like).
extern int game_state;
// 2 when the command line held "GFXFIX": initgr then runs the manual screen fix
// and clears it.
extern int gfx_fix;

// While 1 print_note prints nothing (the game screen is being drawn, sleep).
extern int notes_suppressed;
// How much redraw_game_screen draws: 0 everything, 22 everything with the map
// view left black, 33 only the map set-up.
extern int redraw_mode;

// The program: start-up, the outer loop, the farewell. Never returns.
[[noreturn]] void ndv_program(int argc, char** argv);
// The command-line words after the program name, in any case: "NOSOUND" turns
// the sound off, "GFXFIX" asks for the screen fix; other words are ignored.
void read_command_line(int argc, char** argv);
// Starts the loaded character's game.
void start_game();
// Resets the run state that lives outside the player record.
void reset_game_state();
// "text ... " on the console, flushed.
void console_progress(const std::string& text);
// Reads the setup file and starts the sound device it names.
void startup_config();
// The closing screen, then exit_game with an empty message. Never returns.
[[noreturn]] void farewell();

}  // namespace ndv
