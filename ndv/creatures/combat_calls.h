// What the fight and the care of wounds reach in the program above the rules:
// the timed actions, the turn's flag, course events, death and the condition
// screen. The program hands them in at start (hand_in_combat_calls); tests put
// recorders in. A call left empty does nothing, and time asked of an empty
// spend_time passes at once.
#pragma once
#include <string_view>

namespace ndv {

struct CombatCalls {
  int (*spend_time)(int minutes, std::string_view label) = nullptr;
  void (*set_turn_used)(int used) = nullptr;
  void (*task_event)(int code) = nullptr;
  void (*player_died)(std::string_view death_text) = nullptr;
  void (*draw_wounds_screen)() = nullptr;
  void (*draw_wound_list)() = nullptr;
};
extern CombatCalls combat_calls;

// The calls through the table, each doing nothing while its entry is empty.
int combat_spend_time(int minutes, std::string_view label);
void combat_set_turn_used(int used);
void combat_task_event(int code);
void combat_player_died(std::string_view death_text);

}  // namespace ndv
