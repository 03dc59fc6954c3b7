// Until the farewell screens come, the exit prints its message on the console
// and leaves.
#include "ndv/shell/exit_game.h"

#include "platform/pc.h"

namespace ndv {

void exit_game(const std::string& message) {
  pc::DosFile* out = pc::dos_stdout();
  pc::dos_fprintf(out, "%s\n\n\r", message.c_str());
  pc::dos_fcloseall();
  pc::dos_fflush(out);
  pc::exit_program(0);
}

}  // namespace ndv
