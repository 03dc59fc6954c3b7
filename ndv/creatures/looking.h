// Looking at creatures and squares: a creature's description, what lies on a
// square, the distant look. A creature's name, status line and notes are in
// creature_names.h.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// The description of the creature standing in the thing at the index.
void describe_creature(int index);
// Prints what lies on the square; returns how many things are there.
int list_things_here(int x, int y);
// The terrain's name and what lies on the square.
void look_at_square(int x, int y);
// The distant look (F3): a chosen cell.
void look_command();
}  // namespace ndv
