// Reading "NDV.CNF" and checking the free space of the drives it names.
#pragma once
#include <cstdint>

namespace classic {

constexpr uint64_t kCreatureDriveNeed = 82000;
constexpr uint64_t kGameDriveNeed = 200000;

// Reads the configuration into `cnf`; sets session_state to 9 when a drive is
// too full. Ends the program when the file is missing or damaged.
void read_cnf();
// Only reads it into `cnf`: false when the file is missing or damaged.
bool load_cnf();
// 0 when both drives have room, 1 when the creature drive lacks it, 2 the game drive.
int free_space_problem(uint64_t creature_free, uint64_t game_free);
// Free bytes of a drive named by its letter; 0 when it cannot be queried.
uint64_t drive_free_bytes(char drive_letter);

}  // namespace classic
