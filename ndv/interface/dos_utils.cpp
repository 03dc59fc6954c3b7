#include "ndv/interface/dos_utils.h"

#include "platform/pc.h"

namespace ndv {
namespace {

constexpr uint8_t kDpmi = 0x31;
constexpr uint16_t kAllocateDosMemory = 0x0100;
constexpr uint16_t kFreeDosMemory = 0x0101;

uint32_t allocate_paragraphs(uint32_t paragraphs, uint16_t* selector) {
  if (selector) *selector = 0;
  if (paragraphs > 0xFFFF) return 0;
  pc::Regs r;
  r.ax = kAllocateDosMemory;
  r.bx = uint16_t(paragraphs);
  pc::int86(kDpmi, r);
  if (r.carry()) return 0;
  if (selector) *selector = r.dx;
  return uint32_t(r.ax) * 16;
}

}  // namespace

uint32_t alloc_dos_memory(uint32_t bytes, uint16_t* selector) {
  return allocate_paragraphs(bytes / 16 + 1, selector);
}

uint32_t alloc_dos_paragraphs(uint32_t bytes, uint16_t* selector) {
  return allocate_paragraphs((bytes + 15) / 16, selector);
}

void free_dos_memory(uint16_t selector) {
  pc::Regs r;
  r.ax = kFreeDosMemory;
  r.dx = selector;
  pc::int86(kDpmi, r);
}

int copy_file(const char* source, const char* destination) {
  int in = pc::dos_open(source, pc::kOpenRead | pc::kOpenBinary);
  if (in < 0) return -1;
  int out = pc::dos_open(destination, pc::kOpenReadWrite | pc::kOpenBinary | pc::kOpenCreate |
                                          pc::kOpenTruncate);
  char buffer[1000];
  for (;;) {
    int got = pc::dos_read(in, buffer, sizeof buffer);
    if (got <= 0) break;
    if (out >= 0) pc::dos_write(out, buffer, unsigned(got));
  }
  pc::dos_close(in);
  return out >= 0 ? pc::dos_close(out) : -1;
}

}  // namespace ndv
