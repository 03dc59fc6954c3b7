/*
 * Draws the main play screen and the screens shown before play, and builds the screen cache files
 * on disk. redraw_game_screen reads game_screen_flags.redraw_mode to decide three things: whether
 * to clear the screen and reload the palette, whether to stop once the map view is set up, and
 * whether to draw the view or a black rectangle. show_story and show_story_of read a title, a
 * picture name and up to 22 story lines from story.txt in a world folder. welcome_screens calls
 * show_story after the optional first-entry welcome. make_screen_caches draws and saves each
 * missing cache, and uses screen_caches to show the first-run notice at most once per run.
 */
#include "ndv/shell/game_screen.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_banks.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/inventory.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/items/status_drawing.h"
#include "ndv/shell/character_screens.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {

// Lives for the whole run, so a second call to make_screen_caches that still finds a cache missing
// draws it without showing the notice again.
ScreenCaches screen_caches;

namespace {

// A story's lines begin at x 10 and end ten pixels before the window's right
// edge: a world's own story may have longer ones.
constexpr int kStoryLineWidth = 790 - 10;
constexpr int kStoryLines = 22;  // what fits below the picture

// Any key continues; its code is discarded.
void wait_key() { get_key(); }

// ys and lines must each hold at least count entries; the callers pass 15, 4 and 10 with arrays of
// exactly that size.
void write_lines(int x, const int* ys, const char* const* lines, int count, int colour) {
  for (int i = 0; i < count; ++i) out_text(x, ys[i], lines[i], colour);
}

// Loads the game palette itself because make_screen_caches calls this before it blanks the palette
// for the first missing cache; the key wait comes before any cache is drawn.
void first_run_notice() {
  clear_screen();
  load_game_palette();
  out_text(0, 0, "As this is the first time you run NDV we will now create some game-related graphics", kTextLightGrey);
  out_text(0, 10, "to your NDV directory. During this process the screen will blanked  but don't worry -", kTextLightGrey);
  out_text(0, 20, "the game will continue after a while.", kTextLightGrey);
  draw_key_button(0, 40, " Press any key and sit still for a moment ");
  wait_key();
}

// The armour and wounds pages: their background, the panel and the body.
void draw_body_page(const char* background) {
  // pcx_flags.transparent is set only for the ARMOUR.PCX load at 570,90, so later loads are drawn
  // opaque again.
  load_pcx(background, 0, 0);
  draw_panel_picture();
  pcx_flags.transparent = true;
  load_pcx("ARMOUR.PCX", 570, 90);
  pcx_flags.transparent = false;
}

}  // namespace

// kRedrawMapSetUpOnly skips clearing and the palette and returns right after setup_map_view. The
// other modes blank the palette and keep keep_palette set through every draw until after fade_in,
// then clear it.
void redraw_game_screen() {
  if (game_screen_flags.redraw_mode != kRedrawMapSetUpOnly) {
    clear_screen();
    load_game_palette();
    blank_palette();
    pcx_flags.keep_palette = true;
  }
  setup_map_view(field_text(player.map_name));
  if (game_screen_flags.redraw_mode == kRedrawMapSetUpOnly) return;
  draw_panel_layout();
  draw_status();
  draw_heading();
  // kRedrawBlankView leaves the view area from 15,25 to 464,484 black instead of drawing it.
  if (game_screen_flags.redraw_mode == kRedrawBlankView) fill_rect(15, 25, 464, 484, 0);
  else update_view();
  fade_in();
  pcx_flags.keep_palette = false;
}

// Only a directory name that passes is_plain_file_name(dir, 8) is opened. Otherwise the screen is
// still cleared and the palette blanked, as show_story_of would do, and 0 is returned.
int show_story() {
  const std::string dir = field_text(player.world_dir);
  if (!is_plain_file_name(dir, 8)) {
    clear_screen();
    load_game_palette();
    blank_palette();
    return 0;
  }
  return show_story_of(dir);
}

int show_story_of(const std::string& dir) {
  clear_screen();
  load_game_palette();
  blank_palette();
  // If story.txt cannot be opened, 0 is returned with the screen already cleared and the palette
  // blank.
  pc::DosFile* file = pc::dos_fopen((dir + "\\story.txt").c_str(), "rt");
  if (!file) return 0;
  std::string title, picture, line;
  // The first two lines are the window title and the picture's name, each read with a limit of
  // 4096.
  read_text_line(file, 4096, &title);
  read_text_line(file, 4096, &picture);
  // The title line ends "\n\r": its stray CR starts the picture's line.
  if (!picture.empty() && picture[0] == '\r') picture.erase(0, 1);
  pcx_flags.keep_palette = true;
  load_pcx("AAMU.PCX", 0, 10);
  text_state.no_fill = true;
  // Only the first 90 characters of the title reach the window caption.
  draw_window(0, 0, 800, 600, title.substr(0, 90).c_str());
  text_state.no_fill = false;
  draw_box(385, 28, 793, 335, kBoxBlue);
  // The picture is loaded only when its name passes is_plain_file_name(picture, 8); ".PCX" is
  // appended and it is drawn inside the blue box at 390,32.
  if (is_plain_file_name(picture, 8)) load_pcx((picture + ".PCX").c_str(), 390, 32);
  pcx_flags.keep_palette = false;
  // The story lies on the picture: its lines are outlined, green and, from
  // a line in brackets on, yellow.
  int colour = kTextLightGreenOutlined;
  // Stops after 22 lines or at the end of the file. Line n is drawn at y 340 + 11.75n, truncated:
  // n 1 gives 351 and n 21 gives 586. Once a line starts with '(' every later line stays yellow.
  for (int n = 0; n < kStoryLines && read_text_line(file, 4096, &line); ++n) {
    line = fitted_text(line, kStoryLineWidth);
    if (!line.empty() && line[0] == '(') colour = kTextYellowOutlined;
    out_text(10, int(340 + 11.75 * n), line.c_str(), colour);
  }
  pc::dos_fclose(file);
  fade_in();
  return 1;
}

void welcome_screens() {
  clear_screen();
  load_game_palette();
  // A journey to a new world sets up a new start, too; but he who walked to
  // the world's edge knows the game: no first-time welcome, no browser.
  const bool journey = player.distance_km > 0;
  // A pending_scenario above 99 marks a first entry, and both branches take 100 off it. A value of
  // 99 or less goes straight to the story. Armour is put on only when day_counter is at most 2.
  if (player.pending_scenario > 99 && journey) {
    if (player.day_counter <= 2) wear_all_armour();
    player.pending_scenario -= 100;
  } else if (player.pending_scenario > 99) {
    blank_palette();
    pcx_flags.keep_palette = true;
    load_pcx("AAMU.PCX", 0, 10);
    pcx_flags.keep_palette = false;
    draw_box(0, 500, 800, 600, kBoxBlue);
    text_state.no_fill = true;
    draw_window(0, 0, 800, 500, "Welcome to The Tundravale for the first time with this character!");
    text_state.no_fill = false;
    static constexpr int kYs[] = {300, 310, 320, 340, 350, 360, 370, 380, 410, 420, 430, 440, 450, 460, 480};
    static constexpr const char* kLines[] = {
        "You are now about to enter the Tundravale for the first time with this",
        "character. In the game-screen you can see list of commands by pressing",
        "?-key. From there on you may start to learn the secrets of the game.",
        "There is also very powerful online help system called 'the",
        "game-info browser'. You can activate it manually in the game-screen",
        "by pressing F1-key. The game also sometimes notifies you when it",
        "would be helpful to see more information about some topics by using",
        "the game-info browser.",
        "The world beyond the game is rich, exciting and deeper than what you",
        "will probably think of at first. Exploring it via game-info browser",
        "may greatly stimulate your imagination and make the game",
        "far more interesting and versatile.",
        "  For those who are willing to REALLY enter the Tundravale",
        "the game-info browser can answer to most of the questions - the",
        "rest lies upon your character."};
    write_lines(100, kYs, kLines, 15, kTextLightGreenOutlined);  // outlined: it lies on the picture
    static constexpr int kYs2[] = {510, 520, 540, 550};
    static constexpr const char* kLines2[] = {
        "We will now start the game-info browser for you to see how it works.",
        "Feel free to follow the links and press ESC when you wish to exit.",
        "You can start the browser in the game by pressing F1 if you feel",
        "like it or need to know more information about some topic."};
    write_lines(10, kYs2, kLines2, 4, kTextWhite);
    draw_key_button(10, 570, " Press any key to continue ");
    if (player.day_counter <= 2) wear_all_armour();
    player.pending_scenario -= 100;
    fade_in();
    wait_key();
    fade_out();
    clear_screen();
    // The browser opens on a cleared screen after the welcome has faded out.
    info_browser("THE TUNDRAVALE");
  }
  // The return value is ignored: the intro text and key button are drawn over whatever show_story
  // left, story or blank screen.
  show_story();
  static constexpr int kYs[] = {30, 40, 50, 60, 75, 85, 95, 110, 120, 130};
  static constexpr const char* kLines[] = {
      "The story below is a description of your", "startup scenario and a rough background of",
      "your character. You may find it interesting to", "follow or you can just ignore it. It only",
      "tells you what brought your character here -", "the rest is up to you. There are so many",
      "paths to follow, so many scenes to see, so", "many windbreezes to feel and ever so many",
      "secrets to find from the world around or", "within you..."};
  write_lines(10, kYs, kLines, 10, kTextUiBlack);
  draw_key_button(10, 160, " Press a key - The Tundravale awaits ");
  wait_key();
  fade_out();
}

// A cache whose file already exists is skipped. Each missing one is drawn on a cleared screen with
// a blank palette and keep_palette set, then saved with save_screen_file. Afterwards keep_palette
// is cleared, and the palette is blanked and the screen cleared even when nothing was drawn.
void make_screen_caches() {
  struct Cache {
    const char* file;
    void (*draw)();
  };
  static const Cache kCaches[] = {
      {"TASKER.SCR",
       [] {
         load_pcx("TASKPIC.PCX", 0, 10);
         draw_panel_picture();
         text_state.no_fill = true;
         draw_window(0, 0, 800, 600, "GAME COURSE & TASK INFORMATION");
         text_state.no_fill = false;
       }},
      {"ARMOURC.SCR", [] { draw_body_page("ALERT.PCX"); }},
      {"WOUNDS.SCR", [] { draw_body_page("SOCK.PCX"); }},
      {"SKILLS.SCR", draw_skills_background},
      {"RELIGIOUS.SCR", draw_ritual_frame},
      {"PROFILE.SCR", draw_profile_background},
  };
  for (const Cache& cache : kCaches) {
    if (file_exists(cache.file)) continue;
    if (!screen_caches.first_run_notice_shown) {
      screen_caches.first_run_notice_shown = true;
      first_run_notice();
    }
    blank_palette();
    clear_screen();
    pcx_flags.keep_palette = true;
    cache.draw();
    save_screen_file(cache.file);
  }
  pcx_flags.keep_palette = false;
  blank_palette();
  clear_screen();
}

}  // namespace ndv
