// The inventory screen: the pack listed by class under its group headers, the
// letters that name the objects, the legend and the command column of the
// inventory commands, and the chooser every action picks an object through.
// Also the text of one inventory line and the container word of a name.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "ndv/base/player.h"

namespace ndv {

// What the inventory screen keeps between its calls.
struct InventoryScreen {
  // The current inventory command: i, d, T, w, W, E, q or a.
  char command_key = 'i';
  // The first pack row shown and the highlighted line 0..35 of the window
  // (moved off a header when the window opens).
  int top = 0;
  int cursor = 0;
  // Each row's letter index into kItemLetters, 1000 for headers and empty rows.
  std::array<int, kInventoryRows> item_letters{};
};
extern InventoryScreen inventory_screen;

constexpr std::string_view kItemLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kInventoryCommandCount = 8;
// The command column: the key, then its text.
extern const std::array<const char*, kInventoryCommandCount> inventory_commands;

// Lets the player pick a row of the pack; the prompt "INVCOM" is the inventory
// screen with its legend and command column, whose command then sets the class
// wanted. A class of 0 takes any object. The row, or 1000 on Escape, for an
// empty pack or an object of another class ("*EF").
int choose_item(std::string_view prompt, int object_class);
// The pack sorted by class with a header row before each group and its
// letters given; no object is ever lost (headers give way when rows run short).
void sort_inventory_by_class();
// The inventory line of count objects of the id: name, amount, what is left,
// decoration, the skin's state, padding, the weight, and the two mark
// characters at its end.
std::string object_line(int32_t id, int count);
// The container word of object_store.current_object's name ("Mug" of "Mug of water",
// "Cup" of "Empty cup"); the name itself when there is none, "Potion" for a
// vessel whose name has neither.
std::string container_name();
// The topic the chooser offers on F1 for object_store.current_object.
std::string item_hint_topic();
// Draws an inventory line, its two marks as sprites to the left and its
// bracketed parts in their colours.
void draw_item_line(int x, int y, std::string_view text, int colour);
void draw_inventory_commands();
// The next (1) or previous (-1) inventory command, wrapping round.
void change_inventory_command(int step);
// The chooser starts again at the top of the pack.
void reset_inventory_cursor();

}  // namespace ndv
