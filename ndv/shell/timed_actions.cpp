/*
 * Runs actions that take game time, and the Sleep command. spend_time refuses while a hostile
 * creature is adjacent. Otherwise it advances one minute at once, or it opens a progress window
 * over the panel and advances the world minute by minute. Each minute it checks for game over,
 * Escape, attack, injury and pending events before the minute is counted. Every exit puts back the
 * prompt target and the current object saved at entry. go_to_sleep lays the player down and runs
 * twenty world updates an hour until the hours pass or a wake code other than kSleptOut is set,
 * then prints the message for that code.
 */
#include "ndv/shell/timed_actions.h"

#include <cstdio>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/condition.h"
#include "ndv/items/game_clock.h"
#include "ndv/items/guardians.h"
#include "ndv/items/object_database.h"
#include "ndv/items/status_drawing.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/setup_options.h"
#include "ndv/talk/companions.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view.h"
#include "ndv/world/weather_state.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The top of the progress window over the panel: its title field, three rows
// above its box; what the window covered is put back from here down.
constexpr int kProgressWindowTop = 297;

// The wait of one minute of an action of that length, in milliseconds.
int minute_delay_ms(int minutes) {
  // Shorter actions wait longer per minute: 5 minutes take 1.5 s, 30 minutes 6 s, 400 minutes 40
  // s, and 480 minutes under 8 s.
  if (minutes < 10) return 300;
  if (minutes < 60) return 200;
  if (minutes <= 400) return 100;
  return 16;
}

// Reads the port, clears its two lowest bits and writes the value back; the loop does this every
// minute.
void silence_speaker() { pc::outportb(0x61, uint8_t(pc::inportb(0x61) & 0xFC)); }

// Actions over 59 minutes show the elapsed minute as hours and minutes: minute 125 shows "02:05"
// and minute 130 shows "02:10". Shorter actions show plain minutes.
void show_time_spent(int minute, int minutes) {
  char text[48];
  if (minutes > 59)
    std::snprintf(text, sizeof text, minute % 60 < 10 ? "0%d:0%d  (HOURS:MINS) " : "0%d:%d  (HOURS:MINS) ",
                  minute / 60, minute % 60);
  else
    std::snprintf(text, sizeof text, "%d MINUTES ", minute);
  // The text background is saved and put back, so the field is drawn on colour 7, the window's
  // fill, without changing later text.
  const int background = get_text_background();
  set_text_background(7);
  out_text(605, 325, text, kTextDarkGrey);
  set_text_background(background);
}

void draw_progress_window(std::string_view label) {
  draw_box(505, 300, 790, 380, 7);
  std::string title;
  // Lower-case ASCII letters lose 32 to become upper case and other characters stay, so "Resting"
  // becomes "RESTING ...".
  for (char c : label) title += char(c >= 'a' && c <= 'z' ? c - 32 : c);
  title += " ...";
  draw_sunken_field(508, kProgressWindowTop, 280, 14);
  draw_field_text(508, kProgressWindowTop, 280, title.c_str(), kTextLightRed);
  out_text(510, 325, "Time spent: ", kTextUi);
  out_text(510, 350, "Please wait or press ", kTextUi);
  // The button starts where the previous out_text left the cursor, ten pixels higher, so it
  // follows the text on its line.
  draw_key_button(cursor_x(), cursor_y() - 10, "<ESC>.");
  out_text(510, 360, "to cancel ...", kTextUi);
}

// What every way out of a timed action puts back.
struct Kept {
  // The prompt target at the start of the action.
  int target_x, target_y;
};

// Used by the one-minute path, the game-over exit and the abort exit; it makes the object saved at
// entry current again.
void put_back(const Kept& kept) {
  prompt_answers.target_x = kept.target_x;
  prompt_answers.target_y = kept.target_y;
  object_store.current_object = object_store.saved_object;
}

}  // namespace

int spend_time(int minutes, std::string_view label) {
  // Pain at entry. A rise during the loop counts as an injury, and the baseline moves up after the
  // question, so one injury asks only once.
  int pain = player.pain;
  // The object is saved before any check so every exit can restore it. The turn counts as used
  // even when the action is refused.
  object_store.saved_object = object_store.current_object;
  turn_flags.turn_used = 1;
  if (hostile_creature_adjacent()) {
    print_note("!Get rid of the combat situation first!");
    return 0;
  }
  const Kept kept{prompt_answers.target_x, prompt_answers.target_y};

  // One minute or less, zero and negative included, passes at once with no window or delay: one
  // minute and one point of each need.
  if (minutes <= 1) {
    ++player.minute;
    ++player.hunger;
    ++player.thirst;
    ++player.tiredness;
    local_objects_turn();
    timed_action.activity_sound.clear();
    put_back(kept);
    if (game_over()) return 0;
    update_view();
    return 1;
  }

  // Set for the whole action and cleared on every exit.
  timed_action.timed_task = 1;
  update_view();
  write_scr_sav();
  draw_progress_window(label);
  if (movement_flags.player_hidden) task_event(kHiddenWaitEvent);
  // The activity sound is taken once and cleared, so it serves only this action; with sound
  // effects off it is dropped.
  std::string sound = setup.sound_effects ? timed_action.activity_sound : std::string();
  timed_action.activity_sound.clear();

  for (int i = 1; i <= minutes; ++i) {
    // Restarted whenever it has stopped, so it lasts the whole action.
    if (!sound.empty() && !sound_playing()) play_sound(sound.c_str(), kPlayLooped);
    rest_player();
    notebox_state.notebox_lines = 0;
    advance_clock();
    // The clock can end the game; the display, delay and world update are then skipped.
    if (!game_over()) {
      show_time_spent(i, minutes);
      silence_speaker();
      pc::delay_ms(uint32_t(minute_delay_ms(minutes)));
      local_objects_turn();
    }
    // Checked again because local_objects_turn can also end the game.
    if (game_over()) {
      // His folder is gone: nothing of the action is finished, nothing drawn.
      put_back(kept);
      timed_action.timed_task = 0;
      stop_all_sounds();
      return 0;
    }
    update_view();
    check_event_timer();
    draw_need_bars();

    bool abort = false;
    // A pending event cuts the action only while more than 200 minutes remain. In a 480-minute
    // wait, minute 250 can abort (230 left) but minute 300 cannot (180 left).
    if (minutes - i > 200 && event_flags.pending_event != 0) {
      abort = true;
      if (loaded_map.map_level != kWorldMapKind) print_note("You suddenly feel suspicious and alert.");
    }
    // A waiting key is consumed; only Escape aborts.
    if (pc::keyboard_peek()) abort = get_key() == kKeyEscape;
    if (hostile_creature_adjacent()) {
      print_note("!You have been attacked!");
      abort = true;
    }
    if (player.pain > pain) {
      print_note("!You got injured!");
      pain = player.pain;
      print_note("?Abort task? ");
      // An answer of 1 aborts.
      abort = ask_yes_no() == 1;
    }
    if (abort) {
      restore_right_panel_rows(kProgressWindowTop);
      update_view();
      draw_status();
      print_note("!Task aborted!");
      put_back(kept);
      timed_action.timed_task = 0;
      stop_all_sounds();
      return 0;
    }
    // Only minutes not cut short are counted. Needs grow by 2 a minute here, against 1 in the
    // one-minute path.
    ++player.minute;
    player.hunger += 2;
    player.thirst += 2;
    player.tiredness += 2;
  }
  // Normal completion does the same restores as put_back, with the panel rows restored and the
  // view redrawn between them.
  stop_all_sounds();
  timed_action.timed_task = 0;
  restore_right_panel_rows(kProgressWindowTop);
  prompt_answers.target_x = kept.target_x;
  prompt_answers.target_y = kept.target_y;
  update_view();
  draw_status();
  object_store.current_object = object_store.saved_object;
  return 1;
}

void go_to_sleep() {
  // Lying down ends hiding. kSleptOut means no reason to wake has been found yet.
  movement_flags.player_hidden = 0;
  sleep_state.wake_code = kSleptOut;
  // Under 200 tiredness the command is refused, with hiding already ended.
  if (player.tiredness < 200) {
    print_note("!You are not tired!");
    return;
  }
  // Tiredness 450 with rnd(5) returning 2 gives 4 + 2 + 1 = 7 hours; no sleep is longer than 12.
  int hours = player.tiredness / 100 + rnd(5) + 1;
  if (hours > 12) hours = 12;
  if (get_terrain(player_position.player_x, player_position.player_y) == terrain_byte::kRoad) {
    sleep_state.wake_code = kNightmareWake;  // a sleep on the road ends in a nightmare
  }
  print_note(":You lay down and fall asleep.");
  player.posture = kPostureLying;
  sleep_state.sleeping = 1;
  draw_status();
  fade_view();
  print_note("#Zzzz... [HOLD ON]");
  note_guardian_act(1, 4);
  // Notes and view drawing are held for the whole sleep and released before the waking message.
  notebox_flags.notes_suppressed = 1;
  view_flags.view_drawing_held = 1;

  // A bad dream ends the sleep after its first world update.
  const bool nightmare = sleep_state.wake_code == kNightmareWake;
  // The nightmare code is cleared so the loops can start. The first update sets it again, which
  // ends both loops after one world update.
  if (nightmare) sleep_state.wake_code = kSleptOut;
  for (int hour = 0; hour < hours && sleep_state.wake_code == kSleptOut; ++hour) {
    // Twenty world updates make an hour; any wake code ends the hour early.
    for (int update = 0; update < 20 && sleep_state.wake_code == kSleptOut; ++update) {
      local_objects_turn();
      if (game_over()) break;
      if (nightmare) sleep_state.wake_code = kNightmareWake;
      if (hostile_creature_adjacent()) sleep_state.wake_code = kAttackedWake;
      // A player set standing during the updates wakes.
      if (player.posture == kPostureStanding) sleep_state.wake_code = kNotLyingWake;
    }
    if (game_over()) break;
    // Every hour begun, even one cut short, takes 100 tiredness, floored at zero. Clock, fatigue
    // and needs change only for hours slept out.
    player.tiredness = player.tiredness > 100 ? player.tiredness - 100 : 0;
    if (sleep_state.wake_code != kSleptOut) break;
    player.fatigue = 0.0f;
    ++player.hour;
    advance_clock();
    if (game_over()) break;
    // Each full hour adds 60 thirst and 80 hunger.
    player.thirst += 60;
    player.hunger += 80;
    // With night safety set, no events are checked during sleep; the flag is cleared when sleep
    // ends.
    if (!ritual_state.night_safety) check_event_timer();
  }
  notebox_flags.notes_suppressed = 0;
  view_flags.view_drawing_held = 0;
  if (game_over()) {
    // He never wakes: the game goes back to the title.
    sleep_state.sleeping = 0;
    ritual_state.night_safety = 0;
    return;
  }

  // Only sleeping out or being stood up leads to stand_up; other wakes leave the player lying.
  bool rise = false;
  switch (sleep_state.wake_code) {
    case kSleptOut:
    case kNotLyingWake:
      print_note(":You wake up.");
      rise = true;
      break;
    case kAttackedWake: print_note("!You awake! You have been attacked."); break;
    case kNightmareWake:
      // Merit loses 2 only when above 1, so it cannot go below zero.
      if (player.merit > 1) player.merit = uint8_t(player.merit - 2);
      print_note("!You wake up sweating! You just saw a worst nightmare you have ever seen!");
      print_note("You hear silent voices from the shadows and notice that your limbs are aching a lot.");
      break;
    case kEventWake:
      print_note("Something wakes you up.");
      print_note(rnd(2) == 0 ? "You think you heard some rustle." : "You think you saw something move in the distance.");
      break;
    case kColdWake: print_note("Brr! You wake up shivering from the coldness."); break;
    case kRainWake:
      print_note("!You wake up to the rain.");
      // Waking to rain also makes it rain.
      weather.raining = 1;
      break;
    case kStrangeNightWake: print_note("A strange feeling wakes you up."); break;
    default: break;
  }
  note_more();
  if (rise) stand_up();
  draw_status();
  update_view();
  turn_flags.turn_used = 1;
  if (spouse_adjacent()) {
    print_note(":You are happy to wake up by the side of your beloved one.");
    heal_player_wounds(0);
  }
  // Thirst above 3000 is capped at 3000; hunger is only reported.
  if (player.thirst > 3000) {
    print_note(":You feel VERY thirsty!");
    player.thirst = 3000;
  }
  if (player.hunger > 3000) print_note(":You feel VERY hungry!");
  sleep_state.sleeping = 0;
  ritual_state.night_safety = 0;
}

}  // namespace ndv
