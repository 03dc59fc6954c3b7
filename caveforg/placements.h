// What caveforg puts into every random adventure, and what its draws may put
// there: the one list of the record numbers it places, read by caveforg as it
// builds and by the data tool that makes the adventure's records, which checks
// them against it (a key for every lock, the things the errands ask for, food,
// the tower's end). It stands alone, so the tool, which links no game code,
// includes it too.
#pragma once
#include <array>

namespace caveforg::placed {

// A run of record numbers.
struct Span {
  int first, last;
  constexpr bool holds(int n) const { return n >= first && n <= last; }
  constexpr int count() const { return last - first + 1; }
};

// --- What the draws may place ----------------------------------------------

// A level's things: three times in five from the first span, else from the
// second; the numbers between them are never drawn. A barrel holds one of them
// below kBarrelThingsBelow.
inline constexpr std::array<Span, 2> kDrawnThings{{{1, 34}, {40, 109}}};
inline constexpr int kBarrelThingsBelow = 100;
// A level's weapons and the first shelf of the weapon smith; his second shelf
// and the dojos (which teach one and sell it) take the first 35.
inline constexpr Span kDrawnWeapons{1, 39}, kSecondShelfWeapons{1, 35};
// A level's armours and the armoury's shelves.
inline constexpr Span kDrawnArmours{1, 20};
// The store's shelves.
inline constexpr Span kStoreWares{200, 206};
// What the special rooms hold: a vault's scrolls, a crypt's potions, the urn
// of a tomb and the pages of the statues.
inline constexpr Span kVaultScrolls{73, 82}, kCryptPotions{39, 54}, kStatuePages{51, 54};
inline constexpr int kTombThing = 21;
// The pages of the walls round a vault and a crypt.
inline constexpr int kVaultPage = 31, kCryptPage = 32;

// The creatures of the normal levels: level L draws from 0..7L + 10 (0 is
// nobody), so the deepest normal level, 17, reaches 129.
inline constexpr Span kLevelCreatures{1, 7 * 17 + 10};
// One in twenty of a level's creatures is one of these, each once a run.
inline constexpr Span kSpecialCreatures{201, 207};
// The swamp's creatures on level 6, the dryads on level 12.
inline constexpr Span kSwampCreatures{250, 260}, kDryads{420, 425};
// A crypt's guardian and a vault's three.
inline constexpr int kCryptGuardian = 280;
inline constexpr std::array<int, 3> kVaultGuardians{281, 282, 283};
// The wanderers a special room may bring, the priests of the shrines and the
// guardians of the altars and idols.
inline constexpr Span kWanderers{350, 358}, kShrineCreatures{400, 403}, kAltarCreatures{404, 407};

// --- What every adventure holds -------------------------------------------

// The village's keepers, each in his building.
inline constexpr int kStoreKeeper = 300, kWeaponSmith = 301, kClerk = 302, kArmourer = 305;
inline constexpr std::array<int, 2> kOfficeGuards{303, 304};

// A thing at a cell of a building.
struct Laid {
  int x, y, value;
};

// The goods of the home.
inline constexpr std::array<int, 4> kHomeWeapons{1, 5, 11, 20};
inline constexpr std::array<int, 2> kHomeArmours{1, 13};

// The store's counter, beside its shelves: the things it always sells, the
// bread a new hero lives on and what the errands of the village and the caves
// ask for.
inline constexpr std::array<Laid, 6> kStoreCounter{{{9, 6, 6}, {10, 6, 10}, {11, 6, 5}, {12, 6, 4}, {13, 6, 20},
                                                     {14, 6, 11}}};

// The Doom-Tower: its six key doors, each with the lock of the key that opens
// it, its first page, and at its end, behind all six, the silvered mail of its
// smiths, the gold it kept and the page that ends the quest.
inline constexpr std::array<Laid, 6> kTowerLocks{{{18, 15, 52}, {19, 18, 51}, {18, 20, 50}, {17, 7, 50}, {19, 8, 51},
                                                   {19, 10, 52}}};
inline constexpr Laid kTowerFirstPage{17, 10, 1};
inline constexpr Laid kTowerEndArmour{24, 5, 21}, kTowerEndGold{24, 5, 500}, kTowerEndPage{24, 5, 2};

// The office's four vaults of gold, each behind a key door of the office key's lock.
inline constexpr int kOfficeLock = 99;
inline constexpr std::array<Laid, 4> kOfficeVaults{{{6, 15, kOfficeLock}, {6, 17, kOfficeLock},
                                                     {15, 17, kOfficeLock}, {15, 15, kOfficeLock}}};

// The keys the deep levels keep, each at a cell of its level's open floor: the
// tower's three, and the office key the clerk lost in the swamp.
struct LevelKey {
  int level, item;
};
inline constexpr std::array<LevelKey, 3> kTowerKeys{{{6, 400}, {12, 401}, {18, 402}}};
inline constexpr LevelKey kOfficeKey{6, 403};

// The end's reward lies at the end and nowhere else: no draw reaches it, nor the home.
static_assert(!kDrawnArmours.holds(kTowerEndArmour.value), "a draw would place the tower's reward");
static_assert(kHomeArmours[0] != kTowerEndArmour.value && kHomeArmours[1] != kTowerEndArmour.value,
              "the home would hold the tower's reward");

}  // namespace caveforg::placed
