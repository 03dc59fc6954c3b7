// Per-turn upkeep of the local scene: fires, objects, trail ends.
#pragma once
#include <cstdint>

namespace ndv {

// 0 nothing due; the hourly update sets 1, the first trail end that moves sets
// 2, the end of that upkeep pass sets 0 again.
extern int32_t trail_move_due;

// Flags of the scene.
struct SceneFlags {
  // While 1 (the catch-up of absent creatures) the creatures treat the player
  // as absent: none notices or sees him.
  uint8_t player_away = 0;
  // A shop's trader has noticed the player.
  uint8_t trader_watching = 0;
  // A fire burned the player this turn; cleared before each command.
  uint8_t fire_burned_player = 0;
};
extern SceneFlags scene_flags;

// One turn of the scene's things and creatures.
void local_objects_turn();
// The morning's ageing of what lies on the ground and of the map's things.
void spoil_items_on_ground();
void age_map_things();

}  // namespace ndv
