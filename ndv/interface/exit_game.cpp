/*
 * Shuts down sound and graphics before printing, so the message and the closing lines land on the
 * text screen. It then waits for a key and ends the process.
 */
#include "ndv/interface/exit_game.h"

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/sound_blaster.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"

namespace ndv {

void exit_game(const std::string& message) {
  sound_shutdown();
  closegr();
  pc::DosFile* out = pc::dos_stdout();
  pc::dos_fprintf(out, "%s\n\n\r", message.c_str());
  pc::dos_fprintf(out, "\n\n\rThank you for playing The Tundravale.\n\r");
  pc::dos_fprintf(out, "For latest news & updates visit NdV homepage: \n\r");
  pc::dos_fprintf(out, "%s\n\n", kHomePage);
  pc::dos_fprintf(out, "Press a key ... ");
  pc::dos_fflush(out);
  get_key();
  pc::dos_fprintf(out, "\n\n\rReturn to OS (You may close NDV now) - Byebye!\n\n\r");
  pc::dos_fflush(out);
  pc::dos_fcloseall();
  // An empty message ends with code 0, and any other with 1.
  pc::exit_program(message.empty() ? 0 : 1);
}

}  // namespace ndv
