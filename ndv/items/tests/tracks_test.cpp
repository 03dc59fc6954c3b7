// Tracks: trails that keep off the border lines, stopping water and their own
// tracks; what a tracker reads from the prints by his result; and the way on,
// never the way the player came.
#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/items/tracking.h"
#include "ndv/items/tracks.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/tests/support/recorded_deaths.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

constexpr int kWolf = 1, kHare = 2;
constexpr int kLake = 70;

class TracksTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
    current_character.char_dir = "HERO";
    std::vector<uint8_t> roster(3 * kCreatureRecordBytes, 0);
    const struct {
      int number, body;
      const char* name;
    } kinds[] = {{kWolf, kBodyWolf, "Grey wolf"}, {kHare, kBodyHare, "Mountain hare"}};
    for (const auto& k : kinds) {
      Creature c{};
      c.body = uint8_t(k.body);
      record_bytes::set_text(c.shown_name, sizeof c.shown_name, k.name);
      write_creature_record(c, std::span<uint8_t, kCreatureRecordBytes>(
                                   roster.data() + k.number * kCreatureRecordBytes, kCreatureRecordBytes));
    }
    std::ofstream(drive() / "HERO/CONSTANT.CRE", std::ios::binary)
        .write(reinterpret_cast<const char*>(roster.data()), std::streamsize(roster.size()));
    terrain_state.terrain_types[kLake].flags = kTerrainWater | kTerrainWaterSurface;
    loaded_map.map_level = kWorldMapKind;
    notebox_flags.recent.clear();
    shell_calls.spend_time = [](int, std::string_view) { return 1; };
  }
};

TEST_F(TracksTest, TrailsKeepOffTheBorderWaterAndTheirOwnTracks) {
  // A strip of land between the map's corner lines and a lake at column 25.
  for (int y = 1; y <= 47; ++y) loaded_map.map_grid[y][25] = kLake;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    seed_random(seed);
    pc::reset_scene_state();
    lay_trail(22, 14, kWolf);
    int tracks = 0, ends = 0;
    for (const Thing& t : thing_list) {
      if (ends_list(t)) break;
      tracks += t.kind == kThingTrack;
      ends += t.kind == kThingTrailEnd;
      EXPECT_GT(t.x, 20) << seed;
      EXPECT_LT(t.x, 25) << seed;
      EXPECT_GT(t.y, 12) << seed;
      EXPECT_EQ(t.id, kWolf);
    }
    EXPECT_GE(tracks, 1);
    EXPECT_LE(tracks, 7);
    EXPECT_EQ(ends, 1);
  }
  // Hemmed in by water and the border, the trail ends where it began.
  loaded_map.map_grid[13][22] = loaded_map.map_grid[14][21] = loaded_map.map_grid[14][23] = loaded_map.map_grid[15][22] = kLake;
  pc::reset_scene_state();
  lay_trail(22, 14, kWolf);
  EXPECT_EQ(thing_list[0].kind, kThingTrack);
  EXPECT_EQ(thing_list[1].kind, kThingTrailEnd);
  EXPECT_EQ(thing_list[1].x, 22);
  EXPECT_EQ(thing_list[1].y, 14);
  EXPECT_EQ(thing_list[2].kind, 0);
  pc::reset_scene_state();
  lay_trail(44, 24, 0);
  EXPECT_EQ(thing_list[0].kind, 0) << "nobody leaves no trail";
}

TEST_F(TracksTest, WhatTheTrackerReadsByHisResult) {
  struct Case {
    int creature, roll;
    std::vector<std::string> said, not_said;
  } const cases[] = {
      {kWolf, 3,
       {"You notice here rather large pawprints.", "You see that the creature who has left them has got claws.",
        "They may be left by a Grey wolf.", "They seem to be leading to north."},
       {}},
      {kHare, 3,
       {"You notice here presses made by small paws.", "They look exactly like Mountain hare-tracks."},
       {"They may be left by a Mountain hare."}},
      {kWolf, 2, {"You notice here rather large pawprints."}, {"They may be left by a Grey wolf."}},
      {kWolf, 1, {"You can't find out where they lead."}, {"They seem to be leading to north."}},
      {kWolf, 0,
       {"There appears to be some presses on the ground but you can't say if they are tracks or not."},
       {"You notice here rather large pawprints."}},
  };
  for (const Case& c : cases) {
    pc::reset_scene_state();
    add_thing(kThingTrack, 44, 24, c.creature, 250);
    add_thing(kThingTrack, 44, 23, c.creature, 250);
    notebox_flags.recent.clear();
    notebox_state.lastnote.clear();
    scripted_results.skill_rolls = {c.roll};
    if (c.roll >= 2) {
      ASSERT_NO_FATAL_FAILURE(keys("n"));
    }
    EXPECT_EQ(describe_tracks(44, 24), 0);
    for (const std::string& s : c.said) EXPECT_TRUE(told(s)) << c.creature << "/" << c.roll << ": " << s;
    for (const std::string& s : c.not_said) EXPECT_FALSE(told(s)) << c.creature << "/" << c.roll << ": " << s;
  }
}

TEST_F(TracksTest, TheWayBehindIsNotOfferedAndTheWayOnIsFollowed) {
  // He came from the east: the tracks there are the way he came.
  add_thing(kThingTrack, 44, 24, kWolf, 250);
  add_thing(kThingTrack, 45, 24, kWolf, 250);
  movement.previous_x = 45;
  movement.previous_y = 24;
  scripted_results.skill_rolls = {2};
  EXPECT_EQ(describe_tracks(44, 24), 0);
  EXPECT_EQ(notebox_state.lastnote, "It's impossible to follow them since they are quite old.");
  // A trail end to the south is the way on; he follows it a step.
  add_thing(kThingTrailEnd, 44, 25, kWolf, 10000);
  scripted_results.skill_rolls = {2};
  notebox_state.notebox_lines = 0;
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  EXPECT_EQ(describe_tracks(44, 24), 1);
  EXPECT_TRUE(told("They seem to be leading to south."));
  EXPECT_EQ(notebox_state.lastnote, "Ok. Use TRACKING again to stay on the trail.");
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_y, 25);
}

// The step on along the trail falls into a pit of poles that kills him (he
// has no toughness left): he is not told to track again.
TEST_F(TracksTest, ATrailFollowedIntoAPitOfPolesThatKillsEndsThere) {
  const RecordedDeaths deaths;
  loaded_map.map_level = kLocalMapKind;
  player.endurance = 0;
  add_thing(kThingTrack, 44, 24, kWolf, 250);
  add_thing(kThingTrailEnd, 44, 25, kWolf, 10000);
  add_thing(kThingTrap, 44, 25, 2, 10);  // covered, with poles
  scripted_results.skill_rolls = {2};
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  EXPECT_EQ(describe_tracks(44, 24), 1);
  EXPECT_EQ(deaths.causes(), std::vector<std::string>{"You got a fatal wound."});
  EXPECT_FALSE(told("Ok. Use TRACKING again to stay on the trail."));
}

TEST_F(TracksTest, NoTracksInWaterOrOnBareGroundAndWatersAllAround) {
  loaded_map.map_grid[player_position.player_y][player_position.player_x] = kLake;
  search_tracks();
  EXPECT_EQ(notebox_state.lastnote, "!Can't find tracks here!");
  loaded_map.map_grid[player_position.player_y][player_position.player_x] = kOpen;
  scripted_results.skill_rolls = {3};
  EXPECT_EQ(describe_tracks(player_position.player_x, player_position.player_y), 0);
  EXPECT_EQ(notebox_state.lastnote, "You don't see any tracks here.");
  // Water within four cells on every side is told to the course; no fresh
  // trail this time (the one-in-three draw fails).
  static std::vector<int> events;
  shell_calls.task_event = [](int code) {
    events.push_back(code);
    return code;
  };
  loaded_map.map_grid[player_position.player_y - 4][player_position.player_x] = loaded_map.map_grid[player_position.player_y + 2][player_position.player_x] = kLake;
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 3] = loaded_map.map_grid[player_position.player_y][player_position.player_x - 1] = kLake;
  scripted_results.draws = {1};
  scripted_results.skill_rolls = {2};
  search_tracks();
  ndv::testing::fill_test_call_tables();
  EXPECT_EQ(events, std::vector<int>{42});
  EXPECT_EQ(find_thing(kThingTrack, player_position.player_x, player_position.player_y), kNone);
}

}  // namespace
}  // namespace ndv::testing
