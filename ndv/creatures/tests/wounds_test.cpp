// The player's wound table, blows, bleeding, severing and falls; a creature's
// carried things, its death and its answer to an attack.
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/wounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/death.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/startup.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

// Each test starts from a reset run with the call tables installed, endurance 10 and the player at
// (40, 20).
class Wounds : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    hand_in_call_tables();
    pc::reset_run_state();
    scripted_results = {};
    notebox_state.lastnote.clear();
    player.endurance = 10;
    player_position.player_x = 40;
    player_position.player_y = 20;
  }
  void TearDown() override {
    scripted_results = {};
    MachineTest::TearDown();
  }
  // A creature of the scene at (x, y).
  Creature& creature_at_cell(int slot, int x, int y, uint8_t body = kBodyWolf) {
    Creature& c = scene_creatures.creature_table[slot];
    c.body = body;
    std::strcpy(c.shown_name, "Wolf");
    add_thing(kThingCreature, x, y, creature_id(slot), 1);
    return c;
  }
  // A template of some weight in pounds.
  int32_t thing_of_weight(int id, float weight) {
    ObjectRecord o = cleared_object_record(kClassTool);
    record_bytes::set_text(o.name, sizeof o.name, "Stone");
    o.weight = o.full_weight = weight;
    object_store.object_templates[id] = o;
    return id;
  }
  // Keys for the death screen and the list of the best lives.
  void keys_for_death() {
    // Ten Enter keys (scan 0x1C, character 13) are queued so the death screens and the best-lives
    // list do not wait for input.
    for (int i = 0; i < 10; ++i) pc::keyboard_store(0x1C, 13);
  }
  int blood_marks() {
    int n = 0;
    for (const Thing& t : thing_list) n += t.kind == kThingBlood ? 1 : 0;
    return n;
  }
};

// Damage kinds 0 to 6 map to wound kinds 1, 1, 2, 6, 3, 4, 5, each taking the next slot from 1.
// Pain totals seven wounds of 3, the merged illness's 5 + 5 and the cut's 1: 32.
TEST_F(Wounds, DamageKindsBecomeWoundKindsAndIllnessesMerge) {
  const int expected[7] = {1, 1, 2, 6, 3, 4, 5};
  for (int kind = 0; kind < 7; ++kind) {
    int slot = add_player_wound(3, kPartThorax, 0, 0, kind);
    EXPECT_EQ(slot, kind + 1);
    EXPECT_EQ(player.player_wound_table.kind[slot], expected[kind]) << kind;
    EXPECT_EQ(player.player_wound_table.severity[slot], 1);
  }
  // Illness kind 10 takes slot 8 and its healing state starts at 2. A second add of the same
  // illness returns slot 8 again with injury 10.
  EXPECT_EQ(add_player_wound(5, 0, 2, 1, 10), 8);
  EXPECT_EQ(player.wound_healing[8], 2);
  EXPECT_EQ(add_player_wound(5, 0, 1, 1, 10), 8);  // the same illness merges
  EXPECT_EQ(player.player_wound_table.injury[8], 10);
  EXPECT_EQ(player.player_wound_table.bleeding[8], 2);
  EXPECT_EQ(add_player_wound(1, 0, 1, 0, 2), 9);  // a second cut takes a new slot
  EXPECT_EQ(player.pain, 7 * 3 + 10 + 1);
  EXPECT_EQ(player.blood_loss, 2);
  for (int i = 0; i < 20; ++i) add_player_wound(1, 0, 1, 0, 4);
  // After 20 more cuts the table is full, so the next cut overwrites slot 18 and slot 19 stays
  // empty.
  EXPECT_EQ(add_player_wound(1, 0, 1, 0, 4), 18);  // a full table overwrites the last slot
  EXPECT_EQ(player.player_wound_table.kind[19], 0);
}

TEST_F(Wounds, ArmourThatHoldsLeavesNoWound) {
  // A blow of force 0 is stopped by armour. The note carries the code "*CA" and no wound or pain
  // results.
  player_hit(kBlowBlunt, kPartThorax, 0, kDamageBlunt);
  EXPECT_NE(notebox_state.lastnote.find("*CA"), std::string::npos);
  EXPECT_EQ(player.player_wound_table.kind[1], 0);
  EXPECT_EQ(player.pain, 0);
}

TEST_F(Wounds, ABlowThatGetsThroughWounds) {
  player.body_weight = 150;
  player.agility = player.dexterity = 100;
  combat.hit_side = 1;
  // An edge blow of 8 to the thigh, with hit_side 1, records wound kind 2 on that part and side.
  player_hit(kBlowEdge, kPartThigh, 8, kDamageEdge);
  EXPECT_EQ(player.player_wound_table.kind[1], 2);
  EXPECT_EQ(player.player_wound_table.body_part[1], kPartThigh);
  EXPECT_EQ(player.player_wound_table.side[1], 1);
  EXPECT_GT(player.pain, 0);
}

TEST_F(Wounds, BleedingAddsUpAndLeavesMarks) {
  player.endurance = 50;
  add_player_wound(1, kPartHand, 1, 1, kDamageEdge);
  add_player_wound(1, kPartFoot, 1, 2, kDamageEdge);
  const int before = player.blood_loss;
  // Two wounds bleeding 1 and 2 add 3 to blood loss and leave one blood mark for each wound.
  Bleeding_Check();
  EXPECT_EQ(player.blood_loss, before + 3);
  EXPECT_EQ(blood_marks(), 2);
  EXPECT_EQ(notebox_state.lastnote, ":You are bleeding...");
}

TEST_F(Wounds, TooMuchBloodLostFaintsThenKills) {
  player.player_wound_table.kind[1] = 2;
  player.player_wound_table.bleeding[1] = 1;
  player.blood_loss = 10;
  // Blood loss above endurance makes the player faint (posture 4) with the "*hO" note. The next
  // check does not repeat that note.
  Bleeding_Check();  // 11 of endurance 10
  EXPECT_EQ(player.posture, 4);
  EXPECT_NE(notebox_state.lastnote.find("*hO"), std::string::npos);
  notebox_state.lastnote.clear();
  Bleeding_Check();
  EXPECT_EQ(notebox_state.lastnote, ":You are bleeding...");  // no second fainting note
  player.blood_loss = 20;
  keys_for_death();
  // At 21 the player dies. The cause is written into the first high-score entry.
  Bleeding_Check();  // 21
  EXPECT_NE(score_table.high_scores[0].death_text[0], 0);
  EXPECT_NE(std::string(score_table.high_scores[0].death_text).find("died from bloodloss"), std::string::npos);
}

TEST_F(Wounds, PainOfAHundredKillsWithoutBleeding) {
  // Pain of 100 alone kills, with no bleeding.
  player.pain = 100;
  keys_for_death();
  Bleeding_Check();
  EXPECT_NE(std::string(score_table.high_scores[0].death_text).find("tortured you dead"), std::string::npos);
}

TEST_F(Wounds, SeveringListsThePartAndClearsItsWounds) {
  // The list holds parenthesised groups. Severing the left upper arm (hit_side 0) appends "(05)"
  // and clears only that side's wound.
  std::strcpy(player.missing_parts, "(117)");
  combat.hit_side = 0;
  add_player_wound(5, kPartUpperArm, 1, 2, kDamageEdge);
  combat.hit_side = 1;
  add_player_wound(5, kPartUpperArm, 1, 2, kDamageEdge);
  severed_limb(kPartUpperArm, 0);
  EXPECT_STREQ(player.missing_parts, "(117)(05)");
  EXPECT_EQ(player.player_wound_table.kind[1], 0);
  EXPECT_EQ(player.player_wound_table.bleeding[1], 0);
  EXPECT_EQ(player.player_wound_table.kind[2], 2);  // the right arm keeps its wound
  EXPECT_EQ(player.pain, 10);
  // A full list takes no more groups; the part is lost all the same.
  std::memset(player.missing_parts, '(', 37);
  player.missing_parts[37] = 0;
  combat.hit_side = 0;
  add_player_wound(5, kPartHand, 1, 0, kDamageEdge);
  severed_limb(kPartHand, 0);
  EXPECT_EQ(std::strlen(player.missing_parts), 37u);
  EXPECT_EQ(player.player_wound_table.kind[1], 0);
}

// Fall units convert to metres as 6 to 2 and 30 to 10. At 5 units the note is the code "*pH" and
// no damage cause is set.
TEST_F(Wounds, Falls) {
  struct Case {
    int units;
    const char* note;
    const char* cause;
  };
  const Case cases[] = {
      {5, "*pH", ""},
      {6, "You fall 2 meters", "Hurted after a 2 meters fall"},
      {30, "You fall 10 meters", "Hurted after a 10 meters fall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    death_cause.damage_cause.clear();
    notebox_state.lastnote.clear();
    std::string notes;
    fall_damage(c.units);
    EXPECT_EQ(death_cause.damage_cause, c.cause);
  }
  scripted_results.draws = {0};  // the fall part
  notebox_state.lastnote.clear();
  player.body_weight = 150;
  player.agility = player.dexterity = player.endurance = 100;
  // The draw of 0 picks the part and the die gives 2 points of damage, which get through since the
  // player wears no armour.
  scripted_results.dice = {2};
  fall_damage(6);
  EXPECT_GT(player.pain, 0);  // two points through no armour
}

TEST_F(Wounds, AnAdjacentCreatureUpATreeEndsTheSearch) {
  // A creature up a tree (posture 6) beside the player ends the search at 0, though the creature
  // in slot 1 next to the player attacks.
  creature_at_cell(0, 41, 20).posture = 6;
  creature_at_cell(1, 39, 20).mode = kModeAttacking;
  EXPECT_EQ(hostile_creature_adjacent(), 0);
  scene_creatures.creature_table[0].posture = 0;
  // Once the first creature comes down, the attacking creature in slot 1 is found.
  EXPECT_EQ(hostile_creature_adjacent(), 1);
  scene_creatures.creature_table[1].mode = kModeIdle;
  EXPECT_EQ(hostile_creature_adjacent(), 0);
}

TEST_F(Wounds, GiftsWithinWhatACreatureCarries) {
  Creature& c = creature_at_cell(0, 10, 10);
  // Size 60 is the creature's carrying limit. Carrying 55, it refuses 6 more but takes 5, which
  // reaches exactly 60.
  c.size = 60;
  c.Item[0] = thing_of_weight(11, 55);
  c.item_count[0] = 1;
  EXPECT_EQ(carried_weight_of(0), 55);
  EXPECT_EQ(give_to_creature(0, thing_of_weight(12, 6), 1), 0);
  EXPECT_EQ(give_to_creature(0, thing_of_weight(13, 5), 1), 1);
  EXPECT_EQ(c.Item[1], 13);
  // A gift of count 0 is accepted and adds nothing.
  EXPECT_EQ(give_to_creature(0, 12, 0), 1);  // nothing given is no refusal
  EXPECT_EQ(give_to_creature(kPartnerSlot, 12, 7), 1);  // the partner carries without limit
  EXPECT_EQ(scene_creatures.partner_record.Item[0], 12);
  // The same item stacks in its slot, so 7 + 2 gives a count of 9.
  EXPECT_EQ(give_to_creature(kPartnerSlot, 12, 2), 1);
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 9);
}

// A slot holds at most 255 of a thing: more is refused whole, and a slot with
// a count of 0 (a damaged record) is an empty one.
TEST_F(Wounds, GiftsBeyondASlotsCountAreRefusedWhole) {
  Creature& p = scene_creatures.partner_record;
  p = Creature{};
  // 300 is more than a slot can hold and is refused whole. 250 fits, then 6 more would make 256
  // and is refused, while 5 reaches exactly 255.
  EXPECT_EQ(give_to_creature(kPartnerSlot, 12, 300), 0);
  EXPECT_EQ(p.Item[0], 0);
  EXPECT_EQ(give_to_creature(kPartnerSlot, 12, 250), 1);
  EXPECT_EQ(give_to_creature(kPartnerSlot, 12, 6), 0);
  EXPECT_EQ(p.item_count[0], 250);
  EXPECT_EQ(give_to_creature(kPartnerSlot, 12, 5), 1);
  EXPECT_EQ(p.item_count[0], 255);
  // A phantom with a count of 0 gives its slot to the next gift.
  for (int k = 1; k < kCreatureItems; ++k) {
    p.Item[k] = 40 + k;
    p.item_count[k] = k == 7 ? 0 : 1;
  }
  EXPECT_TRUE(creature_slot_empty(p, 7));
  EXPECT_EQ(give_to_creature(kPartnerSlot, 13, 3), 1);
  EXPECT_EQ(p.Item[7], 13);
  EXPECT_EQ(p.item_count[7], 3);
  EXPECT_EQ(give_to_creature(kPartnerSlot, 14, 1), 0) << "no slot is free";
}

TEST_F(Wounds, TakingNoMoreThanTheSlotHolds) {
  Creature& c = creature_at_cell(0, 10, 10);
  c.Item[3] = 12;
  c.item_count[3] = 2;
  // Asking for 3 of a stack of 2 takes the 2 and empties the slot. The partner's stack of 5 drops
  // to 3 and keeps its item.
  EXPECT_EQ(take_from_creature(0, 3, 3), 2);
  EXPECT_EQ(c.Item[3], 0);
  scene_creatures.partner_record.Item[0] = 12;
  scene_creatures.partner_record.item_count[0] = 5;
  EXPECT_EQ(take_from_creature(kPartnerSlot, 0, 2), 2);
  EXPECT_EQ(scene_creatures.partner_record.item_count[0], 3);
  EXPECT_EQ(scene_creatures.partner_record.Item[0], 12);
}

TEST_F(Wounds, ADeadCreatureLeavesItsCarcassAndThings) {
  Creature& c = creature_at_cell(2, 10, 10);
  c.picture = 17;
  c.number = 33;
  c.size = 8;
  c.Item[0] = thing_of_weight(12, 1);
  c.item_count[0] = 3;
  c.wielded = thing_of_weight(14, 2);
  c.worn[0] = thing_of_weight(15, 10);
  player.day_counter = 77;
  // The carcass comes first in the thing list, with the picture as its id and the number as its
  // count. The death mark's id is the day, 77.
  creature_dies(2);
  EXPECT_EQ(thing_list[0].kind, kThingCarcass);
  EXPECT_EQ(thing_list[0].id, 17);
  EXPECT_EQ(thing_list[0].count, 33);
  EXPECT_EQ(c.day_stamp, 77);
  EXPECT_EQ(c.wielded, 0);
  EXPECT_EQ(c.Item[0], 0);
  int items = 0, marks = 0;
  for (const Thing& t : thing_list) {
    if (t.kind == kThingItem && t.x == 10 && t.y == 10) ++items;
    if (t.kind == kThingDeathMark && t.x == 10 && t.y == 10 && t.id == 77) ++marks;
    if (t.kind == kThingItem && is_instance_id(t.id)) {
      const float w = object_store.object_instances[t.id - kFirstInstanceId].weight;
      // The worn thing's weight of 10 loses 10 to 89 per cent, which leaves between 1 and 9.
      EXPECT_LE(w, 9.0f);  // the worn thing lost 10..89 per cent
      EXPECT_GE(w, 1.0f);
    }
  }
  EXPECT_EQ(items, 3);  // weapon, stack, worn thing
  EXPECT_EQ(marks, 1);
}

// On a map whose list of things is full nothing a creature or he lets fall
// has a cell to lie on: the dead creature keeps what it carried and held, the
// worn thing is not made an object, and his fumbled weapon stays in his hand.
TEST_F(Wounds, WhatWouldFallOnAMapWhoseListOfThingsIsFullStaysWhereItWas) {
  Creature& c = creature_at_cell(2, 10, 10);
  c.picture = 17;
  c.Item[0] = thing_of_weight(12, 1);
  c.item_count[0] = 3;
  c.wielded = thing_of_weight(14, 2);
  c.worn[0] = thing_of_weight(15, 10);
  // Every free entry becomes a track, so no thing can be added.
  for (Thing& t : thing_list)
    if (t.kind == 0) t = Thing{30, 20, kThingTrack, 25, 1};
  ASSERT_FALSE(thing_list_has_room());
  const auto objects_made = [] {
    return std::count_if(std::begin(object_store.object_instances), std::end(object_store.object_instances),
                         [](const ObjectRecord& o) { return o.object_class != kClassFree; });
  };
  const auto made_before = objects_made();
  creature_dies(2);
  EXPECT_EQ(c.Item[0], thing_of_weight(12, 1));
  EXPECT_EQ(c.item_count[0], 3);
  EXPECT_NE(c.wielded, 0);
  for (const Thing& t : thing_list) EXPECT_NE(t.kind, kThingItem);
  // The creature keeps its stack and weapon, and the worn thing is not turned into an object
  // either.
  EXPECT_EQ(objects_made(), made_before) << "no object made of the worn thing";

  object_store.new_object = cleared_object_record(kClassWeapon);
  record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, "Axe");
  const int32_t axe = create_object(0);
  ASSERT_NE(axe, 0);
  player.inventory_ids[0] = axe;
  player.inventory_counts[0] = 1;
  object_store.object_instances[axe - kFirstInstanceId].flags = kWieldedPrimary;
  // The fumbled axe has no cell to fall on, so it stays in slot 0, still wielded.
  player_drops_weapon();
  EXPECT_EQ(player.inventory_ids[0], axe);
  EXPECT_EQ(player.inventory_counts[0], 1);
  EXPECT_EQ(object_store.object_instances[axe - kFirstInstanceId].flags, kWieldedPrimary);
}

TEST_F(Wounds, ADroppedWeaponKeepsItsName) {
  Creature& c = creature_at_cell(0, 41, 20);
  ObjectRecord spear = cleared_object_record(kClassWeapon);
  record_bytes::set_text(spear.name, sizeof spear.name, "Boar spear");
  object_store.object_templates[16] = spear;
  c.wielded = 16;
  update_view();
  creature_drops_weapon(0);
  // The drop note uses the name from template 16.
  EXPECT_NE(notebox_state.lastnote.find("drops its Boar spear."), std::string::npos) << notebox_state.lastnote;
  EXPECT_EQ(c.wielded, 0);
}

TEST_F(Wounds, AnAttackWakesTheSleeperAndThePackFollows) {
  Creature& wolf = creature_at_cell(0, 10, 10);
  wolf.mode = kModeAsleep;
  wolf.saved_mode = kModeIdle;
  wolf.group_role = 3;
  wolf.courage = 5;
  Creature& mate = creature_at_cell(1, 11, 10);
  mate.group_role = 3;
  mate.alert = 1;
  Creature& unaware = creature_at_cell(2, 12, 10);
  unaware.group_role = 3;
  // The sleeping wolf wakes with activity 4 and alert 1 and attacks. Its alert pack mate joins in,
  // but the mate that is not alert stays idle.
  creature_attacked(0, kPlayerAttacker);
  EXPECT_EQ(wolf.activity, 4);
  EXPECT_EQ(wolf.alert, 1);
  EXPECT_EQ(wolf.mode, kModeAttacking);
  EXPECT_EQ(mate.mode, kModeAttacking);
  EXPECT_EQ(unaware.mode, kModeIdle);
}

// A wolf knocked senseless lies as it fell, but its pack and its herd still
// hear of the blow and turn on the player.
TEST_F(Wounds, ASenselessCreaturesPackAndHerdStillHearOfTheBlow) {
  // Role 3 is a pack and role 2 a herd, and each is run in a fresh scene.
  for (const uint8_t role : {uint8_t(3), uint8_t(2)}) {
    SCOPED_TRACE(role == 3 ? "pack" : "herd");
    pc::reset_scene_state();
    Creature& wolf = creature_at_cell(0, 10, 10);
    wolf.group_role = role;
    wolf.courage = 5;
    wolf.posture = kPostureUnconscious;
    Creature& mate = creature_at_cell(1, 11, 10);
    mate.group_role = role;
    mate.alert = 1;
    mate.courage = 5;
    scripted_results.draws = {1, 1, 1, 1};  // a herd member hears it (1 in 2)
    creature_attacked(0, kPlayerAttacker);
    EXPECT_EQ(wolf.mode, kModeIdle) << "it lies senseless";
    EXPECT_EQ(wolf.posture, kPostureUnconscious);
    EXPECT_EQ(mate.mode, kModeAttacking);
  }
}

TEST_F(Wounds, BalanceAndGrip) {
  player.agility = 10;
  scripted_results.dice = {11};
  // With agility 10, a roll of 11 knocks the player to posture 1. A roll of 10 keeps the player's
  // footing and gives the "*CD" note.
  player_balance_check(2);
  EXPECT_EQ(player.posture, 1);
  player.posture = 0;
  scripted_results.dice = {10};
  player_balance_check(2);
  EXPECT_EQ(player.posture, 0);
  EXPECT_NE(notebox_state.lastnote.find("*CD"), std::string::npos);
  Creature& c = creature_at_cell(0, 10, 10);
  c.dexterity = 5;
  c.wielded = thing_of_weight(14, 2);
  scripted_results.dice = {6};
  // A creature with dexterity 5 that rolls 6 loses its grip and its wielded item.
  creature_grip_check(0, 1);
  EXPECT_EQ(c.wielded, 0);
}

}  // namespace
}  // namespace ndv
