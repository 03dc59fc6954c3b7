/*
 * Keeps whole-screen copies in the shared buffers of screen_buffers and moves them to and from
 * banked video memory and files. back_buffer is the working copy: loads, pixel writes and
 * scrolling go through it, and screen_transition shows it. second_buffer holds the screen (with
 * kept_palette) from save_screen_and_palette until restore_screen_copy or a gfx slot uses it.
 * popup_buffer is filled only once per save_screen_once / restore_saved_screen pair.
 */
#include "ndv/interface/screen_buffers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"

namespace ndv {

ScreenBuffers screen_buffers;

namespace {

constexpr const char* kScrSav = "SCR.SAV";
constexpr int kFullBanks = 7;
constexpr uint32_t kLastBankBytes = kScreenBytes - kFullBanks * kBankBytes;  // 0x5300
constexpr int kPanelLeft = 500;

std::string slot_file(int slot) {
  char name[24];
  std::snprintf(name, sizeof name, "GFX%d.SAV", slot);
  return name;
}

// Buffer offsets follow bank numbers, so bank n lands at n * kBankBytes; only the last bank is
// short. Reading uses select_bank and writing uses set_bank.
void copy_banks(uint8_t* buffer, int first, int last, bool to_screen) {
  for (int bank = first; bank <= last; ++bank) {
    uint32_t bytes = bank < kFullBanks ? kBankBytes : kLastBankBytes;
    if (to_screen) {
      set_bank(bank);
      std::memcpy(video_window(), buffer + bank * kBankBytes, bytes);
    } else {
      select_bank(bank);
      std::memcpy(buffer + bank * kBankBytes, video_window(), bytes);
    }
  }
}

int restore_panel_rows(int first_row, int last_row) {
  grab_screen_to(screen_buffers.second_buffer);
  if (!read_file_blocks(kScrSav, screen_buffers.back_buffer, kBufferBytes)) return 0;
  for (int y = first_row; y <= last_row; ++y) {
    size_t at = size_t(y) * kScreenWidth + kPanelLeft;
    std::memcpy(screen_buffers.second_buffer + at, screen_buffers.back_buffer + at, kScreenWidth - kPanelLeft);
  }
  blit_buffer(screen_buffers.second_buffer);
  return 1;
}

}  // namespace

void grab_screen_to(uint8_t* buffer) {
  copy_banks(buffer, 0, kFullBanks, false);
  select_bank(0);
}

void blit_buffer(const uint8_t* buffer) {
  copy_banks(const_cast<uint8_t*>(buffer), 0, kFullBanks, true);
  home_cursor();
}

void grab_screen() { grab_screen_to(screen_buffers.back_buffer); }
void show_back_buffer() { blit_buffer(screen_buffers.back_buffer); }

// The index wraps modulo kBufferBytes, so any coordinates give some buffer byte rather than a read
// past the end.
int back_buffer_pixel(int x, int y) { return screen_buffers.back_buffer[size_t(x + kScreenWidth * y) % kBufferBytes]; }

void put_back_buffer_pixel(int x, int y, int colour, bool transparent) {
  // Only x in 0..kScreenWidth-2 and y in 0..kScreenHeight-2 are written; anything else is dropped
  // without notice.
  if (x < 0 || x > kScreenWidth - 2 || y < 0 || y > kScreenHeight - 2) return;
  if (transparent && colour == 255) return;
  screen_buffers.back_buffer[size_t(y) * kScreenWidth + size_t(x)] = uint8_t(colour);
}

int read_back_buffer_pixel(int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return -1;
  return screen_buffers.back_buffer[size_t(y) * kScreenWidth + size_t(x)];
}

void save_screen_once() {
  // A nested call keeps the first screen grabbed; only restore_saved_screen clears the flag for
  // the next grab.
  if (screen_buffers.popup_screen_held) return;
  grab_screen_to(screen_buffers.popup_buffer);
  screen_buffers.popup_screen_held = true;
}

void restore_saved_screen() {
  blit_buffer(screen_buffers.popup_buffer);
  screen_buffers.popup_screen_held = false;
}

void save_screen_and_palette() {
  read_palette(palette_state.kept_palette.data());
  grab_screen_to(screen_buffers.second_buffer);
}

// The palette is set again only in modes 0 and 2, from kept_palette; mode 1 just redraws.
void restore_screen_copy(int mode) {
  std::memcpy(screen_buffers.back_buffer, screen_buffers.second_buffer, kBufferBytes);
  screen_transition(mode);
}

int write_scr_sav() {
  read_palette(palette_state.kept_palette.data());
  grab_screen();
  // Only the pixels go into the file; kept_palette is not saved with them.
  return write_file_blocks(kScrSav, screen_buffers.back_buffer, kBufferBytes);
}

int restore_scr_sav(int mode) {
  if (!read_file_blocks(kScrSav, screen_buffers.back_buffer, kBufferBytes)) return 0;
  screen_transition(mode);
  return 1;
}

int restore_right_panel() { return restore_panel_rows(10, 400); }
int restore_right_panel_rows(int first_row) { return restore_panel_rows(first_row, 400); }

int save_gfx_slot(int slot) {
  return write_file_blocks(slot_file(slot).c_str(), palette_state.kept_palette.data(), kPaletteBytes, screen_buffers.second_buffer, kBufferBytes);
}

int load_gfx_slot(int slot) {
  Palette palette;
  // Reading into a local palette leaves kept_palette unchanged when the file cannot be read.
  if (!read_file_blocks(slot_file(slot).c_str(), palette.data(), kPaletteBytes, screen_buffers.back_buffer, kBufferBytes)) return 0;
  palette_state.kept_palette = palette;
  // Copying into second_buffer lets a later restore_screen_copy show the loaded picture.
  std::memcpy(screen_buffers.second_buffer, screen_buffers.back_buffer, kBufferBytes);
  return 1;
}

int save_screen_file(const char* file) {
  grab_screen();
  return write_file_blocks(file, screen_buffers.back_buffer, kScreenBytes);
}

int load_screen_file(const char* file) {
  if (!read_file_blocks(file, screen_buffers.back_buffer, kScreenBytes)) return 0;
  show_back_buffer();
  return 1;
}

void grab_banks_4_to_6() {
  copy_banks(screen_buffers.back_buffer, 4, 6, false);
  select_bank(0);
}

void show_banks_4_to_6() {
  copy_banks(screen_buffers.back_buffer, 4, 6, true);
  home_cursor();
}

void scroll_rect_up(int x1, int y1, int x2, int y2) {
  constexpr uint32_t kFirst = 4 * kBankBytes, kEnd = 7 * kBankBytes;
  grab_banks_4_to_6();
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth);
  // Rows go top to bottom, each taking the row 11 lines below it, so every source row is read
  // before it is overwritten. Rows whose source or target falls outside banks 4..6 are skipped.
  for (int y = y1; y <= y2 && x1 < x2; ++y) {
    uint32_t to = uint32_t(y * kScreenWidth + x1), from = uint32_t((y + 11) * kScreenWidth + x1);
    if (y < 0 || to < kFirst || from + uint32_t(x2 - x1) > kEnd) continue;
    std::memmove(screen_buffers.back_buffer + to, screen_buffers.back_buffer + from, size_t(x2 - x1));
  }
  show_banks_4_to_6();
}

void screen_transition(int mode) {
  if (mode == 0) {
    fade_out();
    clear_screen();
    set_palette(palette_state.kept_palette.data());
    make_ui_colours();
    // The palette is blanked before the blit so the picture is drawn unseen and fade_in reveals
    // it.
    blank_palette();
    blit_buffer(screen_buffers.back_buffer);
    fade_in();
  } else if (mode == 2) {
    clear_screen();
    set_palette(palette_state.kept_palette.data());
    make_ui_colours();
    blit_buffer(screen_buffers.back_buffer);
  } else {
    blit_buffer(screen_buffers.back_buffer);
  }
}

}  // namespace ndv
