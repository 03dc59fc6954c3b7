// DosMemory: a DPMI block with an owner, through int 31h as a DOS program asks.
#include "platform/bios/dos_memory.h"

#include <utility>

#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

constexpr uint32_t kDmaPage = 0x10000;

}  // namespace

DosMemory::DosMemory(uint32_t bytes, Placement placement) {
  uint32_t paragraphs = (uint64_t(bytes) + 15) / 16;
  if (placement == Placement::kWithinDmaPage) {
    if (bytes > kDmaPage) return;
    paragraphs *= 2;
  }
  if (paragraphs == 0 || paragraphs > 0xFFFF) return;
  Regs r;
  r.ax = 0x0100;
  r.bx = uint16_t(paragraphs);
  r.set_carry(true);
  int86(0x31, r);
  if (r.carry()) return;
  machine_ = machine_generation();
  selector_ = r.dx;
  address_ = uint32_t(r.ax) * 16;
  size_ = paragraphs * 16;
  if (placement == Placement::kWithinDmaPage) {
    size_ /= 2;
    // Twice the room: when the first half crosses a page, the bytes start at
    // the page boundary, which lies inside the first half.
    uint32_t next_page = (address_ & ~(kDmaPage - 1)) + kDmaPage;
    if (address_ + size_ > next_page) address_ = next_page;
  }
}

DosMemory::DosMemory(DosMemory&& other) noexcept
    : machine_(std::exchange(other.machine_, 0)),
      selector_(std::exchange(other.selector_, 0)),
      address_(std::exchange(other.address_, 0)),
      size_(std::exchange(other.size_, 0)) {}

DosMemory& DosMemory::operator=(DosMemory&& other) noexcept {
  if (this != &other) {
    release();
    machine_ = std::exchange(other.machine_, 0);
    selector_ = std::exchange(other.selector_, 0);
    address_ = std::exchange(other.address_, 0);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

DosMemory::~DosMemory() { release(); }

std::span<uint8_t> DosMemory::bytes() const {
  if (!selector_) return {};
  return {linear(address_), size_};
}

void DosMemory::release() {
  if (!selector_) return;
  // A block that outlives its machine went with it.
  if (booted() && machine_generation() == machine_) {
    Regs r;
    r.ax = 0x0101;
    r.dx = selector_;
    int86(0x31, r);
  }
  machine_ = 0;
  selector_ = 0;
  address_ = 0;
  size_ = 0;
}

}  // namespace pc
