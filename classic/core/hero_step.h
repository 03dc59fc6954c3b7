// Direction words, the direction and target-cell dialogs, what lies in a cell,
// and the step tests of the hero and of a creature. The hero's step itself,
// with every consequence of the cell stepped on, is in the places
// (places/step_consequences.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/directions.h"

namespace classic {

// The direction word of a direction key's scan code ("" for other keys).
std::string direction_word_of_scan(int scan);

struct StepState {
  uint8_t target_x = 0, target_y = 0;  // set by step_target (creatures: their own cell first)
  uint8_t chosen_x = 0, chosen_y = 0;  // choose_target_cell
  bool chose_target = false;
  bool blocking_test = false;          // the turn loop asks about creatures in the way
};
extern StepState step_state;

void step_target(const std::string& word);
uint8_t page_cell_dir(const std::string& word);
std::string choose_direction_word(const std::string& line1, const std::string& line2, const std::string& line3);
void choose_target_cell();
int creature_at_cell(int x, int y);
bool screen_shows_creature(int column, int row);
int creature_can_step(const std::string& word);
// Water the hero rows on and cannot walk into.
bool is_water_cell(uint8_t c);
// Whether the hero may step from his cell `own` onto `c` (1) or not (2).
int hero_step_answer(uint8_t own, uint8_t c);
// The answer of the hero's step that way, 1 passable or 2 blocked, and nothing
// else: no trap, rockslide, boat, sound or time (cover and missile landings).
// Cells off the page answer 2.
int hero_step_test(const std::string& word);
// The cells of the current page the hero can walk to from his own cell by his
// steps, opening on the way only the doors his hands open (a closed, a locked
// or a hidden one): never through a key door, a wall or water he cannot cross.
// Indexed [x][y], x 1..40, y 1..23; empty while he stands off the page.
using WalkableCells = std::array<std::array<bool, 24>, 41>;
WalkableCells cells_walkable_without_key();
// The step letter kept for the town gate: diagonals count as east or west.
char step_letter_of(const std::string& word);
// True when the hour lies in the night, when the town gates stay shut.
bool gates_locked_at(int hour);

}  // namespace classic
