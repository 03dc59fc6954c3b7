// The start scenarios: the kits given by name, the pack stripped for a camp or
// after a robbery, numbers outside 1..11 set up nothing.
#include "ndv/shell/start_scenarios.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {
namespace {

class StartScenario : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
    current_character.char_dir = "HERO";
    pc::dos_mkdir("HERO");
    ASSERT_EQ(create_catalogue(current_character.char_dir), 0);
    ASSERT_EQ(load_templates(current_character.char_dir), 0);
  }
  void TearDown() override {
    current_character.char_dir.clear();
    GraphicsTest::TearDown();
  }
  // Instance j in row j: its class and weight, named by its row.
  static void carry(const std::vector<std::pair<int, float>>& objects) {
    for (size_t j = 0; j < objects.size(); ++j) {
      ObjectRecord& r = object_store.object_instances[j];
      r = {};
      r.object_class = uint8_t(objects[j].first);
      r.weight = r.full_weight = objects[j].second;
      std::snprintf(r.name, sizeof r.name, "Thing %zu", j);
      player.inventory_ids[j] = kFirstInstanceId + int32_t(j);
      player.inventory_counts[j] = 1;
    }
  }
  static std::vector<int> carried_rows() {
    std::vector<int> ids;
    for (int row = 0; row < kInventoryRows && player.inventory_ids[row] != 0; ++row)
      ids.push_back(player.inventory_ids[row] - kFirstInstanceId);
    return ids;
  }
  static std::string name_in_row(int row) {
    AnyObj(player.inventory_ids[row]);
    return std::string(object_store.current_object.name, strnlen(object_store.current_object.name, sizeof object_store.current_object.name));
  }
};

TEST_F(StartScenario, ARobbedManKeepsClothesUpToTheThirdLightPieceAndGetsAKnife) {
  // Clothing of weights 5, 2, 1, 4, 2 among a weapon and food.
  carry({{1, 3}, {2, 5}, {2, 2}, {5, 1}, {2, 1}, {2, 4}, {2, 2}});
  strip_to_clothes();
  EXPECT_EQ(carried_rows(), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(StartScenario, ACampKeepsTheFirstWeaponAndThreePiecesOfClothing) {
  carry({{6, 2}, {1, 3}, {2, 1}, {1, 4}, {2, 1}, {5, 1}, {2, 1}, {2, 1}, {2, 1}});
  strip_to_camp_kit();
  EXPECT_EQ(carried_rows(), (std::vector<int>{1, 2, 4, 6}));
}

TEST_F(StartScenario, KitsByNameAndTheFoxTrapByItsOwnSpelling) {
  player.pending_scenario = 6;
  start_scenario();
  EXPECT_EQ(player.pending_scenario, 0);
  std::vector<std::string> names;
  for (int row = 0; row < kInventoryRows && player.inventory_ids[row] != 0; ++row) names.push_back(name_in_row(row));
  EXPECT_EQ(names, (std::vector<std::string>{"Loop snare", "Small lever-trap", "Big lever-trap",
                                             "\"K\x84p\x84l\x84lauta\"-Fox trap", "Wooden stake", "Shovel",
                                             "Handaxe"}));
  EXPECT_EQ(player.inventory_counts[4], 25);
}

TEST_F(StartScenario, NumbersOutsideTheListSetUpNothing) {
  for (int n : {0, 12, 99, -3}) {
    player.pending_scenario = n;
    start_scenario();
    EXPECT_EQ(player.pending_scenario, 0);
    EXPECT_EQ(player.inventory_ids[0], 0);
  }
}

}  // namespace
}  // namespace ndv
