// The readers of pictures and sounds lie below the notebox, yet a damaged file
// is told to the player there: they hand their note to this call, which the
// program fills in with print_note (hand_in_call_tables; tests may put a
// recorder in).
#pragma once
#include <string_view>

namespace ndv {

struct NoteCalls {
  void (*print_note)(std::string_view note) = nullptr;
};
extern NoteCalls note_calls;

inline void report_note(std::string_view note) { note_calls.print_note(note); }

}  // namespace ndv
