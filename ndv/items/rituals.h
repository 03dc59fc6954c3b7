// Rituals: the religious, spiritual and supernatural abilities.
#pragma once
#include <cstdint>
#include <string_view>

namespace ndv {


// The rituals menu (F4, the RITUAL skill, the profile): a known ritual is
// chosen and performed.
void ritual_command();
// A ritual that asks the guardians of a favour kind for help: refused off the
// wilderness map (when it must be done there) or while their favour is 4 or
// less; otherwise the minutes pass, the favour drops by 4 and the ritual's
// words are shown. 1 when performed.
int perform_ritual(int favour_kind, int wilderness_only, int minutes, const char* text_file);
// A food of the pack is laid down as a sacrifice (kind 0 raw meat, 1 raw fish,
// 2 any food); 0 when the player chose none.
int sacrifice_object(int sacrifice_kind);
// The rituals that work an effect: each performed, then its effect.
void ritual_effect(int id);
// Raises the skill of exactly that name by the bonus (the level at most 95)
// for the minutes; nothing for an unknown skill or one that has a bonus already.
void give_skill_bonus(std::string_view skill_name, int bonus, int minutes);
// The pike ritual's effect: the player rides giant pikes over water.
void ride_giant_pikes();
}  // namespace ndv
