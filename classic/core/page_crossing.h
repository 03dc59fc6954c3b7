// Crossing the edge of a page: on to the next page or region of the level,
// or the message that the map ends there.
#pragma once
#include <cstdint>
#include <optional>

namespace classic {

// The edges of a page, by the numbers the hero's step gives them.
inline constexpr int kWestEdge = 4, kEastEdge = 5, kSouthEdge = 6, kNorthEdge = 7;

// The cell a step of the hero by (dx, dy) off his page comes onto: on the page
// beyond each edge it crosses (both of a corner), and where the level ends
// beyond one, along that edge, the step's part across it taken away. Nothing
// when the level's end takes the whole step (he stays on his cell), or a
// region beyond cannot be read.
std::optional<uint8_t> cell_beyond_page(int dx, int dy);
// The hero, one step off his page, crosses onto the cell that step comes onto
// (cell_beyond_page): over both edges of a corner at once, with one save of
// the page left and the hero. Every wait of the crossing (the map's end
// outdoors to the north and south, the sky's lightning) comes once he stands
// there, drawn on his cell.
void cross_page_edge();
void say_map_ends();

}  // namespace classic
