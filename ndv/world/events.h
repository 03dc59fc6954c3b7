// Events of the world: encounters, random events, the spirits' messages and trails.
#pragma once
#include <string>

#include "ndv/world/event_flags.h"

namespace ndv {

// Counts down to the next event and may set pending_event.
void check_event_timer();
// Runs the pending event and clears it.
void run_pending_event();
// The morning's news of the region, drawn until an item applies.
void regional_event();
// Something happens out in the wild: signs of a creature, a forgotten map,
// spoiled food, a lost item, a disease, or an encounter.
void random_event();
// A creature met: from the world map into the local map, or a rebuild of it.
void random_encounter();
void creature_signs();
void lose_map_memory();
// 1 when an item of the pack was lost.
int lose_an_item();
// "east", "north-west" ...: where the view cell lies from the player.
std::string direction_word(int x, int y);

// The news items of the region.
void news_new_settlement();
void news_foreign_people();
void news_njerpez_camps();
void news_danger();
void news_crimewave();
void news_epidemic();
void news_rich_game();
void news_game_scarcity();
void news_avalanche();
void news_smoke();
}  // namespace ndv
