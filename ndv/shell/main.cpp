// Entry point of ndv.
#include "ndv/shell/call_tables.h"
#include "ndv/shell/startup.h"
#include "platform/pc.h"

namespace {

// ndv_main hands in the call tables and checks for them before ndv_program runs; run_program's
// result becomes the exit code.
int ndv_main(int argc, char** argv) {
  ndv::hand_in_call_tables();
  ndv::require_call_tables();
  ndv::ndv_program(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  return pc::run_program(argc, argv, pc::FrontendKind::kSdl, "ndv", ndv_main);
}
