/*
 * Runs an 800 × 600 screen at 8 bits per pixel through video BIOS calls made as real-mode
 * interrupts, and reads and writes video memory through a 64 KiB window whose bank is switched on
 * demand. `init_row_tables` stores where each row starts and the column at which that row crosses
 * into the next bank. The pixel and span routines turn (x, y) into an offset, switch banks only
 * when `video.current_bank` differs, and write through the window. `fill_rect` clips the
 * rectangle, homes the text cursor and splits each row at its bank edge. The BIOS fills its
 * information blocks into DOS memory blocks that are allocated once, and progress lines are
 * appended to a checkpoint file.
 */
#include "ndv/interface/vesa.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ndv/interface/text_state.h"
#include "platform/pc.h"

namespace ndv {

VideoState video;

namespace {

// VESA calls report success by leaving this value in AX.
constexpr uint16_t kVbeOk = 0x004F;
constexpr uint32_t kVbeBlockBytes = 256;
constexpr const char* kCheckpointLog = "NDVTEST.TXT";

// A video BIOS call through the extender; the real-mode AX after it, or 0
// when DPMI refused the call.
uint16_t video_bios(const pc::RealModeRegs& regs) {
  auto r = pc::real_mode_interrupt(0x10, regs);
  // A refused call yields 0, which never equals `kVbeOk`.
  return r ? uint16_t(r->eax) : 0;
}

uint16_t block_word(const DosBlock& block, uint32_t offset) { return pc::peek16(block.address() + offset); }

uint8_t* window_at(uint32_t offset_in_bank) { return pc::linear(pc::addr::kGraphicsWindow + offset_in_bank); }

bool on_screen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

}  // namespace

uint8_t* video_window() { return pc::linear(pc::addr::kGraphicsWindow); }

void truncate_checkpoint_log() {
  pc::DosFile* f = pc::dos_fopen(kCheckpointLog, "w");
  if (f) pc::dos_fclose(f);
}

void log_checkpoint(const char* text) {
  pc::DosFile* f = pc::dos_fopen(kCheckpointLog, "a");
  if (!f) return;
  pc::dos_fprintf(f, "%s...\n\r", text);
  pc::dos_fclose(f);
}

void alloc_dos_block(DosBlock* block, uint32_t bytes) {
  pc::DosMemory memory(bytes);
  if (memory) *block = std::move(memory);  // on failure the block stays as it was
}

void free_dos_block(DosBlock* block) { block->release(); }

int get_vbe_info() {
  // The block is allocated once and then reused. If allocation fails the function returns 0
  // without calling the BIOS.
  if (!video.controller_block.selector()) alloc_dos_block(&video.controller_block, kVbeBlockBytes);
  if (!video.controller_block.selector()) return 0;
  uint16_t segment = video.controller_block.segment();
  return video_bios({.ax = 0x4F00, .di = 0, .es = segment, .ds = segment}) == kVbeOk;
}

int get_vbe_mode_info(uint16_t mode) {
  if (!video.mode_block.selector()) alloc_dos_block(&video.mode_block, kVbeBlockBytes);
  if (!video.mode_block.selector()) return 0;
  uint16_t segment = video.mode_block.segment();
  if (!pc::real_mode_interrupt(0x10, {.ax = 0x4F01, .cx = mode, .di = 0, .es = segment, .ds = segment}))
    return 0;
  // These are fields of the VESA mode information block: window granularity in KiB at offset 4,
  // width at 18, height at 20 and bits per pixel at 25.
  video.bank_step = block_word(video.mode_block, 4);
  video.width = block_word(video.mode_block, 18);
  video.height = block_word(video.mode_block, 20);
  video.bits_per_pixel = pc::peek8(video.mode_block.address() + 25);
  return 1;
}

int set_vesa_mode(uint16_t mode) {
  if (video_bios({.ax = 0x4F02, .bx = mode}) != kVbeOk) return 0;
  // After the mode switch, the mode information is read so the bank step is known before bank 0 is
  // set.
  get_vbe_mode_info(mode);
  set_bank(0);
  return 1;
}

void set_bank(int bank) {
  // A card that never told its granularity gets the usual 64 KiB steps.
  int step = video.bank_step > 0 ? video.bank_step : kFallbackBankStep;
  // The bank number counts 64 KiB steps, and the BIOS takes the window position in granularity
  // units. For example, bank 3 is position 3 at 64 KiB granularity and 12 at 16 KiB.
  uint16_t position = bank == 0 ? 0 : uint16_t(bank * 64 / step);
  // Both windows, A (bx = 0) and B (bx = 1), are moved to the same position.
  for (uint16_t window = 0; window < 2; ++window) video_bios({.ax = 0x4F05, .bx = window, .dx = position});
}

void select_bank(int bank) {
  set_bank(bank);
  // The cached bank lets the pixel routines skip the BIOS call while they stay inside one bank.
  video.current_bank = bank;
}

void init_row_tables() {
  for (int y = 0; y < kScreenHeight; ++y) {
    int32_t start = y * kScreenWidth;
    video.row_offset[size_t(y)] = start;
    // Row 81 starts at 64800, and the next bank starts at 65536, so the crossing column is 736. A
    // row that begins exactly on a bank start gets a column of 65536, and is stored as 0, meaning
    // no crossing.
    int32_t next_bank = (start / int32_t(kBankBytes) + 1) * int32_t(kBankBytes);
    int32_t column = next_bank - start;
    video.bank_boundary[size_t(y)] = column < kScreenWidth ? column : 0;
  }
}

void put_pixel(int x, int y, int colour) {
  if (!on_screen(x, y)) return;
  uint32_t offset = uint32_t(video.row_offset[size_t(y)] + x);
  // The high bits of the offset give the bank and the low 16 bits give the place in the window.
  // For example, (0, 300) is offset 240000, which is bank 3.
  int bank = int(offset >> 16);
  if (bank != video.current_bank) select_bank(bank);
  *window_at(offset & 0xFFFF) = uint8_t(colour);
}

int get_pixel(int x, int y) {
  if (!on_screen(x, y)) return 0;
  uint32_t offset = uint32_t(video.row_offset[size_t(y)] + x);
  int bank = int(offset >> 16);
  if (bank != video.current_bank) select_bank(bank);
  return *window_at(offset & 0xFFFF);
}

void fill_span(int x, int y, int colour, int length) {
  if (length <= 0 || !on_screen(x, y)) return;
  uint32_t offset = uint32_t(video.row_offset[size_t(y)] + x);
  int bank = int(offset >> 16);
  if (bank != video.current_bank) select_bank(bank);
  uint32_t in_bank = offset & 0xFFFF;
  // The write stops at the end of the current bank; `fill_rect` sends the rest of a crossing row
  // as a second span.
  uint32_t room = kBankBytes - in_bank;
  std::memset(window_at(in_bank), colour, uint32_t(length) < room ? uint32_t(length) : room);
}

void fill_rect(int x1, int y1, int x2, int y2, int colour) {
  // The cursor is homed before clipping, so even a rectangle that draws nothing resets the cursor
  // and the bank.
  home_cursor();
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 >= kScreenWidth) x2 = kScreenWidth - 1;
  if (y2 >= kScreenHeight) y2 = kScreenHeight - 1;
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) {
    int c = video.bank_boundary[size_t(y)];
    // A row is split only when the edge column lies inside the span. For example, row 81 from 700
    // to 760 becomes 700–735, which is 36 pixels, and then 736–760, which is 25 pixels.
    if (c != 0 && x1 < c && c <= x2) {
      fill_span(x1, y, colour, c - x1);
      fill_span(c, y, colour, x2 - c + 1);
    } else {
      fill_span(x1, y, colour, x2 - x1 + 1);
    }
  }
}

void draw_vline(int x, int y1, int y2, int colour) {
  // When y2 is less than y1 nothing is drawn, and off-screen rows are skipped by `put_pixel`.
  for (int y = y1; y <= y2; ++y) put_pixel(x, y, colour);
}

void home_cursor() {
  select_bank(0);
  text_state.cursor_x = 0;
  text_state.cursor_y = 0;
}

void clear_screen() {
  select_bank(0);
  fill_rect(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
}

void closegr() {
  // Mode 3 is the 80 × 25 text mode. Calling this again when graphics are not initialised does
  // nothing.
  if (!video.initialised) return;
  pc::Regs r;
  r.ax = 0x0003;
  pc::int86(0x10, r);
  video.initialised = false;
}

}  // namespace ndv
