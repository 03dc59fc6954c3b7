// Entry point of caveforg. The adventure creator is still to come; until
// then the program shows that it has a text screen and a keyboard.
#include "platform/pc.h"

namespace {

int caveforg_main(int, char**) {
  pc::console_write("CaveForg - random adventure creator\r\nNothing to forge yet. Press a key.\r\n");
  pc::keyboard_read();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kTerminal, "caveforg", caveforg_main);
}
