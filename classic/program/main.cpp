// Entry point of classic: the front menu, then the game on the text screen.
#include "classic/program/program_entry.h"
#include "platform/pc.h"

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kTerminal, "classic", classic::game_main);
}
