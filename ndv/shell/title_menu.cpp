/*
 * Shows the intro and the title and runs the main menu that picks the character to play.
 * title_sequence plays the animated logo only when no area has been entered this run. It builds
 * the title from blocks, waits for a key unless one skipped the intro, then draws the second
 * picture with credits and hands over to main_menu. The menu acts on the first letter of the
 * selected entry's text, so the entries must keep distinct initials. choose_saved_character shows
 * the folders from list_saved_characters in a scrolling window and sets or clears the character
 * name.
 */
#include "ndv/base/program_state.h"
#include "ndv/shell/title_menu.h"

#include <cstdio>
#include <cstring>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/death.h"
#include "ndv/shell/death_files.h"
#include "ndv/shell/game_screen.h"
#include "ndv/shell/setup_options.h"
#include "platform/pc.h"

namespace ndv {

const char* const kTitleFreeLine = "Made by the Tundravale workshop -- free to play and to share";
// Drawn in order by print_credits, the first line in its own style.
const char* const kCreditLines[6] = {
    "Tundravale -- a tale of snow, spruce and still water",
    "Story, rules and code: the Tundravale workshop",
    "Pictures and sprites painted from our own palette of the North",
    "Sounds of wind, water, fire and footsteps made by our own tools",
    "Thanks to everyone who walked the tundra with us and told what they found",
    "Keep warm, keep fed, and listen to the forest",
};


namespace {

// entry_text maps 0 to 3 and every other index to QUIT.
constexpr int kEntries = 5;
// Rows visible at once in the saved-character list.
constexpr int kShownNames = 15;

void print_title_texts() {
  print_centered(270, "Tundravale RPG -- A unique role playing game taking place in the far North ages ago", kTextYellowOutlined);
  print_centered(280, "Version 1.0", kTextBrightOutlined);
  print_centered(290, kTitleFreeLine, kTextBrightOutlined);
  print_centered(320, "...come and live in the far North", kTextYellowOutlined);
  print_centered(330, "for as long as wits and luck will carry you...", kTextYellowOutlined);
}

void print_credits() {
  draw_box(0, 521, 800, 600, kBoxOlive);
  for (int i = 0; i < 6; ++i) print_centered(527 + 11 * i, kCreditLines[i], i == 0 ? kTextUiOutlined : kTextBrightOutlined);
}

bool key_waiting() { return pc::dos_kbhit(); }

// The animated logo before the first game of the run.
void animated_logo() {
  // Reads the port, clears its two lowest bits and writes the value back.
  pc::outportb(0x61, uint8_t(pc::inportb(0x61) & 0xFC));
  pc::delay_ms(500);
  pcx_flags.transparent = true;
  load_pcx("RLOGO.PCX", 240, 200);
  fade_in();
  // 1 lets the intro run. A key sets it to -1, which stops the logo loop, skips the wait, the
  // remaining title stages and the press-a-key prompt.
  palette_state.intro_fade = 1;
  // The logo is redrawn each step so the moving picture leaves no trail. It moves 5 rows a step
  // from row 220 to row 290: 15 steps of 250 ms.
  for (int p = 220; p < 295 && palette_state.intro_fade == 1; p += 5) {
    load_pcx("RLOGO.PCX", 240, 200);
    if (p < 290) {
      // Dashed segments start every 7 rows from 228 to just past the picture's top; at p 250 they
      // start at 228, 235, 242, 249 and 256.
      for (int y = 228; y < p + 13; y += 7) {
        draw_vline(380, y, y + 3, 14);
        draw_vline(406, y, y + 3, 14);
      }
    }
    load_pcx("LOMBEN.PCX", 375, p);
    pc::delay_ms(250);
    if (key_waiting()) palette_state.intro_fade = -1;
  }
  pcx_flags.transparent = false;
  print_centered(400, "You've been invited to ...", kTextYellowOutlined);
  // Up to 5000 waits of one millisecond, about five seconds, ended early by a key.
  for (int i = 0; i < 5000 && palette_state.intro_fade == 1 && !key_waiting(); ++i) pc::delay_ms(1);
  fade_out();
  clear_screen();
}

// The title built from blocks over the first picture, stage by stage.
void title_blocks() {
  struct Block {
    const char* name;
    int dx, dy;
  };
  // Three stages of up to four blocks, each placed at an offset from (240, 125); a null name
  // leaves a slot empty.
  static const Block kStages[3][4] = {
      {{"VBLOCK.PCX", 20, 0}, {"HBLOCK.PCX", 20, 114}, {"VBLOCK.PCX", 70, 0}, {nullptr, 0, 0}},
      {{"LBLOCK.PCX", 110, 0}, {"VBLOCK.PCX", 100, 0}, {"RBLOCK.PCX", 110, 30}, {"LBLOCK.PCX", 100, 70}},
      {{"LBLOCK.PCX", 200, 70}, {"RBLOCK.PCX", 170, 70}, {"VBLOCK.PCX", 170, 0}, {"VBLOCK.PCX", 230, 0}},
  };
  pcx_flags.transparent = true;
  pcx_flags.keep_palette = true;
  for (const auto& stage : kStages) {
    // The key is only peeked, so it stays waiting and every later stage is skipped too.
    if (key_waiting()) {
      palette_state.intro_fade = -1;
      continue;
    }
    for (const Block& block : stage)
      if (block.name) load_pcx(block.name, 240 + block.dx, 125 + block.dy);
  }
  pcx_flags.transparent = false;
  pcx_flags.keep_palette = false;
}

std::string entry_text(int entry) {
  switch (entry) {
    // No character named gives CREATE A CHARACTER, otherwise PLAY "name"; main_menu dispatches on
    // the C or the P.
    case 0: return current_character.char_name.empty() ? "CREATE A CHARACTER" : "PLAY \"" + current_character.char_name + "\"";
    case 1: return "LOAD SAVED CHARACTER";
    case 2: return "SETUP OPTIONS";
    case 3: return "ANCESTORS";
    default: return "QUIT";
  }
}

void draw_menu(int selected) {
  draw_window(610, 11, 180, 205, "Options:");
  const int bar = nearest_colour({20, 30, 50});
  for (int i = 0; i < kEntries; ++i) {
    std::string text = entry_text(i);
    if (i == selected) {
      // Bars step 23.5 rows and buttons step 25: entry 0's bar starts at 41 under a button at 35,
      // and entry 4's bar and button both start at 135.
      const int y = int(41 + 23.5 * i);
      fill_rect(613, y, 786, y + 20, bar);
      text = "<" + text + ">";
    }
    draw_key_button(615, 35 + 25 * i, text.c_str());
  }
  char hint[40];
  std::snprintf(hint, sizeof hint, "%c*%c*ENTER.To select*", 24, 25);
  draw_button_row(615, 187, hint);
}

// The menu until the player plays or quits.
void main_menu() {
  // With no character named, the cursor starts on LOAD SAVED CHARACTER, otherwise on PLAY.
  int selected = current_character.char_name.empty() ? 1 : 0;
  for (;;) {
    forget_last_sound();
    play_sound("KLING", 0);
    draw_menu(selected);
    const int key = get_key();
    if (key == kKeyUp && selected > 0) --selected;
    if (key == kKeyDown && selected < kEntries - 1) ++selected;
    // Arrows move the selection within 0 to 4; any key but Enter only redraws.
    if (key != '\r') continue;
    play_sound("HARR", 0);
    switch (entry_text(selected)[0]) {
      case 'C':
        save_screen_and_palette();
        // Creation alone also saves and reloads graphics slot 4 and restores screen copy 2 instead
        // of 1.
        save_gfx_slot(4);
        create_character();
        load_gfx_slot(4);
        restore_screen_copy(2);
        break;
      // P and Q leave the menu; every other action returns to it.
      case 'P': return;
      case 'L':
        save_screen_and_palette();
        choose_saved_character();
        restore_screen_copy(1);
        break;
      case 'S':
        save_screen_and_palette();
        setup_screen();
        restore_screen_copy(1);
        break;
      case 'A':
        save_screen_and_palette();
        show_high_scores(0);
        restore_screen_copy(1);
        break;
      case 'Q': program_state.game_state = kQuitProgram; return;
    }
  }
}

}  // namespace

// x is 400 minus half the text width, which centres the text on an 800-pixel screen.
void print_centered(int y, const char* text, int colour) { out_text(400 - text_width(text) / 2, y, text, colour); }

std::vector<std::string> list_saved_characters() {
  std::vector<std::string> names;
  pc::DosFindData found;
  const std::string pattern = game_path("*.*");
  // The dead are offered to nobody: not while the death is marked and not
  // yet finished either.
  const std::string dying = folder_of_the_marked_death();
  // Only directories are kept; names starting with '.', device names and the folder of the marked
  // death are skipped.
  for (int r = pc::dos_findfirst(pattern.c_str(), pc::kAttrDirectory, &found); r == 0;
       r = pc::dos_findnext(&found)) {
    // A folder named after a device (CON) would read the keyboard as its record.
    if (!(found.attrib & pc::kAttrDirectory) || found.name[0] == '.' ||
        pc::dos_is_device_name(found.name) || (!dying.empty() && pc::ascii_upper(found.name) == dying))
      continue;
    const std::string dir = game_path(found.name);
    // A save cut off in a character's folder is finished or undone before it
    // is listed; a folder the game did not mark as a character's is not
    // settled.
    if (is_character_folder(found.name)) settle_character_folder(found.name);
    // One whose record is lost is listed, for his load to say so, at every
    // start until the player acts on it.
    if (!pc::dos_exists((dir + "\\" + found.name + ".NVS").c_str()) && !record_lost(found.name)) continue;
    names.push_back(found.name);
  }
  return names;
}

void choose_saved_character() {
  draw_window(610, 11, 180, 300, "Saved characters:");
  char hint[40];
  std::snprintf(hint, sizeof hint, "%c*%c*ENTER.To select*", 24, 25);
  draw_button_row(615, 281, hint);
  const std::vector<std::string> names = list_saved_characters();
  // With none saved, the window says so, waits for a key and returns with char_name unchanged.
  if (names.empty()) {
    out_text(620, 41, "No saved files!", kTextUi);
    out_text(620, 71, "Press a key...", kTextUi);
    get_key();
    return;
  }
  // The window's fill colour is read from the screen so rows can be cleared to it.
  const int background = get_pixel(620, 41);
  const int highlight = nearest_colour({20, 30, 50});
  const int count = int(names.size());
  int selected = 0, first = 0;
  for (;;) {
    // The list scrolls, so every saved character can be reached.
    if (selected < first) first = selected;
    // With 20 names and the selection moving to 15, first becomes 1 and rows 1 to 15 show.
    if (selected >= first + kShownNames) first = selected - kShownNames + 1;
    // All 15 rows are cleared before the redraw, so a shorter list leaves no stale names.
    fill_rect(613, 38, 786, 41 + 13 * kShownNames, background);
    for (int i = 0; i < kShownNames && first + i < count; ++i) {
      const bool chosen = first + i == selected;
      set_text_background(chosen ? highlight : background);
      out_text(620, 41 + 13 * i, (" " + names[size_t(first + i)] + " ").c_str(), chosen ? kTextUiOutlined : kTextBrightOutlined);
    }
    set_text_background(0);
    const int key = get_key();
    if (key == kKeyUp && selected > 0) --selected;
    if (key == kKeyDown && selected < count - 1) ++selected;
    if (key == '\r') {
      current_character.char_name = names[size_t(selected)];
      return;
    }
    if (key == kKeyEscape) {
      // Escape clears the name, so entry 0 of the menu reads CREATE A CHARACTER again.
      current_character.char_name.clear();
      return;
    }
  }
}

void title_sequence() {
  // Only the menu's Quit entry changes this to kQuitProgram.
  program_state.game_state = kPlaying;
  log_checkpoint("NdV_Start");
  make_screen_caches();
  pcx_flags.recompute = 1;
  // Title music starts only with sound effects on and nothing already playing.
  if (sound_system.sound_effects && !sound_playing()) play_sound("ALKUJOIK", 1);
  if (!program_state.area_entered_this_run) animated_logo();

  pcx_flags.recompute = 1;
  load_pcx("NDVSTART.PCX", 0, 0);
  palette_state.intro_fade = 1;
  fade_in();
  title_blocks();
  print_title_texts();
  // A key that skipped the intro also skips this prompt, and the flush drops it so it never
  // reaches the menu.
  if (palette_state.intro_fade != -1) {
    draw_key_button(275, 10, " Press a key to continue ");
    get_key();
  }
  pc::keyboard_flush();

  // 0 after the intro, so neither -1 nor 1 carries into later fades.
  palette_state.intro_fade = 0;
  fade_out_sounds(0);
  load_pcx("NDVSTAR2.PCX", 0, 0);
  set_colour(0);
  draw_rect(0, 0, 799, 599);
  print_title_texts();
  print_credits();
  // Returns on P or Q; the screen fades out either way.
  main_menu();
  fade_out();
  clear_screen();
}

}  // namespace ndv
