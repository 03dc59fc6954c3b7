// The features a cave room may be instead of a plain room: a maze block, a
// round room about a pool and a floor crossed by a chasm. A row ends at its
// first 0; an empty row leaves the cells under it as they are.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

constexpr int kRoomPatternRows = 9;
constexpr int kRoomPatternWidth = 10;

using RoomPatternRow = std::array<uint8_t, kRoomPatternWidth>;
struct RoomPattern {
  std::array<RoomPatternRow, kRoomPatternRows> rows;
};

// 219 rock, '1' floor, 247 water, 242 chasm; 220, 223, 221 and 222 are the
// lower, upper, left and right halves of rock.
constexpr std::array<RoomPattern, 3> kRoomPatterns = {{
    /* 0 maze block */ {.rows = {{{219, 219, 219, 219, 219, 219, 219, 219},
                                  {219, '1', '1', '1', 219, '1', '1', '1'},
                                  {219, '1', 219, '1', 219, '1', 219, '1'},
                                  {'1', '1', 219, '1', 219, '1', 219, 219},
                                  {'1', 219, 219, '1', 219, '1', '1', 219},
                                  {219, 219, '1', '1', 219, 219, '1', 219},
                                  {219, 219, '1', 219, 219, '1', '1', 219},
                                  {219, 219, '1', '1', '1', '1', 219, 219},
                                  {219, 219, 219, 219, 219, 219, 219, 219}}}},
    /* 1 pool */ {.rows = {{{219, 219, 223, '1', '1', '1', '1', 223, 219, 219},
                            {219, 221, '1', '1', 220, 220, '1', '1', 222, 219},
                            {219, '1', '1', 222, 247, 247, 221, '1', '1', 219},
                            {219, '1', '1', 222, 247, 247, 221, '1', '1', 219},
                            {},
                            {219, 221, '1', '1', 223, 223, '1', '1', 222, 219},
                            {219, 219, 220, '1', '1', '1', '1', 220, 219, 219}}}},
    /* 2 chasm */ {.rows = {{{'1', 242, '1', '1', '1', '1', '1'},
                             {'1', '1', 242, '1', '1', '1', '1'},
                             {'1', '1', '1', 242, '1', '1', '1'},
                             {'1', '1', 242, 242, '1', '1', '1'},
                             {},
                             {'1', '1', '1', 242, 242, '1', '1'},
                             {'1', '1', '1', '1', 242, 242, '1'}}}},
}};
static_assert(kRoomPatterns.back().rows[0][0] != 0, "a room feature is missing");

}  // namespace ndv
