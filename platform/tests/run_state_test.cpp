// The run state's list: each struct on it is made anew by the reset, a
// scene's alone by the scene's reset, and the list takes no join after its
// first reset, nor a second one under a name or with a struct.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace pc {
namespace {

struct Counters {
  int turns = 7;
  std::string name = "start";
};
// Bigger than a stack would hold as a temporary copy: made anew in place.
struct BigTable {
  std::array<int, 4 << 20> cells{};
  int count = 1;
};
struct SceneThings {
  std::vector<int> ids = {1000};
};

Counters counters;
const RunStateReset reset_counters("counters", counters);
const std::unique_ptr<BigTable> big_table = std::make_unique<BigTable>();
const RunStateReset reset_big_table("big_table", *big_table);
SceneThings scene_things;
const RunStateReset reset_scene_things("scene_things", scene_things, StatePart::kScene);

TEST(RunState, TheResetsPutTheirStructsBackAndTheScenesAlone) {
  EXPECT_EQ(run_state_reset_names(), (std::vector<std::string>{"counters", "big_table", "scene_things"}));
  EXPECT_EQ(scene_state_reset_names(), (std::vector<std::string>{"scene_things"}));

  counters = {3, "Orm"};
  big_table->cells[4000000] = 9;
  big_table->count = 5;
  scene_things.ids = {1003, 1004};
  reset_scene_state();
  EXPECT_EQ(scene_things.ids, (std::vector<int>{1000}));
  EXPECT_EQ(counters.turns, 3);
  EXPECT_EQ(big_table->count, 5);

  scene_things.ids.clear();
  reset_run_state();
  EXPECT_EQ(counters.turns, 7);
  EXPECT_EQ(counters.name, "start");
  EXPECT_EQ(big_table->cells[4000000], 0);
  EXPECT_EQ(big_table->count, 1);
  EXPECT_EQ(scene_things.ids, (std::vector<int>{1000}));
}

TEST(RunState, TheListRefusesALateOrASecondJoin) {
  static int stray = 0;
  reset_run_state();
  const std::vector<std::string> before = run_state_reset_names();
  const struct {
    void (*join)();
    const char* message;
  } cases[] = {
      {[] { RunStateReset("stray", stray); }, "stray joins the run state's list after its first reset"},
      {[] { RunStateReset("counters", stray); }, "counters joins the run state's list twice"},
      {[] { RunStateReset("second_counters", counters, StatePart::kScene); },
       "second_counters joins the run state's list twice"},
  };
  for (const auto& c : cases) {
    try {
      c.join();
      ADD_FAILURE() << "joined: " << c.message;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(run_state_reset_names(), before);
}

TEST(RunState, RestartFieldsPutsBackOnlyTheFieldsNamed) {
  Counters c{2, "Orm"};
  restart_fields(c, &Counters::turns);
  EXPECT_EQ(c.turns, 7);
  EXPECT_EQ(c.name, "Orm");
}

}  // namespace
}  // namespace pc
