/*
 * Forwards each combat call through the combat_calls table, so the rules never reach the program
 * above them directly; an entry left empty is skipped.
 */
#include "ndv/creatures/combat_calls.h"

namespace ndv {

CombatCalls combat_calls;

// Returns 1 when no spend_time is installed.
int combat_spend_time(int minutes, std::string_view label) {
  return combat_calls.spend_time ? combat_calls.spend_time(minutes, label) : 1;
}

void combat_set_turn_used(int used) {
  if (combat_calls.set_turn_used) combat_calls.set_turn_used(used);
}

void combat_task_event(int code) {
  if (combat_calls.task_event) combat_calls.task_event(code);
}

void combat_player_died(std::string_view death_text) {
  if (combat_calls.player_died) combat_calls.player_died(death_text);
}

}  // namespace ndv
