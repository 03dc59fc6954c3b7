// Entry point of ndv.
#include "ndv/shell/course_tasks.h"
#include "ndv/shell/new_game_setup.h"
#include "ndv/shell/startup.h"
#include "platform/pc.h"

namespace {

int ndv_main(int argc, char** argv) {
  ndv::hand_in_creation_calls();
  ndv::hand_in_shell_calls();
  ndv::hand_in_course_calls();
  ndv::ndv_program(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kSdl, "ndv", ndv_main);
}
