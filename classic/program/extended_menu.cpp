// The extended command menu of F5 (the rarer commands, one letter each) and
// the credits of the v key.
#include "classic/program/extended_menu.h"

#include <string>

#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_panel.h"
#include "classic/core/item_records.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "classic/program/overlay_ops.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The first character of each line is the key that picks it, and it matches a case in
// extended_menu's switch.
constexpr const char* kMenuLines[] = {
    "cTalk to someone",        "nName (call) an item",  "mToggle Music ON/OFF",
    "wUse your pocket watch",  "sSeppuku (Suicide)",    "rRide with a horse",
    "tTie/Untie horse",        "dCome down from saddle", "lPull or push lever",
};

// Saves columns 1..42 and rows 1..24 so extended_menu can restore them after one key is read. The
// nine lines fill rows 3 to 11, and the prompt sits at row 15.
void draw_menu() {
  save_screen_box(1, 1, 42, 24);
  draw_wide_frame("EXTENDED COMMANDS:");
  textcolor(kYellow);
  int row = 3;
  for (const char* line : kMenuLines) {
    gotoxy(5, row++);
    write_menu_line(line);
  }
  gotoxy(5, 15);
  textcolor(kBrown);
  write("Extented Command: ");
}

// The music_setting string is both the state and the word in the message. "ON" becomes "OFF" and
// silences the speaker at once. Any other value, including an empty one, becomes "ON".
void toggle_music() {
  if (game.music_setting == "ON") {
    game.music_setting = "OFF";
    game.sound_on = false;
    speaker_off();
  } else {
    game.music_setting = "ON";
    game.sound_on = true;
  }
  put_message("Musics " + game.music_setting + ".", true);
}

// Minutes are padded to two digits but hours are not, so hour 7 and minute 5 show as "7:05".
void pocket_watch() {
  std::string minute = std::to_string(hero.minute);
  if (minute.size() == 1) minute = "0" + minute;
  put_message("Your watch is " + std::to_string(hero.hour) + ":" + minute + ".", true);
}

void seppuku() {
  put_message("Really? This will end your game (and your life). (Y/N)? ", false);
  if (!get_yes_no()) return;
  // Without a first weapon the command only redraws, and the game goes on.
  if (hero.first_weapon == 0) {
    put_message("You must have a primary weapon...", true);
    redraw_map_window();
    draw_hero_panel();
    return;
  }
  redraw_map_window();
  draw_hero_panel();
  put_message("Killing myself ... ", false);
  load_wpd_record(hero.first_weapon);
  // The weapon record is copied, so the cries and the death cause use the name and sounds loaded
  // here.
  const WpdRecord blade = current_weapon;
  // Each cry is appended to the weapon's own sound list, so six lists play in turn.
  for (const char* cry : {" Agh", " BadHit Agh2", " Agh", " Agh Agh2", " Agh", " BadHit"})
    play_sound_list(blade.sounds + cry);
  // The cause is cut to 40 characters.
  game.death_cause = ("seppuku by " + blade.name).substr(0, 40);
  // The damage equals the hero's current hit points.
  hero_take_damage(uint8_t(hero.hit_points));
  redraw_map_window();
}

}  // namespace

// Every use of the menu costs a turn, even Escape: the key table marks it.
void extended_menu() {
  draw_menu();
  // The box is restored before any command runs, so each command draws over the map rather than
  // over the menu.
  const int key = read_key_code();  // an extended key runs nothing
  restore_screen_box();
  // r, t, d and c redraw the map before running. Any key without a case, Escape included, runs
  // nothing, but the map and panel are still redrawn and the pending key is still cleared.
  switch (key) {
    case 'l':
      if (game.outdoors) put_message("No use in countryside.", true);
      else pull_lever();
      break;
    case 'n': ovl_name_item(); break;
    case 'r': redraw_map_window(); ride_horse(); break;
    case 't': redraw_map_window(); tie_untie_horse(); break;
    case 'd': redraw_map_window(); dismount_horse(); break;
    case 'c': redraw_map_window(); chat_options(); break;
    case 'm': toggle_music(); break;
    case 's': seppuku(); break;
    case 'w': pocket_watch(); break;
    default: break;
  }
  redraw_map_window();
  draw_hero_panel();
  clear_pending_key();
}

// Four lines, one message each, with no other state touched.
void show_credits() {
  put_message("Tundravale classic, version 1.0: a tale of the cold north.", true);
  put_message("Thanks to every wanderer who walked these caves before you.", true);
  put_message("Thanks to the tellers of winter tales by the fire.", true);
  put_message("And thanks to you, for keeping the old roads walked.", true);
}

}  // namespace classic
