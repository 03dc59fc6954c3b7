// The war machine (map character 233) and its rocks, on the p key. Beside an
// empty machine the hero loads it, which takes him several turns ("Loading
// warmachine..." while the per-turn update counts them down); beside a loaded
// one he turns it to a direction and lets a rock fly, hurting the first
// creature in its way. Either way it takes a turn.
#include "classic/core/war_machine.h"

#include "classic/core/creature_records.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/wounding.h"
#include "classic/core/level_record.h"

namespace classic {
namespace {

constexpr int kRockRange = 10;  // cells a rock flies at most

bool war_machine_at_hand() {
  for (size_t i = 0; i < kStepDirections; ++i) {
    const int x = hero.x + kDirections[i].dx, y = hero.y + kDirections[i].dy;
    if (x >= 1 && x <= kPageColumns && y >= 1 && y <= kPageRows && raw_page_cell(x, y) == mapchar::kWarMachine) return true;
  }
  return false;
}

// Walls, rock, trees and shut doors stop a rock.
bool stops_rock(uint8_t ch) {
  return (ch >= mapchar::kRock && ch <= mapchar::kLastRock) || (ch >= mapchar::kVWall && ch <= mapchar::kLastBoxPiece) ||
         ch == mapchar::kHWall || ch == mapchar::kTopLeft || ch == mapchar::kBottomRight || ch == mapchar::kTrees ||
         ch == mapchar::kDoor || ch == mapchar::kLockedDoor || ch == mapchar::kKeyholeDoor ||
         ch == mapchar::kHiddenDoor || ch == mapchar::kWarMachine;
}

void load_machine() {
  game.war_machine_loaded = true;
  game.loading_turns = kWarMachineLoadingTurns + 1;
  game.multi_turn_action = true;
  put_message("You heave a rock into the warmachine and wind it up.", true);
}

void fire_machine() {
  game.session_state = kOverlayBusy;
  const std::string word = choose_direction_word("Turn the warmachine", "to which direction?", "");
  game.session_state = kPlaying;
  redraw_map_window();
  const Direction* d = find_direction(word);
  if (!d || (d->dx == 0 && d->dy == 0)) return;
  game.war_machine_loaded = false;
  put_message("THUMP! The warmachine throws its rock.", true);
  int x = hero.x, y = hero.y;
  for (int step = 1; step <= kRockRange; ++step) {
    x += d->dx;
    y += d->dy;
    if (x < 1 || x > kPageColumns || y < 1 || y > kPageRows || stops_rock(raw_page_cell(x, y))) break;
    if (const int n = creature_at_cell(x, y)) {
      put_message("The rock hits " + creature_display_name(n) + "!", true);
      wound_creature(roll(6) + roll(6) + roll(6), n);
      redraw_map_window();
      return;
    }
  }
  put_message("The rock crashes to the ground.", true);
}

}  // namespace

void ovl_command_p() {
  if (!war_machine_at_hand()) {
    put_message("There is no warmachine beside you.", true);
    return;
  }
  if (game.war_machine_loaded && game.loading_turns < 2) fire_machine();
  else load_machine();
}

}  // namespace classic
