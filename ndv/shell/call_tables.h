// The call tables through which a lower layer reaches a higher one. The program
// fills every one of them here, once, before its first key; an entry it leaves
// empty stops the program at its start with the table's and the entry's name.
#pragma once
#include <string>
#include <vector>

#include "ndv/base/shell_calls.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/note_calls.h"
#include "ndv/items/game_clock.h"
#include "ndv/items/inventory_commands.h"
#include "ndv/items/traps.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/turn_calls.h"
#include "ndv/talk/dialogue_screen.h"

// The one list of the call tables: TABLE(variable, type, its entries in the
// order the table declares them). The check of empty entries and the tests
// read it; the compiler refuses it when it leaves out an entry of a table or
// names one out of its order.
#define NDV_CALL_TABLES(TABLE)                                                                             \
  TABLE(shell_calls, ShellCalls, player_died, spend_time, save_character_files, save_game_files,          \
        make_new_world, start_game, task_event, draw_wounds_screen, draw_wound_list, go_to_sleep,        \
        talk_to_creature, trade_offer, choose_skill)                                                       \
  TABLE(key_calls, KeyCalls, f10)                                                                          \
  TABLE(note_calls, NoteCalls, print_note)                                                                 \
  TABLE(clock_calls, ClockCalls, hourly_update)                                                            \
  TABLE(inventory_calls, InventoryCalls, launcher_hand, show_armour_coverage)                              \
  TABLE(trap_calls, TrapCalls, player_hit, damage_creature, creature_note)                                 \
  TABLE(creation_calls, CreationCalls, new_game_setup, choose_game_course, objfromgroup, cultural_object)  \
  TABLE(command_calls, CommandCalls, show_command_name, move_player, enter_place, zoom_map,                \
        skill_by_hot_key, draw_heading, update_view, character_screens, debug_keys, pick_up_at,            \
        spend_time, rest_player, make_command, look_at_square, choose_direction, help_screen,              \
        show_armour_coverage, discard_items, inventory_command, show_player_log, quit_command,             \
        draw_status, skill_command, exchange_weapons, cmd_close_door, cmd_open_door, cmd_hide,             \
        quaff_command, read_command, attack_menu, show_info_topic, look_command, ritual_command,           \
        show_known_areas, extended_menu, chat_command, fill_container, stand_up, choose_wound,             \
        butcher_carcass, go_to_sleep, pack_command, unpack_animal)                                         \
  TABLE(course_calls, CourseCalls, task_feature, next_task, task_screen, start_scenario)                   \
  TABLE(turn_calls, TurnCalls, draw_status, local_objects_turn, morning_checks, bleeding_check,            \
        check_needs, check_event_timer, run_pending_event, check_phobia, update_view,                      \
        report_recent_activity, enter_place, enter_area, draw_heading, fade_view, lie_unconscious,         \
        command_turn)                                                                                      \
  TABLE(dialogue_calls, DialogueCalls, partner_say, partner_act, player_act, clear_speech,                 \
        draw_choice_box, draw_label, ask_choice, read_free_line, show_talk_text, press_any_key, fade_out,  \
        draw_dialogue_screen)

namespace ndv {

// Fills every table of NDV_CALL_TABLES with the game's own calls.
void hand_in_call_tables();
// The empty entries of every table as "<table>.<entry>", in the list's order;
// none once hand_in_call_tables has run.
std::vector<std::string> empty_call_entries();
// Ends the program (exit_game, exit code 1) naming the first empty entry.
void require_call_tables();

}  // namespace ndv
