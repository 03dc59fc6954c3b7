#include "ndv/shell/game_course.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

CourseCalls course_calls;

namespace {

// Every field of the record at its offset, in file order; one list for both directions.
constexpr auto visit_fields = [](auto& io, auto& state) {
  io.i32(0, state.goal);
  io.i32(4, state.task);
  io.i32(8, state.accomplished);
  io.i32(12, state.feature);
  io.i32(16, state.held_task);
};

}  // namespace

TaskState read_task_state(std::span<const uint8_t, kTaskStateBytes> bytes) {
  return record_bytes::read_record<TaskState>(bytes, visit_fields);
}

void write_task_state(const TaskState& state, std::span<uint8_t, kTaskStateBytes> bytes) {
  record_bytes::write_record(state, bytes, visit_fields);
}

size_t task_state_file_bytes(const TaskState& state) {
  return state.held_task != 0 ? kTaskStateBytes : kTaskStateBytesNoneHeld;
}

}  // namespace ndv
