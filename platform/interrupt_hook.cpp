// InterruptHook: a handler on a vector for the hook's lifetime.
#include <utility>

#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"

namespace pc {

InterruptHook::InterruptHook(uint8_t vector, void (*handler)(Regs&))
    : vector_(vector), previous_(get_vector(vector)), active_(true) {
  set_vector(vector, handler);
}

InterruptHook::InterruptHook(uint8_t vector, void (*handler)())
    : vector_(vector), previous_(get_vector(vector)), active_(true) {
  set_vector(vector, handler);
}

InterruptHook::InterruptHook(InterruptHook&& other) noexcept
    : vector_(other.vector_), previous_(other.previous_), active_(std::exchange(other.active_, false)) {}

InterruptHook& InterruptHook::operator=(InterruptHook&& other) noexcept {
  if (this != &other) {
    remove();
    vector_ = other.vector_;
    previous_ = other.previous_;
    active_ = std::exchange(other.active_, false);
  }
  return *this;
}

InterruptHook::~InterruptHook() { remove(); }

void InterruptHook::remove() {
  if (!active_) return;
  active_ = false;
  // A hook that outlives the machine (a global ending at exit) has nothing to restore.
  if (booted()) set_vector(vector_, previous_);
}

}  // namespace pc
