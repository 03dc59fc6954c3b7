// The three front ends as make_frontend() builds them. Each returns nullptr with
// a one-line reason on stderr when it cannot start.
#pragma once
#include <memory>

#include "platform/machine_internal.h"

namespace pc {

std::unique_ptr<Frontend> make_headless_frontend(const Config& config);
std::unique_ptr<Frontend> make_terminal_frontend(const Config& config);
std::unique_ptr<Frontend> make_sdl_frontend(const Config& config);

}  // namespace pc
