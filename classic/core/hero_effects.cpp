#include "classic/core/hero_effects.h"

#include "classic/core/game_state.h"

namespace classic {

bool hero_has_effect(const HeroRecord& h, int effect) {
  for (int i = 1; i <= 100; ++i)
    if (h.effects[size_t(i)] == effect) return true;
  return false;
}

void add_hero_effect(HeroRecord& h, int effect, int turns) {
  for (int i = 1; i <= 100; ++i) {
    uint8_t& e = h.effects[size_t(i)];
    uint8_t& t = h.effect_turns[size_t(i)];
    if (e == effect) {
      t = uint8_t(t + turns);
      return;
    }
    if (e == 0) {
      e = uint8_t(effect);
      t = uint8_t(turns);
      return;
    }
  }
}

void remove_hero_effect(HeroRecord& h, int effect) {
  for (int i = 1; i <= 100; ++i)
    if (h.effects[size_t(i)] == effect) {
      h.effects[size_t(i)] = 0;
      h.effect_turns[size_t(i)] = 0;
      return;
    }
}

bool hero_has_effect(int effect) { return hero_has_effect(hero, effect); }
void add_hero_effect(int effect, int turns) { add_hero_effect(hero, effect, turns); }
void remove_hero_effect(int effect) { remove_hero_effect(hero, effect); }

}  // namespace classic
