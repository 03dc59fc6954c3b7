// The VESA card's video memory (1 MiB) and the 64 KiB window at A0000h that
// shows a part of it, moved by int 10h function 4F05h in steps of the window
// granularity.
//
// The window is plain memory at A0000h, so programs draw through ordinary
// pointers. What they write there reaches video memory when the window moves
// and whenever video memory is read (vesa_vram); after a move the window holds
// the video memory at its new place.
#pragma once
#include <cstdint>

namespace pc {

constexpr uint32_t kVramBytes = 0x100000;
// The visible 800x600 picture is the first 480,000 bytes of video memory.
constexpr uint32_t kVisibleBytes = 800u * 600u;

// Boot: video memory and the window cleared, both windows at position 0.
// A granularity other than 1..64 KiB falls back to 64.
void vesa_reset(int granularity_kb);
int vesa_granularity_kb();

// Window A (0) or B (1) to `position` granularity units. Both windows sit at
// A000h, so the memory there shows whichever was moved last. False, with
// nothing changed, for another window number or a position past the end of
// video memory.
bool vesa_set_window(int window, uint16_t position);
uint16_t vesa_window_position(int window);

// Zeroes all of video memory and the window (a mode set that clears).
void vesa_clear();

// Video memory with the window's writes in it. Hold the bus lock while using
// it when another thread may draw.
uint8_t* vesa_vram();
// After writing video memory directly: shows the change in the window.
void vesa_reload_window();

}  // namespace pc
