// The timer tick's place in the machine: its period and its start and end.
#pragma once
#include "platform/bios/timer.h"
#include "platform/clock_internal.h"

namespace pc {

constexpr Nanos kTickNanos = 54'925'493;  // 65536 / 1193182 s

void install_timer();
void remove_timer();

}  // namespace pc
