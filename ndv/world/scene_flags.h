// The flags of the current scene. The upkeep of the scene is in
// scene_upkeep.h; what only reads these flags includes this.
#pragma once
#include <cstdint>

namespace ndv {

// The flags of the current scene that the map, creature and object code share,
// for one game.
struct SceneFlags {
  // While 1 (the catch-up of absent creatures) the creatures treat the player
  // as absent: none notices or sees him.
  uint8_t player_away = 0;
  // 1 while an arrival picture is on the screen (or a settlement was entered).
  int32_t arrival_picture_shown = 0;
  // A fire has burnt the player since the last command.
  int32_t fire_burned_player = 0;
  // A trader has noticed the player this turn.
  uint8_t trader_watching = 0;
  // A trader of the scene has called out his offer: once a visit.
  int32_t trader_shouted = 0;
  // The object code's flag read when picking things up.
  uint8_t pick_up_flag = 0;
  // The map code's flag read at a map exit, on leaving a local map and in
  // conversation.
  uint8_t map_exit_flag = 0;
  // 0 nothing due; the hourly update sets 1, the first trail end that moves
  // sets 2, the end of that upkeep pass sets 0 again.
  int32_t trail_move_due = 0;
};
extern SceneFlags scene_flags;

}  // namespace ndv
