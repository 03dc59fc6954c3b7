// The index of map descriptions, "GLOBNFO.NFO" in the character directory: the
// region name of every world sheet and the description of every place, which
// also tells the terrain table whether a place is a cave or a camp.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ndv {

// The index as read once for many look-ups (while a MapDescriptionsHeld
// lives): every entry name (upper case) with its description, the first of a
// name winning as in a reading from the top.
struct DescriptionIndexCache {
  int holds = 0;
  bool loaded = false;
  std::string path;  // the index it was read from
  std::unordered_map<std::string, std::string> descriptions;
  int reads = 0;  // how often the index has been read whole into it
};
extern DescriptionIndexCache description_index_cache;

// While one lives, the index is read once and kept, so that looking up many
// maps (the absent creatures' catch-up as an area is entered) costs one reading
// however far the index has grown. Every write of the index through the calls
// below drops what was kept.
class MapDescriptionsHeld {
 public:
  MapDescriptionsHeld();
  ~MapDescriptionsHeld();
  MapDescriptionsHeld(const MapDescriptionsHeld&) = delete;
  MapDescriptionsHeld& operator=(const MapDescriptionsHeld&) = delete;
};

// The index entry of a map: its name with ".NFO" (in place of an extension of
// three letters), in upper case.
std::string map_description_key(const std::string& name);

// The map's description; "UNKNOWN TERRITORY" when the index did not exist (it
// is made), "UNKNOWN" when the map is not in it. The key text is not used.
std::string get_map_description(const std::string& name, const std::string& key);
// The description of the map the player stands on: its region's name.
std::string current_region_name();
// Sets or adds the map's description.
void set_map_description(const std::string& name, const std::string& description);
// Writes a whole new index at once (the world generator's sheets, in order).
void write_map_descriptions(const std::vector<std::pair<std::string, std::string>>& entries);
// Deletes the index (a new world).
void delete_globnfo();

}  // namespace ndv
