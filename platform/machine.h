// The virtual PC as a program's main sees it: the program runs on a machine
// booted from the environment (NDV_FRONTEND and the other NDV_ variables).
#pragma once

namespace pc {

enum class FrontendKind { kSdl, kTerminal, kHeadless };

// Boots the machine from the environment (`default_frontend` applies when
// NDV_FRONTEND is not set), runs `program_main` on it and ends the process with
// its exit code. The whole of a program's main:
//   int main(int argc, char** argv) {
//     return pc::run_program(argc, argv, pc::FrontendKind::kSdl, "ndv", ndv_main);
//   }
int run_program(int argc, char** argv, FrontendKind default_frontend, const char* name,
                int (*program_main)(int argc, char** argv));

// Ends the program from anywhere with `code` (the DOS exit, int 21h AH=4Ch):
// open streams are flushed and closed, the machine powers off and the process
// leaves. Returning from the program's main does the same.
[[noreturn]] void exit_program(int code);

}  // namespace pc
