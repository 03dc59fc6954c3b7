#include "ndv/interface/prompts.h"

namespace ndv {

int target_x = 0;
int target_y = 0;

}  // namespace ndv
