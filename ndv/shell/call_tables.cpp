/*
 * Fills the program's global call tables with shell functions, so code in the other layers can
 * reach the shell through them. A compile-time check built from NDV_CALL_TABLES makes each table's
 * entry list match its struct in count and declaration order. empty_call_entries uses the same
 * list at run time to name every entry still null, and require_call_tables ends the game over the
 * first one, so the check only passes once hand_in_call_tables has filled them.
 */
#include "ndv/shell/call_tables.h"

#include <initializer_list>

#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/player_attack.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/screenshot.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/hourly_upkeep.h"
#include "ndv/base/course_progress.h"
#include "ndv/shell/armour_screens.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/character_screens.h"
#include "ndv/shell/course_tasks.h"
#include "ndv/shell/death.h"
#include "ndv/shell/journey.h"
#include "ndv/shell/new_game_setup.h"
#include "ndv/shell/start_scenarios.h"
#include "ndv/shell/startup.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/conversation.h"

namespace ndv {

// Each braced assignment replaces the whole table: members it does not name become null and will
// be reported by empty_call_entries.
void hand_in_call_tables() {
  shell_calls = {
      .player_died = player_died,
      .spend_time = spend_time,
      .save_character_files = save_character_files,
      .save_game_files = save_game_files,
      .make_new_world = make_new_world,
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
  // This capture-less lambda converts to the entry's pointer type and calls task_screen with no
  // arguments.
  course_calls = {
      .task_feature = task_feature,
      .next_task = next_task,
      .task_screen = [] { task_screen(); },
      .start_scenario = start_scenario,
  };
  // These three tables are taken whole from functions that build them.
  command_calls = game_command_calls();
  turn_calls = game_turn_calls();
  dialogue_calls = dialogue_screen_calls();
}

namespace {

// NDV_FOR_EACH(M, a, x, y, ...) is M(a, x) M(a, y) ...: the rescans of
// NDV_EXPAND let it reach past the entries of the longest table.
#define NDV_PARENS ()
// Each level rescans four times over the one below, 4 × 4 × 4 × 4 = 256 rescans in all, and each
// rescan unfolds one more entry.
#define NDV_EXPAND(...) NDV_EXPAND4(NDV_EXPAND4(NDV_EXPAND4(NDV_EXPAND4(__VA_ARGS__))))
#define NDV_EXPAND4(...) NDV_EXPAND3(NDV_EXPAND3(NDV_EXPAND3(NDV_EXPAND3(__VA_ARGS__))))
#define NDV_EXPAND3(...) NDV_EXPAND2(NDV_EXPAND2(NDV_EXPAND2(NDV_EXPAND2(__VA_ARGS__))))
#define NDV_EXPAND2(...) NDV_EXPAND1(NDV_EXPAND1(NDV_EXPAND1(NDV_EXPAND1(__VA_ARGS__))))
#define NDV_EXPAND1(...) __VA_ARGS__
#define NDV_FOR_EACH(M, a, ...) __VA_OPT__(NDV_EXPAND(NDV_FOR_EACH_STEP(M, a, __VA_ARGS__)))
// NDV_FOR_EACH_AGAIN is separated from its arguments by NDV_PARENS, so it becomes a call only on
// the next rescan. This gets round the rule that a macro is not expanded again inside itself.
#define NDV_FOR_EACH_STEP(M, a, first, ...) M(a, first) __VA_OPT__(NDV_FOR_EACH_AGAIN NDV_PARENS(M, a, __VA_ARGS__))
#define NDV_FOR_EACH_AGAIN() NDV_FOR_EACH_STEP

// The list names every entry of a table once and in its order: designated
// initialisers take the members in the order they are declared, and as many
// names as the table has entries leave none out.
#define NDV_DESIGNATE(Type, entry) .entry = nullptr,
#define NDV_NAME(Type, entry) #entry,
// Designated initialisers must follow declaration order, so a name out of order makes the first
// test ill-formed. The second test requires as many names as the struct has pointer-size members,
// so a table of 4 entries whose list names only 3 fails, because 3 pointers do not equal 4.
#define NDV_CHECK_TABLE(table, Type, ...)                                                          \
  static_assert(Type{NDV_FOR_EACH(NDV_DESIGNATE, Type, __VA_ARGS__)}.NDV_FIRST(__VA_ARGS__) ==   \
                    nullptr &&                                                                     \
                std::initializer_list<const char*>{NDV_FOR_EACH(NDV_NAME, Type, __VA_ARGS__)}.size() *   \
                        sizeof(void (*)()) ==                                                      \
                    sizeof(Type),                                                                  \
                "NDV_CALL_TABLES leaves out an entry of " #table " or names one out of its order");
// Gives the first entry name, which the check reads back from the built table.
#define NDV_FIRST(first, ...) first
// Each table is given as its variable, its type and its entry names.
NDV_CALL_TABLES(NDV_CHECK_TABLE)

#define NDV_ADD_IF_EMPTY(table, entry) \
  if (table.entry == nullptr) empty.push_back(#table "." #entry);
#define NDV_ADD_EMPTY_ENTRIES(table, Type, ...) NDV_FOR_EACH(NDV_ADD_IF_EMPTY, table, __VA_ARGS__)

}  // namespace

// Collects "table.entry" for every null entry, in the tables' list order.
std::vector<std::string> empty_call_entries() {
  std::vector<std::string> empty;
  NDV_CALL_TABLES(NDV_ADD_EMPTY_ENTRIES)
  return empty;
}

void require_call_tables() {
  const std::vector<std::string> empty = empty_call_entries();
  // Only the first empty entry is named in the exit message.
  if (!empty.empty()) exit_game("A call table is not filled: " + empty.front());
}

}  // namespace ndv
