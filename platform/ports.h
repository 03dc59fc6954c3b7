// The I/O port bus as programs see it: an unclaimed port reads FFh and
// ignores writes.
#pragma once
#include <cstdint>

namespace pc {

// The game's port calls. Each takes the machine's bus lock, so they are safe
// from the sound interrupt as well as from the main thread.
uint8_t inportb(uint16_t port);
void outportb(uint16_t port, uint8_t value);
uint16_t inportw(uint16_t port);
void outportw(uint16_t port, uint16_t value);

}  // namespace pc
