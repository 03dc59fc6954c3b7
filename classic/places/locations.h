// Locations of the adventure and the place note "NOTEBOOK.NDV": the record under
// the hero, entering buildings and caves, the town gate.
#pragma once
#include <cstdint>
#include <string>

#include "classic/places/location_record.h"

namespace classic {

extern LocRecord current_location;

// The kind of the location at the hero's cell, 0 when none.
uint8_t find_loc_record();
void enter_place_cell();
void town_gate_guard();
bool is_current_place(const std::string& text);
void set_current_place(const std::string& text);
// The first line of NOTEBOOK.NDV; a missing file is created holding "NOTES".
std::string current_place();

}  // namespace classic
