#include "ndv/items/need_lists.h"

#include <string>

#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

NeedResults need;

// Stand-in: the dialog walks the requirements, lets the player pick each from
// the pack, tests it and consumes the materials; until then the list is taken
// as met, nothing is consumed and the results keep what they held.
int need_check(std::string_view list) {
  if (!list.empty()) {
    if (pc::DosFile* file = pc::dos_fopen(kNeedFile, "wt")) {
      pc::dos_fputs(std::string(list).c_str(), file);
      write_text_line(file, "*END*");
      pc::dos_fclose(file);
    }
  }
  return need.special_row >= 0 ? need.special_row : 1;
}

}  // namespace ndv
