/*
 * On a turn the hero stands on trees, a dryad may trick him: a branch slap that deals 1 damage, a
 * fall that makes time pass, or a near miss.
 */
#include "classic/core/dryad_forest.h"

#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"

namespace classic {

void dryad_forest_event() {
  // Only a trees cell, and only when random_below(3) draws 0, gives a trick.
  if (page_cell(hero.x, hero.y) != mapchar::kTrees || random_below(3) != 0) return;
  switch (roll(3)) {
    case 1:
      put_message("Suddenly some of those trees slaps you by its branch!", false);
      // The cause is set before the damage so that a killing slap names the dryad.
      game.death_cause = "Slapping branch controlled by Dryad";
      hero_take_damage(1);
      put_message("Suddenly some of those trees slaps you with its branch!", true);
      break;
    case 2:
      put_message("Suddenly grass wraps around your feet and you fall!", true);
      game.time_passes = true;
      break;
    default: put_message("Tree nearby you almost slaps you by its branch!", true); break;
  }
}

}  // namespace classic
