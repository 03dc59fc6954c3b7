// Locations of the adventure and the place note "NOTEBOOK.NDV": the record under
// the hero, entering buildings and caves, the town gate.
#pragma once
#include <cstdint>
#include <string>

#include "classic/core/location_record.h"

namespace classic {

extern LocRecord current_location;

// The kind of the location at the hero's cell, 0 when none.
uint8_t find_loc_record();
void enter_place_cell();
// The word for the place at the hero's cell (map character under the hero,
// location kind) and whether it is open at `hour`; a closed place leaves the
// message to show in `refusal`.
std::string place_word(uint8_t under, uint8_t kind, const LocRecord& loc);
bool place_is_open(uint8_t kind, const LocRecord& loc, int hour, const std::string& word, std::string& refusal);
// A hero set down at 0, 0 on page 0, 0 (shops, bars and houses without an
// arrival cell) stands beside the level's way out instead; called once the
// level is loaded.
void place_hero_beside_exit();
void town_gate_guard();
// The place note: its line as play has it, written into NOTEBOOK.NDV with the
// next save. A missing notebook reads "NOTES" from then on (and is not that
// place the first time it is asked).
bool is_current_place(const std::string& text);
void set_current_place(const std::string& text);
std::string current_place();

}  // namespace classic
