#include "ndv/interface/vesa.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

VideoState video;

namespace {

constexpr uint16_t kVbeOk = 0x004F;
constexpr uint32_t kVbeBlockBytes = 256;
constexpr int kFallbackBankStep = 64;
constexpr int kFixBankStep = 2;
constexpr const char* kCheckpointLog = "NDVTEST.TXT";
constexpr const char* kGranularityFile = "GRANINFO";

// A video BIOS call through the extender; the real-mode AX after it, or 0
// when DPMI refused the call.
uint16_t video_bios(const pc::RealModeRegs& regs) {
  auto r = pc::real_mode_interrupt(0x10, regs);
  return r ? uint16_t(r->eax) : 0;
}

void say(const char* text) { pc::console_write(text); }

DosBlock controller_block, mode_block;

uint16_t block_word(const DosBlock& block, uint32_t offset) { return pc::peek16(block.address() + offset); }

// Reads the step that an earlier screen fix saved; false when there is none.
bool read_granularity_file(int* step) {
  pc::DosFile* f = pc::dos_fopen(kGranularityFile, "r");
  if (!f) return false;
  char line[20] = {};
  if (!pc::dos_fgets(line, sizeof line, f)) line[0] = '\0';
  pc::dos_fclose(f);
  *step = std::atoi(line);
  return true;
}

void write_granularity_file(int step) {
  pc::DosFile* f = pc::dos_fopen(kGranularityFile, "w");
  if (!f) return;
  pc::dos_fprintf(f, "%d\n", step);
  pc::dos_fclose(f);
}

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
  if (!controller_block.selector()) alloc_dos_block(&controller_block, kVbeBlockBytes);
  if (!controller_block.selector()) return 0;
  uint16_t segment = controller_block.segment();
  return video_bios({.ax = 0x4F00, .di = 0, .es = segment, .ds = segment}) == kVbeOk;
}

int get_vbe_mode_info(uint16_t mode) {
  if (!mode_block.selector()) alloc_dos_block(&mode_block, kVbeBlockBytes);
  if (!mode_block.selector()) return 0;
  uint16_t segment = mode_block.segment();
  if (!pc::real_mode_interrupt(0x10, {.ax = 0x4F01, .cx = mode, .di = 0, .es = segment, .ds = segment}))
    return 0;
  video.bank_step = block_word(mode_block, 4);
  video.width = block_word(mode_block, 18);
  video.height = block_word(mode_block, 20);
  video.bits_per_pixel = pc::peek8(mode_block.address() + 25);
  return 1;
}

int set_vesa_mode(uint16_t mode) {
  if (video_bios({.ax = 0x4F02, .bx = mode}) != kVbeOk) return 0;
  get_vbe_mode_info(mode);
  set_bank(0);
  return 1;
}

void set_bank(int bank) {
  // A card that never told its granularity gets the usual 64 KiB steps.
  int step = video.bank_step > 0 ? video.bank_step : kFallbackBankStep;
  uint16_t position = bank == 0 ? 0 : uint16_t(bank * 64 / step);
  for (uint16_t window = 0; window < 2; ++window) video_bios({.ax = 0x4F05, .bx = window, .dx = position});
}

void select_bank(int bank) {
  set_bank(bank);
  video.current_bank = bank;
}

void init_row_tables() {
  for (int y = 0; y < kScreenHeight; ++y) {
    int32_t start = y * kScreenWidth;
    video.row_offset[size_t(y)] = start;
    int32_t next_bank = (start / int32_t(kBankBytes) + 1) * int32_t(kBankBytes);
    int32_t column = next_bank - start;
    video.bank_boundary[size_t(y)] = column < kScreenWidth ? column : 0;
  }
}

void put_pixel(int x, int y, int colour) {
  if (!on_screen(x, y)) return;
  uint32_t offset = uint32_t(video.row_offset[size_t(y)] + x);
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
  uint32_t room = kBankBytes - in_bank;
  std::memset(window_at(in_bank), colour, uint32_t(length) < room ? uint32_t(length) : room);
}

void fill_rect(int x1, int y1, int x2, int y2, int colour) {
  home_cursor();
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 >= kScreenWidth) x2 = kScreenWidth - 1;
  if (y2 >= kScreenHeight) y2 = kScreenHeight - 1;
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) {
    int c = video.bank_boundary[size_t(y)];
    if (c != 0 && x1 < c && c <= x2) {
      fill_span(x1, y, colour, c - x1);
      fill_span(c, y, colour, x2 - c + 1);
    } else {
      fill_span(x1, y, colour, x2 - x1 + 1);
    }
  }
}

void draw_vline(int x, int y1, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) put_pixel(x, y, colour);
}

void clear_screen() {
  select_bank(0);
  fill_rect(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
}

void initgr(int) {
  if (video.initialised) return;
  set_text_background(0);
  truncate_checkpoint_log();
  log_checkpoint("initgr(): ");
  load_font_and_sprites();
  log_checkpoint("sprites & font loaded.");

  log_checkpoint("vesa get info -> ");
  bool info_failed = !get_vbe_info();
  log_checkpoint(info_failed ? "FAILED!" : "OK!");

  log_checkpoint("vesa set mode -> ");
  if (set_vesa_mode(kVesaMode800x600)) {
    log_checkpoint("OK!");
  } else {
    say("Your videocard doesn't support 800x600 VESA mode!\n\r");
    say(" Continue anyway (Y/N)? ");
    int answer = pc::dos_getch();
    if (answer != 'y' && answer != 'Y') pc::exit_program(0);
    say("Ok.");
  }
  video.width = kScreenWidth;
  video.height = kScreenHeight;
  video.bits_per_pixel = 8;
  if (video.bank_step <= 0) video.bank_step = kFallbackBankStep;
  char line[80];
  std::snprintf(line, sizeof line, "vesa_granularity = %d", video.bank_step);
  log_checkpoint(line);
  std::snprintf(line, sizeof line, "vwidth: %d vlength: %d vbpp: %d", video.width, video.height,
                video.bits_per_pixel);
  log_checkpoint(line);

  bool failed = info_failed || video.gfx_fix != 0;
  if (failed) video.bank_step = kFixBankStep;
  init_row_tables();
  load_game_palette();
  log_checkpoint("sprite paletter");

  bool settled = false;
  if (info_failed && video.gfx_fix == 0) {
    int step = 0;
    if (read_granularity_file(&step)) {
      video.bank_step = step;
      settled = true;
    }
  }
  if (video.gfx_fix != 0 || (failed && !settled)) {
    for (const char* text : {"There were some problems reading vesa information.",
                             "We'll now do a manual screen fix.",
                             "You can manually tune the graphics by pressing + and - keys.",
                             "ENTER saves the settings. This info is also shown as manual",
                             "screen fix starts but if the screen is so corrupted you can't",
                             "see anything at all start tuning by pressing + until the screen looks",
                             "fine and then press ENTER to save the settings."}) {
      say(text);
      say("\n\r");
    }
    say("\n\rPress any key to start manual screen fix ... \n\r");
    pc::dos_getch();
    log_checkpoint("gfx error prompted");
    video.bank_step = kFixBankStep;
    screen_fix();
    log_checkpoint("granular seek");
  }
  video.gfx_fix = 0;
  init_row_tables();
  log_checkpoint("calcie");
  clear_screen();
  log_checkpoint("clrgfx");
  set_text_background(0);
  video.initialised = true;
  log_checkpoint("initgr finished");
}

void closegr() {
  if (!video.initialised) return;
  pc::Regs r;
  r.ax = 0x0003;
  pc::int86(0x10, r);
  video.initialised = false;
}

void screen_fix() {
  int key = 0;
  while (key != '\r') {
    init_row_tables();
    clear_screen();
    draw_window(0, 0, 800, 600, "SCREEN FIX");
    draw_key_button(530, 580, "THIS SHOULD BE LOWER RIGHT CORNER");
    out_text(15, 20, "The whole screen should be colored and there should be textbox in the lower right corner.",
             1000 + 14);
    out_text(15, 30, "Press [+] and [-] to tune the screen and [ENTER] when the screen is correct.", 1000 + 14);
    char line[100];
    std::snprintf(line, sizeof line,
                  "Current step: %d (Possible steps are 2,4,8,16,32,64 and 128) -- Use [+] and [-] to change.",
                  video.bank_step);
    out_text(15, 40, line, 1000 + 15);
    key = pc::dos_getch();
    if (key == 0) {
      pc::dos_getch();  // the scan code of an extended key
    } else if (key == '+' && video.bank_step != 128) {
      video.bank_step *= 2;
    } else if (key == '-' && video.bank_step != 2) {
      video.bank_step /= 2;
    }
  }
  write_granularity_file(video.bank_step);
  video.gfx_fix = 0;
}

}  // namespace ndv
