// Applying tools: skis on and off, lights that need fire and fuel, the lamp's
// oil, and a trap set from the pack.
#include "ndv/items/applying_tools.h"

#include <fstream>

#include "ndv/items/inventory.h"
#include "ndv/items/trap_setting.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/terrain_types.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/tests/support/recorded_deaths.h"

namespace ndv::testing {
namespace {

class ApplyToolTest : public PackTest {
 protected:
  static void typed(ObjectRecord& o, uint8_t type) { o.type = type; }
};

TEST_F(ApplyToolTest, SkisGoOnAndOffAndANonToolIsRefused) {
  carry("Skis", kClassTool, 6.0f, 1, [](ObjectRecord& o) { o.type = 40; });
  // The tool comes back to the pack as an object of its own, changed.
  const auto skis = [] {
    for (int row = 0; row < kInventoryRows; ++row)
      if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == "Skis") return row;
    return int(kNoRow);
  };
  apply_tool(skis());
  EXPECT_EQ(notebox_state.lastnote, "You are wearing skis now.");
  EXPECT_EQ(turn_flags.turn_used, 1);
  ASSERT_NE(skis(), kNoRow);
  EXPECT_EQ(object(player.inventory_ids[skis()]).extra, 1);
  apply_tool(skis());
  EXPECT_EQ(notebox_state.lastnote, "You take off your skis.");
  EXPECT_EQ(object(player.inventory_ids[skis()]).extra, 0);
  turn_flags.turn_used = 0;
  const int32_t bread = carry("Rye bread", kClassFood, 1.0f, 2);
  apply_tool(row_of(bread));
  EXPECT_EQ(notebox_state.lastnote, "!That's not a tool!");
  EXPECT_EQ(turn_flags.turn_used, 0);
  int breads = 0;
  for (int row = 0; row < kInventoryRows; ++row)
    if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == "Rye bread")
      breads += player.inventory_counts[row];
  EXPECT_EQ(breads, 2);
}

TEST_F(ApplyToolTest, ABurntOutTorchAndALampFilledWithWater) {
  const int32_t torch = carry("Torch", kClassTool, 1.0f, 1, [](ObjectRecord& o) { o.type = 14; });
  apply_tool(row_of(torch));
  EXPECT_EQ(notebox_state.lastnote, "Your Torch has burnt out and can't be lighted.");
  const int32_t lamp = carry("Empty lamp", kClassTool, 1.0f, 1, [](ObjectRecord& o) { o.type = 15; });
  carry("Waterskin", kClassContainer, 3.0f, 1, [](ObjectRecord& o) { o.type = 99; });
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  ASSERT_NO_FATAL_FAILURE(keys("a"));  // the chooser over containers: the waterskin
  apply_tool(row_of(lamp));
  EXPECT_EQ(notebox_state.lastnote, note("*EW"));
  EXPECT_EQ(object(lamp).type, 15);
}

TEST_F(ApplyToolTest, ATorchIsLitFromAFireBeside) {
  const int32_t torch = carry("Torch", kClassTool, 1.0f, 1, [](ObjectRecord& o) {
    o.type = 14;
    o.days = 50;
  });
  std::ofstream(drive() / kCompatibilityFile) << "FIRE\n8\n2\n\n";
  add_thing(kThingFire, player_position.player_x + 1, player_position.player_y, 0, 1);
  ASSERT_NO_FATAL_FAILURE(keys(" "));
  apply_tool(row_of(torch));
  EXPECT_EQ(object(torch).extra, 1);
  EXPECT_TRUE(std::find(notebox_flags.recent.begin(), notebox_flags.recent.end(), "You light your Torch.") !=
              notebox_flags.recent.end());
}

// Using any tool gives a hiding player away, a key tried on a door as much
// as a horn blown.
TEST_F(ApplyToolTest, AnyToolUsedEndsHiding) {
  const struct Case {
    const char* name;
    uint8_t type;
    const char* told;
  } cases[] = {
      {"Horn", 10, ":You produce a fancy sound."},
      {"Iron key", 100, "+Click! You lock the door."},
  };
  set_terrain(player_position.player_x + 1, player_position.player_y, terrain_byte::kClosedDoor);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    movement_flags.player_hidden = 1;
    const int32_t tool = carry(c.name, kClassTool, 0.1f, 1, [](ObjectRecord&) {});
    object(tool).type = c.type;
    if (c.type == 100) {
      ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight)}));  // the door east
    }
    apply_tool(row_of(tool));
    EXPECT_EQ(notebox_state.lastnote, c.told);
    EXPECT_EQ(movement_flags.player_hidden, 0);
  }
}

TEST_F(ApplyToolTest, ASingleTrapIsSetAndLeavesThePack) {
  const int32_t trap = carry("Loop snare", kClassTool, 1.0f, 1, [](ObjectRecord& o) { o.type = 12; });
  const int32_t rope = carry("Rope", kClassTool, 1.0f);
  const int32_t horn = carry("Horn", kClassTool, 1.0f);
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight)}));
  apply_tool(row_of(trap));
  EXPECT_EQ(row_of(trap), kNoRow);
  // The rows closed up over the trap's; the rope that moved into it is left in
  // its place, not put back at the pack's end.
  ASSERT_NE(row_of(rope), kNoRow);
  EXPECT_LT(row_of(rope), row_of(horn));
  EXPECT_NE(find_thing(kThingTrap, player_position.player_x + 1, player_position.player_y), kNone);
  EXPECT_EQ(notebox_state.lastnote, note("*EY"));
}

TEST_F(ApplyToolTest, APitIsDugAndATrapSetThereIsNotDugAway) {
  const int32_t shovel = carry("Shovel", kClassTool, 4.0f, 1, [](ObjectRecord& o) { o.type = 17; });
  player.strength = 12;
  add_thing(kThingTrap, player_position.player_x + 1, player_position.player_y, 60000, 0);
  const int day = player.day_counter, hour = player.hour;
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight)}));
  apply_tool(row_of(shovel));
  EXPECT_EQ(player.hour, hour);
  EXPECT_EQ(player.day_counter, day);
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kLeft)}));
  apply_tool(row_of(shovel));
  EXPECT_EQ(notebox_state.lastnote, ":@You managed to dig a pit.");
  const int pit = find_thing(kThingTrap, player_position.player_x - 1, player_position.player_y);
  ASSERT_NE(pit, kNone);
  EXPECT_EQ(thing_list[size_t(pit)].id, 1);
}

// Water thrown on the stove of a sauna with its fire beside: the steam is
// told of. A wolf that comes up in that minute and kills him ends it there,
// without a word of steam.
TEST_F(ApplyToolTest, ASaunaSteamsAndADeathInItsMinuteEndsItWithoutAWord) {
  constexpr int kLake = 7;
  terrain_state.terrain_types[kLake].flags = kTerrainWater;
  set_terrain(player_position.player_x + 1, player_position.player_y, kLake);
  set_terrain(player_position.player_x - 1, player_position.player_y, terrain_byte::kFireplace);
  add_thing(kThingFire, player_position.player_x - 1, player_position.player_y, 0, 30);
  const RecordedDeaths deaths;
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "he dies in it" : "he lives");
    notebox_flags.recent.clear();
    notebox_state.notebox_lines = 0;
    shell_calls.spend_time = dies ? [](int, std::string_view) {
      shell_calls.player_died("You got a fatal wound.");
      return 0;
    } : record_time;
    ASSERT_NO_FATAL_FAILURE(keys(" "));  // the water beside him, told
    take_sauna();
    EXPECT_EQ(deaths.causes().size(), dies ? 1u : 0u);
    EXPECT_EQ(told(note("*sM")), !dies);
  }
}

}  // namespace
}  // namespace ndv::testing
