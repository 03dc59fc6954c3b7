#include "ndv/shell/command_dispatcher.h"

#include "platform/pc.h"

namespace ndv {

void stuff_keyboard(std::string_view text) {
  for (char c : text) {
    pc::Regs r;
    r.ah = 0x05;
    r.ch = uint8_t(c);
    r.cl = uint8_t(c);
    pc::int86(0x16, r);
  }
}

}  // namespace ndv
