// The guardians' favour: acts that cost it, permissions that spare it, and
// the rituals that atone.
#include "ndv/items/guardians.h"

#include "ndv/items/tests/pack_fixture.h"

namespace ndv::testing {
namespace {

class GuardiansTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    player.forest_favour = 20;
    player.water_favour = 20;
  }
};

TEST_F(GuardiansTest, EveryFourthActAfterTheFifthCostsFavour) {
  const int costs[] = {0, 0, 0, 0, -1, -1, -1, -1, -2, -2, -2, -2, -3};
  for (int act = 0; act < 13; ++act) {
    note_guardian_act(1, 1);
    EXPECT_EQ(player.forest_favour, 20 + costs[act]) << "act " << act + 1;
  }
  EXPECT_EQ(player.water_favour, 20);
  EXPECT_EQ(player.guardian_acts, 13);
  note_guardian_act(2, 0);  // an act of no ritual always costs
  EXPECT_EQ(player.water_favour, 19);
}

TEST_F(GuardiansTest, APermissionCoversFiveNightsAndEndsWithFavour) {
  EXPECT_EQ(appease_guardian(1, 4), 1);
  EXPECT_EQ(player.obligations[4], 200);
  EXPECT_EQ(appease_guardian(1, 4), 0) << "a running permission gives nothing";
  for (int night = 0; night < 5; ++night) note_guardian_act(1, 4);
  EXPECT_EQ(player.obligations[4], 205);
  EXPECT_EQ(player.forest_favour, 20);
  note_guardian_act(1, 4);
  EXPECT_EQ(player.obligations[4], 0);
  EXPECT_EQ(player.forest_favour, 21);
}

TEST_F(GuardiansTest, TheGeneralSacrificeTakesOverAnOpenObligation) {
  EXPECT_EQ(appease_guardian(2, 2), 0) << "nothing owed: meaningless";
  player.obligations[3] = 2;  // two catches not atoned
  EXPECT_EQ(appease_guardian(2, 2), 1);
  EXPECT_EQ(player.obligations[3], 0);
  EXPECT_EQ(player.obligations[2], 0);
  EXPECT_EQ(player.water_favour, 21);
  // A sacrifice for a kill atones only after a debt of five.
  player.obligations[1] = 3;
  EXPECT_EQ(appease_guardian(1, 1), 1);
  EXPECT_EQ(player.obligations[1], 3);
  EXPECT_EQ(player.forest_favour, 20);
}

TEST_F(GuardiansTest, OneGreetingPerAreaAndTheDaysPeace) {
  EXPECT_EQ(appease_guardian(0, 41), 1);
  EXPECT_EQ(notebox_state.lastnote, ":You feel more comfortable.");
  EXPECT_EQ(appease_guardian(0, 41), 0);
  ritual_state.area_comfort_felt = 0;  // a new area
  EXPECT_EQ(appease_guardian(0, 41), 1) << "a greeting counts though its permission runs";
  EXPECT_EQ(appease_guardian(0, 0), 1);
  EXPECT_EQ(player.forest_favour, 22);
  EXPECT_EQ(player.water_favour, 22);
}

}  // namespace
}  // namespace ndv::testing
