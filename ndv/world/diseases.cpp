/*
 * Gives the player a disease as a wound: kind 10 normally, kind 11 while the region has an
 * epidemic. Nothing happens when a wound of that kind is already held.
 */
#include "ndv/world/diseases.h"

#include "ndv/base/player.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/region_flags.h"

namespace ndv {

namespace {

bool wound_kind_held(int kind) {
  for (int i = 0; i < kPlayerWoundSlots; ++i) {
    if (player.player_wound_table.kind[i] == kind) return true;
  }
  return false;
}

}  // namespace

void catch_disease() {
  // During an epidemic only the epidemic disease can be caught, never the common one.
  if (region_flags.epidemic != 0) {
    catch_epidemic_disease();
    return;
  }
  if (wound_kind_held(10)) return;
  print_note("*hQ");
  add_player_wound(10, 0, 5, 0, 10);
}

void catch_epidemic_disease() {
  if (wound_kind_held(11)) return;
  print_note("*hP");
  add_player_wound(20, 0, 3, 0, 11);
}

}  // namespace ndv
