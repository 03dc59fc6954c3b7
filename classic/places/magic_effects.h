// The 59 magic effects of potions, scrolls, wands, staffs and spells: one table
// of what each does and how it ends, and the dispatch on it.
#pragma once
#include <array>
#include <string>

#include "classic/core/hero_effects.h"

namespace classic {

enum class EffectFamily { kTimed, kHero, kThings, kMap, kCreatures };

struct MagicEffect {
  int number = 0;
  const char* name = "";
  EffectFamily family = EffectFamily::kHero;
  const char* does = "";
  const char* end_text = "";   // timed: the waiting message of its end ("" for the two that end on the map window)
  const char* end_status = nullptr;  // the status line left by the end (nullptr: left alone)
  void (*apply)() = nullptr;
  const char* status = nullptr;      // timed: the status line while it lasts (nullptr: none)
};

// Rows 1..59; row 0 is empty.
extern const std::array<MagicEffect, 60> kMagicEffects;

// Effect `effect` (1..59) takes place, and the hero panel is drawn again;
// other numbers do nothing.
void ovl_apply_magic_effect(int effect);

// The status word of an effect on the hero now that has one (the last such on
// his list), else `otherwise`.
std::string status_of_effects_or(const std::string& otherwise);
// Ends effect entry `entry` (1..kEffectSlots) of the hero, as the table says.
void end_magic_effect(int entry);
// The turns a timed effect lasts this time: 1 + random 0..base-1 of its
// effect_base_turns, at most 255.
int effect_duration(int effect);

}  // namespace classic
