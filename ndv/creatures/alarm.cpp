/*
 * Turns the scene's humans against the player when someone cries for help: cry_for_help lowers the
 * player's merit, voices the cry through creature_note and, unless the text names an animal, calls
 * rouse_humans, which switches qualifying humans to kModeHostile.
 */
#include "ndv/creatures/alarm.h"
#include "ndv/creatures/creature_names.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/region_flags.h"

namespace ndv {

void rouse_humans() {
  if (player.in_wild != 0) return;
  for (Creature& c : scene_creatures.creature_table) {
    if (c.body != kBodyHuman || c.fight_state == kFightingTarget) continue;
    if (c.mode == kModePartyMember || c.mode == kModeAttacking || c.mode == kModeTrading ||
        c.mode == kModeFleeing)
      continue;
    if (c.relation == kRelationOutlaw || c.relation == kRelationSoldier) continue;
    // A human already hostile is not skipped, so a second call overwrites saved_mode with
    // kModeHostile.
    c.saved_mode = c.mode;
    c.mode = kModeHostile;
  }
}

void cry_for_help(std::string_view what, int creature) {
  if (player.merit > 0) --player.merit;
  // ANIMAL is matched anywhere in the text, not only at its start.
  if (what.find("ANIMAL") != std::string_view::npos) {
    creature_note(creature, "looks very surprised.", 0, "");
  } else {
    std::string help = "\"HELP! " + std::string(what) + "!\"";
    creature_note(creature, "shouts: " + help, 1, "somebody shouting: " + help);
    rouse_humans();
  }
  // Word of it spreads in the region now and then.
  if (rnd(10) < 5 && region_flags.villain_count < 255) ++region_flags.villain_count;
}

}  // namespace ndv
