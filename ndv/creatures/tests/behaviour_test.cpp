// A creature's act each turn: the body first (the player's cell, bleeding,
// falling, rising), then its mode; waiting, picking things up and the trader.
#include "ndv/creatures/behaviour.h"

#include <gtest/gtest.h>

#include "ndv/creatures/tests/scene_fixture.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/world/thing_record.h"

namespace ndv {
namespace {

using testing::SceneTest;

using Behaviour = SceneTest;

TEST_F(Behaviour, OnThePlayersCellItOnlyStepsAway) {
  Creature& c = put(0, 44, 24, kBodyWolf, "Wolf");
  c.injury = 2;
  c.bleeding = 3;
  act(0);
  EXPECT_EQ(c.bleeding, 3);  // no bleeding this act
  for (const Thing& t : thing_list) EXPECT_NE(t.kind, kThingBlood);
  EXPECT_EQ(cell(0), std::make_pair(44, 25));  // one row down, same column
}

TEST_F(Behaviour, BleedingDoublesUntilItFallsAndThenDies) {
  Creature& c = put(0, 48, 24, kBodyWolf, "Wolf");
  c.injury = 1;
  c.bleeding = 3;
  act(0);
  EXPECT_EQ(c.bleeding, 6);
  EXPECT_EQ(c.posture, 0);
  act(0);
  EXPECT_EQ(c.bleeding, 12);
  EXPECT_EQ(c.posture, 4);
  EXPECT_EQ(notebox_state.lastnote, "Wolf suddenly falls down.");
  act(0);
  EXPECT_EQ(find_thing(kThingCreature, 48, 24), kNone);  // dead on the third act
  int blood = 0;
  for (const Thing& t : thing_list) blood += t.kind == kThingBlood && t.id == 100 ? 1 : 0;
  EXPECT_GE(blood, 2);
}

TEST_F(Behaviour, TheUnconsciousComeToOrFallIntoShock) {
  Creature& c = put(0, 48, 24, kBodyWolf, "Wolf");
  c.posture = 4;
  c.endurance = 18;
  scripted_results.draws = {5, 5, 5, 0, 0, 0};  // 18 comes to, 3 stays out of shock
  act(0);
  EXPECT_EQ(c.posture, 1);
  c.posture = 4;
  scripted_results.draws = {0, 0, 0, 5, 5, 5, 0};  // 3 comes to, 18 + a tenth does not hold
  c.injury = 10;
  act(0);
  EXPECT_EQ(c.posture, 3);
}

TEST_F(Behaviour, ASleepingBearWakesByItselfAtTen) {
  Creature& bear = put(0, 60, 30, kBodyBear, "Bear");
  bear.activity = 0;
  bear.mode = kModeAsleep;
  bear.saved_mode = kModeIdle;
  player.hour = 21;
  act(0);
  EXPECT_EQ(bear.mode, kModeAsleep);
  EXPECT_EQ(bear.posture, 1);  // it lies down to sleep
  player.hour = 22;
  bear.posture = 0;
  act(0);
  EXPECT_EQ(bear.mode, kModeIdle);
}

TEST_F(Behaviour, AWaitingCreatureIdlesThroughItsTimer) {
  Creature& c = put(0, 50, 24, kBodyHuman, "Outlaw");
  c.relation = kRelationOutlaw;
  c.attitude = 5;
  c.patience = 5;
  c.timer_kind = 1;
  c.timer = 30;
  for (int i = 0; i < 30; ++i) act(0);
  EXPECT_EQ(cell(0), std::make_pair(50, 24));
  EXPECT_EQ(c.timer_kind, 0);
  act(0);
  EXPECT_NE(cell(0), std::make_pair(50, 24));  // now it walks toward the player
  c.timer_kind = 2;
  loaded_map.map_level = kWorldMapKind;
  act(0);
  EXPECT_EQ(c.timer_kind, 0);  // the world map ends every wait
}

TEST_F(Behaviour, ModeChangesByTheirTriggers) {
  // A hostile creature that has noticed the player rushes at him.
  Creature& wolf = put(0, 48, 24, kBodyWolf, "Wolf");
  wolf.mode = kModeHostile;
  wolf.alert = 1;
  scripted_results.draws = {5};  // no pick-up
  act(0);
  EXPECT_EQ(wolf.mode, kModeAttacking);
  EXPECT_EQ(notebox_state.lastnote, "!Wolf rushes at you!");
  // An attacker that lost sight of the player turns hostile again.
  wolf.alert = 0;
  act(0);
  EXPECT_EQ(wolf.mode, kModeHostile);
  // A wavering pursuer far off gives up.
  wolf.mode = kModeAttacking;
  wolf.fight_state = 1;
  thing_list[size_t(creature_thing_index(0))].x = 60;
  act(0);
  EXPECT_EQ(wolf.mode, kModeWithdrawing);
  EXPECT_EQ(wolf.fight_state, 0);
  // An outlaw with no patience left beside the player turns hostile.
  Creature& outlaw = put(1, 45, 25, kBodyHuman, "Outlaw");
  outlaw.relation = kRelationOutlaw;
  outlaw.patience = 1;
  scripted_results.draws = {5, 4};  // no pick-up, no walk
  act(1);
  EXPECT_EQ(outlaw.mode, kModeHostile);
  // Far from the player at night, an idle creature falls asleep.
  Creature& hare = put(2, 64, 34, kBodyHare, "Hare");
  hare.activity = 1;
  player.hour = 2;
  act(2);
  EXPECT_EQ(hare.mode, kModeAsleep);
}

TEST_F(Behaviour, PickingUpTakesAPieceOnlyWhenItFits) {
  Creature& c = put(0, 50, 24, kBodyHuman, "Villager");
  c.size = 3;
  object(20, kClassTool, "Stone", 1, 2);
  add_thing(kThingItem, 50, 24, 20, 3);
  const int stones = find_thing(kThingItem, 50, 24);
  EXPECT_EQ(creature_picks_up(0, stones), 1);
  EXPECT_EQ(thing_list[size_t(stones)].count, 2);
  EXPECT_EQ(c.Item[0], 20);
  // A second stone is too heavy: it stays on the ground.
  EXPECT_EQ(creature_picks_up(0, stones), 0);
  EXPECT_EQ(thing_list[size_t(stones)].count, 2);
  EXPECT_EQ(c.item_count[0], 1);
  c.size = 50;
  c.relation = kRelationChild;
  EXPECT_EQ(creature_picks_up(0, stones), 0);
}

TEST_F(Behaviour, TheTraderIsTheFirstInTheList) {
  EXPECT_EQ(find_trader(), kNoCreature);
  put(0, 50, 24, kBodyHuman, "Farmer");
  put(1, 51, 24, kBodyHuman, "Smith").mode = kModeTrading;
  put(2, 52, 24, kBodyHuman, "Merchant").mode = kModeTrading;
  EXPECT_EQ(find_trader(), 1);
}

TEST_F(Behaviour, AFollowerKeepsBesideThePlayer) {
  Creature& dog = put(0, 60, 30, kBodyDog, "Dog");
  dog.relation = kRelationLeashed;
  dog.temperament = 2;
  act(0);
  // Put on a diagonal neighbour, it may then wander a step in its social act.
  const auto [x, y] = cell(0);
  EXPECT_LE(std::abs(x - player_position.player_x), 2);
  EXPECT_LE(std::abs(y - player_position.player_y), 2);
  EXPECT_NE(std::make_pair(x, y), std::make_pair(player_position.player_x, player_position.player_y));
}

}  // namespace
}  // namespace ndv

namespace ndv {
namespace {

// A village by day and by night: 60 people and animals on a map with houses,
// acting every ten minutes for a whole day.
TEST_F(Behaviour, AVillageLivesThroughADayAndANight) {
  pc::dos_mkdir("C:\\HERO");
  current_character.char_dir = "C:\\HERO";
  record_bytes::set_text(player.map_name, sizeof player.map_name, "V0101");
  set_map_description("V0101", "VILLAGE OF THE LAKE");
  player.in_wild = 0;
  notebox_flags.notes_suppressed = 1;
  // Four houses with a door each.
  for (int h = 0; h < 4; ++h) {
    const int left = 24 + 11 * h, top = 16;
    for (int x = left; x <= left + 6; ++x) terrain(x, top, testing::kWallCell), terrain(x, top + 5, testing::kWallCell);
    for (int y = top; y <= top + 5; ++y) terrain(left, y, testing::kWallCell), terrain(left + 6, y, testing::kWallCell);
    terrain(left + 3, top + 5, testing::kClosedDoorCell);
  }
  seed_random(2024);
  const uint8_t bodies[] = {kBodyHuman, kBodyHuman, kBodyHuman, kBodyDog, kBodySheep, kBodyCattle};
  for (int slot = 0; slot < 60; ++slot) {
    int x = 0, y = 0;
    do {
      x = rnd(48) + 21;
      y = rnd(23) + 13;
    } while (get_terrain(x, y) != testing::kGroundCell || creature_at(x, y) != kNone ||
             (x == player_position.player_x && y == player_position.player_y));
    Creature& c = put(slot, x, y, bodies[slot % 6], "Villager");
    c.activity = uint8_t(slot % 4);
    c.temperament = 2;
    c.size = 70;
    c.turns_here = 500;
    c.greeting = 1;
    if (c.body == kBodyHuman && slot % 5 == 0) c.relation = kRelationSoldier;
  }
  for (int minutes = 0; minutes < 24 * 60; minutes += 10) {
    player.hour = uint8_t((12 + minutes / 60) % 24);
    local_objects_turn();
    compact_things();
  }
  int creatures = 0;
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    ++creatures;
    // People wander up to the facing edges of the neighbour maps, never off the grid.
    EXPECT_GE(t.x, 20);
    EXPECT_LE(t.x, 69);
    EXPECT_GE(t.y, 12);
    EXPECT_LE(t.y, 37);
    EXPECT_EQ(terrain_has_flag(get_terrain(t.x, t.y), kTerrainBlocksMove), 0) << int(t.x) << "," << int(t.y);
    EXPECT_NE(std::make_pair(int(t.x), int(t.y)), std::make_pair(player_position.player_x, player_position.player_y));
    EXPECT_EQ(creature_at(t.x, t.y), t.id - kCreatureIdOffset);  // nobody shares a cell
  }
  EXPECT_EQ(creatures, 60);  // none left
}

}  // namespace
}  // namespace ndv
