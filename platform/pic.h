// The two 8259 interrupt controllers: masks at 21h/A1h (bit set = masked), end of
// interrupt (20h written to 20h or A0h), vectors IRQ+8 for IRQ 0..7 and IRQ+68h
// for IRQ 8..15.
#pragma once
#include <cstdint>

#include "platform/interrupts_internal.h"

namespace pc {

// A device asks for an interrupt. Only latches the request; delivery happens
// at the next deliver_interrupts().
void raise_irq(int irq);

// For the delivery loop: the IRQ to deliver now (unmasked, requested and not
// blocked by one in service of the same or higher priority), or -1. Taking it
// marks it in service.
int pic_take_irq();
// Cheap, lock-free: false when pic_take_irq would surely find nothing.
bool pic_ready();

void pic_reset();  // claims the ports; masks all but IRQ 0, 1 and 2

}  // namespace pc
