// The life cycle of ndv: start-up in its fixed order, the outer loop between
// the title menu and a game, the start of a game, the run state's reset and the
// farewell screen.
#include "ndv/shell/startup.h"

#include <cctype>

#include "ndv/base/character_dir.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/mixer.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/text_state.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/death.h"
#include "ndv/shell/death_settling.h"
#include "ndv/shell/game_screen.h"
#include "ndv/shell/morning_checks.h"
#include "ndv/shell/setup_options.h"
#include "ndv/shell/title_menu.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/view_state.h"
#include "platform/pc.h"

namespace ndv {

void read_command_line(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string word(argv[i] ? argv[i] : "");
    if (word.size() > 99) continue;  // no word of ours is that long
    word = ascii_upper(word);
    if (word == "NOSOUND") sound_system.nosound = true;
    if (word == "GFXFIX") video.gfx_fix = 2;
  }
}

void startup_config() {
  load_setup();
  // A write of the ancestors' list that a stop cut off is settled before
  // anything reads the game's folder.
  settle_high_scores();
}

void start_game() {
  if (!load_character_files()) {
    program_state.game_state = kGameOver;  // the message has been shown: back to the title
    return;
  }
  load_game_data();
  welcome_screens();
  game_screen_flags.redraw_mode = kRedrawBlankView;
  notebox_flags.notes_suppressed = 1;
  redraw_game_screen();
  notebox_flags.notes_suppressed = 0;
  enter_area(AreaEntryMode::kArrive);
  program_state.area_entered_this_run = 1;
  settle_morning_at_start();
}

void farewell() {
  music_start(true, "GUITAR");
  clear_screen();
  pcx_flags.recompute = 1;
  load_pcx("KUKKU.PCX", 0, 10);
  draw_box(0, 500, 800, 600, kBoxBlue);
  text_state.no_fill = true;
  draw_window(0, 0, 800, 500, "You are leaving The Tundravale ... ");
  text_state.no_fill = false;
  out_text(10, 500, "Love the earth! It's under your feet every day - not too far away!", kTextWhiteOutlined);
  out_text(10, 515, "Something very ageless breathes within you, within us - do not let it suffocate.", kTextWhiteOutlined);
  out_text(10, 525, "Dare to hear your voice, dare to follow your spirit, dare to see and dare to feel... NOW!",
           kTextWhiteOutlined);
  draw_key_button(10, 570, " Press a key ");
  fade_in();
  get_key();
  fade_out();
  fade_out_sounds(0);
  closegr();
  exit_game("");
}

void play_chosen_game() {
  // The run state starts afresh before the game does: what the start settles
  // (the weather, the scene's flags) is what the first turn sees.
  pc::reset_run_state();
  if (program_state.game_state != kQuitProgram) shell_calls.start_game();
  if (program_state.game_state != kQuitProgram && program_state.game_state != kGameOver) turn_loop();
  // The way back to the title leaves no run state of this game for the next
  // one's start: a character loaded later in the same run would otherwise be
  // placed by a zoom or exit this one had made.
  pc::reset_run_state();
  fade_out();
  current_character.char_name.clear();
  current_character.char_dir.clear();  // no journal is written for a game that has ended
}

void ndv_program(int argc, char** argv) {
  truncate_checkpoint_log();
  log_checkpoint("main()");
  seed_random(0);
  pc::DosFile* out = pc::dos_stdout();
  pc::dos_fprintf(out, "Starting NdV ... \n\r");
  pc::dos_fprintf(out, "If I crash now, see NDV.DOC for troubleshooting ... \n\r");
  pc::dos_fflush(out);
  current_character.char_name.clear();
  read_command_line(argc, argv);
  if (!sound_system.nosound) main_sound_init();
  pc::reset_run_state();
  load_font_and_sprites();
  load_info_topics();
  picture_folder.pic_dir = "GFX";
  pcx_flags.pic_variant = true;
  initgr();

  while (program_state.game_state != kQuitProgram) {
    current_character.char_name.clear();
    clear_screen();
    startup_config();
    title_sequence();
    play_chosen_game();
  }
  farewell();
}

}  // namespace ndv
