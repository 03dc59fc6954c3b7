// The CPU side of the virtual PC: register blocks, the interrupt vector table,
// software interrupts, interrupts off/on, and delivery of hardware interrupts.
//
// Vectors hold far pointers in the table at 0000:0000 as on a real PC. Handlers
// written in C++ are given a stub address in the BIOS ROM area when they are
// installed, so game code can read, keep, chain and restore vectors like numbers.
#pragma once
#include <cstdint>

namespace pc {

// A register block, 32-bit registers with their 16- and 8-bit parts, as the
// extender's int386 call and the real-mode BIOS services see them.
struct Regs {
#define PC_REG(e, x, l, h)        \
  union {                         \
    uint32_t e;                   \
    uint16_t x;                   \
    struct {                      \
      uint8_t l, h;               \
    };                            \
  }
  PC_REG(eax, ax, al, ah);
  PC_REG(ebx, bx, bl, bh);
  PC_REG(ecx, cx, cl, ch);
  PC_REG(edx, dx, dl, dh);
#undef PC_REG
  union {
    uint32_t esi;
    uint16_t si;
  };
  union {
    uint32_t edi;
    uint16_t di;
  };
  union {
    uint32_t ebp;
    uint16_t bp;
  };
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;  // bit 0: carry
  // Protected-mode calls that pass a buffer (DPMI 0300h's register structure)
  // give it here as a flat pointer in place of ES:EDI.
  void* ptr = nullptr;

  Regs() : eax(0), ebx(0), ecx(0), edx(0), esi(0), edi(0), ebp(0) {}
  bool carry() const { return flags & 1; }
  void set_carry(bool on) { flags = uint16_t(on ? flags | 1 : flags & ~1u); }
};

struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;
  uint32_t linear() const { return uint32_t(segment) * 16 + offset; }
  bool operator==(const FarPtr&) const = default;
};

// What a handler may touch. In the window the sound card's handler runs on the
// host's audio thread, at any moment between two instructions of the main
// program (headless too with NDV_SOUND_THREAD=1). Data it shares with the main
// program is changed by the main program only between disable() and enable(),
// or is atomic. Ports, int86 to the BIOS and DPMI services, memory and
// chaining to an old vector are fine from a handler; DOS file calls (int 21h
// file functions, dos_open, dos_fopen and the like) are not.

FarPtr get_vector(uint8_t number);
void set_vector(uint8_t number, FarPtr target);
void set_vector(uint8_t number, void (*handler)());
void set_vector(uint8_t number, void (*handler)(Regs&));

// Software interrupt: calls whatever the vector points at. A vector that points
// at no known handler returns at once, as into an IRET.
void int86(uint8_t number, Regs& regs);
// Calls the handler at a far address (chaining to an old vector).
void call_far(FarPtr target, Regs& regs);

// A handler hooked onto a vector for as long as the hook lives: installing it
// keeps the vector's previous target, which the handler may chain to, and the
// end of the hook (or remove()) puts the previous target back. Hooks on one
// vector end in the reverse order of their start, as DOS programs unhook.
//   void on_tick(pc::Regs& r) { ++g_ticks; g_timer_hook.chain(r); }
//   g_timer_hook = pc::InterruptHook(0x1C, on_tick);
class InterruptHook {
 public:
  InterruptHook() = default;  // hooks nothing
  InterruptHook(uint8_t vector, void (*handler)(Regs&));
  InterruptHook(uint8_t vector, void (*handler)());
  InterruptHook(const InterruptHook&) = delete;
  InterruptHook& operator=(const InterruptHook&) = delete;
  InterruptHook(InterruptHook&& other) noexcept;
  InterruptHook& operator=(InterruptHook&& other) noexcept;
  ~InterruptHook();

  bool active() const { return active_; }
  uint8_t vector() const { return vector_; }
  // What the vector held before the hook.
  FarPtr previous() const { return previous_; }
  // Calls the previous handler (an old vector that points at no handler
  // returns at once).
  void chain(Regs& regs) const { call_far(previous_, regs); }
  // Puts the previous target back now.
  void remove();

 private:
  uint8_t vector_ = 0;
  FarPtr previous_;
  bool active_ = false;
};

// The interrupt controllers as a handler of a hardware interrupt uses them,
// through ports 20h/21h and A0h/A1h: the IRQ's line unmasked (an IRQ of the
// second controller unmasks the cascade line 2 as well) or masked, and the end
// of the interrupt at the end of the handler (both controllers for IRQ 8..15).
void pic_unmask(int irq);
void pic_mask(int irq);
void pic_end_of_interrupt(int irq);
// The vector of IRQ n: 08h + n for IRQ 0..7, 70h + n - 8 for IRQ 8..15.
uint8_t pic_vector(int irq);

// Interrupts off and on (cli / sti). While off, hardware interrupts wait in the
// interrupt controllers. Inside a handler both are ignored: handlers run with
// interrupts off and do not nest.
void disable();
void enable();
bool interrupts_enabled();
bool in_interrupt();

}  // namespace pc
