// Entry point of caveforg, the random-adventure creator of the classic game.
#include "caveforg/adventure_creator.h"
#include "platform/pc.h"

namespace {

int caveforg_main(int, char**) { return caveforg::create_random_adventure(); }

}  // namespace

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kTerminal, "caveforg", caveforg_main);
}
