// Entry point of classic. The game driver comes with the classic core; until
// then the program checks the text screen, the speaker and the clock it needs.
#include "classic/core/screen_check.h"
#include "platform/pc.h"

namespace {

int classic_main(int argc, char** argv) { return classic::run_screen_check(argc, argv); }

}  // namespace

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kTerminal, "classic", classic_main);
}
