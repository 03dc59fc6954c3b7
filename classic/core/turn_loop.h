// The program entry of classic and its turn loop: the key table, the end of a
// turn, the level change and quitting with a save.
#pragma once
#include <string>

namespace classic {

// Runs the whole program; returns its exit code.
int game_main(int argc, char** argv);
void run_turn_loop();
void clear_pending_key();
// One pass of the loop (exposed so a test can drive single passes).
void turn_loop_pass();
void apply_step_cost();
// The key's direction after confusion, booze, reverse control and a wild horse.
int modified_direction(int scan);
// The direction scan code of the numeric-keypad digit (run keys 1..9 but 5).
int run_direction_of_digit(int digit);
// Writes the hero record to record 0 of the save file.
void write_hero_record();
// Quit and save: the seen page, the map stuff, the creatures back to the adventure.
void quit_and_save();

}  // namespace classic
