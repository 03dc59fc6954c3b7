// The game course: tasks whose goals are events that the rest of the game reports.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ndv {

constexpr size_t kTaskStateBytes = 16;
constexpr int32_t kFreeGame = 1000;
// A course file: the title, 25 tasks and the completion, 683 bytes each.
constexpr int kTaskDescBytes = 683;
constexpr int kTaskRecords = 27;
constexpr int kLastTask = 25;

// The course's progress, kept in the character's "TASKDATA".
struct TaskState {
  int32_t goal = kFreeGame;  // the event code that accomplishes the current task
  int32_t task = kFreeGame;  // 1..25, 26 after the last one
  int32_t accomplished = 0;  // 1 once the goal has been reported
  int32_t feature = 0;       // a first screen or a reward waiting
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

TaskState read_task_state(std::span<const uint8_t, kTaskStateBytes> bytes);
void write_task_state(const TaskState& state, std::span<uint8_t, kTaskStateBytes> bytes);

// Reports a course event; returns the code.
int task_event(int code);

// The course's screens and rewards and the start scenarios reach into the
// world, the pack and the creatures; the program hands them in at its start
// (course_tasks.h, start_scenarios.h) and the commands call them through here.
// Until then they do nothing.
struct CourseCalls {
  // A pending feature (a first screen or a reward) given: 1, else 0.
  int (*task_feature)(int feature) = [](int) { return 0; };
  // The task screen, then the move to the next task.
  void (*next_task)() = [] {};
  // The current task's screen (F5).
  void (*task_screen)() = [] {};
  // The start scenario of pending_scenario set up.
  void (*start_scenario)() = [] {};
};
extern CourseCalls course_calls;
}  // namespace ndv
