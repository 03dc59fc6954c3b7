/*
 * Turns one key from the game screen into a command through the CommandCalls table, so the
 * dispatcher reaches every screen through stored calls rather than direct ones. game_command_calls
 * builds a table from the shell's own functions for command_calls, which extended_commands,
 * dispatch_key and command_turn read; hand_in_combat_calls also sets some of its entries.
 * command_turn resets the per-turn state, runs any pending course step, then waits for a key while
 * redrawing the view, and passes the key to dispatch_key. dispatch_key returns 0 only when the
 * game is quit with saving.
 */
#include "ndv/shell/command_dispatcher.h"

#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/followers.h"
#include "ndv/creatures/looking.h"
#include "ndv/creatures/player_attack.h"
#include "ndv/creatures/wound_care.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/crafting.h"
#include "ndv/items/drinks.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/hide_work.h"
#include "ndv/items/inventory.h"
#include "ndv/items/inventory_commands.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/making.h"
#include "ndv/items/rituals.h"
#include "ndv/items/skill_use.h"
#include "ndv/items/skills.h"
#include "ndv/items/status_drawing.h"
#include "ndv/shell/armour_screens.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/character_screens.h"
#include "ndv/shell/death.h"
#include "ndv/shell/developer_commands.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/help_screens.h"
#include "ndv/shell/setup_options.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/talk/conversation.h"
#include "ndv/world/arrival.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {


namespace {

constexpr int kRedrawEvery = 50;  // hundredths of a second while waiting

// The switch in extended_commands expects this menu to return the entry's leading capital.
int extended_menu() {
  return choice_menu(8, "Extended Commands", "Talk to someone", "Fill container/Milk an animal",
                     "Rise on your feet", "Wounds and injuries", "Cut a carcass (for meat etc.)", "Sleep",
                     "Pack an animal", "Unpack an animal");
}

void show_log() { show_player_log(current_character.char_dir); }
void show_info(const char* topic) { show_info_topic(topic); }

}  // namespace

CommandCalls game_command_calls() {
  CommandCalls c{};
  c.show_command_name = show_command_name;
  c.move_player = move_player;
  c.enter_place = enter_place;
  c.zoom_map = zoom_map;
  c.skill_by_hot_key = skill_by_hot_key;
  c.draw_heading = draw_heading;
  c.update_view = update_view;
  c.character_screens = character_screens;
  c.debug_keys = debug_keys;
  c.pick_up_at = pick_up_at;
  c.spend_time = spend_time;
  c.rest_player = rest_player;
  c.make_command = make_command;
  c.look_at_square = look_at_square;
  c.choose_direction = choose_direction;
  c.help_screen = help_screen;
  c.show_armour_coverage = show_armour_coverage;
  c.discard_items = discard_items;
  c.inventory_command = inventory_command;
  c.show_player_log = show_log;
  c.quit_command = quit_command;
  c.draw_status = draw_status;
  c.skill_command = [] { skill_command(); };
  c.exchange_weapons = exchange_weapons;
  c.cmd_close_door = cmd_close_door;
  c.cmd_open_door = cmd_open_door;
  c.cmd_hide = cmd_hide;
  c.quaff_command = quaff_command;
  c.read_command = read_command;
  c.attack_menu = attack_menu;
  c.show_info_topic = show_info;
  c.look_command = look_command;
  c.ritual_command = ritual_command;
  c.show_known_areas = show_known_areas;
  c.extended_menu = extended_menu;
  c.chat_command = chat_command;
  c.fill_container = fill_container;
  c.stand_up = stand_up;
  c.choose_wound = choose_wound;
  c.butcher_carcass = butcher_carcass;
  c.go_to_sleep = go_to_sleep;
  c.pack_command = pack_command;
  c.unpack_animal = unpack_animal;
  return c;
}

// Read by every dispatcher function below; game_command_calls returns a filled table for it.
CommandCalls command_calls;

void extended_commands() {
  const CommandCalls& c = command_calls;
  switch (c.extended_menu()) {
    case 'T': c.show_command_name("Talk to someone"); c.chat_command(); break;
    case 'F': c.show_command_name("Fill/Milk"); c.fill_container(); break;
    case 'R': c.show_command_name("Rise on your feet"); c.stand_up(); break;
    case 'W': c.show_command_name("Wounds and injuries"); c.choose_wound(); break;
    case 'C': c.show_command_name("Cut a carcass"); c.butcher_carcass(); break;
    case 'S': c.show_command_name("Sleep"); c.go_to_sleep(); break;
    case 'P':
      c.show_command_name("Pack an animal");
      // Packing and unpacking are refused with a note while in a shop with the trader watching.
      if (player.in_shop == 1 && scene_flags.trader_watching) print_note("*eJ");
      else c.pack_command();
      break;
    case 'U':
      c.show_command_name("Unpack an animal");
      if (player.in_shop == 1 && scene_flags.trader_watching) print_note("*eK");
      else c.unpack_animal();
      break;
    default: break;
  }
}

namespace {

// The turning keys: the turn kind of turn_heading and what it counts.
struct Turn {
  // kind is passed to turn_heading, with -1 meaning no turn; counts is added to the free actions.
  int key, kind, counts;
};
// End and PgDn pass kind 0 and count two actions; the keypad keys leave the heading alone and
// count one.
constexpr Turn kTurns[] = {
    {kKeyLeft, 2, 1}, {kKeyRight, 1, 1}, {kKeyHome, 3, 1}, {kKeyPgUp, 4, 1},
    {kKeyEnd, 0, 2},  {kKeyPgDn, 0, 2},  {kKeyPadMinus, -1, 1}, {kKeyPadCentre, -1, 1}, {kKeyPadPlus, -1, 1},
};

int turn_on_the_spot(const Turn& t) {
  const CommandCalls& c = command_calls;
  if (t.kind >= 0) player_position.player_heading = turn_heading(t.kind, player_position.player_heading);
  turn_flags.free_actions = uint8_t(turn_flags.free_actions + t.counts);
  turn_flags.redraw_view = 1;
  // On the world map turning costs nothing: both the free actions and the turn are cleared.
  if (loaded_map.map_level == kWorldMapKind) {
    turn_flags.free_actions = 0;
    turn_flags.turn_used = 0;
  }
  c.draw_heading();
  return 1;
}

void toggle_running() {
  if (movement_flags.running) {
    print_note(":Running stopped.");
    movement_flags.running = 0;
  } else if (player.posture == kPostureLying || movement_flags.ski_state == 7) {
    print_note("!Can't run now!");
  } else {
    print_note(":Running started.");
    movement_flags.running = 1;
  }
  command_calls.draw_status();
}

// The plain keys; false for a key without a command. Sets `quit` when the
// player quit with saving.
bool plain_key(int key, bool* quit) {
  const CommandCalls& c = command_calls;
  // Inventory commands show their name, then pass their letter on to inventory_command.
  auto inventory = [&](const char* name, int letter) {
    c.show_command_name(name);
    c.inventory_command(letter);
  };
  switch (key) {
    case ' ':
    case 'p': c.show_command_name("Show profile"); c.character_screens(); return true;
    case '#': c.show_command_name("Extended commands"); extended_commands(); return true;
    case '+': c.debug_keys(); return true;
    case ',': c.show_command_name("Pick up something"); c.pick_up_at(player_position.player_x, player_position.player_y); return true;
    case '-': c.show_command_name("Stand by"); c.spend_time(1440, "STANDING BY"); return true;
    case '.':
      c.show_command_name("Rest/Pass a turn");
      turn_flags.turn_used = 1;
      turn_flags.pending_place = 1;
      c.rest_player();
      return true;
    case '4':
      c.show_command_name("Repeat previous 'Make'");
      stuff_keyboard(make_state.repeat_keys);
      c.make_command();
      return true;
    case ':': c.show_command_name("Examine current loc."); c.look_at_square(player_position.player_x, player_position.player_y); return true;
    case ';':
      c.show_command_name("Pick up (from dir.)");
      c.choose_direction("from where to pick");
      c.pick_up_at(prompt_answers.target_x, prompt_answers.target_y);
      return true;
    case '?': c.show_command_name("Help"); c.help_screen(); return true;
    case 'A': c.show_command_name("Armour coverage"); c.show_armour_coverage(0); return true;
    case 'D': c.show_command_name("Discard items"); c.discard_items(); return true;
    case 'E': inventory("Eat something", 'E'); return true;
    case 'L': c.show_command_name("Show logfile"); c.show_player_log(); return true;
    case 'M': c.show_command_name("Make"); c.make_command(); return true;
    case 'Q':
      c.show_command_name("Quit & Save");
      if (c.quit_command() != 0) *quit = true;
      return true;
    case 'R': c.show_command_name("Running (on/off)"); toggle_running(); return true;
    case 'S':
      c.show_command_name("Use skills");
      save_screen_once();
      c.skill_command();
      return true;
    case 'T': inventory("Take off something", 'T'); return true;
    case 'W': inventory("Wear armours/clothes", 'W'); return true;
    case 'X': c.show_command_name("Exchange weapons"); c.exchange_weapons(); return true;
    case 'a': inventory("Apply a tool", 'a'); return true;
    // The door command's result decides whether the turn is used.
    case 'c': c.show_command_name("Close a door"); turn_flags.turn_used = uint8_t(c.cmd_close_door()); return true;
    case 'd': inventory("Drop something", 'd'); return true;
    case 'h': c.show_command_name("Hide (on/off)"); c.cmd_hide(); return true;
    case 'i': inventory("Inventory", 'i'); return true;
    case 'm': {
      // The map is shown for one view update as if the permanent map were on, and then the setting
      // is put back.
      const int kept = setup.permanent_map;
      setup.permanent_map = 1;
      c.update_view();
      setup.permanent_map = kept;
      return true;
    }
    case 'o': c.show_command_name("Open a door"); turn_flags.turn_used = uint8_t(c.cmd_open_door()); return true;
    case 'q': c.show_command_name("Quaff (Drink)"); c.quaff_command(); return true;
    case 'r': c.show_command_name("Read"); c.read_command(); return true;
    case 'w': inventory("Wield something", 'w'); return true;
    case 'x':
      c.show_command_name("Look (to a given dir.)");
      c.choose_direction("direction where to look");
      if (!cell_in_view(prompt_answers.target_x, prompt_answers.target_y)) print_note("*XB");
      else c.look_at_square(prompt_answers.target_x, prompt_answers.target_y);
      return true;
    default: return false;
  }
}

void function_key(int key) {
  const CommandCalls& c = command_calls;
  switch (key) {
    case kKeyF1: c.show_info_topic("START"); break;
    case kKeyF3: c.show_command_name("Examine distant loc."); c.look_command(); break;
    case kKeyF4:
      screen_buffers.popup_screen_held = false;
      save_screen_once();
      c.ritual_command();
      break;
    case kKeyF5:
      // F5 moves on to the next task when there is no feature (-1) or the task is done; otherwise
      // it shows the task screen.
      if (task_state.feature == -1 || task_state.accomplished) course_calls.next_task();
      else course_calls.task_screen();
      break;
    case kKeyF6:
      save_screen_once();
      c.show_known_areas();
      break;
    default: break;
  }
}

}  // namespace

int dispatch_key(int key) {
  const CommandCalls& c = command_calls;
  // On the world map the door and attack keys are refused with a note, and the command ends there.
  if (!pc::is_extended_key(key) && loaded_map.map_level == kWorldMapKind && key != 0 && std::strchr("oct12309", key) != nullptr) {
    print_note("*eU");
    return 1;
  }
  if (key == kKeyEnter) {
    c.show_command_name("Zoom (in/out)");
    // The map zooms only when enter_place returns 0, and the last step's heading is cleared first.
    if (c.enter_place() == 0) {
      arrival_state.last_step_heading = -1;
      c.zoom_map();
    }
    return 1;
  }
  // Alt keys give hot key indexes 0..23, which skill_by_hot_key turns into 'a'..'x'.
  if (key >= kAltKey && key <= kAltKey + 23) {
    c.skill_by_hot_key(key - kAltKey);
    return 1;
  }
  if (key == kKeyUp || key == kKeyDown) {
    // Up moves forwards and Down backwards; the second argument is 1 while riding pikes or in a
    // punt.
    c.move_player(key == kKeyUp ? 1 : -1, movement_flags.riding_pikes || movement_flags.in_punt ? 1 : 0, "");
    return 1;
  }
  for (const Turn& t : kTurns)
    if (t.key == key) return turn_on_the_spot(t);

  bool quit = false;
  // '/' does the same as F3.
  if (key == '/') function_key(kKeyF3);
  else if (!pc::is_extended_key(key)) plain_key(key, &quit);
  else function_key(key);
  // The attack keys reach attack_menu after plain_key, which has no command for them.
  if (!pc::is_extended_key(key) && key != 0 && std::strchr("12309t", key) != nullptr) c.attack_menu(key);
  // Only Quit & Save gives 0; every other key returns 1.
  return quit ? 0 : 1;
}

int command_turn() {
  const CommandCalls& c = command_calls;
  turn_flags.turn_used = 0;
  status_panel.work_picture = 0;
  screen_buffers.popup_screen_held = false;
  compact_things();
  music_stop();
  if (game_over()) return 0;
  // A task feature that answers 1 takes the whole turn, and no key is read.
  if (task_state.feature != 0 && course_calls.task_feature(task_state.feature) == 1) {
    turn_flags.turn_used = 1;
    return 1;
  }
  if (task_state.accomplished) {
    // Once a task is done, the countdown drops by one each turn, and the next task starts when it
    // reaches zero.
    if (course_run.course_countdown == 0) course_calls.next_task();
    else --course_run.course_countdown;
  }
  notebox_flags.new_command = 1;
  prompt_answers.menu_choice_text.clear();
  notebox_state.note_cursor_x = notebox_state.note_cursor_y = 0;
  // A pending scenario starts in place of reading a key.
  if (player.pending_scenario > 0) {
    course_calls.start_scenario();
    return 1;
  }
  notebox_state.notebox_lines = 0;
  c.show_command_name("");
  screen_buffers.popup_screen_held = false;
  reset_inventory_cursor();
  death_cause.damage_cause.clear();

  pc::keyboard_flush();
  uint32_t last_redraw = pc::centiseconds();
  // While no key is waiting, the view is redrawn every 50 hundredths; unsigned subtraction keeps
  // the interval right when the counter wraps.
  while (!pc::keyboard_idle_peek()) {
    const uint32_t now = pc::centiseconds();
    if (now - last_redraw >= kRedrawEvery) {
      c.update_view();
      last_redraw = now;
    }
  }
  int key = 0;
  while (key == 0) key = get_key();
  scene_flags.fire_burned_player = 0;
  return dispatch_key(key);
}

}  // namespace ndv
