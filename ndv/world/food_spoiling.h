// Food and skins age by the day: freshness runs down, and what has run out
// turns bad ("Spoiled ...", "Rotten ...").
#pragma once
#include <cstdint>

namespace ndv {

// Ages an object by a day: 0 no change (no food or skin, already bad, a cured
// skin), 1 aged, 2 turned bad. The changed record is left in object_store.new_object.
int spoil_food_item(int32_t id);
// The pack's food ages by a day; 1 (after a note) when something turned bad.
int spoil_food_in_pack();

}  // namespace ndv
