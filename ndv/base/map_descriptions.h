// The index of map descriptions, "GLOBNFO.NFO" in the character directory: the
// region name of every world sheet and the description of every place, which
// also tells the terrain table whether a place is a cave or a camp.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ndv {

// The index as read once and kept for the rest of the game: every entry name
// (upper case) with its description, the first of a name winning as in a
// reading from the top. It holds while it was read from the current
// character's index; every write of the index through the calls below, the
// game's reset and description_index_replaced drop it or bring it up to date.
struct DescriptionIndexCache {
  bool loaded = false;
  std::string path;  // the index it was read from
  std::unordered_map<std::string, std::string> descriptions;
  int reads = 0;  // how often the index has been read whole into it
};
extern DescriptionIndexCache description_index_cache;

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
// The index was put in place, or taken away, by other means than the calls
// above (a world copied in, the character's folder emptied): what was kept of
// it is dropped, and the next look-up reads it anew.
void description_index_replaced();

}  // namespace ndv
