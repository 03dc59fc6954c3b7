#include "ndv/shell/call_tables.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "ndv/base/shell_calls.h"
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/player_attack.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/note_calls.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/screenshot.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/game_clock.h"
#include "ndv/items/hourly_upkeep.h"
#include "ndv/items/inventory_commands.h"
#include "ndv/base/course_progress.h"
#include "ndv/items/traps.h"
#include "ndv/shell/armour_screens.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/character_screens.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/shell/course_tasks.h"
#include "ndv/shell/death.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/new_game_setup.h"
#include "ndv/shell/start_scenarios.h"
#include "ndv/shell/startup.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/shell/turn_calls.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/conversation.h"
#include "ndv/talk/dialogue_screen.h"

namespace ndv {

void hand_in_call_tables() {
  shell_calls = {
      .player_died = player_died,
      .spend_time = spend_time,
      .save_character_files = save_character_files,
      .create_character = create_character,
      .start_game = start_game,
      .task_event = task_event,
      .draw_wounds_screen = draw_wounds_screen,
      .draw_wound_list = draw_wound_list,
      .go_to_sleep = go_to_sleep,
      .talk_to_creature = talk_to_creature,
      .trade_offer = trade_offer,
      .choose_skill = choose_skill,
  };
  key_calls = {.f10 = take_screenshot};
  note_calls = {.print_note = print_note};
  clock_calls = {.hourly_update = hourly_update};
  inventory_calls = {.launcher_hand = launcher_hand, .show_armour_coverage = show_armour_coverage};
  trap_calls = {.player_hit = player_hit, .damage_creature = damage_creature, .creature_note = creature_note};
  creation_calls = {
      .new_game_setup = new_game_setup,
      .choose_game_course = choose_game_course,
      .objfromgroup = objfromgroup,
      .cultural_object = cultural_object,
  };
  course_calls = {
      .task_feature = task_feature,
      .next_task = next_task,
      .task_screen = [] { task_screen(); },
      .start_scenario = start_scenario,
  };
  command_calls = game_command_calls();
  turn_calls = game_turn_calls();
  dialogue_calls = dialogue_screen_calls();
}

namespace {

// A table is a struct of call pointers and nothing else: its entries are read
// as so many pointers, in the order it declares them.
template <class Table>
void add_empty_entries(const char* name, const Table& table, std::vector<std::string>& empty) {
  using Entry = void (*)();
  static_assert(std::is_trivially_copyable_v<Table> && sizeof(Table) % sizeof(Entry) == 0);
  std::array<Entry, sizeof(Table) / sizeof(Entry)> entries;
  std::memcpy(entries.data(), &table, sizeof table);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == nullptr) empty.push_back(std::string(name) + " entry " + std::to_string(i));
}

}  // namespace

std::vector<std::string> empty_call_entries() {
  std::vector<std::string> empty;
  add_empty_entries("shell_calls", shell_calls, empty);
  add_empty_entries("key_calls", key_calls, empty);
  add_empty_entries("note_calls", note_calls, empty);
  add_empty_entries("clock_calls", clock_calls, empty);
  add_empty_entries("inventory_calls", inventory_calls, empty);
  add_empty_entries("trap_calls", trap_calls, empty);
  add_empty_entries("creation_calls", creation_calls, empty);
  add_empty_entries("command_calls", command_calls, empty);
  add_empty_entries("course_calls", course_calls, empty);
  add_empty_entries("turn_calls", turn_calls, empty);
  add_empty_entries("dialogue_calls", dialogue_calls, empty);
  return empty;
}

void require_call_tables() {
  const std::vector<std::string> empty = empty_call_entries();
  if (!empty.empty()) exit_game("A call table is not filled: " + empty.front());
}

}  // namespace ndv
