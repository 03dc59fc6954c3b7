// Inventory and equipment.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void inventory_cmd() { not_available_yet(); }
void equipment_cmd() { not_available_yet(); }
void wear_wield_menu() { not_available_yet(); }
void take_off_cmd() { not_available_yet(); }

}  // namespace classic
