// Picks the front end the configuration names.
#include "platform/devices.h"
#include "platform/frontend/frontends.h"

namespace pc {

std::unique_ptr<Frontend> make_frontend(const Config& config) {
  switch (config.frontend) {
    case FrontendKind::kSdl:
      return make_sdl_frontend(config);
    case FrontendKind::kTerminal:
      return make_terminal_frontend(config);
    case FrontendKind::kHeadless:
      break;
  }
  return make_headless_frontend(config);
}

}  // namespace pc
