/*
 * Switches the display to 800x600 with 8 bits per pixel and settles the bank step that the row
 * tables are built from, logging each stage. The step comes from the VESA query, from the GRANINFO
 * file or from screen_fix. In screen_fix the player tunes the step with + and - and saves it with
 * Enter. init_row_tables is rerun after each change of the step.
 */
#include "ndv/interface/graphics_mode.h"

#include <cstdio>
#include <cstdlib>

#include "ndv/interface/font_text.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr int kFixBankStep = 2;
constexpr const char* kGranularityFile = "GRANINFO";

void say(const char* text) { pc::console_write(text); }

// Reads the step that an earlier screen fix saved; false when there is none.
bool read_granularity_file(int* step) {
  // An empty or unreadable first line gives step 0 and still counts as a saved step.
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

}  // namespace

void initgr() {
  // Once setup has finished, a second call does nothing.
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
    const int answer = pc::dos_read_key();
    // Any answer other than y or Y ends the program with code 0.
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

  // A failed query or a fix already asked for starts from step 2.
  bool failed = info_failed || video.gfx_fix != 0;
  if (failed) video.bank_step = kFixBankStep;
  init_row_tables();
  load_game_palette();
  log_checkpoint("sprite paletter");

  bool settled = false;
  // The saved step is used only when the query failed and no fix was asked for. A missing file
  // leaves it to the screen fix.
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
    pc::dos_read_key();
    log_checkpoint("gfx error prompted");
    video.bank_step = kFixBankStep;
    screen_fix();
    log_checkpoint("granular seek");
  }
  // The fix request is cleared and the row tables are rebuilt with the final step before the
  // screen is cleared.
  video.gfx_fix = 0;
  init_row_tables();
  log_checkpoint("calcie");
  clear_screen();
  log_checkpoint("clrgfx");
  set_text_background(0);
  video.initialised = true;
  log_checkpoint("initgr finished");
}

void screen_fix() {
  int key = 0;
  // Each pass rebuilds the row tables with the current step and redraws the test screen, so every
  // change shows at once.
  while (key != '\r') {
    init_row_tables();
    clear_screen();
    draw_window(0, 0, 800, 600, "SCREEN FIX");
    draw_key_button(530, 580, "THIS SHOULD BE LOWER RIGHT CORNER");
    out_text(15, 20, "The whole screen should be colored and there should be textbox in the lower right corner.",
             kTextYellowOutlined);
    out_text(15, 30, "Press [+] and [-] to tune the screen and [ENTER] when the screen is correct.", kTextYellowOutlined);
    char line[100];
    std::snprintf(line, sizeof line,
                  "Current step: %d (Possible steps are 2,4,8,16,32,64 and 128) -- Use [+] and [-] to change.",
                  video.bank_step);
    out_text(15, 40, line, kTextWhiteOutlined);
    key = pc::dos_read_key();
    // The step doubles or halves between 2 and 128; starting from 2 it passes 4, 8, 16, 32 and 64.
    if (key == '+' && video.bank_step != 128) {
      video.bank_step *= 2;
    } else if (key == '-' && video.bank_step != 2) {
      video.bank_step /= 2;
    }
  }
  // When a later VESA query fails with no fix asked for, initgr reads this step back.
  write_granularity_file(video.bank_step);
  video.gfx_fix = 0;
}

}  // namespace ndv
