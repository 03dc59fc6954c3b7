// What a creature is called and how it is told of: its shown name, its status
// line, a note about it (or what is heard of it out of view), and the game-info
// topic of its kind.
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
// A note about a creature (slot or id): its name, then the text; out of view in
// mode 1 "You hear " and the heard text, with a marker showing where from, or
// nothing without a heard text. A leading "!", "+" or ":" stays the class.
void creature_note(int creature, std::string_view text, int mode, std::string_view heard);
// The game-info topic of the kind of animal or people a name tells, or "".
std::string species_info_topic(std::string_view name);

}  // namespace ndv
