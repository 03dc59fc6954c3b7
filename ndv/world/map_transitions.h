// Moving between maps: zooming in and out, entering places, stepping off a
// map, leaving a local map, going through an exit, and the journey to a new
// world. Each takes the followers along, saves the area left, has the target
// map made when it may not exist yet and raises area_change; the turn loop
// then enters the new area.
#pragma once
#include <cstdint>
#include <string>

namespace ndv {

// On the world map: the notes on traces of people at the player's cell.
void report_recent_activity();
// Enters the place at the player's cell; 0 when there is none.
int enter_place();
// After a step that left the centre map onto (x, y): on to the neighbouring
// sheet, or from a local map back to the world map.
void walk_off_map_edge(int x, int y);
// Zooms into the world cell he stands on, or out of the local map: the Enter key.
void zoom_map();
// Zooms into an encounter with the creature of the number (0: the land's own
// encounter), on the world map or on a local map made anew.
void zoom_into_encounter(int creature);
// Zooms into the fixed scene of the number, as a start or a task sets it.
void zoom_into_scene(int scene);
// A map change saves the map it leaves first; when that save fails it is
// taken back and the player stays where he was, with the scene as it is in
// memory (the calls below then give false).
//
// Leaves the world at its outer edge for a new world.
bool journey_to_new_world();
// Back to the map that return_level names; (x, y) the cell left from.
bool leave_local_map(int x, int y);
// Through the exit whose marker names the cell.
bool enter_map_exit(int x, int y);

// The request file "RNDHOUSE.DAT" and the local-map maker run at once.
void request_local_map(const std::string& terrain_name, const std::string& kind_word, int number, int month,
                       const std::string& new_map_name);
void write_map_request(const std::string& place_line, const std::string& spec_lines,
                       const std::string& new_map_name);
// The local maps of the eight world cells around the player.
void request_neighbour_maps();

// How the player comes to the place the arrival picture shows.
enum class Arrival { kLook, kEncounter, kEntering };
// The arrival picture of the world cell he leaves, with its note.
void show_arrival_scene(Arrival arrival);
void clear_trap_marks(int x, int y);
// 1 on a local map of the wild that holds buildings.
int wild_map_has_buildings();

}  // namespace ndv
