// Conventional memory of the virtual PC and the DPMI block allocator.
#include "platform/memory_internal.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <set>
#include <memory>

namespace pc {
namespace {

// One extra page past the megabyte so that a word read at FFFFFh stays inside.
std::unique_ptr<uint8_t[]> g_memory(new uint8_t[kMemorySize + 16]());

// The allocator keeps the blocks in use by selector, the free runs of the arena
// by first paragraph (neighbours merged) and their sizes, so that allocating and
// freeing cost a few map operations however many blocks there are. A selector
// freed goes to the back of the queue: it is handed out again only after all
// the others, and never while its block is in use.
struct Block {
  uint32_t first_paragraph;
  uint32_t paragraphs;
};
constexpr uint16_t kFirstSelector = 0x100, kSelectorStep = 8;
constexpr uint32_t kArenaStart = addr::kFirstFree / 16, kArenaEnd = addr::kConventionalEnd / 16;

std::map<uint16_t, Block> g_blocks;       // in use, by selector
std::map<uint32_t, uint32_t> g_free;      // free runs: first paragraph -> paragraphs
std::multiset<uint32_t> g_free_sizes;     // the sizes of the free runs
std::deque<uint16_t> g_free_selectors;    // selectors not in use, oldest first
uint32_t g_used = 0;                      // paragraphs in use
uint32_t g_limit = 0;
bool g_ready = false;

void add_free(uint32_t first, uint32_t count) {
  g_free[first] = count;
  g_free_sizes.insert(count);
}

void remove_free(std::map<uint32_t, uint32_t>::iterator it) {
  g_free_sizes.erase(g_free_sizes.find(it->second));
  g_free.erase(it);
}

// First free run that holds `paragraphs` (lowest address), or g_free.end().
std::map<uint32_t, uint32_t>::iterator find_gap(uint32_t paragraphs) {
  if (g_free_sizes.empty() || *g_free_sizes.rbegin() < paragraphs) return g_free.end();
  auto it = g_free.begin();
  while (it != g_free.end() && it->second < paragraphs) ++it;
  return it;
}

void reset_allocator() {
  g_blocks.clear();
  g_free.clear();
  g_free_sizes.clear();
  add_free(kArenaStart, kArenaEnd - kArenaStart);
  g_free_selectors.clear();
  for (uint32_t s = kFirstSelector; s <= 0xFFFF; s += kSelectorStep) g_free_selectors.push_back(uint16_t(s));
  g_used = 0;
  g_limit = kArenaEnd - kArenaStart;
  g_ready = true;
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
  if (!g_ready) reset_allocator();  // before the first boot
  if (paragraphs == 0 || paragraphs > 0xFFFF) return {};
  if (g_used + paragraphs > g_limit || g_free_selectors.empty()) return {};
  auto gap = find_gap(paragraphs);
  if (gap == g_free.end()) return {};
  uint32_t first = gap->first, room = gap->second;
  remove_free(gap);
  if (room > paragraphs) add_free(first + paragraphs, room - paragraphs);
  uint16_t selector = g_free_selectors.front();
  g_free_selectors.pop_front();
  g_blocks[selector] = Block{first, paragraphs};
  g_used += paragraphs;
  std::memset(linear(first * 16), 0, paragraphs * 16);
  return DosBlock{uint16_t(first), selector};
}

bool dos_free(uint16_t selector) {
  auto it = g_blocks.find(selector);
  if (it == g_blocks.end()) return false;
  uint32_t first = it->second.first_paragraph, count = it->second.paragraphs;
  g_used -= count;
  g_blocks.erase(it);
  g_free_selectors.push_back(selector);
  // Merge with the free runs on either side.
  auto next = g_free.lower_bound(first);
  if (next != g_free.begin()) {
    auto before = std::prev(next);
    if (before->first + before->second == first) {
      first = before->first;
      count += before->second;
      remove_free(before);
    }
  }
  if (next != g_free.end() && first + count == next->first) {
    count += next->second;
    remove_free(next);
  }
  add_free(first, count);
  return true;
}

uint32_t dos_largest_free() {
  if (!g_ready) reset_allocator();
  if (g_free_sizes.empty()) return 0;
  return std::min(*g_free_sizes.rbegin(), g_limit - std::min(g_limit, g_used));
}

bool dos_selectors_left() { return !g_ready || !g_free_selectors.empty(); }

void dos_set_limit(uint32_t paragraphs) { g_limit = paragraphs; }

void memory_reset() {
  std::memset(g_memory.get(), 0, kMemorySize + 16);
  reset_allocator();
}

}  // namespace pc
