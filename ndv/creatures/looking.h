// Looking at creatures and squares: what a creature is called in notes.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// The creature's shown name (slot 0..99, or its id slot + 1000); empty for
// anything else.
std::string creature_name(int slot_or_id);
// Prints what lies on the square; returns how many things are there.
int list_things_here(int x, int y);
// The status line of a creature (slot or id) as the look at it tells it.
std::string creature_status_text(int slot_or_id);


// The terrain's name and what lies on the square.
void look_at_square(int x, int y);
// The distant look (F3): a chosen cell in view.
void look_command();
// A note about a creature (slot or id): its name, then the text; out of view in
// mode 1 "You hear " and the heard text, with a marker showing where from, or
// nothing without a heard text. A leading "!", "+" or ":" stays the class.
void creature_note(int creature, std::string_view text, int mode, std::string_view heard);

}  // namespace ndv
