// The game course: its records byte for byte, bounds, a course walked through
// its 25 tasks to the completion (Escape keeping task 26), the features bound
// to an unfamiliar forest, a reward for a full pack laid down.
#include "ndv/shell/course_tasks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/terrain_types.h"
#include "platform/pc.h"

namespace ndv {

void PrintTo(const TaskState& s, std::ostream* os) {
  *os << "{goal " << s.goal << ", task " << s.task << ", accomplished " << s.accomplished << ", feature " << s.feature
      << ", held " << s.held_task << "}";
}

namespace {

namespace fs = std::filesystem;

// Course files of random bytes, bounded as a load bounds them: the task and
// the held task are ones the steps through the course count on from.
TEST(TaskStateRecord, ARandomCourseFilesTasksAreTasksOnceLoaded) {
  std::mt19937 gen(41);
  for (int round = 0; round < 300; ++round) {
    std::array<uint8_t, kTaskStateBytes> bytes;
    for (auto& b : bytes) b = uint8_t(gen());
    TaskState state = read_task_state(bytes);
    bound_task_state(state);
    ASSERT_TRUE(state.task >= 0 && state.task <= kFreeGame) << round;
    ASSERT_TRUE(state.held_task >= 0 && state.held_task <= kLastTask) << round;
  }
}

TEST(TaskDescRecord, RoundTripsEveryByte) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::array<uint8_t, kTaskDescBytes> bytes{};
    for (uint8_t& b : bytes) b = uint8_t(random());
    std::array<uint8_t, kTaskDescBytes> again{};
    write_task_desc_record(read_task_desc_record(bytes), again);
    EXPECT_EQ(again, bytes);
  }
  std::array<uint8_t, kTaskDescBytes> bytes{};
  bytes[460] = 31;
  bytes[679] = 0xE8;
  bytes[680] = 0x03;
  std::memcpy(bytes.data() + 664, "FISH.PCX", 8);
  const TaskDesc d = read_task_desc_record(bytes);
  EXPECT_EQ(d.goal, 31);
  EXPECT_EQ(d.reward, 1000);
  EXPECT_STREQ(d.picture, "FISH.PCX");
}

// A course of 27 records whose task n has goal 100 + n and reward 0 (so no
// feature waits), the completion of kind 1.
class Course : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
    current_character.char_dir = current_character.char_name = "HERO";
    fs::create_directories(drive() / "HERO");
    std::string file;
    for (int n = 0; n < kTaskRecords; ++n) {
      TaskDesc d;
      std::snprintf(d.title, sizeof d.title, "Task %d", n);
      d.goal = n >= 1 && n <= kLastTask ? 100 + n : 0;
      d.reward = n == 26 ? 1 : 0;
      std::array<uint8_t, kTaskDescBytes> bytes{};
      write_task_desc_record(d, bytes);
      file.append(bytes.begin(), bytes.end());
    }
    testing::write_file(drive() / "HERO" / "TASKDESC", file);
    task_state = {0, 1, 1, -1};
  }
  void TearDown() override {
    current_character.char_dir.clear();
    current_character.char_name.clear();
    GraphicsTest::TearDown();
  }
};

TEST_F(Course, RecordsAreReadWithinTheFile) {
  EXPECT_TRUE(read_task_desc(26));
  EXPECT_STREQ(task_desc.title, "Task 26");
  EXPECT_FALSE(read_task_desc(27));
  EXPECT_FALSE(read_task_desc(-1));
  EXPECT_FALSE(read_task_desc(1001));
  testing::write_file(drive() / "HERO" / "TASKDESC", std::string(kTaskDescBytes * 3 + 5, 'x'));
  EXPECT_TRUE(read_task_desc(2));
  EXPECT_FALSE(read_task_desc(3));
  EXPECT_EQ(task_desc.goal, 0);
}

TEST_F(Course, ThroughTwentyFiveTasksToTheCompletionAndEscapeKeepsIt) {
  // The first screen, then every task reported and its screen passed.
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));
  next_task();
  EXPECT_EQ(task_state.feature, 0);
  EXPECT_EQ(task_state.task, 1);
  EXPECT_EQ(task_state.goal, 101);
  for (int n = 1; n <= kLastTask; ++n) {
    SCOPED_TRACE(n);
    task_event(100 + n);
    ASSERT_EQ(task_state.accomplished, 1);
    ASSERT_NO_FATAL_FAILURE(testing::type_text("  "));  // the screen, the more-prompt of the note
    next_task();
    EXPECT_EQ(task_state.task, n + 1);
  }
  EXPECT_EQ(task_state.goal, 0);
  // F5 on task 26: the completion; Escape leaves it waiting.
  ASSERT_NO_FATAL_FAILURE(testing::type_keys({testing::escape()}));
  task_screen();
  EXPECT_EQ(task_state.task, 26);
  // Then the attributes: every one below 18 grows, and the course is over.
  player.strength = 10;
  player.hearing = 18;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("1  "));
  task_screen();
  EXPECT_EQ(player.strength, 11);
  EXPECT_EQ(player.hearing, 18);
  EXPECT_EQ(task_state.task, kFreeGame);
  EXPECT_EQ(task_state.goal, kFreeGame);
  // A next task after the completion reads no record and moves nowhere.
  task_state.accomplished = 1;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("0"));
  next_task();
  EXPECT_EQ(task_state.task, kFreeGame);
}

TEST_F(Course, ForestFeaturesWaitForAnUnfamiliarForest) {
  task_state.feature = 1010;
  loaded_map.map_level = kLocalMapKind;
  scripted_results.draws = {0};
  EXPECT_EQ(task_feature(1010), 0);
  EXPECT_EQ(task_state.feature, 1010);
  // The next task done, which has no reward of its own, keeps it waiting.
  task_state.task = 3;
  task_state.accomplished = 1;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("  "));  // the screen, the more-prompt of the note
  next_task();
  EXPECT_EQ(task_state.task, 4);
  EXPECT_EQ(task_state.feature, 1010);
  // The first course screen still due: nothing at all.
  task_state.feature = -1;
  EXPECT_EQ(task_feature(1003), 0);
  // A feature with no place gives at once.
  task_state.feature = 1004;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("  "));  // the more-prompts of the two notes
  EXPECT_EQ(task_feature(1004), 1);
  EXPECT_EQ(task_state.feature, 0);
  scripted_results = {};
}

// Two tasks in a row whose rewards wait for an unfamiliar forest: the second
// task's congratulation, and with it its reward, waits until the first is
// given, while its screen shows the next task, which goes on meanwhile; a
// task without a reward is congratulated in its time, one with a reward
// waits behind, and so does the completion's choice. No reward is lost.
TEST_F(Course, ASecondForestRewardWaitsForTheFirst) {
  std::string file = testing::read_file(drive() / "HERO" / "TASKDESC");
  auto set_reward = [&](int n, int32_t reward) { std::memcpy(file.data() + size_t(n) * kTaskDescBytes + 679, &reward, 4); };
  set_reward(17, 1010);
  set_reward(18, 1030);
  set_reward(20, 1004);
  set_reward(26, 2);  // the completion: a house or a ritual
  testing::write_file(drive() / "HERO" / "TASKDESC", file);
  constexpr int kForest = 60;
  terrain_state.terrain_types[kForest].flags = kTerrainTrees;
  player_position.player_x = 40;
  player_position.player_y = 20;
  set_terrain(40, 20, kForest);
  loaded_map.map_level = kLocalMapKind;  // on a local map: no place for the dwelling
  scripted_results.draws = {1};

  task_state = {117, 17, 1, 0};
  ASSERT_NO_FATAL_FAILURE(testing::type_text("  "));  // the screen, the more-prompt of the note
  next_task();
  EXPECT_EQ(task_state.task, 18);
  EXPECT_EQ(task_state.feature, 1010);
  EXPECT_EQ(task_feature(1010), 0);
  // Task 18 done: F5 shows the task screen, with task 19 to do; task 18's
  // congratulation waits, the dwelling still waits.
  task_event(118);
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));
  next_task();
  EXPECT_FALSE(pc::keyboard_peek()) << "the task screen took its key";
  EXPECT_EQ(task_state, (TaskState{119, 19, 0, 1010, 18}));
  // Task 19 (no reward) is congratulated in its time; task 20's reward waits
  // behind task 18's.
  task_event(119);
  ASSERT_NO_FATAL_FAILURE(testing::type_text("  "));  // the screen, the more-prompt of the note
  next_task();
  EXPECT_EQ(task_state, (TaskState{120, 20, 0, 1010, 18}));
  task_event(120);
  ASSERT_NO_FATAL_FAILURE(testing::type_text(" "));
  next_task();
  EXPECT_EQ(task_state, (TaskState{121, 21, 0, 1010, 18}));
  // The held task is kept with the course's progress.
  std::array<uint8_t, kTaskStateBytes> saved{};
  write_task_state(task_state, saved);
  EXPECT_EQ(read_task_state(saved), task_state);
  // On the world map, in a forest he has not seen close: the dwelling comes,
  // then task 18's congratulation with its own reward, and task 20 waits next.
  loaded_map.map_level = kWorldMapKind;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("   "));  // the more-prompts of the two notes, the screen
  EXPECT_EQ(task_feature(1010), 1);
  EXPECT_EQ(get_terrain(40, 20), terrain_byte::kDwelling);
  EXPECT_FALSE(pc::keyboard_peek()) << "task 18's screen took its key";
  EXPECT_EQ(task_state, (TaskState{121, 21, 0, 1030, 20}));
  // The completion, its house chosen, would take the one field: it waits too.
  task_state = {0, 26, 0, 1030, 20};
  ASSERT_NO_FATAL_FAILURE(testing::type_text("1 "));
  task_screen();
  EXPECT_EQ(task_state, (TaskState{0, 26, 0, 1030, 20}));
  scripted_results = {};
}

// A reward that finds the pack full is laid down beside the player, not lost.
TEST_F(Course, ARewardForAFullPackIsLaidDownBesideThePlayer) {
  ASSERT_EQ(create_catalogue(current_character.char_dir), 0);
  ASSERT_EQ(load_templates(current_character.char_dir), 0);
  for (int row = 0; row < kInventoryRows; ++row) {
    ObjectRecord& r = object_store.object_instances[row];
    r = {};
    r.object_class = 6;
    r.weight = r.full_weight = 1.0f;
    std::snprintf(r.name, sizeof r.name, "Stone %d", row);
    player.inventory_ids[row] = kFirstInstanceId + row;
    player.inventory_counts[row] = 1;
  }
  player_position.player_x = 40;
  player_position.player_y = 20;
  task_state.feature = 1003;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("  "));  // the more-prompts of the two notes
  EXPECT_EQ(task_feature(1003), 1);
  const int at = find_thing(kThingItem, 40, 20);
  ASSERT_GE(at, 0) << "the shovel lies beside him";
  AnyObj(thing_list[size_t(at)].id);
  EXPECT_STREQ(object_store.current_object.name, "Shovel");
  EXPECT_EQ(thing_list[size_t(at)].count, 1);
  EXPECT_EQ(std::string(object_store.object_instances[kInventoryRows - 1].name), "Stone 49") << "the pack as it was";
}

// A course file handed in damaged: thousands of seeded corruptions and cuts,
// every record read within the file or refused, every text within its field.
TEST_F(Course, DamagedCourseFilesAreReadSanely) {
  const std::string good = testing::read_file(drive() / "HERO" / "TASKDESC");
  std::mt19937 random(11);
  // Records damaged in memory: every field stays within its bytes.
  for (int round = 0; round < 3000; ++round) {
    std::array<uint8_t, kTaskDescBytes> bytes{};
    std::memcpy(bytes.data(), good.data() + size_t(round % kTaskRecords) * kTaskDescBytes, kTaskDescBytes);
    for (int c = 0; c < 1 + int(random() % 60); ++c) bytes[random() % bytes.size()] = uint8_t(random());
    const TaskDesc d = read_task_desc_record(bytes);
    EXPECT_LE(field_text(d.title).size(), sizeof d.title);
    EXPECT_LE(field_text(d.brief[2]).size(), sizeof d.brief[2]);
  }
  // Files damaged and cut: every record read within the file or refused.
  for (int round = 0; round < 300; ++round) {
    std::string bad = good;
    const int changes = 1 + int(random() % 40);
    for (int c = 0; c < changes; ++c) bad[random() % bad.size()] = char(random());
    if (round % 3 == 0) bad.resize(random() % (bad.size() + 1));
    testing::write_file(drive() / "HERO" / "TASKDESC", bad);
    for (int n = 0; n < kTaskRecords; ++n) {
      const bool read = read_task_desc(n);
      ASSERT_EQ(read, bad.size() >= size_t(n + 1) * kTaskDescBytes) << round << "/" << n;
      EXPECT_LE(field_text(task_desc.title).size(), sizeof task_desc.title);
      EXPECT_LE(field_text(task_desc.picture).size(), sizeof task_desc.picture);
    }
  }
}

}  // namespace
}  // namespace ndv
