// Inventory and equipment.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the inventory window lists the carried items and lets the hero choose one to use.
void inventory_cmd() { not_available_yet(); }
// Stand-in: shows what the hero wears and wields, place by place.
void equipment_cmd() { not_available_yet(); }
// Stand-in: the hero puts on armour or wields a weapon from his carried items, dressing over a few turns.
void wear_wield_menu() { not_available_yet(); }
// Stand-in: the hero takes a worn or wielded thing off into his carried items.
void take_off_cmd() { not_available_yet(); }

}  // namespace classic
