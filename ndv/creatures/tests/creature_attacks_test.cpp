// A creature's choice of blow, the damage creatures take, the aspect drawn for
// an armed blow, bystanders joining a fight and an unseen fight between creatures.
#include "ndv/creatures/creature_attacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/narration.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/weapon_use.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

class CreatureAttacks : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pc::reset_run_state();
    scripted_results = {};
    notebox_state.lastnote.clear();
  }
  void TearDown() override {
    scripted_results = {};
    MachineTest::TearDown();
  }
  Creature& creature(int slot, uint8_t body, const char* name) {
    Creature& c = scene_creatures.creature_table[slot];
    c.body = body;
    std::strcpy(c.shown_name, name);
    add_thing(kThingCreature, 10 + slot, 10, creature_id(slot), 1);
    return c;
  }
  int32_t weapon(int id, const char* name, int blunt, int edge, int point) {
    ObjectRecord o = cleared_object_record(kClassWeapon);
    record_bytes::set_text(o.name, sizeof o.name, name);
    o.class_bytes[0] = uint8_t(blunt);
    o.class_bytes[1] = uint8_t(edge);
    o.class_bytes[2] = uint8_t(point);
    o.weight = o.full_weight = 3;
    object_store.object_templates[id] = o;
    return id;
  }
};

TEST_F(CreatureAttacks, NaturalDamageKindsStrikeOnTheirWoundTables) {
  const int expected[7] = {0, 0, 1, 1, 2, 3, 3};  // squeeze blunt, bite edge, beak point
  for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(natural_blow_kind(kind), expected[kind]) << kind;
}

TEST_F(CreatureAttacks, AspectsDrawnOnlyAmongThoseTheWeaponHas) {
  AnyObj(weapon(20, "Spear", 200, 200, 9));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(draw_weapon_aspect(), 2);
  AnyObj(weapon(21, "Net", 200, 200, 200));
  EXPECT_EQ(draw_weapon_aspect(), 0);  // no aspect at all: blunt, and no endless draw
}

TEST_F(CreatureAttacks, NaturalAttacksAndCarriedWeapons) {
  Creature& c = creature(0, kBodyHuman, "Robber");
  EXPECT_EQ(natural_attack(0), kNoNaturalAttack);
  std::strcpy(c.attack_name[2], "bite");
  scripted_results.draws = {0, 1, 2};
  EXPECT_EQ(natural_attack(0), 2);
  c.Item[0] = weapon(22, "Arrow", 200, 200, 3);
  c.Item[1] = weapon(23, "Short bow", 1, 200, 200);
  c.Item[2] = weapon(24, "Club", 5, 200, 200);
  c.item_count[0] = c.item_count[1] = c.item_count[2] = 1;
  EXPECT_EQ(creature_melee_weapon(0), 24);
  c.intelligence = 4;
  c.dexterity = 10;
  EXPECT_EQ(creature_wields_weapon(0), 0);
  c.intelligence = 9;
  EXPECT_EQ(creature_wields_weapon(0), 1);
  EXPECT_EQ(c.wielded, 24);
  EXPECT_EQ(c.Item[2], 0);
  EXPECT_EQ(creature_wields_weapon(0), 0);  // already armed
}

TEST_F(CreatureAttacks, DamageToACreature) {
  Creature& c = creature(0, kBodyWolf, "Wolf");
  c.size = 60;
  c.endurance = c.dexterity = c.agility = 100;
  damage_creature(0, 0, 9, 0);
  EXPECT_EQ(combat.missile_reached, 1);
  EXPECT_EQ(c.injury, 0);
  EXPECT_EQ(c.mode, kModeIdle);  // unhurt, no reaction
  c.injury = 250;
  c.bleeding = 254;
  std::memcpy(c.body_code, "abcdefgh", 9);
  c.courage = 5;
  scripted_results.dice = {1, 1, 1, 1, 1, 1};
  damage_creature(0, 1, 3, 17);  // an edge blow to the neck: severs
  EXPECT_EQ(c.injury, 255);  // bytes stop at 255
  EXPECT_EQ(c.bleeding, 255);
  EXPECT_STREQ(c.body_code, "abcdefgh");  // no room for the pair
  EXPECT_EQ(c.mode, kModeAttacking);  // it turns on the attacker
}

TEST_F(CreatureAttacks, DefendersJoinTheFight) {
  Creature& outlaw = creature(0, kBodyHuman, "Outlaw");
  outlaw.relation = kRelationOutlaw;
  creature(1, kBodyHuman, "Soldier").relation = kRelationSoldier;
  creature(2, kBodyDog, "Dog").relation = kRelationLeashed;
  creature(3, kBodyHuman, "Friend").mode = kModePartyMember;
  creature(4, kBodyHuman, "Other outlaw").relation = kRelationOutlaw;
  Creature& fleeing = creature(5, kBodyHuman, "Coward");
  fleeing.mode = kModeFleeing;
  fleeing.relation = kRelationSoldier;
  creature(6, kBodyHuman, "Farmer");
  scripted_results.draws = {3, 3, 3, 3, 3, 3};  // no chance joiner
  defenders_join_fight(0);
  // The defenders fight the outlaw, creature against creature.
  const uint8_t fights[] = {0, 3, 3, 3, 0, 0, 0};
  const uint8_t modes[] = {kModeIdle, kModeIdle, kModeIdle, kModePartyMember, kModeIdle, kModeFleeing, kModeIdle};
  for (int s = 0; s < 7; ++s) {
    EXPECT_EQ(scene_creatures.creature_table[s].fight_state, fights[s]) << s;
    EXPECT_EQ(scene_creatures.creature_table[s].mode, modes[s]) << s;
  }
  EXPECT_EQ(scene_creatures.creature_table[1].target, 0);
  EXPECT_EQ(scene_creatures.creature_table[1].courage, 5);
  EXPECT_EQ(scene_creatures.creature_table[1].resolve, 1);
}

TEST_F(CreatureAttacks, AnUnseenFightIsOnlyHeard) {
  Creature& a = creature(0, kBodyWolf, "Wolf");
  std::strcpy(a.attack_name[0], "bite");
  a.attack_chance[0] = 50;
  creature(1, kBodyDeer, "Deer");
  player_position.player_x = 60;  // far from the fight
  player_position.player_y = 30;
  scripted_results.skill_rolls = {kFailure, kSuccess};  // the bite misses
  CreatureHit(0, 0, 0, 1);
  EXPECT_NE(notebox_state.lastnote.find("sounds of fighting."), std::string::npos) << notebox_state.lastnote;
  EXPECT_EQ(notebox_flags.notes_suppressed, 0);
}

// A creature whose reach a damaged file gave past the legs (the four zones end
// at 3) strikes at the legs, its blow ends, and it is told: never on a part
// only the higher zones hold.
TEST_F(CreatureAttacks, AReachPastTheLegsStrikesTheLegs) {
  for (const uint8_t reach : {uint8_t(3), uint8_t(4), uint8_t(200)}) {
    for (int blow = 0; blow < 20; ++blow) {
      Creature& a = creature(0, kBodyWolf, "Wolf");
      a.reach = reach;
      std::strcpy(a.attack_name[0], "bite");
      a.attack_chance[0] = 50;
      player_position.player_x = 60;  // out of sight: no defence menu
      player_position.player_y = 30;
      scripted_results.skill_rolls = {kFumble};  // the bite fumbled: told, and nothing more
      CreatureHit(0, 0, 0, kPlayerTarget);
      const std::string& told = combat_narration.narration;
      EXPECT_NE(told.find(" to your "), std::string::npos) << int(reach) << ": " << told;
      for (const char* part : {"skull", "eye", "face", "neck", "shoulder", "upper arm", "elbow"})
        EXPECT_EQ(told.find(std::string("your ") + part + "."), std::string::npos) << int(reach) << ": " << told;
      pc::reset_scene_state();
    }
  }
}

}  // namespace
}  // namespace ndv
