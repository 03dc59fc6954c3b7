#include "ndv/creatures/looking.h"

#include <cstring>

#include "ndv/creatures/creature.h"

namespace ndv {

std::string creature_name(int slot_or_id) {
  const Creature* c = creature_in_slot(slot_or_id);
  if (!c) return {};
  return std::string(c->shown_name, strnlen(c->shown_name, sizeof c->shown_name));
}

}  // namespace ndv
