// The wiring: the program's own hand-in fills every entry of every call table,
// and no table fills an entry by itself before it (a default that would do
// nothing, or a copy taken of another table while that was still empty).
#include "ndv/shell/call_tables.h"

#include <gtest/gtest.h>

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

namespace ndv {
namespace {

// Every table as it is declared, before the program's hand-in.
void empty_every_table() {
  shell_calls = ShellCalls{};
  key_calls = KeyCalls{};
  note_calls = NoteCalls{};
  clock_calls = ClockCalls{};
  inventory_calls = InventoryCalls{};
  trap_calls = TrapCalls{};
  creation_calls = CreationCalls{};
  command_calls = CommandCalls{};
  course_calls = CourseCalls{};
  turn_calls = TurnCalls{};
  dialogue_calls = DialogueCalls{};
}

size_t entries_of_every_table() {
  using Entry = void (*)();
  return (sizeof(ShellCalls) + sizeof(KeyCalls) + sizeof(NoteCalls) + sizeof(ClockCalls) + sizeof(InventoryCalls) +
          sizeof(TrapCalls) + sizeof(CreationCalls) + sizeof(CommandCalls) + sizeof(CourseCalls) +
          sizeof(TurnCalls) + sizeof(DialogueCalls)) /
         sizeof(Entry);
}

class CallTables : public ::testing::Test {
 protected:
  void TearDown() override { hand_in_call_tables(); }
};

TEST_F(CallTables, AsDeclaredEveryEntryIsEmpty) {
  empty_every_table();
  const std::vector<std::string> empty = empty_call_entries();
  EXPECT_EQ(empty.size(), entries_of_every_table()) << "a table fills an entry by itself";
  EXPECT_EQ(empty.front(), "shell_calls entry 0");
  EXPECT_EQ(empty.back(), "dialogue_calls entry " + std::to_string(sizeof(DialogueCalls) / sizeof(void (*)()) - 1));
}

TEST_F(CallTables, TheProgramsHandInFillsEveryEntryOfEveryTable) {
  empty_every_table();
  hand_in_call_tables();
  EXPECT_EQ(empty_call_entries(), std::vector<std::string>{});
}

TEST_F(CallTables, OneEmptyEntryIsNamed) {
  hand_in_call_tables();
  course_calls.start_scenario = nullptr;
  EXPECT_EQ(empty_call_entries(), std::vector<std::string>{"course_calls entry 3"});
  hand_in_call_tables();
  clock_calls.hourly_update = nullptr;
  EXPECT_EQ(empty_call_entries(), std::vector<std::string>{"clock_calls entry 0"});
}

}  // namespace
}  // namespace ndv
