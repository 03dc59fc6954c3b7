// The catch-up of an area's creatures after the player's days away.
#include "ndv/creatures/catch_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ndv/base/map_descriptions.h"

#include "ndv/creatures/tests/scene_fixture.h"

namespace ndv {
namespace {

using testing::SceneTest;
using CatchUp = SceneTest;

TEST_F(CatchUp, TheCatchUpTreatsThePlayerAsAbsent) {
  // The wolf is hostile and alert, yet the catch-up must not turn it to attacking, since the
  // player counts as away during it.
  Creature& wolf = put(0, 45, 24, kBodyWolf, "Wolf");
  wolf.mode = kModeHostile;
  wolf.alert = 1;
  area_entry.pending_world_updates = 5;
  catch_up_absent_creatures();
  EXPECT_NE(wolf.mode, kModeAttacking);
  // After the catch-up the pending updates are consumed, the away and note-suppression flags are
  // back at 0, and no note reached the box.
  EXPECT_EQ(area_entry.pending_world_updates, 0);
  EXPECT_EQ(scene_flags.player_away, 0);
  EXPECT_EQ(notebox_flags.notes_suppressed, 0);
  EXPECT_TRUE(notebox_state.lastnote.empty());
}

TEST_F(CatchUp, TheCatchUpCountsAtMostThirtyDays) {
  struct Case {
    int32_t day_stamp;
    int injury_left;
  } cases[] = {{60, 40}, {-1, 86}};
  for (const Case& k : cases) {
    Creature& c = put(0, 50, 24, kBodyHuman, "Villager");
    c.relation = kRelationMedicineMan;  // no routines
    c.injury = 100;
    c.day_stamp = k.day_stamp;
    creatures_catch_up(0);
    EXPECT_EQ(c.injury, k.injury_left) << k.day_stamp;
    EXPECT_EQ(c.visits, 1);
  }
  // Traders, women and children only gain patience and a greeting.
  for (uint8_t relation : {uint8_t(kRelationWoman), uint8_t(kRelationChild)}) {
    Creature& c = put(0, 50, 24, kBodyHuman, "Villager");
    c.relation = relation;
    c.injury = 100;
    c.day_stamp = 60;
    c.visits = 9;
    // The woman and child keep injury 100 and come out with patience 2 and greeting 2.
    scene_creatures.partner_record.adventure_score = 1;
    creatures_catch_up(0);
    EXPECT_EQ(c.injury, 100);
    EXPECT_EQ(c.patience, 2);
    EXPECT_EQ(c.greeting, 2);
  }
}

// Every villager's every day away asks for the region's name: entry after
// entry, the description index is read once.
TEST_F(CatchUp, AreaEntriesReadTheDescriptionIndexOnce) {
  // A one-entry description index is written in the character directory, and
  // description_index_replaced makes the next lookup read it from disk.
  std::filesystem::create_directories(drive() / "HERO");
  current_character.char_dir = "HERO";
  record_bytes::set_text(player.map_name, sizeof player.map_name, "V0101");
  std::ofstream(drive() / "HERO/GLOBNFO.NFO", std::ios::binary) << "---\r\nV0101.NFO\r\nVILLAGE OF THE LAKE\r\n---\r\n";
  description_index_replaced();
  const int reads = description_index_cache.reads;
  // Five area entries, each with four villagers away for days, must together add exactly one index
  // read, so later lookups come from the cache.
  for (int entry = 0; entry < 5; ++entry) {
    pc::reset_scene_state();
    for (int slot = 0; slot < 4; ++slot) put(slot, 40 + 2 * slot, 20, kBodyHuman, "Villager").day_stamp = 70;
    catch_up_absent_creatures();
  }
  EXPECT_EQ(description_index_cache.reads, reads + 1);
  // The character directory is cleared so later tests do not read this one's files.
  current_character.char_dir.clear();
}

}  // namespace
}  // namespace ndv
