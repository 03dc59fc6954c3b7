// The small pieces a village is put together from: houses, shops, the sauna,
// the yard, fences, trees, patches of wood, a pond, a cellar and huts. A row
// ends at its first 0; the last row of a building is its footprint of "1",
// which keeps the ground before its door free.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

constexpr int kTemplateRows = 8;
constexpr int kTemplateWidth = 8;

using TemplateRow = std::array<uint8_t, kTemplateWidth>;
struct PlaceTemplate {
  std::array<TemplateRow, kTemplateRows> rows;
};

// 95 '_' floor for shopkeepers and goods; 42 '*' fence; 254 closed door; 4
// fireplace; 19 bunk; 28 bench; 23 shutter; 240 table; 247 water; 81 cellar;
// 15 spruce; 16 birch; 228 thicket; 250 open ground; the rest are walls.
enum TemplateNumber : int {
  kTemplateHouseWide,
  kTemplateHouseNarrow,
  kTemplateShop,  // its 0xFF cell takes the shop's letter
  kTemplateShed,
  kTemplateYard,
  kTemplateFenceAcross,
  kTemplateFenceDown,
  kTemplateBirchGrove,
  kTemplateSprucePatch,
  kTemplateThicketPatch,
  kTemplatePond,
  kTemplateCellar,
  kTemplateWideHut,
  kTemplateSmallHut,
  kPlaceTemplateCount
};

constexpr uint8_t kShopLetterCell = 0xFF;

constexpr std::array<PlaceTemplate, kPlaceTemplateCount> kPlaceTemplates = {{
    /* kTemplateHouseWide */ {.rows = {{{218, 196, 196, 196, 196, 191},
                                      {179, 19, '_', 240, 28, 188},
                                      {179, 4, '_', '_', '_', 188},
                                      {192, 208, 23, 208, 254, 217},
                                      {'1', '1', '1', '1', '1', '1'}}}},
    /* kTemplateHouseNarrow */ {.rows = {{{218, 196, 23, 196, 191},
                                        {179, '_', 4, 19, 188},
                                        {179, '_', '_', 28, 188},
                                        {192, 254, 208, 208, 217},
                                        {'1', '1', '1', '1', '1'}}}},
    /* kTemplateShop */ {.rows = {{{218, 196, 196, 196, 191},
                                 {179, '_', '_', '_', 188},
                                 {179, '_', '_', '_', 188},
                                 {192, 208, kShopLetterCell, 254, 217},
                                 {'1', '1', '1', '1', '1'}}}},
    /* kTemplateShed */ {.rows = {{{218, 196, 196, 191},
                                 {179, 4, 28, 188},
                                 {179, '_', '_', 188},
                                 {192, 208, 254, 217},
                                 {'1', '1', '1', '1'}}}},
    /* kTemplateYard */ {.rows = {{{'*', '*', '*', '*', '*'},
                                 {'*', 250, 250, 250, '*'},
                                 {'*', 250, 250, 250, '*'},
                                 {'*', 250, 250, 250, '*'},
                                 {'*', '*', '*', 254, '*'},
                                 {'1', '1', '1', '1'}}}},
    /* kTemplateFenceAcross */ {.rows = {{{'*', '*', '*'}}}},
    /* kTemplateFenceDown */ {.rows = {{{'*'}, {'*'}, {'*'}}}},
    /* kTemplateBirchGrove */ {.rows = {{{'1', 16, '1', 16, 16, '1'},
                                       {16, '1', '1', '1', '1', 16},
                                       {16, '1', '1', '1', '1', 16},
                                       {'1', '1', '1', '1', '1', '1', '1'},
                                       {16, '1', '1', '1', '1', 16},
                                       {16, '1', '1', '1', '1', 16},
                                       {'1', 16, 16, '1', 16}}}},
    /* kTemplateSprucePatch */ {.rows = {{{'1', 15, '1', 15, '1'},
                                        {'1', '1', '1', '1', '1'},
                                        {'1', 15, '1', 15, '1'}}}},
    /* kTemplateThicketPatch */ {.rows = {{{228, '1', 228, '1'},
                                         {'1', 228, 228, '1', '1'},
                                         {'1', 228, '1', '1', 228}}}},
    /* kTemplatePond */ {.rows = {{{'1', 220, '1'}, {222, 247, 221}, {'1', 223, '1'}}}},
    /* kTemplateCellar */ {.rows = {{{'1', '1', '1'}, {'1', 81, '1'}, {'1', '1', '1'}}}},
    /* kTemplateWideHut */ {.rows = {{{201, 209, 209, 187}, {200, 205, 82, 188}, {'1', '1', '1', '1'}}}},
    /* kTemplateSmallHut */ {.rows = {{{201, 209, 187}, {200, 205, 188}, {211, 84, 189}, {'1', '1', '1'}}}},
}};
static_assert(kPlaceTemplates.size() == 14);
static_assert(kPlaceTemplates.back().rows[0][0] != 0, "a template is missing");

// The single trees a village may get, by rnd(3).
constexpr uint8_t kVillageTrees[3] = {15, 16, 238};

}  // namespace ndv
