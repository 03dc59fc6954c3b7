#include "ndv/shell/game_course.h"

namespace ndv {

int last_course_event = 0;

// No course is followed yet: the event is only remembered.
int task_event(int code) {
  last_course_event = code;
  return code;
}

}  // namespace ndv
