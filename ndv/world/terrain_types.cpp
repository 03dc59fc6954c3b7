/*
 * Builds the 256-entry terrain type table for the map being entered and answers queries on it by
 * terrain byte. init_terrain_types resets every entry, sets ground, ice and the water bytes, then
 * applies the rows of terrain_table for the map kind's column, and last composes each entry that
 * has an underlay into a sprite slot of its own. The query functions mask the byte with 255, so
 * any int indexes the table.
 */
#include "ndv/world/terrain_types.h"

#include <cstring>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/interface/sprites.h"
#include "ndv/world/terrain_table.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv {

TerrainState terrain_state;
// The table is made anew on every map entered.
const pc::RunStateReset reset_terrain_state("terrain_state", terrain_state);

namespace {

constexpr int kWinter = 4;
constexpr int kSummer = 2;
constexpr int kColourSummer = 17;
constexpr int kColourAutumn = 14;
constexpr int kColourWinter = 7;

constexpr uint8_t kOutdoorGroundSprite = 229;
constexpr uint8_t kWinterGroundSprite = 246;
constexpr uint8_t kFloorSprite = 78;
constexpr uint8_t kCaveFloorSprite = 79;
constexpr uint8_t kIceSprite = 40;
constexpr uint8_t kWinterBirchSprite = 16;

// Season 3 is autumn; every season other than 3 and 4 gets the summer colour.
int colour_type_of_season(int season) {
  if (season == 3) return kColourAutumn;
  if (season == kWinter) return kColourWinter;
  return kColourSummer;
}

// Zeroing first and copying at most size minus one chars keeps the name terminated; longer texts
// are cut off.
void set_name(Terrain_type& type, const char* text) {
  std::memset(type.name, 0, sizeof type.name);
  std::strncpy(type.name, text, sizeof type.name - 1);
}

// Bytes run in ascending order, so an underlay byte lower than b has already been rewritten to its
// own composed slot, and its composed image becomes the bottom.
void compose_terrain_sprites() {
  for (int b = 0; b < 256; ++b) {
    Terrain_type& type = terrain_state.terrain_types[b];
    if (type.underlay == 0) continue;
    int bottom = terrain_state.terrain_types[type.underlay].sprite;
    compose_sprite(b, type.sprite, bottom);
    // The second bank ends at slot 503: the last bytes have no animated twin.
    if (b + 255 < kSpriteSlots) compose_sprite(b + 255, type.sprite + 255, bottom);
    // From here the type draws its composed slot, whose number is its own byte.
    type.sprite = uint8_t(b);
  }
}

}  // namespace

void make_water_terrain(int terrain) {
  Terrain_type& type = terrain_state.terrain_types[terrain & 255];
  set_name(type, "Water");
  type = terrain_state.terrain_types[terrain_byte::kWater];
  type.sprite = uint8_t(terrain);
  type.underlay = terrain_byte::kGround;
  // The addend is the caller's: init_terrain_types sets the fish flag only for the outdoor fish
  // waters and is zero otherwise.
  type.flags = kTerrainBlocksMove + kTerrainWaterSurface + kTerrainWater + terrain_state.water_addend;
  type.animated = 1;
}

void init_terrain_types(int map_kind, int /*month: the clock has it*/, const std::string& map_name) {
  const std::string region = get_map_description(map_name, "");
  const bool cave_region = region.find("CAVE") != std::string::npos ||
                           region.find("UNDERWORLD") != std::string::npos;
  const bool camp_region = region.find("CAMP") != std::string::npos;
  const bool interior = map_kind != kWorldMapKind && map_kind != kLocalMapKind;
  // Column 0 is the world map, 1 a local map, and 2 every other kind.
  const int kind_column = map_kind == kWorldMapKind ? 0 : map_kind == kLocalMapKind ? 1 : 2;

  load_font_and_sprites();
  terrain_state.water_addend = 0;
  int season = season_of_month(player.month);
  // The colour comes from the real season, taken before interiors are forced to summer, so
  // interiors never get the winter birch.
  const int colour_type = colour_type_of_season(season);
  if (interior) season = kSummer;

  for (int b = 0; b < 256; ++b) {
    Terrain_type& type = terrain_state.terrain_types[b];
    // Bytes above 244 start with sprite 0 until a later step sets them.
    type.sprite = b <= 244 ? uint8_t(b) : 0;
    type.spare = 0;
    type.flags = 0;
    type.underlay = 0;
    type.animated = 0;
  }

  Terrain_type& ground = terrain_state.terrain_types[terrain_byte::kGround];
  ground.flags = kTerrainGround;
  set_name(ground, "Ground");
  if (interior) {
    ground.sprite = cave_region || camp_region ? kCaveFloorSprite : kFloorSprite;
  } else {
    ground.sprite = kOutdoorGroundSprite;
    if (colour_type == kColourWinter) {
      ground.sprite = kWinterGroundSprite;
    } else if (colour_type != kColourSummer) {
      recolour_sprite(kOutdoorGroundSprite, colour_type);
    }
  }

  Terrain_type& ice = terrain_state.terrain_types[terrain_byte::kIce];
  // The copy carries ground's underlay and animation; only sprite, flags and name differ.
  ice = ground;
  ice.sprite = kIceSprite;
  ice.flags = kTerrainGround;
  set_name(ice, "Ice");

  terrain_state.water_addend = interior ? 0 : kTerrainFishWater;
  for (uint8_t b : terrain_table::kFishWater) make_water_terrain(b);
  terrain_state.water_addend = 0;
  make_water_terrain(terrain_byte::kStillWater);

  // Rows come after water and ground so that a row whose sprite is kGroundSprite, such as 243,
  // takes the ground sprite chosen above.
  for (const terrain_table::Row& row : terrain_table::kRows) {
    Terrain_type& type = terrain_state.terrain_types[row.byte];
    set_name(type, row.name[kind_column]);
    type.flags = row.flags[kind_column];
    type.sprite = row.sprite[kind_column] == terrain_table::kGroundSprite ? ground.sprite
                                                                          : row.sprite[kind_column];
    type.underlay = row.underlay[kind_column];
  }
  // This must follow the rows, since row 16 sets sprite 14.
  if (season == kWinter) terrain_state.terrain_types[terrain_byte::kBirch].sprite = kWinterBirchSprite;

  // This runs last because it replaces sprite numbers with slot numbers and needs every final
  // sprite and underlay.
  compose_terrain_sprites();
}

int terrain_has_flag(int terrain, int bit) {
  // With see_through set to 1, nothing blocks sight, whatever its flags.
  if (bit == kTerrainBlocksSight && terrain_state.see_through == 1) return 0;
  return (terrain_state.terrain_types[terrain & 255].flags & bit) != 0 ? 1 : 0;
}

int terrain_glyph(int terrain) { return terrain_state.terrain_types[terrain & 255].sprite; }

std::string terrain_name(int terrain) { return terrain_state.terrain_types[terrain & 255].name; }

void set_terrain_name(int terrain, const std::string& text) {
  set_name(terrain_state.terrain_types[terrain & 255], text.c_str());
}

int terrain_animated(int terrain) { return terrain_state.terrain_types[terrain & 255].animated; }

}  // namespace ndv
