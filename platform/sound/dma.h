// The 8237 DMA controller's first four channels (8-bit transfers), seen from the
// device side: a sound card asks for the next byte of its channel when it plays it.
#pragma once
#include <cstdint>

namespace pc {

struct DmaByte {
  uint8_t value = 0;
  bool ok = false;              // false: the channel is masked or not set up to read memory
  bool terminal_count = false;  // this byte was the last of the programmed count
};

// Takes the next byte of `channel` (0..3) from memory and steps the address and
// count; at terminal count an auto-initialising channel reloads its base values
// and any other channel masks itself. Call with the bus lock held.
DmaByte dma_fetch(int channel);

// Called (under the bus lock) just before a program changes a channel, so that a
// device can first play what was due under the old settings.
void dma_set_change_hook(void (*hook)());

void install_dma();
void remove_dma();

}  // namespace pc
