// Where the player is put on a map he enters, and the exit markers that lead
// back to the cell he left a map from.
#pragma once
#include <string>

namespace ndv {

// The last step the player took off a map, for where he arrives on the next.
struct ArrivalState {
  // Heading of the player's last step (the opposite one for a step backwards);
  // -1 when the map was entered by a key or a start scenario.
  int last_step_heading = -1;
};
extern ArrivalState arrival_state;

// Appends ">x,y:name!" with the player's cell to the current map's header,
// which stays within kMapHeaderLimit, the most its readers have always taken.
// Room is made by giving up the oldest markers whose place is found again
// without them: entering from their cell again names the same map (a cave's
// next or former level, the local map of the cell) and finds it made. Only
// when those do not make room are the oldest of the others given up (a cave
// entered from the open, whose name was new; never met in a world the game
// makes, which has a cave or two on a map). A header whose own words leave no
// room (a damaged one) gets no marker.
void append_exit_marker(const std::string& name);
// Puts the player on view cell (x, y) and steps him off it.
void place_at_entrance(int x, int y);
// Chooses the player's cell on a newly entered map by the arrival code.
void arrival_position();
// What player_x holds on entering a map where the player is still to be
// placed: anywhere dry, or near the centre of the map.
constexpr int kStartAnywhereDry = 99;
constexpr int kStartNearCentre = 100;
// Places the player asked for by kStartAnywhereDry or kStartNearCentre.
void random_start_position();

}  // namespace ndv
