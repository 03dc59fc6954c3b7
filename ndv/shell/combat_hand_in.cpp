/*
 * Fills the call tables at start with shell functions, or with small lambdas that adapt an
 * argument, for example narrowing the turn flag to a byte or copying the death text into a
 * std::string.
 */
#include "ndv/shell/combat_hand_in.h"

#include <string>

#include "ndv/creatures/combat_calls.h"
#include "ndv/creatures/player_attack.h"
#include "ndv/creatures/wound_care.h"
#include "ndv/items/inventory_commands.h"
#include "ndv/shell/armour_screens.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/shell/death.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/shell/turn_loop.h"

namespace ndv {
namespace {

// The "Wounds and injuries" command shows the list; choosing changes nothing.
void wound_list_command() { choose_wound(); }

}  // namespace

void hand_in_combat_calls() {
  combat_calls.spend_time = spend_time;
  // The int is narrowed to the byte-wide turn flag.
  combat_calls.set_turn_used = [](int used) { turn_flags.turn_used = uint8_t(used); };
  combat_calls.task_event = [](int code) { task_event(code); };
  // The view is copied into a std::string before player_died gets it.
  combat_calls.player_died = [](std::string_view text) { player_died(std::string(text)); };
  combat_calls.draw_wounds_screen = draw_wounds_screen;
  combat_calls.draw_wound_list = draw_wound_list;
  command_calls.attack_menu = attack_menu;
  inventory_calls.launcher_hand = launcher_hand;
  inventory_calls.show_armour_coverage = show_armour_coverage;
  command_calls.choose_wound = wound_list_command;
  turn_calls.daily_wound_update = daily_wound_update;
}

}  // namespace ndv
