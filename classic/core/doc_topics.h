// The topics of "NDV.DOC" that the game's help keys ask for, each named once.
#pragma once
#include <array>

namespace classic::doc_topic {

inline constexpr const char* kDirection = "Direction";
inline constexpr const char* kThrow = "Throw";
inline constexpr const char* kChat = "Chat";
inline constexpr const char* kPraying = "- Praying at altars";
// The class-ability window's help, by class (Warrior 1 .. Hunter 6).
inline constexpr std::array<const char*, 6> kClassAbilities = {
    "- Warrior Abilities", "- Priest Abilities", "- Mage Abilities",
    "- Rogue Abilities",   "- Cleric Abilities", "- Hunter Abilities"};

}  // namespace classic::doc_topic
