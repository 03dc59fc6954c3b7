// The machine's side of memory: the DPMI block allocator and the reset at boot.
#pragma once
#include <cstdint>

#include "platform/memory.h"

namespace pc {

// Conventional memory blocks as DPMI 0100h/0101h hand them out: a first-fit
// allocator over kFirstFree..kConventionalEnd in paragraphs. A limit lets tests
// make allocation fail. Each block in use has its own segment and selector; a
// freed selector is handed out again only after every other free one (there
// are 8,160, from 0100h in steps of 8), and with none left allocation fails.
// Allocating and freeing stay cheap with thousands of blocks.
struct DosBlock {
  uint16_t segment = 0;
  uint16_t selector = 0;  // 0 means the allocation failed
};
DosBlock dos_alloc(uint32_t paragraphs);
bool dos_free(uint16_t selector);
// Largest block that dos_alloc could give now, in paragraphs.
uint32_t dos_largest_free();
// False when every selector is in use (dos_alloc fails whatever the size).
bool dos_selectors_left();
// For tests: cap the total conventional memory that can be allocated (paragraphs).
void dos_set_limit(uint32_t paragraphs);

// Called by the machine at boot: zero the megabyte and reset the allocator.
void memory_reset();

}  // namespace pc
