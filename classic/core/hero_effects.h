// The hero's active magic effects: kEffectSlots entries of an effect number
// and an 8-bit counter of turns left, kept in the hero record.
#pragma once
#include <array>
#include <string>

#include "classic/core/hero_record.h"

namespace classic {

inline constexpr std::array<const char*, 60> kEffectNames = {
    "",
    "Gain Ability",  "Healing",          "Total Death",     "Sleep",          "Make Wall",
    "Invisibility",  "Poison",           "Un-arm Creature", "Lose Magical Item", "Teleport",
    "Treasure Map",  "Create Water",     "Un-materiality",  "Magic Missile",  "Weakness",
    "Detect Creatures", "Detect Magic",  "Fireball",        "Identify Weapon", "Remove Curse",
    "Detect Traps",  "Explosion",        "Light",           "Increase Speed", "Decreace Speed",
    "Remove Poison", "Magical Shield",   "Confuse Monster", "Knock",          "Lock Door",
    "Fire",          "Refine food",      "Alarm",           "Food",           "Visio",
    "Spike Storm",   "Fear",             "Reverse Control", "Mocsery",        "Identify Alignment",
    "Raise Dead",    "Tame Creature",    "Confusion",       "Resist Fire",    "Booze",
    "Water",         "Greasy Fingers",   "Vomiting",        "Rumor",          "Hiccup",
    "Beer",          "Groin louse",      "Sleep",           "Find Target",    "Enchant Weapon",
    "Enchant Armor", "Destroy Armor",    "Levitation",      "Enchant Snake"};

// The effect numbers, named as kEffectNames names them (53 is a second Sleep).
namespace effect {
enum Number : int {
  kGainAbility = 1, kHealing = 2, kTotalDeath = 3, kSleep = 4, kMakeWall = 5,
  kInvisibility = 6, kPoison = 7, kUnarmCreature = 8, kLoseMagicalItem = 9, kTeleport = 10,
  kTreasureMap = 11, kCreateWater = 12, kUnmateriality = 13, kMagicMissile = 14, kWeakness = 15,
  kDetectCreatures = 16, kDetectMagic = 17, kFireball = 18, kIdentifyWeapon = 19, kRemoveCurse = 20,
  kDetectTraps = 21, kExplosion = 22, kLight = 23, kIncreaseSpeed = 24, kDecreaseSpeed = 25,
  kRemovePoison = 26, kMagicalShield = 27, kConfuseMonster = 28, kKnock = 29, kLockDoor = 30,
  kFire = 31, kRefineFood = 32, kAlarm = 33, kFood = 34, kVisio = 35,
  kSpikeStorm = 36, kFear = 37, kReverseControl = 38, kMocsery = 39, kIdentifyAlignment = 40,
  kRaiseDead = 41, kTameCreature = 42, kConfusion = 43, kResistFire = 44, kBooze = 45,
  kWater = 46, kGreasyFingers = 47, kVomiting = 48, kRumor = 49, kHiccup = 50,
  kBeer = 51, kGroinLouse = 52, kSecondSleep = 53, kFindTarget = 54, kEnchantWeapon = 55,
  kEnchantArmor = 56, kDestroyArmor = 57, kLevitation = 58, kEnchantSnake = 59,
};
// The hero's blindness, a condition that shares Identify Weapon's number.
inline constexpr int kBlindness = kIdentifyWeapon;
}  // namespace effect
static_assert(effect::kEnchantSnake + 1 == kEffectNames.size());

inline std::string effect_name(int effect) {
  return effect >= 1 && effect <= 59 ? kEffectNames[size_t(effect)] : "";
}

// The base number of turns an effect lasts (0..59; 10 for any other number).
int effect_base_turns(int effect);

bool hero_has_effect(const HeroRecord& h, int effect);
// An effect already on the list gets the turns added to its 8-bit counter;
// the list holds each effect once.
void add_hero_effect(HeroRecord& h, int effect, int turns);
// Ends an effect before its time; a Weakness or a speed spell ended so gives
// back what it changed.
void remove_hero_effect(HeroRecord& h, int effect);

// Weakness (15) lowers short- and long-distance fighting, defending and STR by
// 3 each (those of at least 5) at the first turn after it began, once, and
// keeps what they were; its end, a cure or a curse lifted give back what was
// taken. Nothing is given back before they were lowered.
inline constexpr int kWeakenedFrom = 5, kWeakenedBy = 3;
void weaken(HeroRecord& h);
void give_back_weakness(HeroRecord& h);

// Increase Speed (24) adds 5 to the speed and Decreace Speed (25) takes 5
// while they last, however often cast. The record keeps the change they make
// now (the speed kept within a byte), so that what they gave or took goes back
// exactly when they end, whatever else changed the speed meanwhile.
inline constexpr int kSpeedSpellChange = 5;
// The speed without the spells' change.
int hero_base_speed(const HeroRecord& h);
// Sets the speed the hero has without the spells; their change is laid on it.
void set_hero_speed(HeroRecord& h, int base);
// Lays on the change of the speed spells now on the list; called whenever
// one of them starts or ends.
void settle_speed_spells(HeroRecord& h);
// Changes the speed he has without the spells by `by` (armour put on or taken
// off, a twisted ankle, a level's gain) and lays their change on it again, so
// that a speed held at 0 or 255 meanwhile loses nothing of either.
void change_hero_speed(HeroRecord& h, int by);

// The same on the hero being played.
bool hero_has_effect(int effect);
void add_hero_effect(int effect, int turns);
void remove_hero_effect(int effect);
void weaken();
void give_back_weakness();
int hero_base_speed();
void set_hero_speed(int base);
void settle_speed_spells();
void change_hero_speed(int by);

}  // namespace classic
