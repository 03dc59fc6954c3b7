#include "ndv/shell/game_course.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

CourseCalls course_calls;

namespace {

// The task is one of the course's or the free game's; a held task one of the
// course's, the next after it still a number.
constexpr record_bytes::Range kTask{0, kFreeGame}, kHeldTask{0, kLastTask};

// Every field of the record at its offset, in file order, each number with the
// range a load holds it to (bound_task_state); one list for reading, writing
// and bounding. The goal and the feature are codes the game only compares, and
// accomplished a mark.
constexpr auto visit_fields = [](auto& io, auto& state) {
  io.i32(0, state.goal);
  io.i32(4, state.task, kTask);
  io.i32(8, state.accomplished);
  io.i32(12, state.feature);
  io.i32(16, state.held_task, kHeldTask);
};

}  // namespace

TaskState read_task_state(std::span<const uint8_t, kTaskStateBytes> bytes) {
  return record_bytes::read_record<TaskState>(bytes, visit_fields);
}

void write_task_state(const TaskState& state, std::span<uint8_t, kTaskStateBytes> bytes) {
  record_bytes::write_record(state, bytes, visit_fields);
}

void bound_task_state(TaskState& state) { record_bytes::bound_record(state, visit_fields); }

size_t task_state_file_bytes(const TaskState& state) {
  return state.held_task != 0 ? kTaskStateBytes : kTaskStateBytesNoneHeld;
}

}  // namespace ndv
