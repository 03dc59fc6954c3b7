// Eating and cooking: a food of the pack eaten a portion at a time, and the
// recipes of the cooking menu, each a need list with its working time, whose
// dish comes into the pack, fills a container or hangs up to smoke or dry.
#pragma once
#include <string_view>

namespace ndv {

// The inventory command "E" on the food of the row.
void eat_object(int row);
// The recipe menus after a cookery check of result r (0 fumble .. 3 critical).
void cooking_menu(int r);
// Prepares the recipe (its upper-case name); 1 when the product was made: a
// solid dish is left in object_store.new_object, a liquid is already in the pack.
int cook_recipe(std::string_view recipe, int r);

}  // namespace ndv
