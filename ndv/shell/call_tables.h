// The call tables through which a lower layer reaches a higher one. The program
// fills every one of them here, once, before its first key; an entry it leaves
// empty stops the program at its start with the table's name.
#pragma once
#include <string>
#include <vector>

namespace ndv {

// Fills the eleven tables with the game's own calls: shell_calls, key_calls,
// note_calls, clock_calls, inventory_calls, trap_calls, creation_calls,
// command_calls, course_calls, turn_calls and dialogue_calls.
void hand_in_call_tables();
// The empty entries of every table as "<table> entry <n>" (n counted from 0 in
// the order the table declares them); none once hand_in_call_tables has run.
std::vector<std::string> empty_call_entries();
// Ends the program (exit_game, exit code 1) naming the first empty entry.
void require_call_tables();

}  // namespace ndv
