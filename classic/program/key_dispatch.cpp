// The key table and the commands too small for a file of their own.
#include "classic/program/key_dispatch.h"

#include <array>
#include <utility>

#include "classic/core/character_sheet.h"
#include "classic/core/configuration.h"
#include "classic/core/core_commands.h"
#include "classic/core/directions.h"
#include "classic/core/drinking_water.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/record_file.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/war_machine.h"
#include "classic/places/magic_commands.h"
#include "classic/places/places.h"
#include "classic/program/developer_commands.h"
#include "classic/program/extended_menu.h"
#include "classic/program/hero_movement.h"
#include "classic/program/overlay_ops.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The allowed predicates make rows 1 and 2 fit only while that weapon slot is non-zero. The
// wrappers fix the argument each command row needs.
bool first_weapon_wielded() { return hero.first_weapon != 0; }
bool second_weapon_wielded() { return hero.second_weapon != 0; }
void strike_with_first_weapon() { melee_attack_cmd(255); }
void strike_with_second_weapon() { melee_attack_cmd(254); }
void pick_up_here() { pick_up_cmd(0); }
void pick_up_in_direction() { pick_up_cmd(1); }

// A run key: the run goes on in that direction until a step ends it; its first
// step is taken at once.
void start_run() {
  // key_fits has already checked that the pending keypad code names a direction. The code becomes
  // that direction's scan, is kept as run_key, and goes back through dispatch_key as an extended
  // key. It therefore fits the kDirectionKeys row, and step_hero takes the first step at once.
  const uint8_t scan = direction_of_keypad_digit(game.pending_key)->scan;
  game.run_key = scan;
  game.pending_key = scan;
  game.key_is_extended = true;
  dispatch_key();
}

// The pending key is already an extended direction scan, because the kDirectionKeys row fits only
// those.
void step_by_key() { step_hero(game.pending_key); }

void swap_weapons() {
  std::swap(hero.first_weapon, hero.second_weapon);
  draw_hero_panel();
  put_message("Done.", true);
}

// dispatch_key skips end_recall for this row alone, so pressing Enter again walks further back
// through the messages. Clearing time_passes keeps the recall from costing a turn.
void recall_last_message() {
  recall_message();
  game.time_passes = false;
}

// The row has takes_time false, so this command sets time_passes itself and starts the rest
// counter at 0.
void start_rest() {
  redraw_map_window();
  put_message("Resting, any key to stop...", false);
  game.time_passes = true;
  game.resting = true;
  game.rest_turns = 0;
}

// time_passes is cleared after the look, so looking never spends the turn.
void look_at_target() {
  look_target_cmd();
  game.time_passes = false;
}

// If COMSPEC is unset, no shell runs. The exit code is not used. ovl_after_shell resets the text
// mode before the panel and map are drawn again.
void command_shell() {
  textbackground(kBlack);
  clrscr();
  textcolor(kWhite);
  writeln("Type EXIT to return NDV \t Velmorra won't survive without you!");
  writeln();
  const char* comspec = pc::dos_getenv("COMSPEC");
  int code = 0;
  if (comspec) pc::dos_spawn(comspec, "", &code);
  hide_cursor();
  ovl_after_shell();
  draw_hero_panel();
  redraw_map_window();
}

// The row's takes_time is false, so waiting sets time_passes here.
void wait_a_turn() {
  redraw_map_window();
  game.time_passes = true;
  speaker_off();
}

void redraw_screen() {
  clrscr();
  redraw_map_window();
  draw_hero_panel();
}

// Y saves and sets kQuit. Any other answer sets kPlaying, so the session goes on.
void quit_cmd() {
  put_message("Really Quit [y/n]? ", false);
  if (get_yes_no()) {
    quit_and_save();
    game.session_state = kQuit;
  } else {
    game.session_state = kPlaying;
  }
}

using enum KeyFrom;

// The rows are tried top to bottom and the first that fits wins. kEither rows fit plain and
// extended keys alike. The last three rows have no help text, so the key help leaves them out.
constexpr std::array kKeyCommands = std::to_array<KeyCommand>({
    {.key = '0', .from = kEither, .takes_time = true, .run = kick_cmd, .help = "Kick"},  // also the extended code 48
    {.key = '1',
     .from = kPlain,
     .takes_time = true,
     .run = strike_with_first_weapon,
     .allowed = first_weapon_wielded,
     .help = "Strike with first weapon"},
    {.key = '2',
     .from = kPlain,
     .takes_time = true,
     .run = strike_with_second_weapon,
     .allowed = second_weapon_wielded,
     .help = "Strike with second weapon"},
    {.key = '?', .from = kPlain, .takes_time = false, .run = ovl_key_help, .help = "This help"},
    {.key = 59, .from = kExtended, .takes_time = false, .run = show_location, .help = "Where are you?", .label = "F1"},
    {.key = 60,
     .from = kExtended,
     .takes_time = false,
     .run = look_here_cmd,
     .help = "Look at what lies here",
     .label = "F2"},
    {.key = 61,
     .from = kExtended,
     .takes_time = false,
     .run = examine_target_creature,
     .help = "Examine a creature",
     .label = "F3"},
    {.key = 'i', .from = kPlain, .takes_time = false, .run = inventory_cmd, .help = "Inventory"},
    {.key = 62,
     .from = kExtended,
     .takes_time = false,
     .run = special_abilities,
     .help = "Special abilities",
     .label = "F4"},
    {.key = 63,
     .from = kExtended,
     .takes_time = true,
     .run = extended_menu,
     .help = "Extended commands",
     .label = "F5"},
    {.key = 'E', .from = kPlain, .takes_time = true, .run = eat_cmd, .help = "Eat"},
    {.key = 'x', .from = kPlain, .takes_time = false, .run = look_dir_cmd, .help = "Look in a direction"},
    {.key = 'a', .from = kPlain, .takes_time = true, .run = apply_tool_cmd, .help = "Apply a tool"},
    {.key = kRunKeys,
     .from = kEither,
     .takes_time = false,
     .run = start_run,
     .help = "Run that way",
     .label = "Ctrl+A..I"},
    {.key = kDirectionKeys,
     .from = kExtended,
     .takes_time = false,
     .run = step_by_key,
     .help = "Move or attack",
     .label = "arrows"},
    {.key = 'w', .from = kPlain, .takes_time = true, .run = wear_wield_menu, .help = "Wear or wield"},
    {.key = 'e', .from = kPlain, .takes_time = false, .run = equipment_cmd, .help = "Equipment"},
    {.key = 'q', .from = kPlain, .takes_time = false, .run = drink_potion, .help = "Quaff a potion"},
    {.key = 'T', .from = kPlain, .takes_time = true, .run = take_off_menu, .help = "Take off"},
    {.key = 'l', .from = kPlain, .takes_time = true, .run = learn_spells, .help = "Learn spells"},
    {.key = 'd', .from = kPlain, .takes_time = true, .run = drop_item_cmd, .help = "Drop an item"},
    {.key = 'C', .from = kPlain, .takes_time = false, .run = ovl_command_c, .help = "Character sheet"},
    {.key = 'N', .from = kPlain, .takes_time = false, .run = ovl_name_item, .help = "Name (call) an item"},
    {.key = 's', .from = kPlain, .takes_time = true, .run = search_cmd, .help = "Search"},
    {.key = 'X', .from = kPlain, .takes_time = true, .run = examine_own_items, .help = "Examine your items"},
    {.key = 'v', .from = kPlain, .takes_time = true, .run = show_credits, .help = "Credits"},
    {.key = 'W', .from = kPlain, .takes_time = true, .run = swap_weapons, .help = "Swap your weapons"},
    {.key = 'S', .from = kPlain, .takes_time = true, .run = sleep_hero, .help = "Sleep"},
    {.key = 'z', .from = kPlain, .takes_time = false, .run = use_wand, .help = "Zap a wand"},
    {.key = 'Z', .from = kPlain, .takes_time = false, .run = use_staff, .help = "Use a staff"},
    {.key = 'm', .from = kPlain, .takes_time = false, .run = cast_spell, .help = "Cast a spell"},
    {.key = 'r', .from = kPlain, .takes_time = false, .run = read_scroll, .help = "Read a scroll"},
    {.key = 'p', .from = kPlain, .takes_time = true, .run = ovl_command_p, .help = "Work a warmachine"},
    {.key = 13,
     .from = kPlain,
     .takes_time = false,
     .run = recall_last_message,
     .help = "Recall old messages",
     .label = "Enter"},
    {.key = 'R', .from = kPlain, .takes_time = false, .run = start_rest, .help = "Rest"},
    {.key = 'M', .from = kPlain, .takes_time = true, .run = move_furniture, .help = "Move furniture"},
    {.key = ',', .from = kPlain, .takes_time = true, .run = pick_up_here, .help = "Pick up here"},
    {.key = ';', .from = kPlain, .takes_time = true, .run = pick_up_in_direction, .help = "Pick up in a direction"},
    {.key = '/', .from = kPlain, .takes_time = false, .run = look_at_target, .help = "Look at a target"},
    {.key = '!', .from = kPlain, .takes_time = false, .run = command_shell, .help = "Command shell"},
    {.key = 'o', .from = kPlain, .takes_time = true, .run = open_cmd, .help = "Open"},
    {.key = 'c', .from = kPlain, .takes_time = true, .run = close_cmd, .help = "Close"},
    {.key = '.', .from = kPlain, .takes_time = false, .run = wait_a_turn, .help = "Wait a turn"},
    {.key = 't', .from = kPlain, .takes_time = false, .run = missile_attack_cmd, .help = "Fire, throw or shoot"},
    {.key = 'D', .from = kPlain, .takes_time = true, .run = ovl_command_d, .help = "Drink water"},
    {.key = 'g', .from = kPlain, .takes_time = true, .run = grab_container, .help = "Grab from a container"},
    {.key = 18,
     .from = kPlain,
     .takes_time = false,
     .run = redraw_screen,
     .help = "Redraw the screen",
     .label = "Ctrl+R"},
    {.key = 'Q', .from = kPlain, .takes_time = false, .run = quit_cmd, .help = "Quit and save"},
    {.key = kVisibilityKey, .from = kEither, .takes_time = false, .run = cell_visibility_check},
    {.key = kSlotEditorKey, .from = kPlain, .takes_time = false, .run = inventory_slot_editor},
    {.key = kWizardKey, .from = kEither, .takes_time = false, .run = wizard_mode},
});

// Class rows test membership instead of equality. A configured key of 0 never fits, so an unset
// developer key turns its command off. All other rows need an exact code match.
bool key_fits(const KeyCommand& row, int key) {
  auto configured = [key](int setting) { return setting != 0 && key == setting; };
  switch (row.key) {
    case kDirectionKeys: return direction_of_scan(key) != nullptr;
    case kRunKeys: return direction_of_keypad_digit(key) != nullptr;
    case kVisibilityKey: return configured(cnf.visibility_key);
    case kSlotEditorKey: return configured(cnf.slot_editor_keys[0]);
    case kWizardKey: return configured(cnf.wizard_key);
    default: return key == row.key;
  }
}

}  // namespace

// The view covers the whole static table in dispatch order.
std::span<const KeyCommand> key_commands() { return kKeyCommands; }

void quit_and_save() {
  textcolor(kWhite);
  textbackground(kBlack);
  clrscr();
  writeln("[ SAVING ... ]");
  // The hero goes with the level and the creatures as one.
  begin_level_change({hero.adventure_base + ".CRD"});
  // The hero record is written after the level change has begun and before the played level is
  // kept.
  write_hero_record();
  keep_played_level();
  // A single "END" line goes to NDV.SWP last, after the hero and level writes.
  write_text_lines(game_file("NDV.SWP"), {"END"});
}

// An extended key skips kPlain rows and a plain key skips kExtended rows. Example: a plain '1'
// with no first weapon fits row '1', but allowed says no and no later row fits, so the result is
// nullptr.
const KeyCommand* find_key_command(int key, bool extended) {
  for (const KeyCommand& row : kKeyCommands) {
    if (row.from == (extended ? kPlain : kExtended)) continue;
    if (key_fits(row, key) && (!row.allowed || row.allowed())) return &row;
  }
  return nullptr;
}

// An unknown key runs nothing, but it still ends the recall and clears the pending key. start_run
// calls this function again, so the pending key is cleared by the inner call and again by the
// outer one.
void dispatch_key() {
  const KeyCommand* row = find_key_command(game.pending_key, game.key_is_extended);
  // Any key but the recall's ends a walk back through the messages.
  if (!row || row->run != recall_last_message) end_recall();
  if (row) {
    // takes_time is set before the command runs, so a command can still clear time_passes or set
    // it itself.
    if (row->takes_time) game.time_passes = true;
    row->run();
  }
  clear_pending_key();
}

}  // namespace classic
