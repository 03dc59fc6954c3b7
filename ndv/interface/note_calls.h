// The readers of pictures and sounds lie below the notebox, yet a damaged file
// is told to the player there: they hand their note to this call, which the
// notebox fills in with print_note (tests may put a recorder in).
#pragma once
#include <string_view>

namespace ndv {

struct NoteCalls {
  void (*print_note)(std::string_view note) = nullptr;
};
extern NoteCalls note_calls;

// The note through the call; nothing while none is handed in.
inline void report_note(std::string_view note) {
  if (note_calls.print_note) note_calls.print_note(note);
}

}  // namespace ndv
