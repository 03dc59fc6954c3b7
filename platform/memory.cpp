// Conventional memory of the virtual PC and the DPMI block allocator.
#include "platform/memory.h"

#include <cstring>
#include <map>
#include <memory>

namespace pc {
namespace {

// One extra page past the megabyte so that a word read at FFFFFh stays inside.
std::unique_ptr<uint8_t[]> g_memory(new uint8_t[kMemorySize + 16]());

struct Block {
  uint32_t first_paragraph;
  uint32_t paragraphs;
};
std::map<uint16_t, Block> g_blocks;  // by selector
uint16_t g_next_selector = 0x100;
uint32_t g_limit = (addr::kConventionalEnd - addr::kFirstFree) / 16;

uint32_t used_paragraphs() {
  uint32_t used = 0;
  for (auto& [sel, b] : g_blocks) used += b.paragraphs;
  return used;
}

// First free run of `paragraphs` inside the arena, or 0 when none.
uint32_t find_gap(uint32_t paragraphs) {
  uint32_t start = addr::kFirstFree / 16;
  const uint32_t end = addr::kConventionalEnd / 16;
  std::map<uint32_t, uint32_t> taken;  // first paragraph -> count
  for (auto& [sel, b] : g_blocks) taken[b.first_paragraph] = b.paragraphs;
  for (auto& [first, count] : taken) {
    if (first >= start + paragraphs) break;
    start = std::max(start, first + count);
  }
  return start + paragraphs <= end ? start : 0;
}

}  // namespace

uint8_t* linear(uint32_t address) { return g_memory.get() + (address & 0xFFFFF); }

uint8_t peek8(uint32_t a) { return *linear(a); }
uint16_t peek16(uint32_t a) { return uint16_t(peek8(a) | peek8(a + 1) << 8); }
uint32_t peek32(uint32_t a) { return uint32_t(peek16(a)) | uint32_t(peek16(a + 2)) << 16; }
void poke8(uint32_t a, uint8_t v) { *linear(a) = v; }
void poke16(uint32_t a, uint16_t v) {
  poke8(a, uint8_t(v));
  poke8(a + 1, uint8_t(v >> 8));
}
void poke32(uint32_t a, uint32_t v) {
  poke16(a, uint16_t(v));
  poke16(a + 2, uint16_t(v >> 16));
}

DosBlock dos_alloc(uint32_t paragraphs) {
  if (paragraphs == 0 || paragraphs > 0xFFFF) return {};
  if (used_paragraphs() + paragraphs > g_limit) return {};
  uint32_t first = find_gap(paragraphs);
  if (first == 0) return {};
  uint16_t selector = g_next_selector;
  g_next_selector = uint16_t(g_next_selector + 8);
  if (g_next_selector < 0x100) g_next_selector = 0x100;
  g_blocks[selector] = Block{first, paragraphs};
  std::memset(linear(first * 16), 0, paragraphs * 16);
  return DosBlock{uint16_t(first), selector};
}

bool dos_free(uint16_t selector) { return g_blocks.erase(selector) == 1; }

uint32_t dos_largest_free() {
  uint32_t room = g_limit - std::min(g_limit, used_paragraphs());
  uint32_t best = 0;
  for (uint32_t size = room; size > 0; size /= 2) {
    if (find_gap(size)) {
      best = size;
      break;
    }
  }
  return best;
}

void dos_set_limit(uint32_t paragraphs) { g_limit = paragraphs; }

void memory_reset() {
  std::memset(g_memory.get(), 0, kMemorySize + 16);
  g_blocks.clear();
  g_next_selector = 0x100;
  g_limit = (addr::kConventionalEnd - addr::kFirstFree) / 16;
}

}  // namespace pc
