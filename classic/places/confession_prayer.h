// The altar's holy figures (confession and pray_at_altar are declared in places.h).
#pragma once
#include <array>
#include <string>

namespace classic {

// Rows 6..8 of the altar stone as drawn, columns 13..22: "*" marked, " " blank.
std::array<std::string, 3> figure_on_screen();
// True when each row holds the figure of virtue 1..5 for that row.
bool figure_matches(int virtue, const std::array<std::string, 3>& rows);

}  // namespace classic
