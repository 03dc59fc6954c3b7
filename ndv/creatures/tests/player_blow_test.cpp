// The player's blow: the aspect menu, the weak points of a helpless target, no
// defence outside attack mode, strength, protection and the weapon's wear.
#include "ndv/creatures/player_blow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/weapon_use.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

class PlayerAttack : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pc::reset_run_state();
    scripted_results = {};
    notebox_state.lastnote.clear();
    player.strength = 10;
    player_position.player_x = 12;
    player_position.player_y = 10;
    Creature& c = scene_creatures.creature_table[0];
    c.body = kBodyWolf;
    std::strcpy(c.shown_name, "Wolf");
    c.size = 60;
    c.endurance = c.agility = c.dexterity = 100;
    add_thing(kThingCreature, 11, 10, creature_id(0), 1);
    ObjectRecord spear = cleared_object_record(kClassWeapon);
    record_bytes::set_text(spear.name, sizeof spear.name, "Spear");
    record_bytes::set_text(spear.second_text, sizeof spear.second_text, "SPEAR");
    spear.class_bytes[0] = spear.class_bytes[1] = 200;
    spear.class_bytes[2] = 9;
    spear.weight = spear.full_weight = 10;
    object_store.object_instances[0] = spear;
    player.inventory_ids[0] = kFirstInstanceId;
    player.inventory_counts[0] = 1;
    update_view();
  }
  void TearDown() override {
    scripted_results = {};
    MachineTest::TearDown();
  }
  void keys(const char* text) {
    for (const char* k = text; *k; ++k) {
      pc::KeyStroke s = pc::key_for_char(uint8_t(*k));
      pc::keyboard_store(s.scan, s.ascii);
    }
  }
};

TEST_F(PlayerAttack, APointOnlyWeaponOffersOnlyPointAndEscapeStrikesNothing) {
  keys("be\x1b");  // neither Blunt nor Edge is offered
  player_attack(0, 0, 0);
  EXPECT_EQ(scene_creatures.creature_table[0].mode, kModeIdle);  // no blow, no reaction
  EXPECT_EQ(notebox_state.lastnote, "");
}

TEST_F(PlayerAttack, ASleeperIsStruckOnTheWeakPointWithoutDefence) {
  Creature& c = scene_creatures.creature_table[0];
  c.mode = kModeAsleep;
  c.dodge = 90;
  keys("ph");
  scripted_results.skill_rolls = {kFailure, kCritical};  // a failed blow still hits; the dodge is ignored
  player_attack(0, 0, 0);
  EXPECT_GT(c.injury, 0);
  EXPECT_EQ(combat_narration.wound_part_word, body_part_name(kPartNeck));
}

TEST_F(PlayerAttack, ACreatureNotAttackingDoesNotDefend) {
  Creature& c = scene_creatures.creature_table[0];
  c.dodge = 90;
  c.courage = 5;
  keys("pb");
  scripted_results.skill_rolls = {kSuccess, kCritical};
  player_attack(0, 0, 0);
  EXPECT_GT(c.injury, 0);
  EXPECT_EQ(c.mode, kModeAttacking);  // and it turns on the player
}

TEST_F(PlayerAttack, ProtectionThatHoldsLeavesTheCreatureUnhurt) {
  Creature& c = scene_creatures.creature_table[0];
  for (auto& p : c.protection) p = 100;
  c.skin_protection = 100;
  keys("pb");
  scripted_results.skill_rolls = {kSuccess};
  player_attack(0, 0, 0);
  EXPECT_NE(notebox_state.lastnote.find("stays unhurt."), std::string::npos) << notebox_state.lastnote;
  EXPECT_EQ(c.injury, 0);
}

// A bold wolf lying helpless takes the spear's point in the belly: a blow that
// kills it outright or knocks it senseless leaves it as the blow left it, with
// no rush at the player, no escape and no cry after its death.
TEST_F(PlayerAttack, AKilledOrSenselessCreatureDoesNotReact) {
  const struct Case {
    const char* what;
    int damage_dice, wound_dice;  // 9 + damage dice: 29 kills on a 6 of its fatal dice, 10 only shocks
    bool dies;
  } cases[] = {{"killed outright", 20, 6, true}, {"knocked senseless", 1, 12, false}};
  for (const Case& k : cases) {
    if (&k != cases) TearDown(), SetUp();  // each blow on a fresh scene
    Creature& c = scene_creatures.creature_table[0];
    c.posture = 3;  // lying: the blow finds the weak point
    c.endurance = 1;
    c.courage = 5;  // were it able, it would rush at him
    keys("pb");
    scripted_results.skill_rolls = {kSuccess};
    scripted_results.dice = {k.damage_dice, k.wound_dice};
    player_attack(0, 0, 0);
    EXPECT_EQ(c.mode, kModeIdle) << k.what;
    if (k.dies) {
      EXPECT_EQ(creature_thing_index(0), kNone) << k.what;
      EXPECT_NE(notebox_state.lastnote.find("dies."), std::string::npos) << k.what << ": " << notebox_state.lastnote;
    } else {
      EXPECT_EQ(c.posture, kPostureUnconscious) << k.what;
      EXPECT_NE(creature_thing_index(0), kNone) << k.what;
    }
  }
}

TEST_F(PlayerAttack, StrengthBelowEightTakesAQuarterOff) {
  const struct { int strength, value, base; } cases[] = {{7, 9, 6}, {8, 9, 9}, {3, 1, 0}, {7, 0, 0}};
  for (const auto& k : cases) EXPECT_EQ(strength_adjust(k.strength, k.value), k.base) << k.strength;
}

TEST_F(PlayerAttack, AWeaponWornBelowAFifthOfItsWeightBreaks) {
  object_store.object_instances[0].weight = 2.02f;
  scripted_results.draws = {1};
  wear_player_weapon(0);
  EXPECT_EQ(player.inventory_ids[0], kFirstInstanceId);  // 2.008 pounds still hold
  EXPECT_FLOAT_EQ(player.carried_weight, object_store.object_instances[0].weight) << "his load as the spear wears";
  scripted_results.draws = {3};
  wear_player_weapon(0);
  EXPECT_EQ(player.inventory_ids[0], 0);
  EXPECT_EQ(notebox_state.lastnote, "+Your Spear breaks aparts!");
}

TEST_F(PlayerAttack, AMagicChargeIsSpentToTheLast) {
  object_store.object_instances[0].days = 1;
  scripted_results.draws = {0};
  wear_player_weapon(0);
  EXPECT_EQ(object_store.object_instances[0].days, 0);
  EXPECT_EQ(notebox_state.lastnote, "+Your well-served Spear feels heavier and exhausted.");
}

}  // namespace
}  // namespace ndv
