/*
 * Gives the hero items, gold and virtue gains; whatever his 40 item slots or his purse cannot hold
 * becomes a map-stuff record on his own cell through lay_on_hero_cell.
 */
#include "classic/places/hero_goods.h"

#include <algorithm>

#include "classic/core/game_state.h"
#include "classic/core/map_stuff.h"

namespace classic {
namespace {

void lay_on_hero_cell(uint8_t kind, int32_t value) {
  add_map_stuff(kind, hero.page_col, hero.page_row, hero.x, hero.y, value);
}

}  // namespace

int free_item_slot() {
  for (int i = 1; i <= 40; ++i)
    if (hero.items[size_t(i)] == 0) return i;
  return 0;
}

int give_hero_item(int item) {
  int slot = free_item_slot();
  if (slot == 0) {
    lay_on_hero_cell(stuff::kItem, item);
    return 0;
  }
  hero.items[size_t(slot)] = int16_t(item);
  return slot;
}

void give_hero_gold(long amount) {
  // The purse stops at 65535: a hero holding 65000 and given 1000 keeps 535 more, and 465 lie on
  // his cell.
  long room = 65535 - long(hero.gold);
  long taken = std::clamp(amount, 0L, room);
  hero.gold = uint16_t(hero.gold + taken);
  if (amount > taken) lay_on_hero_cell(stuff::kGold, int32_t(amount - taken));
}

void raise_virtue(int virtue, int by, int below) {
  uint8_t& v = hero.virtues[size_t(virtue)];
  // Only the old value is compared, so raise_virtue(v, 2, 10) turns 9 into 11.
  if (v < below) v = uint8_t(v + by);
}

}  // namespace classic
