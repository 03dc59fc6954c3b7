#include "ndv/shell/command_dispatcher.h"

#include "ndv/interface/dos_utils.h"
#include "ndv/shell/death.h"
#include "ndv/shell/turn_loop.h"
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

// The key tables come with the commands; until then only "Q" is known.
int command_turn() {
  turn_used = 0;
  const int key = get_key();
  if (key == 'Q') return quit_command() ? 0 : 1;
  return 1;
}

}  // namespace ndv
