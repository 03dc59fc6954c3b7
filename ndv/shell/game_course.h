// The game course: tasks whose goals are events that the rest of the game reports.
#pragma once

namespace ndv {

// The code of the last course event reported, 0 before any.
extern int last_course_event;

// Reports a course event; returns the code.
int task_event(int code);

}  // namespace ndv
