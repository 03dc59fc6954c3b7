// The VGA input status register at 3DAh, which programs read to wait for the
// vertical retrace. The picture runs at 70 frames a second of machine time
// (virtual headless, real in a window or terminal), 449 lines a frame:
//   bit 0  display disabled: the vertical blanking, lines 400-448
//   bit 3  vertical retrace: lines 412-413, inside the blanking
// The other bits read 0. Each read is a clock read (clock.h), so a program
// that waits on a bit in a loop always gets there.
#pragma once
#include <cstdint>

#include "platform/clock_internal.h"

namespace pc {

constexpr uint16_t kVgaStatusPort = 0x3DA;
constexpr Nanos kVgaFrameNs = 1'000'000'000 / 70;
constexpr int kVgaFrameLines = 449;

// The register's value at machine time `t`.
uint8_t vga_status_at(Nanos t);

void install_vga_status();
void remove_vga_status();

}  // namespace pc
