// Screen-sized buffers: pictures are composed in them, pop-ups are undone from
// them, and screens are kept in files while full-screen pages run.
#pragma once
#include <cstdint>

#include "ndv/interface/vesa.h"

namespace ndv {

constexpr uint32_t kBufferBytes = 504000;  // 800 x 630

// The screen-sized buffers; like the screen, they outlive a game.
struct ScreenBuffers {
  // Pictures are decoded into it and screens grabbed into it; "SCR.SAV" holds it.
  uint8_t back_buffer[kBufferBytes] = {};
  // Keeps the screen under full-screen pages; "GFX%d.SAV" holds it.
  uint8_t second_buffer[kBufferBytes] = {};
  // The screen under a pop-up (save_screen_once, restore_saved_screen).
  uint8_t popup_buffer[kScreenBytes] = {};
  // Set while popup_buffer holds the game screen.
  bool popup_screen_held = false;
};
extern ScreenBuffers screen_buffers;

void grab_screen_to(uint8_t* buffer);
void blit_buffer(const uint8_t* buffer);
void grab_screen();
void show_back_buffer();
int back_buffer_pixel(int x, int y);
// Skips column 799, row 599 and, when `transparent` (the picture loader's
// transparency flag), colour 255.
void put_back_buffer_pixel(int x, int y, int colour, bool transparent = false);
// The byte at (x, y), or -1 outside the screen.
int read_back_buffer_pixel(int x, int y);

void save_screen_once();
void restore_saved_screen();
void save_screen_and_palette();
void restore_screen_copy(int mode);

// The file operations return 1 on success and 0 when a file cannot be opened,
// read whole or written whole; a failed read leaves the screen as it was.
int write_scr_sav();
int restore_scr_sav(int mode);
int restore_right_panel();
// Columns 500..799 of the rows first_row..400 of "SCR.SAV" put back on the
// screen: what a window over the panel's lower part covered.
int restore_right_panel_rows(int first_row);
int save_gfx_slot(int slot);
int load_gfx_slot(int slot);
int save_screen_file(const char* file);
int load_screen_file(const char* file);

void grab_banks_4_to_6();
void show_banks_4_to_6();
// Moves the rows y1..y2 (columns x1..x2-1) up by 11 rows; for rows 328..572.
void scroll_rect_up(int x1, int y1, int x2, int y2);
// Shows back_buffer: 0 fades through black with kept_palette, 2 puts
// kept_palette on at once, any other mode just shows it.
void screen_transition(int mode);

}  // namespace ndv
