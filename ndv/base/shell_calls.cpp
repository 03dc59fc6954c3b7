#include "ndv/base/shell_calls.h"

namespace ndv {

ShellCalls shell_calls;

}  // namespace ndv
