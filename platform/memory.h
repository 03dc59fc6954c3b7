// The first megabyte of the virtual PC: conventional memory, the BIOS data area,
// the interrupt vector table, the graphics window at A0000h and text memory.
// Linear address = segment * 16 + offset; the flat game code points straight into it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr uint32_t kMemorySize = 0x100000;  // 1 MiB, the real-mode address space

// Fixed places in the first megabyte.
namespace addr {
constexpr uint32_t kVectorTable = 0x00000;       // 256 far pointers (offset, segment)
constexpr uint32_t kEquipmentWord = 0x00410;     // BIOS equipment list (int 11h)
constexpr uint32_t kKeyboardHead = 0x0041A;      // offset of next key to read, relative to 0x400
constexpr uint32_t kKeyboardTail = 0x0041C;      // offset of next free slot, relative to 0x400
constexpr uint32_t kKeyboardRing = 0x0041E;      // 16 words, 15 usable
constexpr uint32_t kKeyboardRingEnd = 0x0043E;
constexpr uint32_t kVideoMode = 0x00449;         // BIOS video mode
constexpr uint32_t kTickCount = 0x0046C;         // BIOS timer ticks since midnight (dword)
constexpr uint32_t kMidnightFlag = 0x00470;
constexpr uint32_t kFirstFree = 0x00600;         // conventional memory handed out by DPMI 0100h
constexpr uint32_t kConventionalEnd = 0xA0000;
constexpr uint32_t kGraphicsWindow = 0xA0000;    // 64 KiB banked video window
constexpr uint32_t kGraphicsWindowSize = 0x10000;
constexpr uint32_t kMonoText = 0xB0000;
constexpr uint32_t kColourText = 0xB8000;
constexpr uint32_t kBiosRom = 0xF0000;           // handler stubs live here
}  // namespace addr

// Pointer to a linear address; the caller stays inside the megabyte.
uint8_t* linear(uint32_t address);
inline uint8_t* real_ptr(uint16_t segment, uint16_t offset) {
  return linear(uint32_t(segment) * 16 + offset);
}

uint8_t peek8(uint32_t address);
uint16_t peek16(uint32_t address);
uint32_t peek32(uint32_t address);
void poke8(uint32_t address, uint8_t value);
void poke16(uint32_t address, uint16_t value);
void poke32(uint32_t address, uint32_t value);

// Conventional memory for game code comes from DosMemory (bios/dos_memory.h).

}  // namespace pc
