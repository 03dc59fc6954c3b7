// Food, cooking and drink.
#pragma once

namespace ndv {

// Drinks from a vessel of the pack, the water at hand or the rain.
void quaff_command();
// Fills a container or milks an animal.
void fill_container();

}  // namespace ndv
