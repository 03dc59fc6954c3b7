// A call for help: merit, the note and the humans of the scene rising.
#include "ndv/creatures/alarm.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

class Alarm : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    pc::reset_run_state();
    player.merit = 2;
    // Each helper call makes the slot a human with the given mode and relation and the same saved
    // mode. Slot 1's saved mode is later checked to still hold that value.
    auto human = [](int slot, uint8_t mode, uint8_t relation) {
      Creature& c = scene_creatures.creature_table[slot];
      c.body = kBodyHuman;
      c.mode = mode;
      c.saved_mode = 12;
      c.relation = relation;
      std::strcpy(c.shown_name, "Peasant");
    };
    human(0, kModeIdle, kRelationNone);
    human(1, kModeTrading, kRelationNone);
    human(2, kModeIdle, kRelationSoldier);
    human(3, kModeIdle, kRelationOutlaw);
    human(4, kModeAsleep, kRelationWoman);
    human(5, kModeIdle, kRelationNone);
    // Slot 5 is an idle peasant that is already fighting, and slot 6 is a wolf rather than a
    // human.
    scene_creatures.creature_table[5].fight_state = 3;
    scene_creatures.creature_table[6].body = kBodyWolf;
  }
};

TEST_F(Alarm, HumansRiseAgainstThePlayer) {
  cry_for_help("ROBBERY", 1000);
  // A robbery costs one merit, from 2 to 1.
  EXPECT_EQ(player.merit, 1);
  // Only slot 0 (the idle peasant) and slot 4 (the sleeping woman) turn hostile. The trader,
  // soldier, outlaw, fighting peasant and wolf keep their modes.
  const uint8_t modes[] = {kModeHostile, kModeTrading, kModeIdle, kModeIdle, kModeHostile, kModeIdle,
                           kModeIdle};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(scene_creatures.creature_table[s].mode, modes[s]) << s;
  // The sleeper's earlier mode is kept in saved_mode when it turns hostile, while the trader,
  // which did not rise, keeps its saved mode untouched.
  EXPECT_EQ(scene_creatures.creature_table[4].saved_mode, kModeAsleep);
  EXPECT_EQ(scene_creatures.creature_table[1].saved_mode, 12);
}

TEST_F(Alarm, AnimalViolenceOnlySurprises) {
  player.merit = 0;
  cry_for_help("ANIMAL VIOLENCE", 1000);
  EXPECT_EQ(player.merit, 0);
  EXPECT_EQ(scene_creatures.creature_table[0].mode, kModeIdle);
  EXPECT_NE(notebox_state.lastnote.find("looks very surprised."), std::string::npos) << notebox_state.lastnote;
}

TEST_F(Alarm, WordSpreadsInTheRegion) {
  seed_random(6);
  region_flags = Region_flags{};
  // With the fixed seed, 200 alternating cries leave the count within 25 of 100.
  for (int i = 0; i < 200; ++i) cry_for_help(i % 2 ? "ROBBERY" : "ANIMAL VIOLENCE", 1000);
  EXPECT_NEAR(region_flags.villain_count, 100, 25);
  // A count already at 255 must not wrap past it on another robbery.
  region_flags.villain_count = 255;
  cry_for_help("ROBBERY", 1000);
  EXPECT_EQ(region_flags.villain_count, 255);
}

TEST_F(Alarm, NobodyRisesInTheWild) {
  player.in_wild = 1;
  // In the wild the merit still drops from 2 to 1, but nobody rises.
  cry_for_help("I'VE BEEN ATTACKED", 1000);
  EXPECT_EQ(scene_creatures.creature_table[0].mode, kModeIdle);
  EXPECT_EQ(player.merit, 1);
}

}  // namespace
}  // namespace ndv
