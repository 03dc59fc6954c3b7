// How creatures answer the player: fleeing and cornered, escaping off the map,
// the cries of the attacked, robbery or the killing blow on the helpless
// player.
#include "ndv/creatures/reactions.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "ndv/creatures/tests/scene_fixture.h"

namespace ndv {
namespace {

using testing::SceneTest;
using Reactions = SceneTest;

TEST_F(Reactions, ACorneredFoxTurnsAndAHareKeepsFleeing) {
  // Walled in beside the player, the fox cannot get away from him.
  for (int y = 23; y <= 25; ++y)
    for (int x = 44; x <= 46; ++x)
      if (!(x == 45 && y == 24) && !(x == 44 && y == 24)) terrain(x, y, testing::kWallCell);
  Creature& fox = put(0, 45, 24, kBodyFox, "Fox");
  fox.mode = kModeFleeing;
  fox.courage = 3;
  scripted_results.draws = {0, 0, 0, 0, 0, 1};  // five random tries, then not the one in five
  creature_step_away(0);
  EXPECT_EQ(cell(0), std::make_pair(45, 24));
  EXPECT_EQ(fox.mode, kModeFleeing);
  EXPECT_EQ(fox.fight_state, 2);  // cornered: it will turn on him
  fox.fight_state = 0;
  scripted_results.draws = {0, 0, 0, 0, 0, 0};
  creature_step_away(0);
  EXPECT_EQ(fox.mode, kModeWithdrawing);
  EXPECT_EQ(fox.fight_state, 1);
  // A hare in the same corner only flees on.
  fox.courage = 1;
  fox.fight_state = 0;
  fox.mode = kModeFleeing;
  creature_step_away(0);
  EXPECT_EQ(fox.mode, kModeFleeing);
  EXPECT_EQ(fox.fight_state, 0);
}

TEST_F(Reactions, OnlyAnUntiedFleeingCreatureEscapes) {
  player_position.player_x = 23;
  player_position.player_y = 25;
  Creature& hare = put(0, 21, 24, kBodyHare, "Hare");
  hare.mode = kModeFleeing;
  creature_step_away(0);  // to column 20: the border zone
  EXPECT_EQ(creature_thing_index(0), kNone);
  Creature& dog = put(1, 21, 24, kBodyDog, "Dog");
  dog.mode = kModeFleeing;
  dog.relation = kRelationLeashed;
  creature_step_away(1);
  ASSERT_NE(creature_thing_index(1), kNone);
  thing_list[size_t(creature_thing_index(1))].x = 20;
  EXPECT_EQ(creature_escapes(creature_thing_index(1)), 0);
}

// A timid wolf five steps off that startles, and a wary one that runs off:
// each moves off and is told so; held in a trap, it stays where it is and
// nothing says it moved. Made to flee, held, nothing says it runs either.
TEST_F(Reactions, AWolfMovingOffIsToldOnlyWhenItMoves) {
  object(40, kClassTool, "Big lever-trap");
  object_store.object_templates[40].days = 2;
  const struct {
    int temperament;
    std::deque<int> draws;
    const char* note;
  } cases[] = {
      {kTemperamentSkittish, {1, 1, 0}, "Wolf startles and moves further."},  // no far cry, no stare
      {kTemperamentCalm, {1, 1, 0, 1}, "Wolf runs a bit further."},            // no stare, no silent cry
  };
  for (const auto& c : cases) {
    for (const bool held : {false, true}) {
      SCOPED_TRACE(std::string(c.note) + (held ? " (held)" : ""));
      pc::reset_scene_state();
      notebox_state.lastnote.clear();
      Creature& wolf = put(0, 49, 24, kBodyWolf, "Wolf");
      wolf.strength = 5;
      if (held) add_thing(kThingTrap, 49, 24, 40, 1);
      scripted_results.draws = c.draws;
      react_by_temperament(c.temperament, 0, 49, 24);
      EXPECT_EQ(cell(0) != std::make_pair(49, 24), !held);
      EXPECT_EQ(notebox_state.lastnote == c.note, !held) << notebox_state.lastnote;
    }
  }
  // Made to flee, it turns to run; held, nothing says it runs.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "flees, held" : "flees");
    pc::reset_scene_state();
    notebox_state.lastnote.clear();
    Creature& wolf = put(0, 49, 24, kBodyWolf, "Wolf");
    wolf.strength = 5;
    if (held) add_thing(kThingTrap, 49, 24, 40, 1);
    creature_flees(0);
    EXPECT_EQ(wolf.mode, kModeFleeing);
    EXPECT_EQ(notebox_state.lastnote == "!Wolf escapes." || notebox_state.lastnote == "Wolf escapes.", !held)
        << notebox_state.lastnote;
  }
}

TEST_F(Reactions, TheCriesOfTheAttacked) {
  player.in_wild = 0;
  struct Case {
    uint8_t body, relation, mode;
    const char* cry;
  } cases[] = {
      {kBodyHuman, kRelationNone, kModeTrading, "Ann shouts: \"HELP! ROBBERY!\""},
      {kBodyHuman, kRelationSoldier, kModeIdle, "Ann shouts: \"HELP! A CRAZY STRANGER ATTACKS ME!\""},
      {kBodyHuman, kRelationNone, kModeIdle, "Ann shouts: \"HELP! I'VE BEEN ATTACKED!\""},
  };
  for (const Case& k : cases) {
    pc::reset_scene_state();
    notebox_state.lastnote.clear();
    Creature& c = put(0, 46, 24, k.body, "Ann");
    c.relation = k.relation;
    c.mode = k.mode;
    c.courage = 1;
    react_to_violence(0, 1, 0, 3, 5);
    EXPECT_EQ(c.mode, kModeFleeing) << k.cry;
    // The cry, then the flight's note.
    EXPECT_EQ(notebox_state.lastnote, "!Ann escapes.") << k.cry;
  }
  // An animal of the village cries too, but only looks surprised.
  pc::reset_scene_state();
  Creature& sheep = put(0, 46, 24, kBodySheep, "Sheep");
  sheep.courage = 0;
  react_to_violence(0, 0, 0, 3, 5);
  EXPECT_EQ(creature_life.attack_target, kNoCreature);
}

TEST_F(Reactions, CourageAndResolve) {
  Creature& c = put(0, 46, 24, kBodyWolf, "Wolf");
  std::strcpy(c.cries[0], "growl");
  c.mode = kModeHostile;  // not peaceful: no cry
  scripted_results.draws = {0};
  react_to_violence(0, 4, 0, 3, 5);
  EXPECT_EQ(c.mode, kModeAttacking);
  EXPECT_EQ(c.resolve, 2);
  // Another creature as attacker: the wolf turns on it.
  Creature& lynx = put(1, 47, 24, kBodyLynx, "Lynx");
  lynx.courage = 5;
  react_to_violence(1, 5, 0, creature_id(0), 5);
  EXPECT_EQ(lynx.fight_state, 3);
  EXPECT_EQ(lynx.target, 0);
  // Resolve 2: hurt worse than the blow, it withdraws now and then.
  Creature& elk = put(2, 48, 24, kBodyDeer, "Elk");
  elk.mode = kModeHostile;
  scripted_results.draws = {0};
  react_to_violence(2, 0, 2, 3, 9);
  EXPECT_EQ(elk.mode, kModeFleeing);
}

TEST_F(Reactions, TheHelplessPlayerIsRobbedOrKilled) {
  player.posture = 4;
  object(30, kClassValuable, "Silver ring", 80, 1);
  object(31, kClassTool, "Anvil", 90, 200);
  object(32, kClassTool, "Knife", 5, 1);
  player.inventory_ids[0] = 31;
  player.inventory_counts[0] = 1;
  player.inventory_ids[1] = 30;
  player.inventory_counts[1] = 2;
  player.inventory_ids[2] = 32;
  player.inventory_counts[2] = 1;
  Creature& outlaw = put(0, 45, 24, kBodyHuman, "Outlaw");
  outlaw.relation = kRelationOutlaw;
  outlaw.mode = kModeAttacking;
  outlaw.saved_mode = kModeIdle;
  outlaw.size = 50;
  EXPECT_EQ(attack_on_helpless_player(), 0);
  EXPECT_EQ(outlaw.mode, kModeIdle);
  EXPECT_EQ(outlaw.Item[0], 30);
  EXPECT_EQ(outlaw.item_count[0], 2);
  EXPECT_EQ(player.inventory_ids[0], 31);  // too heavy for him: it stays
  EXPECT_EQ(player.inventory_ids[1], 32);  // the cheap knife moved up
  EXPECT_EQ(player.inventory_ids[2], 0);

  struct Case {
    uint8_t body, predator;
    int kills;
  } cases[] = {{kBodyBear, 1, 1}, {kBodyFox, 1, 0}, {kBodyMustelid, 1, 0}, {kBodyDeer, 0, 0}};
  for (const Case& k : cases) {
    pc::reset_scene_state();
    Creature& a = put(0, 45, 23, k.body, "Beast");
    a.predator = k.predator;
    a.mode = kModeAttacking;
    EXPECT_EQ(attack_on_helpless_player(), k.kills) << int(k.body);
  }
}

}  // namespace
}  // namespace ndv
