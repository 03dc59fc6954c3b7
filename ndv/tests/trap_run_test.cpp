// A character of the title menu, of the first start scenario, played once:
// headless he sets the Big lever-trap his scenario gave him beside him, steps
// onto it and is caught, then bumps into a fence that stands beyond it. The
// trap that holds him bites no more at a refused step, his wounds stay as
// they were, and a step to open ground takes him off it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/items/object_record.h"
#include "ndv/tests/world_walk_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::WorldWalk;

class TrapRun : public WorldWalk {
 protected:
  // The character made and played once, set down on open ground the test
  // lays over the map he stands on, a fence two cells east of him, with the
  // Big lever-trap his start scenario gave him as all his pack: the clearing
  // and the pack are what no key of a player gives him, and the name says so.
  void set_down_by_a_laid_fence_with_only_his_lever_trap() {
    ASSERT_TRUE(start_from_played_save());
    const auto [x, y] = his_map_cell();
    ASSERT_TRUE(x >= 1 && x + 2 <= 48 && y >= 1 && y + 1 <= 23) << "the clearing fits round him at " << x << "," << y;
    std::vector<std::string> rows(23, std::string(48, char(ndv_program::kGround)));
    rows[size_t(y - 1)][size_t(x + 1)] = char(ndv_program::kFence);
    lay_his_map("LOCAL!", rows);
    lay_his_things({});
    const ndv::Player p = record();
    int32_t trap = 0;
    for (int row = 0; row < ndv::kInventoryRows && trap == 0; ++row)
      if (p.inventory_ids[row] >= ndv::kFirstInstanceId &&
          field(own_object(p.inventory_ids[row]).name, sizeof(ndv::ObjectRecord::name)) == "Big lever-trap")
        trap = p.inventory_ids[row];
    ASSERT_NE(trap, 0) << "the first start scenario gives him a Big lever-trap";
    carry_only(trap);
  }
  // The notebox's lines in a snapshot, joined into one.
  std::string notes_in(const Image& shot) {
    std::string notes = ndv_program::read_text(shot, text_of("NDV.FNT"), 502, 406, 783, 540);
    std::replace(notes.begin(), notes.end(), '\n', ' ');
    return notes;
  }
  static int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static int wound_severity(const ndv::Player& p) {
    int sum = 0;
    for (int slot = 0; slot < ndv::kPlayerWoundSlots; ++slot) sum += p.player_wound_table.severity[slot];
    return sum;
  }
};

TEST_F(TrapRun, AHeldManBumpingIntoAFenceIsNotBittenAgainAndAStepFreesHim) {
  ASSERT_NO_FATAL_FAILURE(set_down_by_a_laid_fence_with_only_his_lever_trap());
  const auto [x, y] = his_map_cell();
  // Apply the trap, set east of him; face east and step onto it.
  auto caught = run(std::string(ndv_program::kLoadAndPlay) + "{snap start}a{wait 1000}{Enter}{wait 1000}6{wait 3000}" +
                    "{snap set}" + turn_to(0) + "{Up}{wait 3000}{snap caught}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(caught.exit_code, 0) << caught.output;
  const std::string caught_notes = notes_in(snap("caught"));
  ASSERT_EQ(count_of(caught_notes, "Trap snaps around your foot!"), 1) << notes_in(snap("set")) << " / " << caught_notes;
  ASSERT_EQ(his_map_cell(), std::make_pair(x + 1, y)) << "on the trap";
  const ndv::Player held = record();

  // Twice into the fence east of the trap; then south, to open ground.
  auto bumped = run(std::string(ndv_program::kLoadAndPlay) + "{snap loaded}{Up}{wait 3000}{snap bump1}{Up}{wait 3000}" +
                    "{snap bump2}" + turn_keys(0, 6) + "{Up}{wait 3000}{snap off}" + ndv_program::kSaveAndQuit);
  ASSERT_EQ(bumped.exit_code, 0) << bumped.output;
  // The trap let go springs empty ("Clang!"), but it takes no foot again.
  for (const char* shot : {"bump1", "bump2", "off"}) {
    const std::string notes = notes_in(snap(shot));
    EXPECT_EQ(count_of(notes, "Trap snaps"), 0) << shot << ": " << notes;
  }
  EXPECT_NE(notes_in(snap("bump1")).find("You manage to loosen the trap and set yourself free."), std::string::npos)
      << notes_in(snap("bump1"));
  const ndv::Player after = record();
  EXPECT_EQ(wound_severity(after), wound_severity(held)) << "no blow more";
  EXPECT_EQ(his_map_cell(), std::make_pair(x + 1, y + 1)) << "stepped off, south";
}

}  // namespace
