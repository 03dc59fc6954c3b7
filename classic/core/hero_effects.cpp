#include "classic/core/hero_effects.h"

#include <algorithm>

#include "classic/core/game_state.h"

namespace classic {
namespace {

// The base turns of every effect, by effect number: magic, services and
// punishments alike draw how long an effect lasts from them.
constexpr std::array<int16_t, 60> kEffectBaseTurns = {
    0,                                 // none
    40,  10,  10,  30,  20,            // 1 Gain Ability .. 5 Make Wall
    60,  20,  20,  10,  10,            // 6 Invisibility .. 10 Teleport
    10,  10,  30,  10,  30,            // 11 Treasure Map .. 15 Weakness
    60,  60,  10,  10,  10,            // 16 Detect Creatures .. 20 Remove Curse
    60,  10,  120, 40,  40,            // 21 Detect Traps .. 25 Decreace Speed
    10,  50,  30,  10,  10,            // 26 Remove Poison .. 30 Lock Door
    20,  10,  90,  10,  30,            // 31 Fire .. 35 Visio
    10,  40,  30,  40,  10,            // 36 Spike Storm .. 40 Identify Alignment
    10,  50,  60,  90,  180,           // 41 Raise Dead .. 45 Booze
    10,  14,  20,  10,  40,            // 46 Water .. 50 Hiccup
    60,  600, 30,  10,  10,            // 51 Beer .. 55 Enchant Weapon
    10,  10,  60,  30,                 // 56 Enchant Armor .. 59 Enchant Snake
};

}  // namespace

int effect_base_turns(int effect) {
  return effect >= 0 && effect < int(kEffectBaseTurns.size()) ? kEffectBaseTurns[size_t(effect)] : 10;
}

bool hero_has_effect(const HeroRecord& h, int effect) {
  for (int i = 1; i <= kEffectSlots; ++i)
    if (h.effects[size_t(i)] == effect) return true;
  return false;
}

void add_hero_effect(HeroRecord& h, int effect, int turns) {
  for (int i = 1; i <= kEffectSlots; ++i) {
    uint8_t& e = h.effects[size_t(i)];
    uint8_t& t = h.effect_turns[size_t(i)];
    if (e == effect) {
      t = uint8_t(t + turns);  // wraps, as the 8-bit counter does
      break;
    }
    if (e == 0) {
      e = uint8_t(effect);
      t = uint8_t(turns);
      break;
    }
  }
  settle_speed_spells(h);
}

void remove_hero_effect(HeroRecord& h, int effect) {
  for (int i = 1; i <= kEffectSlots; ++i)
    if (h.effects[size_t(i)] == effect) {
      h.effects[size_t(i)] = 0;
      h.effect_turns[size_t(i)] = 0;
      if (effect == effect::kWeakness) give_back_weakness(h);
      settle_speed_spells(h);
      return;
    }
}

std::array<uint8_t*, 4> weakened_values(HeroRecord& h) {
  return {&h.skill_short, &h.skill_long, &h.skill_defending, &h.attributes[kStr]};
}

void weaken(HeroRecord& h) {
  std::array<uint8_t, 4>& saved = h.before_weakness;
  if (saved[0] != 0) return;  // lowered once already
  const std::array<uint8_t*, 4> values = weakened_values(h);
  for (size_t i = 0; i < values.size(); ++i) {
    saved[i] = *values[i];
    if (*values[i] >= kWeakenedFrom) *values[i] = uint8_t(*values[i] - kWeakenedBy);
  }
  // The first value is also the marker: a skill of 0, not lowered, is kept as 1.
  if (saved[0] == 0) saved[0] = 1;
}

void give_back_weakness(HeroRecord& h) {
  std::array<uint8_t, 4>& saved = h.before_weakness;
  if (saved[0] == 0) return;  // the marker: nothing lowered yet
  // What was taken goes back, not the old values: a level, a potion or an
  // injury that came meanwhile keeps what it did.
  const std::array<uint8_t*, 4> values = weakened_values(h);
  for (size_t i = 0; i < values.size(); ++i)
    if (saved[i] >= kWeakenedFrom) *values[i] = uint8_t(std::min(255, *values[i] + kWeakenedBy));
  saved[0] = 0;
}

int hero_base_speed(const HeroRecord& h) { return h.speed - int8_t(h.speed_spells); }

void set_hero_speed(HeroRecord& h, int base) {
  const int change = (hero_has_effect(h, effect::kIncreaseSpeed) ? kSpeedSpellChange : 0) -
                     (hero_has_effect(h, effect::kDecreaseSpeed) ? kSpeedSpellChange : 0);
  const int speed = std::clamp(base + change, 0, 255);
  h.speed = uint8_t(speed);
  h.speed_spells = uint8_t(int8_t(std::clamp(speed - base, -128, 127)));
}

void settle_speed_spells(HeroRecord& h) { set_hero_speed(h, hero_base_speed(h)); }

void change_hero_speed(HeroRecord& h, int by) { set_hero_speed(h, hero_base_speed(h) + by); }

bool hero_has_effect(int effect) { return hero_has_effect(hero, effect); }
void add_hero_effect(int effect, int turns) { add_hero_effect(hero, effect, turns); }
void remove_hero_effect(int effect) { remove_hero_effect(hero, effect); }
void weaken() { weaken(hero); }
void give_back_weakness() { give_back_weakness(hero); }
int hero_base_speed() { return hero_base_speed(hero); }
void set_hero_speed(int base) { set_hero_speed(hero, base); }
void settle_speed_spells() { settle_speed_spells(hero); }
void change_hero_speed(int by) { change_hero_speed(hero, by); }

}  // namespace classic
