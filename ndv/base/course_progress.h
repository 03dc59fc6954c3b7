// The game course's progress: the current task's goal and the events the rest
// of the game reports towards it. Every layer reports events; the shell reads
// and writes the progress with the course files and shows the tasks.
#pragma once
#include <cstdint>

namespace ndv {

constexpr int32_t kFreeGame = 1000;

// The course's progress, kept in the character's "TASKDATA".
struct TaskState {
  int32_t goal = kFreeGame;  // the event code that accomplishes the current task
  int32_t task = kFreeGame;  // 1..25, 26 after the last one
  int32_t accomplished = 0;  // 1 once the goal has been reported
  int32_t feature = 0;       // a first screen or a reward waiting
  // The first accomplished task whose congratulation, and with it its reward,
  // waits for the reward in feature to be given; 0 none. The tasks after it
  // go on meanwhile; those with a reward of their own wait behind it.
  int32_t held_task = 0;
  bool operator==(const TaskState&) const = default;
};

extern TaskState task_state;
// The course's run state for one game.
struct CourseRun {
  // Commands left before an accomplished task moves on.
  int course_countdown = 2;
  // The code of the last course event reported, 0 before any.
  int last_course_event = 0;
};
extern CourseRun course_run;

// Reports a course event; returns the code.
int task_event(int code);

}  // namespace ndv
