// Drinking water (the D key): from a river, a lake or a pool on or beside the
// hero's cell. A few mouthfuls ease the hunger and end a hiccup; it takes a turn.
#include "classic/core/drinking_water.h"

#include <algorithm>

#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/messages.h"
#include "classic/core/level_record.h"

namespace classic {
namespace {

constexpr int kHungerEasedByWater = 50;

bool is_water(uint8_t ch) {
  return ch == mapchar::kWater || (ch >= mapchar::kFirstWaterShade && ch <= mapchar::kLastWaterShade);
}

bool water_at_hand() {
  for (const Direction& d : kDirections) {
    const int x = hero.x + d.dx, y = hero.y + d.dy;
    if (x >= 1 && x <= kPageColumns && y >= 1 && y <= kPageRows && is_water(raw_page_cell(x, y))) return true;
  }
  return false;
}

}  // namespace

void ovl_command_d() {
  if (!water_at_hand()) {
    put_message("There is no water to drink here.", true);
    return;
  }
  hero.hunger = uint16_t(std::max(0, int(hero.hunger) - kHungerEasedByWater));
  put_message("You drink cold water with your hands. Refreshing.", true);
  if (hero_has_effect(effect::kHiccup)) {
    remove_hero_effect(effect::kHiccup);
    put_message("Your hiccup is gone.", true);
  }
}

}  // namespace classic
