// Using a skill: the refusals of the dispatch and a skill that reaches its
// activity.
#include "ndv/items/skill_use.h"

#include <algorithm>
#include <cstring>

#include "ndv/creatures/creature.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

class SkillUseTest : public PackTest {
 protected:
  static void name_skill(int index, const char* name) {
    record_bytes::set_text(player.skill_table.names[index], kSkillNameBytes, name);
  }
};

TEST_F(SkillUseTest, TheRefusalsOfTheDispatch) {
  struct Case {
    const char* skill;
    int level;
    const char* note;
  } const cases[] = {
      {"SWORD", 2, "*SB"},        // fighting skills are not used this way
      {"SKIING", 2, "*SD"},       // skiing is done on the move
      {"FISHING", 2, "*sW"},      // no fishy water around
      {"AGRICULTURE", 1, "*SA"},  // not on the world map
      {"TIMBERCRAFT", 1, "*SA"},
      {"TRACKING", 2, "*s["},     // only on the world map
  };
  for (const Case& c : cases) {
    loaded_map.map_level = uint8_t(c.level);
    notebox_state.lastnote.clear();
    notebox_state.notebox_lines = 0;  // each a command of its own
    dispatch_skill(c.skill);
    EXPECT_EQ(notebox_state.lastnote, note(c.note)) << c.skill;
  }
  // One refusal serves fishing indoors and tracking off the wilderness map:
  // it speaks of both.
  EXPECT_NE(note("*s[").find("fish"), std::string::npos) << note("*s[");
  EXPECT_NE(note("*s[").find("tracks"), std::string::npos) << note("*s[");
}

TEST_F(SkillUseTest, EachSkillReachesItsActivity) {
  struct Case {
    const char* skill;
    const char* said;  // the activity's first word
  } const cases[] = {
      {"FORAGING", "*sG"},  // no plant grows here
      {"WEATHERLORE", ":You smell the air and look up to the sky as predicting the weather..."},
      {"SWIMMING", "*SE"},  // no water that way
      {"CLIMBING", "#You can climb:"},
      {"LOCKCRAFT", "*mD"},  // no locked door
      {"WOODCARVING", "!Wield some cutting weapon first."},
      {"SURVIVAL", "Nevermind."},
  };
  loaded_map.map_level = kLocalMapKind;
  for (const Case& c : cases) {
    notebox_flags.recent.clear();
    ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
    dispatch_skill(c.skill);
    const std::string said = c.said[0] == '*' ? note(c.said) : c.said;
    EXPECT_NE(std::find(notebox_flags.recent.begin(), notebox_flags.recent.end(), said), notebox_flags.recent.end())
        << c.skill;
  }
}

// The refusal says an enemy is in sight only when he sees its cell.
TEST_F(SkillUseTest, AnAttackerBesideThePlayerStopsEverySkill) {
  Creature& wolf = scene_creatures.creature_table[0];
  std::strcpy(wolf.shown_name, "Wolf");
  wolf.mode = kModeAttacking;
  const int x = player_position.player_x + 1, y = player_position.player_y;
  add_thing(kThingCreature, x, y, creature_id(0), 1);
  name_skill(2, "SWIMMING");
  const struct {
    uint8_t state;  // of the wolf's cell in the view
    const char* note;
  } cases[] = {{'C', "*sB"}, {kNotSeenState, "*sJ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    set_view_state(x, y, c.state);
    const int hour = player.hour;
    EXPECT_EQ(use_skill(2), 1);
    EXPECT_EQ(notebox_state.lastnote, note(c.note));
    EXPECT_EQ(turn_flags.turn_used, 0);
    EXPECT_EQ(player.hour, hour);
  }
}

TEST_F(SkillUseTest, AnEmptySlotDoesNothingAndALoreSkillUsesTheTurn) {
  EXPECT_EQ(use_skill(3), 0);
  EXPECT_EQ(turn_flags.turn_used, 0);
  name_skill(3, "HERBLORE");
  EXPECT_EQ(use_skill(3), 1);
  EXPECT_EQ(notebox_state.lastnote, ":Using: HERBLORE");
  EXPECT_EQ(turn_flags.turn_used, 1);
}

TEST_F(SkillUseTest, FishingWithAClubBesideFishyWaterLandsAFish) {
  ASSERT_NO_FATAL_FAILURE(open_catalogue());
  terrain_state.terrain_types[7].flags = kTerrainWater | kTerrainFishWater;
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = 7;
  carry("Oaken club", kClassWeapon, 3.0f, 1, [](ObjectRecord& o) {
    record_bytes::set_text(o.second_text, sizeof o.second_text, "CLUB");
  });
  name_skill(0, "FISHING");
  scripted_results.skill_rolls = {2};
  ASSERT_NO_FATAL_FAILURE(keys("a"));
  use_skill(0);
  int fish = 0;
  for (int row = 0; row < kInventoryRows; ++row)
    if (pack_entry(row) == PackEntry::kInstance) {
      AnyObj(player.inventory_ids[row]);
      if (object_store.current_object.type == 18) fish += player.inventory_counts[row];
    }
  EXPECT_EQ(fish, 1);
}

}  // namespace
}  // namespace ndv::testing
