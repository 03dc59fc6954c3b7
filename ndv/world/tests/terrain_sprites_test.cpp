// Every terrain the table names is drawn: with the built sprite banks, each
// named type's composed sprite has ink, a type over an underlay is left with
// no hole, and animated water has its second wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ndv/base/player.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"

namespace ndv {
namespace {

class TerrainSpritesTest : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    start_graphics_ = false;
    GraphicsTest::SetUp();
    current_character.char_dir = "";
  }
};

bool blank(const Sprite& sprite) {
  return std::all_of(sprite.begin(), sprite.end(), [](uint8_t p) { return p == kTransparent; });
}

TEST_F(TerrainSpritesTest, EveryNamedTerrainHasItsSpriteInEverySeason) {
  const struct {
    int kind, month;
  } maps[] = {{1, 6}, {1, 12}, {1, 9}, {2, 5}, {0, 6}};
  for (const auto& m : maps) {
    player.month = uint8_t(m.month);
    loaded_map.map_level = uint8_t(m.kind);
    init_terrain_types(m.kind, m.month, "NDVAA");
    for (int b = 0; b < 256; ++b) {
      const Terrain_type& type = terrain_state.terrain_types[size_t(b)];
      if (type.name[0] == 0 && type.flags == 0) continue;
      SCOPED_TRACE(std::string(type.name) + " (" + std::to_string(b) + ") on map kind " + std::to_string(m.kind) +
                   " in month " + std::to_string(m.month));
      const Sprite& sprite = sprite_store.sprite_bank[size_t(terrain_glyph(b))];
      EXPECT_FALSE(blank(sprite));
      if (type.underlay != 0) {
        EXPECT_EQ(std::count(sprite.begin(), sprite.end(), kTransparent), 0);
      }
      if (type.animated) {
        EXPECT_FALSE(blank(sprite_store.sprite_bank[size_t(b + 255)]));
      }
    }
  }
}

}  // namespace
}  // namespace ndv
