// Entry point of ndv. The start-up sequence of the game comes with the shell;
// until then the program checks that the machine it runs on can show the game.
#include "ndv/shell/machine_check.h"
#include "platform/pc.h"

namespace {

int ndv_main(int argc, char** argv) { return ndv::run_machine_check(argc, argv); }

}  // namespace

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kSdl, "ndv", ndv_main);
}
