/*
 * Defines the course's shared state; task_event stores every reported code in course_run and sets
 * accomplished when it equals the current goal.
 */
#include "ndv/base/course_progress.h"

#include "platform/pc.h"

namespace ndv {

TaskState task_state;
CourseRun course_run;
const pc::RunStateReset reset_course_run("course_run", course_run);

int task_event(int code) {
  course_run.last_course_event = code;
  if (code == task_state.goal) task_state.accomplished = 1;
  return code;
}

}  // namespace ndv
