// The game course's screens and rewards: the task screen (F5), the move to
// the next task, the features a task gives and the completion of a course.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "ndv/shell/game_course.h"

namespace ndv {

// One record of a course file ("TASKDESC"): record 0 the course's title,
// 1..25 the tasks, 26 the completion.
// Texts end with a zero inside their fields.
struct TaskDesc {
  char title[100] = {};           // @0
  char brief[3][120] = {};        // @100, @220, @340
  int32_t goal = 0;               // @460: the event code that accomplishes the task
  char accomplished[2][100] = {};  // @464, @564
  char picture[15] = {};          // @664: shown on accomplishment, with ".PCX"; empty for none
  int32_t reward = 0;             // @679: a feature code; record 26 the completion's kind
};
TaskDesc read_task_desc_record(std::span<const uint8_t, kTaskDescBytes> bytes);
void write_task_desc_record(const TaskDesc& desc, std::span<uint8_t, kTaskDescBytes> bytes);

// The record last read.
extern TaskDesc task_desc;

// Reads record n (0..26) of the character's "TASKDESC" into task_desc; false
// (and task_desc cleared) when the file does not hold it.
bool read_task_desc(int n);
// Gives the pending feature: 1 when given (also for codes without an effect),
// 0 when not yet (the first screen not shown, or not the right place).
int task_feature(int code);
// 1 where a place-bound feature can come: the world map, a forest cell whose
// local map the character has not yet visited.
int feature_place_ok();
// The task screen, then the next task begins.
void next_task();
// The task screen (F5): the free game or a completed course choose a course,
// task 26 the completion's reward. Returns 0.
int task_screen();
// The screen of task n: its congratulation when done (its reward then waits
// in the feature), else its brief.
void show_task(int n, bool done);
// The congratulation of the held task, once no reward waits before it; the
// next task with a reward behind it is held in its place.
void congratulate_held_task();
// The completion screen with its two rewards of the kind (1..3).
void course_completed(int kind);

}  // namespace ndv
