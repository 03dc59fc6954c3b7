// The inventory commands: dropping, wearing and taking off, wielding and
// exchanging the weapons, loading a crossbow; and the inventory loop.
#include "ndv/items/inventory_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/creatures/player_attack.h"
#include "ndv/creatures/protection.h"
#include "ndv/items/drinks.h"
#include "ndv/items/eating_cooking.h"
#include "ndv/items/tests/pack_fixture.h"

namespace ndv {
namespace {

using testing::enter;
using testing::escape;
using testing::extended;
using testing::type_keys;

// Fixture on top of the pack fixture, adding a clock reading and a way to carry a garment that is
// already worn.
class InventoryCommandsTest : public testing::PackTest {
 protected:
  // Minutes counted from 12:00; hour 13 and minute 1 gives 61. Each test reads the time its
  // commands took from this.
  int minutes_passed() const { return (player.hour - 12) * 60 + player.minute; }
  static int32_t carry_worn(const char* name, float weight) {
    // The flags are set to kWorn alone, so no other mark is left on the garment.
    return carry(name, kClassClothing, weight, 1, [](ObjectRecord& o) { o.flags = kWorn; });
  }
};

// A lone knife drops with no turn used. Then two of five arrows, answered through the count
// prompt, use a turn.
TEST_F(InventoryCommandsTest, DroppingOneUsesNoTurnDroppingSomeOfAStackDoes) {
  const int32_t knife = carry("Knife", kClassWeapon, 1.0f);
  drop_command(row_of(knife));
  EXPECT_EQ(turn_flags.turn_used, 0);
  EXPECT_EQ(row_of(knife), kNoRow);
  EXPECT_EQ(notebox_state.lastnote, ":Dropped Knife.");
  const int on_ground = find_thing(kThingItem, player_position.player_x, player_position.player_y);
  ASSERT_NE(on_ground, kNone);
  EXPECT_EQ(thing_list[size_t(on_ground)].id, knife);

  const int32_t arrows = carry("Arrow", kClassWeapon, 0.1f, 5);
  // The count is queued before the command runs, because drop_command reads it from the keyboard.
  ASSERT_NO_FATAL_FAILURE(keys("2\r"));
  drop_command(row_of(arrows));
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(notebox_state.lastnote, ":Dropped 2 Arrows.");
  EXPECT_EQ(player.inventory_counts[row_of(arrows)], 3);
  EXPECT_EQ(thing_list[size_t(find_thing(kThingItem, player_position.player_x, player_position.player_y))].count, 2);
  // Only the three arrows are left: 3 × 0.1 = 0.3, so the dropped knife's pound no longer counts.
  EXPECT_FLOAT_EQ(player.carried_weight, 0.3f);
}

TEST_F(InventoryCommandsTest, WhatCannotBeDropped) {
  const int32_t shirt = carry_worn("Linen shirt", 1.5f);
  drop_command(row_of(shirt));
  EXPECT_EQ(notebox_state.lastnote, note("*EN"));
  const int32_t torch = carry("Torch", kClassTool, 1.0f, 1, [](ObjectRecord& o) { o.extra = 1; });
  drop_command(row_of(torch));
  EXPECT_EQ(notebox_state.lastnote, note("*EM"));
  // An empty first thing slot shows that neither refusal put anything on the ground.
  EXPECT_EQ(thing_list[0].kind, 0) << "nothing lies on the ground";
}

TEST_F(InventoryCommandsTest, WearingWaitsForTheLayerAboveAndTakesItsTime) {
  carry_worn("Woollen shirt", 2.0f);
  const int32_t linen = carry("Linen shirt", kClassClothing, 1.5f, 3);
  wear_command(row_of(linen));
  EXPECT_EQ(notebox_state.lastnote, "!Take off your Woollen shirt first!");
  // A refused wear takes no time.
  EXPECT_EQ(minutes_passed(), 0);

  const int32_t cap = carry("Fur cap", kClassClothing, 1.0f, 2);
  // Wearing one cap of a stack of two takes one minute and splits the worn cap off into a row of
  // its own.
  wear_command(row_of(cap));
  EXPECT_EQ(minutes_passed(), 1);
  EXPECT_EQ(notebox_state.lastnote, "+You finished dressing your Fur cap.");
  EXPECT_EQ(player.inventory_counts[row_of(cap)], 1) << "the worn cap stands alone";
  EXPECT_TRUE(object(cap).flags & kWorn);
  int caps = 0;
  // Counts the unworn Fur caps over every row, to show the second cap is still carried apart from
  // the worn one.
  for (int row = 0; row < kInventoryRows; ++row)
    if (player.inventory_ids[row] != 0 && !(object(player.inventory_ids[row]).flags & kWorn) &&
        name_of(player.inventory_ids[row]) == "Fur cap")
      caps += player.inventory_counts[row];
  EXPECT_EQ(caps, 1) << "the other cap is still carried";
  wear_command(row_of(cap));
  EXPECT_EQ(notebox_state.lastnote, note("*EG"));
}

TEST_F(InventoryCommandsTest, UndressingTakesAMinuteAPoundUpToFifteen) {
  const int32_t hauberk = carry_worn("Long Ring Hauberk", 20.0f);
  take_off_command(row_of(hauberk));
  // The 20-pound hauberk takes 15 minutes, not 20, because the time stops at fifteen.
  EXPECT_EQ(minutes_passed(), 15);
  EXPECT_EQ(notebox_state.lastnote, "+You take off your Long Ring Hauberk.");
  EXPECT_FALSE(object(player.inventory_ids[0]).flags & kWorn);
  const int32_t veil = carry_worn("Linen veil", 0.5f);
  take_off_command(row_of(veil));
  // The half-pound veil still costs a whole minute: 15 + 1 = 16.
  EXPECT_EQ(minutes_passed(), 16);
  const int32_t knife = carry("Knife", kClassWeapon, 1.0f);
  take_off_command(row_of(knife));
  EXPECT_EQ(notebox_state.lastnote, "Can't take off something you haven't even equipped (worn, wielded etc.) yet.");
}

TEST_F(InventoryCommandsTest, WieldingFillsTheHandsAndMovesBetweenThem) {
  const int32_t knife = carry("Knife", kClassWeapon, 1.0f);
  const int32_t axe = carry("Handaxe", kClassWeapon, 3.0f);
  const int32_t spear = carry("Spear", kClassWeapon, 5.0f);
  const int32_t shirt = carry("Linen shirt", kClassClothing, 1.5f);
  // Clothing cannot be wielded.
  wield_command(row_of(shirt));
  EXPECT_EQ(notebox_state.lastnote, note("*EK"));
  wield_command(row_of(knife));
  EXPECT_EQ(notebox_state.lastnote, "+Knife wielded as a primary weapon.");
  EXPECT_EQ(turn_flags.turn_used, 1);
  // The primary weapon wielded again goes to the free second hand.
  wield_command(row_of(knife));
  EXPECT_EQ(notebox_state.lastnote, note("*EI"));
  // Wielding(n) gives the row held in hand n; the knife has left the first hand for the second.
  EXPECT_EQ(Wielding(2), row_of(knife));
  EXPECT_EQ(Wielding(1), kNoRow);
  wield_command(row_of(axe));
  EXPECT_EQ(notebox_state.lastnote, "+Handaxe wielded as a primary weapon.");
  // With the axe in the first hand and the knife in the second, the spear is refused and gets no
  // wield flag.
  wield_command(row_of(spear));
  EXPECT_EQ(notebox_state.lastnote, note("*EH"));
  EXPECT_EQ(object(spear).flags, 0);
}

TEST_F(InventoryCommandsTest, ExchangingTheWeapons) {
  // With nothing wielded there is nothing to exchange.
  exchange_weapons();
  EXPECT_EQ(notebox_state.lastnote, note("*EL"));
  const int32_t knife = carry("Knife", kClassWeapon, 1.0f, 1, [](ObjectRecord& o) { o.flags = kWieldedSecondary; });
  // A lone secondary knife moves to the first hand and leaves the second empty.
  exchange_weapons();
  EXPECT_EQ(Wielding(1), row_of(knife));
  EXPECT_EQ(Wielding(2), kNoRow);
  EXPECT_EQ(notebox_state.lastnote, "!No secondary weapon.");
  const int32_t axe = carry("Handaxe", kClassWeapon, 3.0f, 1, [](ObjectRecord& o) { o.flags = kWieldedSecondary; });
  // With the knife now primary and the axe secondary, the two swap hands.
  exchange_weapons();
  EXPECT_EQ(Wielding(1), row_of(axe));
  EXPECT_EQ(Wielding(2), row_of(knife));
  EXPECT_EQ(notebox_state.lastnote, "#2nd weapon: Knife");
}

// A unit test through the real commands and the real passing of time: a lit
// torch with no light left heads the pack and goes out at the first minute,
// closing the rows up under it. Each command finishes on the object it was
// given, and leaves the one that moved into its row alone.
TEST_F(InventoryCommandsTest, UnitTimedCommandsFollowTheirObjectWhenATorchBurnsOut) {
  // The type given to the torch below, so that the passing of time treats it as a burning torch.
  constexpr uint8_t kTorch = 14;
  using Shape = void (*)(ObjectRecord&);
  const Shape worn = [](ObjectRecord& o) { o.flags = kWorn; };
  const Shape water = [](ObjectRecord& o) {
    o.type = kWater;
    o.weight = o.full_weight = 2.0f;
  };
  // Each case pairs a timed command with a target and a second object of the same class, shaped
  // alike.
  const struct Case {
    void (*command)(int row);
    const char *name, *other;
    uint8_t object_class;
    Shape shape;
  } cases[] = {
      {eat_object, "Bread", "Knife", kClassFood, nullptr},
      {wear_command, "Fur coat", "Fur cap", kClassClothing, nullptr},
      {take_off_command, "Fur coat", "Fur cap", kClassClothing, worn},
      {drink_object, "Wooden cup of Water", "Clay jar of Water", kClassContainer, water},
  };
  // Only instance rows are searched; the first row whose name matches is returned.
  auto row_named = [](const char* name) {
    for (int row = 0; row < kInventoryRows; ++row)
      if (is_instance_id(player.inventory_ids[row]) && name_of(player.inventory_ids[row]) == name) return row;
    return kNoRow;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty pack and the same hunger, thirst and note count.
    std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
    std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
    player.hunger = player.thirst = 2000;
    notebox_state.notebox_lines = 0;
    // Carried first, the torch takes row 0. The target then sits in row 1 and the other object in
    // row 2.
    carry("Torch", kClassTool, 1.0f, 1, [](ObjectRecord& o) {
      o.type = kTorch;
      o.extra = 1;
      o.days = 0;
    });
    const int32_t target = carry(c.name, c.object_class, 1.0f, 1, c.shape);
    const int32_t other = carry(c.other, c.object_class, 1.0f, 1, c.shape);
    // A copy, taken before the command, to compare against afterwards.
    const ObjectRecord before = object(other);
    // When the torch goes out the rows close up, so the other object moves into row 1, the row the
    // command was given.
    c.command(row_of(target));
    EXPECT_EQ(row_named("Torch"), kNoRow) << "the torch burnt out";
    const int other_row = row_named(c.other);
    if (other_row == kNoRow) {
      ADD_FAILURE() << "the " << c.other << " is gone";
      continue;
    }
    const ObjectRecord& after = object(player.inventory_ids[other_row]);
    EXPECT_EQ(after.flags, before.flags) << "the other one is as it was";
    EXPECT_FLOAT_EQ(after.weight, before.weight);
    const int row = row_named(c.name);
    if (c.command == eat_object) {
      EXPECT_EQ(row, kNoRow) << "the bread is eaten";
      continue;
    }
    if (row == kNoRow) {
      ADD_FAILURE() << "the " << c.name << " is gone";
      continue;
    }
    const ObjectRecord& done = object(player.inventory_ids[row]);
    if (c.command == wear_command) {
      EXPECT_TRUE(done.flags & kWorn);
    } else if (c.command == take_off_command) {
      EXPECT_FALSE(done.flags & kWorn);
    } else {
      // A drink takes 1.0 off the cup's 2.0 weight.
      EXPECT_FLOAT_EQ(done.weight, 1.0f) << "drunk from";
    }
  }
}

// Fixture that loads the catalogue and starts with the crossbow wielded.
class CrossbowTest : public InventoryCommandsTest {
 protected:
  void SetUp() override {
    InventoryCommandsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(open_catalogue());
    // The template slots are checked by name first, so the ids below mean what the tests need.
    ASSERT_STREQ(object_store.object_templates[297].name, "Crossbow");
    ASSERT_STREQ(object_store.object_templates[302].name, "Arrow");
    crossbow_ = from_template(297, 1);
    arrows_ = from_template(302, 10);
    // The hook is installed before the crossbow is wielded, so the wield command can consult
    // launcher_hand.
    inventory_calls.launcher_hand = launcher_hand;
    wield_command(row_of(crossbow_));
    notebox_state.lastnote.clear();
  }
  static int32_t from_template(int id, int count) {
    copy_template(id);
    // Makes an instance from the template just copied and puts it in the first empty row; with no
    // empty row the instance is returned unplaced.
    const int32_t instance = create_object(0);
    for (int row = 0; row < kInventoryRows; ++row)
      if (player.inventory_ids[row] == 0) {
        player.inventory_ids[row] = instance;
        player.inventory_counts[row] = count;
        break;
      }
    return instance;
  }
  int32_t crossbow_ = 0, arrows_ = 0;
};

TEST_F(CrossbowTest, AnArrowInTheOtherHandLoadsTheCrossbow) {
  wield_command(row_of(arrows_));
  EXPECT_EQ(launcher_hand(), 2) << "the second hand holds the arrow";
  EXPECT_EQ(notebox_state.lastnote, note("*eA"));
  // Loading takes four minutes, and only one arrow is moved into the second hand.
  EXPECT_EQ(minutes_passed(), 4);
  EXPECT_EQ(player.inventory_counts[Wielding(2)], 1) << "one arrow is taken from the quiver";
}

TEST_F(CrossbowTest, AnAbortedLoadPutsTheArrowBack) {
  // Escape is queued before the command, so the loading is cut short.
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  wield_command(row_of(arrows_));
  EXPECT_EQ(notebox_state.lastnote, "!You didn't manage to load your crossbow!");
  EXPECT_EQ(Wielding(2), kNoRow);
  EXPECT_EQ(Wielding(1), row_of(crossbow_));
  // The arrow goes back and the crossbow keeps the first hand, with no hand holding a launcher.
  EXPECT_EQ(launcher_hand(), 0);
}

// The coverage of a garment chosen by its letter, the chooser's cursor on
// another row: the screen (a recorder of the object it is shown) gets the
// chosen garment.
TEST_F(InventoryCommandsTest, CoverageOfAGarmentChosenByItsLetterShowsThatGarmentToARecorder) {
  carry("Woollen trousers", kClassClothing, 2.0f);
  carry("Leather leggings", kClassClothing, 7.0f);
  // Static, because the recorder lambda has no captures and can reach only variables that are not
  // on the stack.
  static std::string shown;
  shown.clear();
  // The hooks are saved here and restored after the loop, so later tests see the real screen.
  const InventoryCalls kept = inventory_calls;
  inventory_calls.show_armour_coverage = [](int mode) {
    if (mode == 1) shown = field_text_of(object_store.current_object.name);
  };
  // The letters and then escape are queued for the chooser. The recorder must see the leggings,
  // not whatever garment the cursor is on.
  keys("bc");
  type_keys({escape()});
  inventory_command('i');
  inventory_calls = kept;
  EXPECT_EQ(shown, "Leather leggings");
}

TEST_F(InventoryCommandsTest, TheInventoryLoopRunsItsCommandUntilEscape) {
  carry("Knife", kClassWeapon, 1.0f);
  carry("Rope", kClassTool, 2.0f);
  ASSERT_NO_FATAL_FAILURE(keys("aa"));
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  // The loop drops with each "a": the knife first, then the rope, which has moved up into the
  // first row; escape ends the loop.
  inventory_command('d');
  EXPECT_EQ(player.inventory_ids[0], 0) << "the knife and then the rope were dropped";
  // Every queued key was read, so the loop stopped at escape and not before.
  EXPECT_EQ(pc::keyboard_count(), 0);
}

}  // namespace
}  // namespace ndv
