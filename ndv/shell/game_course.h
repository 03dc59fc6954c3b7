// The game course: tasks whose goals are events that the rest of the game reports.
#pragma once

namespace ndv {

// Reports a course event; returns the code.
int task_event(int code);

}  // namespace ndv
