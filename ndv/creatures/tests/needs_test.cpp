// The player's needs after a turn, food poisoning and the phobias' triggers
// and fears.
#include "ndv/creatures/needs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ndv/creatures/tests/scene_fixture.h"
#include "ndv/base/shell_calls.h"
#include "ndv/creatures/wounds.h"
#include "ndv/shell/death.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/startup.h"
#include "platform/bios/keyboard_internal.h"

namespace ndv {
namespace {

using testing::SceneTest;

class Needs : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    hand_in_call_tables();
    score_table.high_scores = {};
    phobia_state = {};
  }
  void keys_for_death() {
    for (int i = 0; i < 10; ++i) pc::keyboard_store(0x39, ' ');  // more-prompts take a space
  }
  static std::string note(char section, char code) { return find_note(section, code); }
};

TEST_F(Needs, NothingHappensUntilThePlayerIsTired) {
  player.tiredness = 1000;
  player.thirst = 3401;
  player.hunger = 4000;
  check_needs();
  EXPECT_EQ(score_table.high_scores[0].death_text[0], 0);  // not even death by thirst
  EXPECT_EQ(player.hunger, 4000);
  player.tiredness = 1001;
  scripted_results.draws = {0, 1, 1, 1};  // no tiredness, hunger or thirst notes
  keys_for_death();
  check_needs();
  EXPECT_EQ(player.hunger, 3300);
  EXPECT_NE(std::string(score_table.high_scores[0].death_text).find("dehydration"), std::string::npos);
}

// Worn out, he falls asleep where he stands; when he wakes and gets up on his
// feet he collapses still. (A unit test: the sleep ends as the real one does
// after a quiet night, lying down and getting up.)
TEST_F(Needs, HeWhoWakesFromAnExhaustedSleepCollapses) {
  player.tiredness = 1600;
  player.posture = kPostureStanding;
  shell_calls.go_to_sleep = [] {
    player.posture = kPostureLying;
    stand_up();
  };
  scripted_results.draws = {0, 4};  // no yawn; the sleep comes over him
  check_needs();
  ASSERT_TRUE(std::find(notebox_flags.recent.begin(), notebox_flags.recent.end(), note('p', 'B')) !=
              notebox_flags.recent.end());
  EXPECT_EQ(player.posture, kPostureLying);
  notebox_state.notebox_lines = 0;  // the notes told leave no more-prompt due for the next test
}

TEST_F(Needs, AThirstyPlayerLyingDoesNotFaintAgain) {
  player.tiredness = 1200;
  player.thirst = 3000;
  player.posture = 1;
  scripted_results.draws = {0, 1, 1, 1};
  check_needs();
  EXPECT_NE(notebox_state.lastnote, note('p', 'F'));
  player.posture = 0;
  scripted_results.draws = {0, 1, 1, 1};
  check_needs();
  EXPECT_EQ(notebox_state.lastnote, note('p', 'F'));
  EXPECT_EQ(player.posture, 1);
}

TEST_F(Needs, PoisoningsByKind) {
  struct Case {
    int kind, injury, stage;
  } cases[] = {{20, 5, 5}, {21, 8, 5}, {22, 10, 4}, {23, 15, 3}, {24, 20, 2}, {25, 25, 1}};
  for (const Case& c : cases) {
    player.player_wound_table = {};
    food_poisoning(c.kind);
    const WoundTable& w = player.player_wound_table;
    int slot = 0;
    while (slot < kPlayerWoundSlots && w.kind[slot] != c.kind) ++slot;
    ASSERT_LT(slot, kPlayerWoundSlots) << c.kind;
    EXPECT_EQ(w.injury[slot], c.injury) << c.kind;
    EXPECT_EQ(w.severity[slot], c.stage) << c.kind;
  }
  player.player_wound_table = {};
  food_poisoning(19);
  for (uint8_t k : player.player_wound_table.kind) EXPECT_EQ(k, 0);
}

TEST_F(Needs, DemophobiaNeedsACrowdAndPeopleClose) {
  player.phobia = 5;
  player.will = 19;
  for (int i = 0; i < 3; ++i) put(i, 49, 22 + i, kBodyHuman, "Villager");  // five steps off
  put(3, 46, 24, kBodyHuman, "Villager");
  put(4, 46, 25, kBodyHuman, "Villager");
  scripted_results.draws = {3};
  check_phobia(5);
  EXPECT_EQ(phobia_state.pause, 10);  // tested, not triggered
  EXPECT_TRUE(notebox_state.lastnote.empty());
  for (int i = 0; i < 10; ++i) check_phobia(5);
  EXPECT_EQ(phobia_state.pause, 0);
  put(5, 45, 23, kBodyHuman, "Villager");
  scripted_results.draws = {3};
  scripted_results.skill_rolls = {kSuccess};
  notebox_flags.notes_suppressed = 0;
  pc::keyboard_store(0x39, ' ');  // the more-prompt
  check_phobia(5);
  EXPECT_EQ(notebox_state.lastnote, note('P', 'A'));
}

TEST_F(Needs, AStrongWillRarelyFaints) {
  player.phobia = 9;
  phobia_state.last_phobia = 9;
  notebox_flags.notes_suppressed = 1;  // no more-prompts
  int faints_strong = 0, faints_none = 0, holds_none = 0;
  seed_random(11);
  for (int i = 0; i < 200; ++i) {
    player.will = 19;  // against 95
    player.posture = 0;
    phobia_reaction();
    faints_strong += player.posture == 1;
    player.will = 0;  // against nothing
    player.posture = 0;
    phobia_reaction();
    faints_none += player.posture == 1;
    holds_none += player.posture == 0 ? 1 : 0;
  }
  EXPECT_LT(faints_strong, 10);
  EXPECT_GT(faints_none, 20);
  EXPECT_EQ(faints_none + holds_none, 200);
}

TEST_F(Needs, BloodNearbyInView) {
  add_thing(kThingBlood, 45, 25, 1, 1);
  EXPECT_EQ(thing_in_view_near_player(kThingBlood), 1);
  EXPECT_EQ(thing_in_view_near_player(kThingFire), 0);
  pc::reset_scene_state();
  add_thing(kThingBlood, 46, 24, 1, 1);
  EXPECT_EQ(thing_in_view_near_player(kThingBlood), 0);
}

}  // namespace
}  // namespace ndv
