// The run state the creatures' rules share: whom the next attack is aimed at
// and where the last walk ended. It holds no rules, so any rule of the
// creatures may read and set it without including the others.
#pragma once

namespace ndv {

// The creatures' life for one game.
struct CreatureLife {
  // The victim of the next creature_turns_hostile: a scene slot, or 1000 for
  // the player.
  int attack_target = 1000;
  // The last creature_move_toward that headed for the player's own cell ended
  // next to him.
  int walk_reached = 0;
};
extern CreatureLife creature_life;

}  // namespace ndv
