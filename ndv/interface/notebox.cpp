// Until the notebox is drawn, a note is only remembered as the last one.
#include "ndv/interface/notebox.h"

namespace ndv {

std::string lastnote = "#dummy note that no note equals#";

void print_note(std::string_view text) {
  if (text == lastnote) return;
  lastnote = std::string(text);
}

}  // namespace ndv
