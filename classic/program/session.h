// Loading a session: the save, the creatures, the level and the item data, and
// what the level holds (its caption, shopkeepers, barkeepers and bankers).
#pragma once
#include <cstdint>
#include <string>

namespace classic {

// The result is current_shop_kind; session_state becomes 9 when the session
// cannot be played.
uint8_t load_session();
// The caption word of the map window for a place line of NOTEBOOK.NDV.
std::string map_title_for(const std::string& place, bool outdoors);

}  // namespace classic
