// The game course: its files and the calls to its screens, rewards and start
// scenarios; the progress the rest of the game reports to is base/course_progress.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ndv/base/course_progress.h"

namespace ndv {

// "TASKDATA": goal, task, accomplished and feature, 16 bytes; while a task's
// congratulation is held its number follows them (20 bytes). Read into the
// 20 bytes, a file of 16 holds none.
constexpr size_t kTaskStateBytes = 20;
constexpr size_t kTaskStateBytesNoneHeld = 16;
// A course file: the title, 25 tasks and the completion, 683 bytes each.
constexpr int kTaskDescBytes = 683;
constexpr int kTaskRecords = 27;
constexpr int kLastTask = 25;

TaskState read_task_state(std::span<const uint8_t, kTaskStateBytes> bytes);
void write_task_state(const TaskState& state, std::span<uint8_t, kTaskStateBytes> bytes);
// Brings a course state read from a file where the game's steps through the
// tasks reckon with it: the task within 0..kFreeGame, the held one within
// 0..kLastTask.
void bound_task_state(TaskState& state);
// How many of those bytes "TASKDATA" holds: 16, or 20 with a task held.
size_t task_state_file_bytes(const TaskState& state);

// The course's screens and rewards and the start scenarios reach into the
// world, the pack and the creatures; the program hands them in at its start
// (course_tasks.h, start_scenarios.h; hand_in_call_tables) and the commands
// call them through here.
struct CourseCalls {
  // A pending feature (a first screen or a reward) given: 1, else 0.
  int (*task_feature)(int feature) = nullptr;
  // The task screen, then the move to the next task.
  void (*next_task)() = nullptr;
  // The current task's screen (F5).
  void (*task_screen)() = nullptr;
  // The start scenario of pending_scenario set up.
  void (*start_scenario)() = nullptr;
};
extern CourseCalls course_calls;
}  // namespace ndv
