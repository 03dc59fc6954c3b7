// The terrain table: what each of the 256 terrain bytes of a map means on the
// map being played (its name, its sprite, what it blocks), rebuilt on every map
// entry because the same byte reads differently outdoors and indoors and the
// season changes how the land looks.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ndv/world/map_kinds.h"

namespace ndv {

// Flag bits of Terrain_type::flags.
enum TerrainFlag : int32_t {
  kTerrainGround = 2,      // things and people can be placed on it
  kTerrainBlocksMove = 4,  // nothing walks through
  kTerrainBlocksSight = 8,
  kTerrainWaterSurface = 16,
  kTerrainFishWater = 32,
  kTerrainTrees = 64,
  kTerrainWater = 128,
  kTerrainSwamp = 256,
  kTerrainFence = 512,
  kTerrainConifers = 1024,
  kTerrainRoofed = 2048,
};

// The terrain bytes the rules test or lay down, by what they mean. A few bytes
// read differently on the world map, a local map and in an interior: such a
// byte has a name for each meaning the rules use.
namespace terrain_byte {
constexpr uint8_t kFireplace = 4;
constexpr uint8_t kOtherFireplace = 6;  // unnamed in the table, a fireplace to the rules
constexpr uint8_t kSpruce = 15;  // coniferous forest on the world map
constexpr uint8_t kBirch = 16;   // a grove on the world map
constexpr uint8_t kCave = 18;
constexpr uint8_t kBunk = 19;
constexpr uint8_t kOpenDoor = 22;
constexpr uint8_t kShutter = 23;
constexpr uint8_t kBench = 28;
constexpr uint8_t kExitToOpenAir = 29;
constexpr uint8_t kCamp = 30;
constexpr uint8_t kShelter = 31;
constexpr uint8_t kVeryHardRock = 35;  // '#', the border of a built place
constexpr uint8_t kBigRock = 39;
constexpr uint8_t kFence = 42;  // '*'
constexpr uint8_t kRoad = 46;
constexpr uint8_t kSurfaceOfTheEarth = 58;  // ':'
constexpr uint8_t kUpStaircase = 60;    // '<'
constexpr uint8_t kDownStaircase = 62;  // '>'
constexpr uint8_t kSauna = 65;
constexpr uint8_t kCellar = 81;
constexpr uint8_t kPreparedSoil = 82;
constexpr uint8_t kSingleHouse = 85;
constexpr uint8_t kSettlement = 86;  // building groundwork on a local map
constexpr uint8_t kDwelling = 87;
constexpr uint8_t kBuildingSite = 88;
constexpr uint8_t kMountains = 94;        // '^'
constexpr uint8_t kChasmAbove = 94;       // the mountains' byte in an interior
constexpr uint8_t kGroundworkFloor = 95;  // '_', a built floor
// Shop buildings, the armory to the metalsmith: a door east of one leads in.
constexpr uint8_t kFirstShopBuilding = 97;
constexpr uint8_t kLastShopBuilding = 108;
constexpr uint8_t kClimbedChasm = 126;
constexpr uint8_t kFoothills = 127;
constexpr uint8_t kLockedDoor = 127;  // the foothills' byte in an interior
// Walls of buildings and caves, drawn as box lines.
constexpr uint8_t kWallVertical = 179;
constexpr uint8_t kWallTopRight = 191;
constexpr uint8_t kWallBottomLeft = 192;
constexpr uint8_t kWallBottom = 208;  // under a building's side wall
constexpr uint8_t kWallHorizontal = 196;
constexpr uint8_t kWallBottomRight = 217;
constexpr uint8_t kWallTopLeft = 218;
// Hard rock, whole and in halves.
constexpr uint8_t kHardRock = 219;
constexpr uint8_t kHardRockLowerHalf = 220;
constexpr uint8_t kHardRockLeftHalf = 221;
constexpr uint8_t kHardRockRightHalf = 222;
constexpr uint8_t kHardRockUpperHalf = 223;
constexpr uint8_t kThicket = 228;
constexpr uint8_t kOpenBog = 233;
constexpr uint8_t kRuggedHeath = 234;
constexpr uint8_t kBackwoods = 235;
constexpr uint8_t kPineSwamp = 236;
constexpr uint8_t kBushes = 237;
constexpr uint8_t kHeath = 238;
constexpr uint8_t kVillage = 239;
constexpr uint8_t kTable = 240;
constexpr uint8_t kHiddenCave = 242;
constexpr uint8_t kChasmInFloor = 242;  // the hidden cave's byte in an interior
constexpr uint8_t kBadFloor = 243;
constexpr uint8_t kStillWater = 244;  // water without fish
constexpr uint8_t kIce = 246;
constexpr uint8_t kWater = 247;  // the first of the waters with fish
constexpr uint8_t kGround = 250;
constexpr uint8_t kField = 251;
constexpr uint8_t kClosedDoor = 254;
// Byte lists for terrain_near_player: where a fire burns, and the fireplace alone.
inline constexpr char kFireBytes[] = {char(kFireplace), char(kOtherFireplace), 0};
inline constexpr char kFireplaceBytes[] = {char(kFireplace), 0};
}  // namespace terrain_byte

constexpr int kTerrainNameSize = 80;

// One terrain byte's meaning. In the game's memory image this was 88 bytes
// (sprite, spare, flags, underlay, name[80], animated); nothing stores it.
struct Terrain_type {
  uint8_t sprite = 0;    // sprite slot of the first bank drawn for the cell
  uint8_t spare = 0;     // cleared on every rebuild, read by nothing
  int32_t flags = 0;     // TerrainFlag bits
  uint8_t underlay = 0;  // terrain whose sprite shows through, 0 = none
  char name[kTerrainNameSize] = {};
  uint8_t animated = 0;  // animated water: drawn half of the time from bank two
};

// The terrain table of the map being played and the switch that lets sight
// through everything. Every map entry rebuilds the table; nothing of it belongs
// to one game, so the reset of a game leaves it alone.
struct TerrainState {
  std::array<Terrain_type, 256> terrain_types{};
  // While 1, nothing blocks sight: set while looking around from a tree top and
  // switched by the developer's sight key.
  uint8_t see_through = 0;
  // Added to the water flags by make_water_terrain during a rebuild: the fish
  // flag outdoors.
  int32_t water_addend = 0;
};
extern TerrainState terrain_state;

// Rebuilds the whole table for the map being entered: map kind 1 world map,
// 2 local map, anything else an interior. The season comes from the game clock;
// the month argument is kept for the callers. The map name picks the region
// description that tells a cave or camp interior apart.
void init_terrain_types(int map_kind, int month, const std::string& map_name);

// 1 when the terrain has the flag bit; bit 8 reads 0 while terrain_state.see_through is set.
int terrain_has_flag(int terrain, int bit);
int terrain_glyph(int terrain);
std::string terrain_name(int terrain);
void set_terrain_name(int terrain, const std::string& text);
int terrain_animated(int terrain);
// Turns a type into water (used by the rebuild).
void make_water_terrain(int terrain);

}  // namespace ndv
