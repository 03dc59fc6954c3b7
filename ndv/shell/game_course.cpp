#include "ndv/shell/game_course.h"

namespace ndv {

// No course is followed yet.
int task_event(int code) { return code; }

}  // namespace ndv
