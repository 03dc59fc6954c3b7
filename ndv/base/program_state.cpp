#include "ndv/base/program_state.h"

namespace ndv {

ProgramState program_state;

}  // namespace ndv
