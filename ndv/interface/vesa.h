// The 800x600 256-colour screen through the VESA BIOS: the mode calls, leaving
// the mode, the start-up checkpoint log, and the banked primitives every drawing
// routine ends in. Entering the mode is in graphics_mode.h.
#pragma once
#include <array>
#include <cstdint>

#include "platform/pc.h"

namespace ndv {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr uint32_t kScreenBytes = 480000;
constexpr uint32_t kBankBytes = 65536;
constexpr uint16_t kVesaMode800x600 = 0x103;
// The bank step of a card that never told its granularity, in KiB.
constexpr int kFallbackBankStep = 64;

// A conventional-memory block for the VESA information calls: its segment()
// and selector() (0: not allocated); freed by free_dos_block or when it ends.
using DosBlock = pc::DosMemory;

// The video state: one instance for the program.
struct VideoState {
  bool initialised = false;
  int bank_step = 0;  // window granularity in KiB (2..128)
  int width = 0, height = 0, bits_per_pixel = 0;
  int current_bank = -1;
  std::array<int32_t, kScreenHeight> row_offset{};    // y * 800
  std::array<int32_t, kScreenHeight> bank_boundary{};  // column where a bank starts, or 0
  // 2 when the command line held "GFXFIX": initgr then runs the manual screen
  // fix and clears it.
  int gfx_fix = 0;
  // Where the BIOS writes its controller and mode information; taken at the
  // first call and kept.
  DosBlock controller_block, mode_block;
};
extern VideoState video;

void closegr();
// Appends "text...\n" to the checkpoint log NDVTEST.TXT.
void log_checkpoint(const char* text);
// Truncates the checkpoint log.
void truncate_checkpoint_log();

void alloc_dos_block(DosBlock* block, uint32_t bytes);
void free_dos_block(DosBlock* block);
int get_vbe_info();
int get_vbe_mode_info(uint16_t mode);
int set_vesa_mode(uint16_t mode);
void set_bank(int bank);
void select_bank(int bank);

void init_row_tables();
// Pixels outside the screen are left alone (get_pixel gives 0 there).
void put_pixel(int x, int y, int colour);
int get_pixel(int x, int y);
// `length` pixels from (x, y) rightwards, all inside the bank of (x, y).
void fill_span(int x, int y, int colour, int length);
// Both corners included, clipped to the screen; homes the text cursor first.
void fill_rect(int x1, int y1, int x2, int y2, int colour);
void draw_vline(int x, int y1, int y2, int colour);
void clear_screen();
// Selects bank 0 and puts the text cursor at the top left corner.
void home_cursor();

// The 64 KiB video window.
uint8_t* video_window();

}  // namespace ndv
