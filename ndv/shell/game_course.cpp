#include "ndv/shell/game_course.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

CourseCalls course_calls;

namespace {

// Every field of the record at its offset, in file order; one list for both directions.
template <class Io, class Record>
void visit_fields(Io& io, Record& state) {
  io.i32(0, state.goal);
  io.i32(4, state.task);
  io.i32(8, state.accomplished);
  io.i32(12, state.feature);
  io.i32(16, state.held_task);
}

}  // namespace

TaskState read_task_state(std::span<const uint8_t, kTaskStateBytes> bytes) {
  TaskState state;
  record_bytes::FieldReader reader{bytes.data()};
  visit_fields(reader, state);
  return state;
}

void write_task_state(const TaskState& state, std::span<uint8_t, kTaskStateBytes> bytes) {
  record_bytes::FieldWriter writer{bytes.data()};
  visit_fields(writer, state);
}

size_t task_state_file_bytes(const TaskState& state) {
  return state.held_task != 0 ? kTaskStateBytes : kTaskStateBytesNoneHeld;
}

}  // namespace ndv
