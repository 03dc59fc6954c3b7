// The object groups of objfromgroup: each group's name and its object names
// in draw order (a name that stands twice is drawn twice as often). Plain data,
// read by the game and by the data tools, which check the culture files' group
// values against it.
#pragma once
#include <span>

namespace ndv {

// name is the group's name and objects its list; the span takes its length from the array, so a
// name added to a list needs no count.
struct ObjectGroup {
  const char* name;
  std::span<const char* const> objects;
};

namespace object_group_lists {

// Names are in code page 437 (\x8E is the capital A with two dots).
inline constexpr const char* kDagger[] = {"DAGGER", "KNIFE", "THROWING KNIFE", "SMALL KNIFE", "BROAD KNIFE",
    "HUNTING KNIFE", "FISHER'S KNIFE", "KAUMOLAIS KNIFE", "NORTHERN KNIFE", "SKRAMASAKSI"};
// Each list is written in upper case throughout.
inline constexpr const char* kSword[] = {"RAPIER", "SHORTSWORD", "SCIMITAR", "BROADSWORD", "FALCHION",
    "NJERPEZIL\x8EIS SCIMITAR", "ESTOC", "BASTARD SWORD", "BATTLESWORD"};
inline constexpr const char* kClub[] = {"CLUB", "MACE", "MORNINGSTAR", "MAUL"};
// HANDAXE fills 2 of the 6 entries, so it has twice the share of each other axe.
inline constexpr const char* kAxe[] = {"SICKLE", "THROWING AXE", "HANDAXE", "HANDAXE", "WARHAMMER",
    "BATTLEAXE"};
inline constexpr const char* kFlail[] = {"SMALL FLAIL", "GRAINFLAIL", "BALL & CHAIN", "WARFLAIL"};
inline constexpr const char* kSpear[] = {"JAVELIN", "STAFF", "SPEAR", "TRIDENT", "SMALL TRIDENT",
    "KAUMOLAIS SPEAR", "WIDE TRIDENT", "HARD STAFF", "NORTHERN SPEAR", "ANGO"};
inline constexpr const char* kBow[] = {"SHORTBOW", "LONGBOW", "CROSSBOW", "JUNIPER BOW", "NORTHERN BOW",
    "HEAVY CROSSBOW", "HUNTING BOW"};
inline constexpr const char* kShield[] = {"ROUNDSHIELD", "BUCKLER"};
inline constexpr const char* kCloth[] = {"HOOD", "VEST", "SHIRT", "TUNIC", "CLOAK", "TROUSERS", "LEGGINGS",
    "CAP", "UNDERSHIRT", "FOOTRAGS"};
inline constexpr const char* kLeather[] = {"LEATHER CAP", "LEATHER BELT", "LEATHER SHIRT", "LEATHER LEGGINGS",
    "LEATHER SHOES", "LACED LEATHER SHOES"};
inline constexpr const char* kFur[] = {"FUR CAP", "FUR SHIRT", "FUR MITTENS", "FUR LEGGINGS", "FUR HOOD",
    "FUR FOOTWEAR", "FUR CLOAK"};
inline constexpr const char* kRing[] = {"RING HALFHELM", "SHORT RING COWL", "LONG RING COWL", "RING SHIRT",
    "SHORT RING HAUBERK", "LONG RING HAUBERK", "RING LEGGINGS", "RING GAUNTLETS"};
inline constexpr const char* kMail[] = {"SHORT MAIL COWL", "LONG MAIL COWL", "MAIL HABERGEON",
    "SHORT MAIL HAUBERK", "LONG MAIL HAUBERK", "MAIL LEGGINGS", "MAIL MITTENS"};
inline constexpr const char* kIron[] = {"IRON HALFHELM", "IRON GREAT HELM", "IRON BREASTPLATE", "IRON CUIRASS",
    "IRON AILETTES", "IRON REREBRACES", "IRON COUDES", "IRON VAMBRACES", "IRON KNEECOPS", "IRON GREAVES"};
// FISTFUL OF PEAS also stands in kBerry, so either group can yield it.
inline constexpr const char* kFruit[] = {"FISTFUL OF PEAS", "TURNIP"};
inline constexpr const char* kBerry[] = {"BLACK CURRANT", "STRAWBERRIES", "BLUEBERRIES", "TUOMI BERRIES",
    "ROWAN BERRIES", "RASPBERRIES", "WERM BERRIES", "FISTFUL OF PEAS"};
inline constexpr const char* kMushroom[] = {"SOLMOP", "MONNOG", "SELIMIR", "BOLETUS", "LOMBOK", "MOAHA",
    "CIAME", "LAURM"};
inline constexpr const char* kFish[] = {"SMOKED FISH", "SALTED FISH", "PERCH", "ROACH", "PIKE", "BREAM",
    "PIKE-PERCH", "TROUT", "SALMON", "BURBOT", "LAVARET"};
inline constexpr const char* kMeat[] = {"BEEF", "CHICKEN CUT", "DUCK CUT", "EGG", "GOAT CUT",
    "WILD REINDEER CUT", "HAM", "HORSE CUT", "LAMB CUT", "MUTTON", "PORK", "HARE CUT", "ELK CUT", "VEAL"};
inline constexpr const char* kGrain[] = {"RYE BREAD", "WHEAT BREAD", "PORRIDGE"};
inline constexpr const char* kInnDrink[] = {"WOODEN MUG OF BEER", "WOODEN MUG OF WATER", "WOODEN MUG OF MILK",
    "WOODEN MUG OF MEAD"};
// LEATHER BELT and LACED LEATHER SHOES also stand in kLeather, and FUR HOOD and FUR FOOTWEAR in
// kFur; a name may belong to several groups.
inline constexpr const char* kHidework[] = {"LEATHER BELT", "LACED LEATHER SHOES", "HUNTING HORN",
    "EMPTY SKIN", "FUR HOOD", "FUR FOOTWEAR"};
// A group of one name always yields that name.
inline constexpr const char* kLexigrapher[] = {"WRAPPED MAP"};
// PUNT and SESTA appear in no other group.
inline constexpr const char* kShipwright[] = {"NET", "PUNT", "SESTA", "ROPE", "FISHING ROD", "CORD"};

// The groups, in the order they are looked for.
inline constexpr ObjectGroup kObjectGroups[] = {
    {"DAGGER", kDagger},
    {"SWORD", kSword},
    {"CLUB", kClub},
    {"AXE", kAxe},
    {"FLAIL", kFlail},
    {"SPEAR", kSpear},
    {"BOW", kBow},
    {"SHIELD", kShield},
    {"CLOTH", kCloth},
    {"LEATHER", kLeather},
    {"FUR", kFur},
    {"RING", kRing},
    {"MAIL", kMail},
    {"IRON", kIron},
    {"FRUIT", kFruit},
    {"BERRY", kBerry},
    {"MUSHROOM", kMushroom},
    {"FISH", kFish},
    {"MEAT", kMeat},
    {"GRAIN", kGrain},
    {"INN DRINK", kInnDrink},
    {"HIDEWORK", kHidework},
    {"LEXIGRAPHER", kLexigrapher},
    {"SHIPWRIGHT", kShipwright},
};

}  // namespace object_group_lists

using object_group_lists::kObjectGroups;

}  // namespace ndv
