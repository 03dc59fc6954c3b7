// The BIOS timer tick: PIT channel 0 at 1193182 / 65536 Hz (about 18.2 Hz)
// raises IRQ 0; the BIOS handler at vector 08h counts the tick in the BIOS data
// area, calls the user hook int 1Ch and ends the interrupt.
#pragma once
#include <cstdint>

namespace pc {

uint32_t bios_ticks();  // the count at 0040:006C

}  // namespace pc
