// Picking things up, stealing, things not ready yet, discarding, filling a
// container with water or milk, and building a fence.
#include "ndv/items/ground_actions.h"

#include <gtest/gtest.h>

#include "ndv/items/drinks.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/base/course_progress.h"

namespace ndv {
namespace {

using testing::enter;
using testing::escape;
using testing::extended;
using testing::type_keys;

// Fixture helpers that lay items on the player's cell, count what the pack holds by name and put a
// cow one cell east. Tests queue keys first, then call the action and read the results from the
// note box and the thing list.
class GroundTest : public testing::PackTest {
 protected:
  // An instance lying at the player's cell; its id.
  static int32_t lay(const char* name, uint8_t object_class, int count, void (*shape)(ObjectRecord&) = nullptr) {
    ObjectRecord o = cleared_object_record(object_class);
    record_bytes::set_text(o.name, sizeof o.name, name);
    o.weight = o.full_weight = 0.1f;
    if (shape) shape(o);
    // The record is staged in object_store.new_object and create_object(0) builds the instance
    // from it, so the staging has to come before the call.
    object_store.new_object = o;
    const int32_t id = create_object(0);
    // The ground thing's count is the pile size, so laying 5 makes a pile from which the pick-up
    // asks how many to take.
    add_thing(kThingItem, player_position.player_x, player_position.player_y, id, count);
    return id;
  }
  // Sums inventory_counts over every row whose instance has exactly this name, so two rows of one
  // name add up, and a renamed instance such as a filled cup counts only under its new name.
  static int carried(const std::string& name) {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row)
      if (is_instance_id(player.inventory_ids[row]) && name_of(player.inventory_ids[row]) == name)
        n += player.inventory_counts[row];
    return n;
  }
  // Creature 0 gets a cattle body and the name Cow, and is placed as a thing one cell east, where
  // the right-arrow direction key points the milking.
  static void cow_east() {
    scene_creatures.creature_table[0].body = kBodyCattle;
    scene_creatures.creature_table[0].temperament = 2;
    std::strcpy(scene_creatures.creature_table[0].shown_name, "Cow");
    add_thing(kThingCreature, player_position.player_x + 1, player_position.player_y, creature_id(0), 1);
  }
  // Minutes since 12:00, so the 15 expected after one fence holds only if the clock reads 12:00
  // before the build.
  int minutes_passed() const { return (player.hour - 12) * 60 + player.minute; }
};

TEST_F(GroundTest, ALoneThingIsTakenWithoutAQuestionSomeOfAPileAsAsked) {
  lay("Knife", kClassWeapon, 1);
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(carried("Knife"), 1);
  EXPECT_EQ(notebox_state.lastnote, ":Picked Knife");
  EXPECT_EQ(turn_flags.turn_used, 1);
  // Compaction drops the taken item's entry, so slot 0 is empty afterwards.
  compact_things();
  EXPECT_EQ(thing_list[0].kind, 0);

  lay("Arrow", kClassWeapon, 5);
  // The count is queued before the call because the prompt reads queued keys; 5 laid minus 3 taken
  // leaves 2 on the ground.
  ASSERT_NO_FATAL_FAILURE(keys("3\r"));
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(carried("Arrow"), 3);
  EXPECT_EQ(thing_list[0].count, 2);
  EXPECT_EQ(notebox_state.lastnote, ":Picked 3 Arrows.");
}

TEST_F(GroundTest, BesideAFireEachThingIsAskedAbout) {
  // A fire on the same cell turns the silent pick-up of a lone thing into a yes/no question.
  add_thing(kThingFire, player_position.player_x, player_position.player_y, 0, 1);
  lay("Knife", kClassWeapon, 1);
  ASSERT_NO_FATAL_FAILURE(keys("n"));
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(carried("Knife"), 0);
  EXPECT_EQ(pc::keyboard_count(), 0) << "the question took its key";
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(carried("Knife"), 1);
}

TEST_F(GroundTest, AFullPackAndThingsNotReady) {
  lay("Knife", kClassWeapon, 1);
  // With row 44 taken, the knife cannot be added: the *EE note is shown and the knife stays on the
  // ground.
  player.inventory_ids[44] = carry("Stone", kClassValuable, 1.0f);
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(notebox_state.lastnote, note("*EE"));
  EXPECT_EQ(thing_list[0].kind, kThingItem);

  player.inventory_ids[44] = 0;
  pc::reset_scene_state();
  object_store.new_object = cleared_object_record(kClassFood);
  record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, "Smoked meat");
  // For a preparing thing the count holds the day it is finished, so day_counter + 4 is reported
  // as 4 days to go and the thing cannot be taken.
  add_thing(kThingPreparing, player_position.player_x, player_position.player_y, create_object(0), player.day_counter + 4);
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(notebox_state.lastnote, "!The Smoked meat here will be finished after 4 days. You may not pick it up yet.");
}

TEST_F(GroundTest, StealingNeverTakesTheMeritBelowNothing) {
  // In a shop each pick-up is asked as a theft, and declining takes nothing.
  player.in_shop = 1;
  lay("Knife", kClassWeapon, 1);
  ASSERT_NO_FATAL_FAILURE(keys("n"));
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(carried("Knife"), 0);
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(carried("Knife"), 1);
  // Merit was 0 before the theft and stays 0 rather than going to -1; from 3, one theft brings it
  // to 2.
  EXPECT_EQ(player.merit, 0);
  player.merit = 3;
  lay("Rope", kClassTool, 1);
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  pick_up_at(player_position.player_x, player_position.player_y);
  EXPECT_EQ(player.merit, 2);
}

TEST_F(GroundTest, DiscardingOffersOnlyThePlayersOwnThings) {
  ASSERT_NO_FATAL_FAILURE(keys(" "));  // the notes fill the box: a key for more
  discard_items();
  EXPECT_EQ(notebox_state.lastnote, ":Notice that you can only discard items that are considered to be yours.");
  add_thing(kThingItem, player_position.player_x, player_position.player_y, 41, 1);  // the catalogue's bread: nobody's own
  const int32_t rags = lay("Rags", kClassClothing, 2);
  // Zeroing the box's line count keeps the next notes from raising a more-prompt, so the single
  // queued "y" has to answer the one discard question.
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  discard_items();
  EXPECT_EQ(pc::keyboard_count(), 0) << "one question only";
  // The bread in slot 0 is left, and only the Rags in slot 1 are removed.
  EXPECT_EQ(thing_list[0].kind, kThingItem);
  EXPECT_EQ(thing_list[1].kind, kThingRemoved);
  EXPECT_NE(rags, 0);
}

TEST_F(GroundTest, FillingFromTheLakeAndMilkingOncePerDay) {
  const int32_t cups = carry("Empty wooden cup", kClassContainer, 0.05f, 2, [](ObjectRecord& o) {
    o.type = kEmptyContainer;
    o.full_weight = 1.0f;
  });
  // Terrain type 120 is flagged as water and laid west of the player; "a" picks the cup row and
  // "y" agrees to fill.
  terrain_state.terrain_types[120].flags = kTerrainWater;
  set_terrain(player_position.player_x - 1, player_position.player_y, 120);
  ASSERT_NO_FATAL_FAILURE(keys("ay"));
  fill_container();
  EXPECT_EQ(notebox_state.lastnote, "Ok.");
  // Only one of the two cups is filled and renamed; the other stays empty in its row, as the last
  // check shows.
  EXPECT_EQ(carried("wooden cup of Water"), 1);
  set_terrain(player_position.player_x - 1, player_position.player_y, kOpen);

  cow_east();
  ASSERT_NO_FATAL_FAILURE(
      type_keys({{0x1e, 'a'}, {0x15, 'y'}, extended(pc::scan::kRight), escape()}));  // milking broken off
  fill_container();
  EXPECT_EQ(carried("wooden cup of Milk"), 0);
  // Even when broken off by escape, the attempt marks the cow as milked today and sets its mode
  // back to 0, so the next try is refused.
  EXPECT_EQ(scene_creatures.creature_table[0].milked_day, player.day_counter);
  EXPECT_EQ(scene_creatures.creature_table[0].mode, 0);
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x1e, 'a'}, {0x15, 'y'}, extended(pc::scan::kRight)}));
  fill_container();
  EXPECT_EQ(notebox_state.lastnote, "It seems like this Cow can't yield any more milk today.");
  // The row still holding the second, empty cup remains in the pack after both milking attempts.
  EXPECT_NE(row_of(cups), kNoRow);
}

// A unit test with a recorder of the time under which the pack closes up
// while the rain is gathered or the cow milked: the container chosen is
// filled, and the one that moved into its row stays empty.
TEST_F(GroundTest, UnitFillingFollowsTheContainerChosenWhenThePackClosesUp) {
  cow_east();
  const struct Case {
    bool rain;
    const char* filled;
  } cases[] = {
      {true, "wooden cup of Water"},
      {false, "wooden cup of Milk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filled);
    // Each case starts with an empty pack and an unmilked cow, so the cup lands in row a and the
    // jar in row b.
    std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
    std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
    scene_creatures.creature_table[0].milked_day = 0;
    weather.raining = c.rain;
    auto empty = [](ObjectRecord& o) {
      o.type = kEmptyContainer;
      o.full_weight = 1.0f;
    };
    carry("Empty wooden cup", kClassContainer, 0.05f, 1, empty);
    carry("Empty clay jar", kClassContainer, 0.05f, 1, empty);
    // close_up_first_row takes the place of spend_time, so the pack's first row closes up while
    // the filling spends its time.
    shell_calls.spend_time = close_up_first_row;
    // The cup, yes to the rain or to milking the cow east.
    ASSERT_NO_FATAL_FAILURE(keys("ay"));
    // Rain needs no direction; milking needs the right arrow to point at the cow to the east.
    if (!c.rain) {
      ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight)}));
    }
    fill_container();
    EXPECT_EQ(carried(c.filled), 1);
    EXPECT_EQ(carried("Empty clay jar"), 1) << "the jar stays empty";
    EXPECT_EQ(carried("Empty wooden cup"), 0);
  }
}

// Once a day, from the first day on: a creature never milked (milked_day 0,
// as every creature starts and as older saves hold it) gives milk whatever
// the day counter, and one milked on the day counter's day gives none.
TEST_F(GroundTest, AnAnimalNeverMilkedGivesMilkFromTheFirstDayOn) {
  const struct Case {
    int32_t day_counter, milked_day;
    bool gives;
  } cases[] = {
      {0, 0, true}, {0, kMilkedOnDayZero, false}, {1, kMilkedOnDayZero, true},
      {5, 0, true}, {5, 5, false},                {6, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "day " << c.day_counter << ", milked " << c.milked_day);
    // Each case empties the pack, so the cup lands in row a.
    for (int row = 0; row < kInventoryRows; ++row) player.inventory_ids[row] = player.inventory_counts[row] = 0;
    carry("Empty wooden cup", kClassContainer, 0.05f, 1, [](ObjectRecord& o) {
      o.type = kEmptyContainer;
      o.full_weight = 1.0f;
    });
    pc::reset_scene_state();
    cow_east();
    // kMilkedOnDayZero marks a milking done on day 0, because 0 itself means never milked: on day
    // 0 it gives nothing, and on day 1 it gives milk.
    scene_creatures.creature_table[0].milked_day = c.milked_day;
    player.day_counter = c.day_counter;
    type_keys({{0x1e, 'a'}, {0x15, 'y'}, extended(pc::scan::kRight)});
    fill_container();
    EXPECT_EQ(carried("wooden cup of Milk"), c.gives ? 1 : 0);
    if (!c.gives) continue;
    // Milked today: no more today.
    carry("Empty wooden cup", kClassContainer, 0.05f, 1, [](ObjectRecord& o) {
      o.type = kEmptyContainer;
      o.full_weight = 1.0f;
    });
    // The second empty cup is chosen with 'b', the row after the first cup.
    type_keys({{0x1e, 'b'}, {0x15, 'y'}, extended(pc::scan::kRight)});
    fill_container();
    EXPECT_EQ(notebox_state.lastnote, "It seems like this Cow can't yield any more milk today.");
  }
}

TEST_F(GroundTest, TheTwelfthFenceOnTheCentreMapIsTold) {
  // Fence on the neighbouring sheet's rows 36 and 37 does not count.
  for (int x = 21; x <= 30; ++x) set_terrain(x, 36, 42);
  // Row 20 gets ten fence cells that count for the centre map, while the row 36 ones do not. The
  // first build therefore makes eleven and the second twelve.
  for (int x = 21; x <= 30; ++x) set_terrain(x, 20, 42);
  course_run.last_course_event = 0;
  carry("Wooden stake", kClassTimber, 3.0f, 10);
  // The need list's topic, the stakes, and the closing more-prompt.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kRight), {0x39, ' '}, {0x1e, 'a'}, {0x39, ' '}}));
  build_fence();
  // The build after the right arrow puts the fence on the cell east of the player and takes 15
  // minutes.
  EXPECT_EQ(get_terrain(player_position.player_x + 1, player_position.player_y), 42);
  EXPECT_EQ(minutes_passed(), 15);
  EXPECT_EQ(course_run.last_course_event, 0) << "eleven on the centre map";
  // The second build faces west, and the twelfth fence records course event 10.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kLeft), {0x39, ' '}, {0x1e, 'a'}, {0x39, ' '}}));
  build_fence();
  EXPECT_EQ(course_run.last_course_event, 10);
  // The fence goes only on open ground.
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kLeft)}));
  // West already holds the fence from the last build, so this build is refused.
  build_fence();
  EXPECT_EQ(notebox_state.lastnote, "There should be open space over there in order to build a fence.");
  // On the world map the build is refused outright with the zoom hint.
  loaded_map.map_level = kWorldMapKind;
  build_fence();
  EXPECT_EQ(notebox_state.lastnote, "!You can't build fence on the wilderness map! Use [ENTER] to zoom into terrain.");
}

}  // namespace
}  // namespace ndv
