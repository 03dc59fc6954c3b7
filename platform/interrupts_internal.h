// The machine's side of interrupts: handler stubs and the delivery of
// hardware interrupts.
#pragma once
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/interrupts.h"

namespace pc {

using InterruptHandler = std::function<void(Regs&)>;

namespace detail {
// Two handlers are the same when their callables have the same type and the
// same bytes: a plain function, or a lambda whose captures are plain values and
// pointers (such as `this`).
struct HandlerIdentity {
  const std::type_info* type = nullptr;
  size_t size = 0;
  unsigned char bytes[32] = {};
};
FarPtr register_handler(InterruptHandler handler, const HandlerIdentity* identity);
}  // namespace detail

// The number of stub addresses. Running out ends the program with a message.
constexpr size_t kMaxHandlerStubs = 0x3000;

// Gives a handler a stub address. A handler that is the same as one given an
// address before (a plain function, or a lambda with the same plain captures)
// gets the same address again, so hooking and unhooking in a loop costs
// nothing. A handler that captures anything else (a std::string, a
// std::function) gets a new address each time: hook such a one once.
template <class F>
FarPtr register_handler(F&& handler) {
  using T = std::decay_t<F>;
  if constexpr (std::is_same_v<T, InterruptHandler>) {
    if (auto* plain = handler.template target<void (*)(Regs&)>()) return register_handler(*plain);
    return detail::register_handler(std::forward<F>(handler), nullptr);
  } else if constexpr (std::is_trivially_copyable_v<T> &&
                       sizeof(T) <= sizeof(detail::HandlerIdentity::bytes)) {
    T callable(std::forward<F>(handler));
    detail::HandlerIdentity identity;
    identity.type = &typeid(T);
    identity.size = sizeof(T);
    std::memcpy(identity.bytes, static_cast<const void*>(&callable), sizeof(T));
    return detail::register_handler(InterruptHandler(callable), &identity);
  } else {
    return detail::register_handler(InterruptHandler(std::forward<F>(handler)), nullptr);
  }
}

// Hardware interrupt requests go through the 8259 controllers (pic.h); this
// delivers what is pending and deliverable on the calling thread. Called at the
// machine's poll points, after enable(), and by the audio thread. Never call it
// while holding the bus lock.
void deliver_interrupts();

// Called by the machine at boot.
void interrupts_reset();

}  // namespace pc
