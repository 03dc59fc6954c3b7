// Local maps made on demand: the request file "RNDHOUSE.DAT" that the map
// transitions write, and the driver that reads it and has the map built, by
// the terrain maker or by one of the place builders.
#pragma once
#include <string>

namespace ndv {

// The request as its ten lines hold it, each cut to its line limit.
struct MapRequest {
  std::string place_line;    // a place word, or a terrain word and "#"
  std::string request_kind;  // "ZOOM", "ENCOUNTER", "SCENE%d"; empty for a place
  std::string number;        // of the encounter or scene
  std::string month;
  std::string new_map_name;
  std::string character_dir;
  std::string world_dir;
  std::string current_map;
  std::string unused;
  std::string region_description;
};

// Reads "RNDHOUSE.DAT" of the current directory; false when it is missing.
bool read_map_request(MapRequest* request);

// The kind of place a place line asks for (the last place word found in it
// wins), kPlaceNone for none.
int place_kind_of(const std::string& place_line);

// Builds what "RNDHOUSE.DAT" asks for. 255 when the request names no new map,
// otherwise 0 (also when the request is missing or the world has the map).
int build_local_map();

}  // namespace ndv
