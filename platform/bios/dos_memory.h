// Conventional memory for game code: a block below 1 MiB from the DPMI host
// (int 31h 0100h), freed (0101h) when its owner ends. Real-mode services take
// its segment (VESA information, real_mode_interrupt in dpmi.h); the flat
// code reads and writes its bytes directly.
//
//   pc::DosMemory info(256);
//   if (!info) { /* not enough conventional memory */ }
//   auto r = pc::real_mode_interrupt(0x10, {.ax = 0x4F00, .es = info.segment()});
//   uint16_t version = uint16_t(info.bytes()[4] | info.bytes()[5] << 8);
#pragma once
#include <cstdint>
#include <span>

namespace pc {

class DosMemory {
 public:
  enum class Placement {
    kAnywhere,
    // The bytes do not cross a 64 KiB page (the 8237 DMA controller cannot
    // carry into the page register), for sound buffers of up to 64 KiB. The
    // block taken from DPMI is then up to twice the size.
    kWithinDmaPage,
  };

  DosMemory() = default;  // owns nothing
  // `bytes` rounded up to whole paragraphs of 16 bytes, all zero. Owns
  // nothing (tests false) when DPMI has not enough memory, when `bytes` is 0,
  // and with kWithinDmaPage when `bytes` is above 64 KiB.
  explicit DosMemory(uint32_t bytes, Placement placement = Placement::kAnywhere);
  DosMemory(const DosMemory&) = delete;
  DosMemory& operator=(const DosMemory&) = delete;
  DosMemory(DosMemory&& other) noexcept;
  DosMemory& operator=(DosMemory&& other) noexcept;
  ~DosMemory();

  explicit operator bool() const { return selector_ != 0; }
  // Real-mode segment of the first byte (offset 0).
  uint16_t segment() const { return uint16_t(address_ >> 4); }
  // Linear address of the first byte: segment * 16.
  uint32_t address() const { return address_; }
  // DPMI selector of the whole block (what 0101h frees).
  uint16_t selector() const { return selector_; }
  std::span<uint8_t> bytes() const;
  uint32_t size() const { return size_; }

  // Frees the block now; the owner is then empty. A block that outlived its
  // machine (powered off, booted again, or a global ending after the process
  // ended) went with that machine and is only forgotten.
  void release();

 private:
  uint64_t machine_ = 0;  // the machine that gave the block
  uint16_t selector_ = 0;
  uint32_t address_ = 0;
  uint32_t size_ = 0;
};

}  // namespace pc
