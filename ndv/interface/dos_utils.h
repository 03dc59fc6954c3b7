// Conventional-memory blocks from the DOS extender (DPMI int 31h). A block is
// known by its linear address in the first megabyte (pc::linear gives the
// pointer) and the selector that frees it.
#pragma once
#include <cstdint>

namespace ndv {

// (bytes / 16) + 1 paragraphs through DPMI 0100h. Returns the block's linear
// address and stores its selector; when DOS memory is exhausted it returns 0 and
// stores selector 0, so the caller never writes through a bad address.
uint32_t alloc_dos_memory(uint32_t bytes, uint16_t* selector);
// (bytes + 15) / 16 paragraphs; 0 when DPMI refuses. The selector is stored when
// `selector` is given.
uint32_t alloc_dos_paragraphs(uint32_t bytes, uint16_t* selector);
// DPMI 0101h for a block's selector.
void free_dos_memory(uint16_t selector);

// Copies `source` over `destination` (created, or cut to nothing first), byte
// for byte. -1 when the source cannot be opened, else the result of closing the
// copy.
int copy_file(const char* source, const char* destination);

}  // namespace ndv
