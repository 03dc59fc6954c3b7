// The map characters that the game tests or writes, named for what they stand
// for. Some stand for one thing in a dungeon and another outdoors; the name is
// the dungeon's and the comment gives the open air's. caveforg draws its
// levels with the same names.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace classic::mapchar {

inline constexpr uint8_t kHiddenDoor = 3;      // drawn as the wall it sits in
inline constexpr uint8_t kFireplace = 4;       // outdoors: a high wall
inline constexpr uint8_t kStove = 5;
inline constexpr uint8_t kKeyholeDoor = 6;     // a door with lock and keyhole
inline constexpr uint8_t kTrees = 15;
inline constexpr uint8_t kEntrance = 18;       // to a cave, a castle, a mountain
inline constexpr uint8_t kBed = 19;
inline constexpr uint8_t kOpenDoor = 22;
inline constexpr uint8_t kSecretPassage = 23;
inline constexpr uint8_t kStool = 28;
inline constexpr uint8_t kExit = 29;           // out of the level into the open air
inline constexpr uint8_t kAltar = 30;
inline constexpr uint8_t kConfessional = '#';
inline constexpr uint8_t kFloorTrap = '.';     // a trap goes off under whoever steps on it
inline constexpr uint8_t kWallingSlab = '3';   // leaving it walls up every doorway of the room
inline constexpr uint8_t kWalledDoorway = '4'; // a doorway that the walling slab closes
inline constexpr uint8_t kUpStairs = '<';
inline constexpr uint8_t kDownStairs = '>';
inline constexpr uint8_t kRowingBoat = '=';    // in a dungeon: a lever in lower position
// A lever in a dungeon's wall, up or pulled down; nobody steps onto it.
inline constexpr uint8_t kLeverUp = '-', kLeverDown = kRowingBoat;
inline constexpr uint8_t kLockedDoor = 127;    // outdoors: foothills
inline constexpr uint8_t kCurtain = 145;
inline constexpr uint8_t kFirstWaterShade = 146, kLastWaterShade = 149;
inline constexpr uint8_t kOffice = 157;
inline constexpr uint8_t kRampart = 176;
inline constexpr uint8_t kCarpet = 178;
// The single-line walls of a chamber.
inline constexpr uint8_t kVWall = 179, kHWall = 196;
inline constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
inline constexpr uint8_t kRightTee = 180;
// The box pieces 191..197: corners, tees and the cross.
inline constexpr uint8_t kFirstBoxPiece = 191, kLastBoxPiece = 197;
// The double-line slabs: in a dungeon loose slabs, outdoors a path or a road.
inline constexpr uint8_t kVSlab = 186, kHSlab = 205;
// The other double-line pieces, 185..188 and 200..206: in a dungeon floor, outdoors a path.
inline constexpr uint8_t kFirstDoubleCorner = 185, kLastDoubleCorner = 188;
inline constexpr uint8_t kFirstDoubleTee = 200, kLastDoubleTee = 206;
inline constexpr uint8_t kRock = 219;          // granite; outdoors a mountain, as are 220..223
inline constexpr uint8_t kLastRock = 223;
inline constexpr uint8_t kCupboard = 226;
inline constexpr uint8_t kSecretaire = 227;
inline constexpr uint8_t kTower = 230;
inline constexpr uint8_t kHoleInWall = 232;    // high in the wall: reached from a table
inline constexpr uint8_t kWarMachine = 233;    // loaded with rocks and fired with p
inline constexpr uint8_t kRidingHero = 234;
inline constexpr uint8_t kSwamp = 236;
inline constexpr uint8_t kBushes = 237;
inline constexpr uint8_t kTownGate = 239;
inline constexpr uint8_t kTable = 240;         // outdoors: a bridge
inline constexpr uint8_t kTemple = 241;
inline constexpr uint8_t kTrainingHall = 244;
inline constexpr uint8_t kShop = 245;          // a shop, a bar or an inn
inline constexpr uint8_t kWater = 247;
inline constexpr uint8_t kBarrel = 248;        // outdoors: a locked hovel
inline constexpr uint8_t kLitFloor = 249;
inline constexpr uint8_t kFloor = 250;         // corridors and unlit rooms
inline constexpr uint8_t kDoor = 254;          // outdoors: somebody's house

// Shown in place of a map character when the graphic characters are on.
inline constexpr uint8_t kShownDownStairs = 228, kShownUpStairs = 229;
inline constexpr uint8_t kShownDoubleDoorHalf = 255;  // a door right of another door
// The marker of the target-cell dialog.
inline constexpr uint8_t kTargetMarker = 206;

// Whether a character is one of a set of them, or lies in a range of them.
inline bool one_of(uint8_t c, std::initializer_list<int> set) {
  for (int s : set)
    if (c == s) return true;
  return false;
}
inline bool in_range(uint8_t c, int lo, int hi) { return c >= lo && c <= hi; }

// What the hero cannot step onto, whatever he stands on.
inline bool blocks_hero(uint8_t c) {
  return one_of(c, {kHiddenDoor, kFireplace, kStove, kKeyholeDoor, ',', '_', kRampart, kVWall, kRightTee, kHoleInWall,
                    kBarrel, kDoor}) ||
         in_range(c, kFirstWaterShade, kLastWaterShade) || in_range(c, kFirstBoxPiece, kLastBoxPiece) ||
         in_range(c, kBottomRight, kLastRock);
}

// What he cannot step onto on foot and by day: in a dungeon the loose slabs,
// the levers and the locked doors too; outdoors a door is somebody's house,
// which he enters, and 127 is foothills. (A hole in the wall from a table, a
// gate at night, furniture on horseback and water are his step's own rules.)
inline bool blocks_hero_on_foot(uint8_t c, bool outdoors) {
  if (c == kDoor && outdoors) return false;
  if (c == kLockedDoor) return !outdoors;
  if (!outdoors && (c == kVSlab || c == kHSlab || c == kLeverUp || c == kLeverDown)) return true;
  return blocks_hero(c);
}

// What a digging tool breaks: the rock of the mountains (220..223), and in a
// dungeon the granite and the chamber walls as well. Castle walls, doors and
// everything else hold.
inline bool shovel_digs(uint8_t c, bool outdoors) {
  if (in_range(c, kRock + 1, kLastRock)) return true;
  return !outdoors && (c == kRock || c == kVWall || c == kHWall || c == kRightTee || c == kTopLeft ||
                       c == kBottomRight || c == kVSlab || c == kHSlab || in_range(c, kFirstBoxPiece, kLastBoxPiece));
}

}  // namespace classic::mapchar
