#include "ndv/creatures/looking.h"

#include <cstring>

#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

std::string creature_name(int slot_or_id) {
  const Creature* c = creature_in_slot(slot_or_id);
  if (!c) return {};
  return std::string(c->shown_name, strnlen(c->shown_name, sizeof c->shown_name));
}


// Stand-in: prints "#Things that are here:" and each thing's text, or "#You
// see here ..." for a single thing, and counts them; until then it prints
// nothing and counts none.
int list_things_here(int, int) { return 0; }


// Stand-in: the terrain's name and the things on the square are told; until then nothing is told.
void look_at_square(int, int) {}

// Stand-in: a cell in view is chosen and what stands there described; until then nothing is described.
void look_command() {}

// Stand-in: the creature's name, mood, wounds and what it carries, as the look
// at it tells; until then its name.
std::string creature_status_text(int slot_or_id) { return creature_name(slot_or_id); }

void creature_note(int creature, std::string_view text, int mode, std::string_view heard) {
  locate_creature(creature);
  bool seen = cell_in_view(target_x, target_y) == 1;
  if (!seen && mode == 1 && heard.empty()) return;
  std::string prefix, rest;
  if (!text.empty() && (text[0] == '!' || text[0] == '+' || text[0] == ':')) {
    prefix = std::string(1, text[0]);
    rest = " " + std::string(text.substr(1));
  } else {
    rest = " " + std::string(text);
  }
  if (rest.size() >= 2 && rest[1] == '@') {
    prefix += '@';
    rest.erase(1, 1);
  }
  std::string note;
  if (!seen && mode == 1) {
    note = prefix + "You hear " + std::string(heard);
    draw_sound_marker(target_x, target_y);
  } else {
    note = prefix + creature_name(creature) + rest;
  }
  print_note(note);
}

}  // namespace ndv
