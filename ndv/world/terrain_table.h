// The terrain bytes the rebuild names, as data: one row per byte with its name,
// flags, sprite and underlay on the world map, a local map and in an interior.
// Water (its own rule), ground and ice are made by the rebuild itself.
// Included only by terrain_types.cpp, after terrain_types.h whose flag names
// it uses.
#pragma once
#include <array>
#include <cstdint>

namespace ndv::terrain_table {

// Sprite marker: the type is drawn with the ground sprite of the map.
constexpr uint8_t kGroundSprite = 0;

// Flag sums the table uses over and over.
constexpr int32_t kBuilding = kTerrainBlocksMove | kTerrainBlocksSight | kTerrainRoofed;
constexpr int32_t kHardRock = kTerrainBlocksMove | kTerrainBlocksSight;

// Values by map kind: [0] world map, [1] local map, [2] interior.
struct Row {
  uint8_t byte;
  std::array<const char*, 3> name;
  std::array<int32_t, 3> flags;
  std::array<uint8_t, 3> sprite;
  std::array<uint8_t, 3> underlay;
};

// One value on every kind of map.
constexpr Row same(uint8_t byte, const char* name, int32_t flags, uint8_t sprite, uint8_t underlay) {
  return Row{byte, {name, name, name}, {flags, flags, flags}, {sprite, sprite, sprite},
             {underlay, underlay, underlay}};
}
// Trees: open on the world map, blocking on local maps and indoors.
constexpr Row trees(uint8_t byte, const char* world_name, const char* near_name, int32_t flags) {
  return Row{byte, {world_name, near_name, near_name}, {flags, flags | kTerrainBlocksMove, flags | kTerrainBlocksMove},
             {byte, byte, byte}, {250, 250, 250}};
}

constexpr int32_t kForest = kTerrainGround | kTerrainBlocksSight | kTerrainTrees;
constexpr int32_t kConifers = kTerrainGround | kTerrainBlocksSight | kTerrainTrees | kTerrainConifers;

constexpr auto kRows = std::to_array<Row>({
    same(4, "Fireplace", kTerrainBlocksMove | kTerrainBlocksSight | kTerrainRoofed, 4, 0),
    trees(15, "Conifereous forest", "Spruce", kConifers),
    // The birch is sprite 14, and 16 in winter outdoors (see the rebuild).
    Row{16, {"Grove", "Birch", "Birch"}, {kForest, kForest | kTerrainBlocksMove, kForest | kTerrainBlocksMove}, {14, 14, 14}, {250, 250, 250}},
    same(17, "Big stone", kTerrainBlocksMove, 17, 250),
    same(18, "Cave", kTerrainGround, 18, 94),
    same(19, "Sleeping bunk", kTerrainGround | kTerrainRoofed, 19, 95),
    same(20, "Curtain", kTerrainGround | kTerrainBlocksSight, 20, 0),
    same(22, "Open door", kTerrainGround | kTerrainRoofed, 22, 0),
    same(23, "Shutter", kTerrainBlocksMove | kTerrainRoofed, 23, 250),
    same(28, "Bench", kTerrainGround | kTerrainRoofed, 28, 95),
    same(29, "Exit to open air", kTerrainGround, 29, 58),
    same(30, "Camp", kTerrainGround | kTerrainBlocksSight, 30, 250),
    same(31, "Shelter", kTerrainGround | kTerrainBlocksSight | kTerrainRoofed, 31, 250),
    same(35, "Very hard rock", kHardRock, 219, 0),
    same(39, "Big rock", kHardRock, 9, 250),
    same(42, "Fence", kTerrainBlocksMove | kTerrainFence, 42, 250),
    same(46, "Road", kTerrainGround, 7, 250),
    same(58, "Surface of the Earth", kTerrainGround, 229, 0),
    same(60, "Up staircase", kTerrainGround, 60, 250),
    same(62, "Down staircase", kTerrainGround, 62, 250),
    same(65, "Sauna", kTerrainGround, 76, 0),
    same(66, "Bar", kTerrainGround, 74, 0),
    same(70, "Animal shed", kTerrainGround, 75, 0),
    same(73, "Inn", kTerrainGround, 73, 0),
    same(78, "", kTerrainRoofed, 78, 0),
    same(81, "Cellar", kTerrainGround, 81, 250),
    same(82, "Prepared soil", kTerrainGround, 82, 250),
    same(85, "Single house", kTerrainGround, 86, 250),
    Row{86, {"Settlement", "Building groundwork", "Building groundwork"}, {kTerrainGround, kTerrainGround, kTerrainGround}, {86, 86, 86},
        {250, 250, 250}},
    same(87, "Settlement", kTerrainGround, 86, 250),
    same(88, "Building site", kTerrainBlocksMove, 7, 250),
    Row{94, {"Mountains", "Mountains", "Chasm above"}, {kTerrainBlocksMove | kTerrainBlocksSight, kTerrainBlocksMove | kTerrainBlocksSight, kTerrainGround}, {94, 94, 242}, {250, 250, 251}},
    same(95, "Building groundwork", kTerrainGround | kTerrainRoofed, 78, 0),
    same(97, "'Armory'", kBuilding, 160, 208),
    same(98, "'Weaponsmith'", kBuilding, 125, 208),
    same(99, "Food storehouse", kBuilding, 145, 208),
    same(100, "Fish storehouse", kBuilding, 121, 208),
    same(101, "'Fishing shed'", kBuilding, 157, 208),
    same(102, "'Bowyer'", kBuilding, 146, 208),
    same(103, "'Hideworker'", kBuilding, 144, 208),
    same(105, "Granary", kBuilding, 148, 208),
    same(106, "'Goods shed'", kBuilding, 163, 208),
    same(107, "'Chandler'", kBuilding, 5, 208),
    same(108, "'Metalsmith'", kBuilding, 149, 208),
    same(109, "'Apotechary'", kBuilding, 173, 208),
    Row{127, {"Foothills", "Foothills", "Locked door"}, {kTerrainGround | kTerrainBlocksSight, kTerrainGround | kTerrainBlocksSight, kTerrainBlocksMove | kTerrainBlocksSight}, {127, 127, 77}, {250, 250, 0}},
    same(178, "Carpet", kTerrainGround, 178, 250),
    same(179, "'Building'", kBuilding, 179, 250),
    same(180, "'Building'", kBuilding, 180, 250),
    same(182, "'Building'", kBuilding, 182, 250),
    same(187, "'Building'", kBuilding, 187, 250),
    same(188, "'Building'", kBuilding, 188, 250),
    same(189, "'Building'", kBuilding, 189, 250),
    same(191, "'Building'", kBuilding, 191, 250),
    same(192, "'Building'", kBuilding, 192, 250),
    same(193, "'Building'", kBuilding, 193, 250),
    same(194, "'Building'", kBuilding, 194, 250),
    same(195, "'Building'", kBuilding, 195, 250),
    same(196, "'Building'", kBuilding, 196, 250),
    same(197, "'Building'", kBuilding, 197, 250),
    same(199, "'Building'", kBuilding, 199, 250),
    same(200, "'Building'", kBuilding, 200, 250),
    same(201, "'Building'", kBuilding, 201, 250),
    same(205, "'Building'", kBuilding, 205, 250),
    same(207, "'Building'", kBuilding, 207, 250),
    same(208, "'Building'", kBuilding, 208, 250),
    same(209, "'Building'", kBuilding, 209, 250),
    same(211, "'Building'", kBuilding, 211, 250),
    same(217, "'Building'", kBuilding, 217, 250),
    same(218, "'Building'", kBuilding, 218, 250),
    same(219, "Hard rock", kHardRock, 219, 250),
    same(220, "Hard rock", kHardRock, 220, 250),
    same(221, "Hard rock", kHardRock, 221, 250),
    same(222, "Hard rock", kHardRock, 222, 250),
    same(223, "Hard rock", kHardRock, 223, 250),
    trees(228, "Thicket", "Thicket", kForest),
    same(233, "Open bog", kTerrainGround | kTerrainSwamp, 233, 250),
    trees(234, "Rugged heathland", "Pine", kConifers),
    trees(235, "Backwoods", "Backwoods", kConifers),
    same(236, "Pine swamp", kTerrainGround | kTerrainSwamp, 236, 250),
    same(237, "Bushes", kTerrainGround, 237, 250),
    trees(238, "Heathland", "Pine", kConifers),
    same(239, "Village", kTerrainGround, 239, 250),
    same(240, "Table", kTerrainRoofed, 240, 95),
    Row{242, {"Hidden cave", "Hidden cave", "Chasm in the floor"}, {kTerrainGround, kTerrainGround, kTerrainGround}, {242, 242, 242},
        {250, 250, 250}},
    same(243, "Bad floor", kTerrainGround, kGroundSprite, 0),
    same(251, "Field", kTerrainGround, 230, 250),
    same(254, "Closed door", kTerrainBlocksMove | kTerrainBlocksSight, 77, 0),
});

// Water types, in the order the rebuild makes them (terrain_byte::kStillWater, which
// has no fish, comes after them).
constexpr std::array<uint8_t, 9> kFishWater = {247, 248, 245, 241, 226, 227, 215, 225, 224};

}  // namespace ndv::terrain_table
