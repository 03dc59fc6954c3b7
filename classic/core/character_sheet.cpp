// The character sheet of the C key: the hero's body and attributes, his
// virtues, the spells in his memory and the effects on him with the turns they
// have left. Looking costs no time.
#include "classic/core/character_sheet.h"

#include <string>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/screen_boxes.h"

namespace classic {
namespace {

// The left pair is padded or cut to exactly 19 characters, so the right pairs line up in one
// column. Example: pair_line("Hit points", 15, "of", 20) gives "Hit points 15" plus six blanks,
// then "of 20".
std::string pair_line(const char* a, int va, const char* b, int vb) {
  std::string left = std::string(a) + " " + std::to_string(va);
  left.resize(19, ' ');
  return left + b + " " + std::to_string(vb);
}

}  // namespace

// Builds the fixed block, then the spell list, then the effect list. Each list is detected as
// empty by comparing the line count with `before`, and then gets a single "  none".
std::vector<std::string> character_sheet_lines() {
  const HeroRecord& h = hero;
  std::vector<std::string> lines = {
      h.name,
      h.title,
      "Level " + std::to_string(h.level) + " " + race_name(h.race) + " " + class_name(h.hero_class),
      pair_line("Hit points", h.hit_points, "of", h.max_hit_points),
      pair_line("Speed", h.speed, "Armour level", h.armour_level),
      pair_line("Experience", h.experience, "Gold", h.gold),
      pair_line("Hunger", h.hunger, "Light", h.light),
      "",
      pair_line("WIS", h.attributes[kWis], "AGI", h.attributes[kAgi]),
      pair_line("STR", h.attributes[kStr], "CHA", h.attributes[kCha]),
      pair_line("INT", h.attributes[kInt], "EXA", h.attributes[kExa]),
      "PHY " + std::to_string(h.attributes[kPhy]),
      "",
      pair_line("Spirituality", h.virtues[kSpirituality], "Honour", h.virtues[kHonour]),
      pair_line("Valour", h.virtues[kValour], "Honesty", h.virtues[kHonesty]),
      "Justice " + std::to_string(h.virtues[kJustice]),
      "",
      "Spells in memory:",
  };
  size_t before = lines.size();
  // Memory slots 1..20 are read; index 0 is never used, and a 0 entry is an empty slot.
  for (int s = 1; s <= 20; ++s)
    if (h.memorised_spells[size_t(s)] != 0) lines.push_back("  " + effect_name(h.memorised_spells[size_t(s)]));
  if (lines.size() == before) lines.push_back("  none");
  lines.push_back("");
  lines.push_back("Effects on you:");
  before = lines.size();
  for (int e = 1; e <= kEffectSlots; ++e) {
    if (h.effects[size_t(e)] == 0) continue;
    const int number = h.effects[size_t(e)];
    // Blindness is named here rather than by effect_name. Any number that effect_name leaves
    // nameless is shown by its number, e.g. effect 42 with 3 turns prints "  Effect 42: 3 turns
    // left".
    std::string name = number == effect::kBlindness ? "Blindness" : effect_name(number);
    if (name.empty()) name = "Effect " + std::to_string(number);
    lines.push_back("  " + name + ": " + std::to_string(h.effect_turns[size_t(e)]) + " turns left");
  }
  if (lines.size() == before) lines.push_back("  none");
  return lines;
}

void ovl_command_c() {
  show_frame_pages("CHARACTER", character_sheet_lines());
  // Cleared after the pages are shown, so the C key costs the hero no turn.
  game.time_passes = false;
}

}  // namespace classic
