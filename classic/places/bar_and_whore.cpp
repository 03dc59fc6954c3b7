// The bar and the whore: drinks, meals, company and what they leave behind.
#include "classic/places/places.h"

#include "classic/core/hero_effects.h"

namespace classic {

// Stand-in: every effect a service or punishment gives has its own base length; the few known ones are here.
int effect_base_turns(int effect) {
  switch (effect) {
    case effect::kPoison: return 20;
    case effect::kWeakness: return 30;
    case effect::kConfusion: return 60;
    case effect::kGreasyFingers: return 14;
    default: return 10;
  }
}

}  // namespace classic
