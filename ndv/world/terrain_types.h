// The terrain table: what each of the 256 terrain bytes of a map means on the
// map being played (its name, its sprite, what it blocks), rebuilt on every map
// entry because the same byte reads differently outdoors and indoors and the
// season changes how the land looks.
#pragma once
#include <array>
#include <cstdint>
#include <string>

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

// Map kinds as init_terrain_types takes them (the map_level of the map).
constexpr int kWorldMapKind = 1;
constexpr int kLocalMapKind = 2;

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
