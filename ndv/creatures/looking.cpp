#include "ndv/creatures/looking.h"

#include <cstring>

#include "ndv/creatures/creature.h"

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

}  // namespace ndv
