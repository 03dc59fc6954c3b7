// The key table of the turn: which command each key runs, whether it spends a
// turn, and the dispatch that runs the pending key's command. A new command is
// one more row.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace classic {

enum class KeyFrom : uint8_t { kPlain, kExtended, kEither };

// Keys of a row that are not one fixed code: a class of keys of the direction
// table, or a developer's key that the configuration names (never key 0).
enum KeyClass : int {
  kDirectionKeys = -1,  // the eight direction keys (extended)
  kRunKeys = -2,        // codes 1..9 but 5: a run in the direction of that keypad digit
  kVisibilityKey = -3,
  kSlotEditorKey = -4,  // the first key of the inventory slot editor's sequence
  kWizardKey = -5,
};

struct KeyCommand {
  int key;                          // a character code, an extended key's scan code, or a KeyClass
  KeyFrom from;
  bool takes_time;                  // a turn passes (set before the command runs)
  void (*run)();
  bool (*allowed)() = nullptr;      // when set, the row counts only while this says yes
  const char* help = nullptr;       // the key help's line; none for the hidden keys
  const char* label = nullptr;      // the key as the help names it, when not its own character
};

// The rows in the order they are tried; the first that fits runs.
std::span<const KeyCommand> key_commands();
// The row that runs for a key, or nullptr when none does.
const KeyCommand* find_key_command(int key, bool extended);
// Runs the command of the pending key, then clears the pending key.
void dispatch_key();
// Q's save on quitting: the hero, the seen page, the map stuff, the creatures
// back to the adventure, as one.
void quit_and_save();

// key_help.cpp: the ? key's help, printed from the rows, so that a key and its
// help line cannot drift apart.
void ovl_key_help();
// The lines of the key help, one key and its command each.
std::vector<std::string> key_help_lines();

}  // namespace classic
