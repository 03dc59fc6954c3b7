#include "ndv/shell/game_course.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

CourseCalls course_calls;

TaskState read_task_state(std::span<const uint8_t, kTaskStateBytes> bytes) {
  namespace rb = record_bytes;
  return {rb::get_i32(bytes.data(), 0), rb::get_i32(bytes.data(), 4), rb::get_i32(bytes.data(), 8),
          rb::get_i32(bytes.data(), 12)};
}

void write_task_state(const TaskState& state, std::span<uint8_t, kTaskStateBytes> bytes) {
  namespace rb = record_bytes;
  rb::put_i32(bytes.data(), 0, state.goal);
  rb::put_i32(bytes.data(), 4, state.task);
  rb::put_i32(bytes.data(), 8, state.accomplished);
  rb::put_i32(bytes.data(), 12, state.feature);
}

}  // namespace ndv
