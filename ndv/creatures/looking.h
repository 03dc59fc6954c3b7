// Looking at creatures and squares: a creature's name and status line, its
// description, what lies on a square, the distant look; and the catch-up life
// of an area's people after the player's days away, with their daily routines.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// The creature's shown name (slot 0..99, or its id slot + 1000); empty for
// anything else.
std::string creature_name(int slot_or_id);
// The status line of a creature (slot or id): "Sleeping Wolf with grievous,
// bleeding injuries"; the creature is copied into the partner record.
std::string creature_status_text(int slot_or_id);
// The description of the creature standing in the thing at the index.
void describe_creature(int index);
// Prints what lies on the square; returns how many things are there.
int list_things_here(int x, int y);
// The terrain's name and what lies on the square.
void look_at_square(int x, int y);
// The distant look (F3): a chosen cell.
void look_command();
// A note about a creature (slot or id): its name, then the text; out of view in
// mode 1 "You hear " and the heard text, with a marker showing where from, or
// nothing without a heard text. A leading "!", "+" or ":" stays the class.
void creature_note(int creature, std::string_view text, int mode, std::string_view heard);

// The catch-up life of one scene creature after the player's days away.
void creatures_catch_up(int slot);
// The daily routines of the days away, and their parts.
void routine_days(int slot, int days);
void routine_roll(int slot);
int routine_action(int slot);
int fishing_catch(int slot);
int hunting_catch(int slot);
int building_work(int slot);

}  // namespace ndv
