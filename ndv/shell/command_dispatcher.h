// The command dispatcher: one key, one command. Before it reads a key it lets
// a course feature and a pending start scenario take the turn; while it waits
// it keeps the map view alive; then the key goes to its command, which marks
// the turn used itself when it takes time. Turning on the spot is free but
// counted, and the world map refuses the door, throwing and fighting keys.
#pragma once
#include <string>
#include <string_view>

namespace ndv {


// The commands the dispatcher reaches, filled with the game's own
// (game_command_calls, by hand_in_call_tables); tests put recorders in. The
// course's screens and the start scenarios it reaches through course_calls.
struct CommandCalls {
  void (*show_command_name)(std::string_view name);
  // Movement and the map.
  void (*move_player)(int direction, int water_travel, std::string_view message);
  int (*enter_place)();
  void (*zoom_map)();
  void (*skill_by_hot_key)(int index);
  void (*draw_heading)();
  void (*update_view)();
  // The plain keys.
  void (*character_screens)();
  void (*debug_keys)();
  void (*pick_up_at)(int x, int y);
  int (*spend_time)(int minutes, std::string_view label);
  void (*rest_player)();
  void (*make_command)();
  void (*look_at_square)(int x, int y);
  int (*choose_direction)(std::string_view prompt);
  void (*help_screen)();
  void (*show_armour_coverage)(int mode);
  void (*discard_items)();
  void (*inventory_command)(int letter);
  void (*show_player_log)();
  int (*quit_command)();
  void (*draw_status)();
  void (*skill_command)();
  void (*exchange_weapons)();
  int (*cmd_close_door)();
  int (*cmd_open_door)();
  void (*cmd_hide)();
  void (*quaff_command)();
  void (*read_command)();
  void (*attack_menu)(int key);
  // The function keys.
  void (*show_info_topic)(const char* topic);
  void (*look_command)();
  void (*ritual_command)();
  void (*show_known_areas)();
  // The extended commands.
  int (*extended_menu)();
  void (*chat_command)();
  void (*fill_container)();
  void (*stand_up)();
  int (*choose_wound)();
  void (*butcher_carcass)();
  void (*go_to_sleep)();
  void (*pack_command)();
  void (*unpack_animal)();
};
extern CommandCalls command_calls;
// The game's own calls.
CommandCalls game_command_calls();

// Reads one key and runs its command; 0 when the player quit (with saving),
// else 1.
int command_turn();
// Runs the command of one key as command_turn does after reading it.
int dispatch_key(int key);
// The "#" menu: the extended commands.
void extended_commands();

}  // namespace ndv
