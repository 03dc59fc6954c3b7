// The pack: stacking, giving, taking and cutting portions, splitting, packing
// and weighing; what a row holds, and the rows set aside at a load.
#include "ndv/items/inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/items/set_aside_rows.h"
#include "ndv/base/player_position.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"

namespace ndv {
namespace {

constexpr int kBread = 41, kKnife = 251, kShirt = 124, kTrousers = 133;

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::reset_run_state();
    player_position.player_x = 40;
    player_position.player_y = 20;
    for (auto& t : object_store.object_templates) t = cleared_object_record();
    object_store.object_templates[kBread] = make("Rye bread", kClassFood, 1.0f);
    object_store.object_templates[kBread].extra = 2;  // two portions
    object_store.object_templates[kKnife] = make("Knife", kClassWeapon, 1.0f);
    object_store.object_templates[kShirt] = make("Linen shirt", kClassClothing, 1.5f);
    object_store.object_templates[kTrousers] = make("Linen trousers", kClassClothing, 1.5f);
  }
  void TearDown() override { pc::reset_run_state(); }
  static ObjectRecord make(const char* name, uint8_t object_class, float weight) {
    ObjectRecord r = cleared_object_record(object_class);
    record_bytes::set_text(r.name, sizeof r.name, name);
    r.weight = r.full_weight = weight;
    return r;
  }
  static int instances_in_use() {
    int n = 0;
    for (const auto& o : object_store.object_instances) n += o.object_class != 0;
    return n;
  }
  static std::vector<int> counts() {
    std::vector<int> c;
    for (int row = 0; row < kInventoryRows && player.inventory_ids[row] != 0; ++row)
      c.push_back(player.inventory_counts[row]);
    return c;
  }
  static const ObjectRecord& in_row(int row) {
    return object_store.object_instances[player.inventory_ids[row] - kFirstInstanceId];
  }
};

TEST_F(InventoryTest, EqualObjectsShareAStack) {
  EXPECT_EQ(give_object(kKnife, 1), 0);
  EXPECT_EQ(give_object(kKnife, 2), 0);
  EXPECT_EQ(instances_in_use(), 1) << "the second gift made no instance";
  EXPECT_EQ(counts(), (std::vector<int>{3}));
  EXPECT_FLOAT_EQ(player.carried_weight, 3.0f);
  EXPECT_EQ(give_object(kBread, 1), 1);
  EXPECT_FLOAT_EQ(player.carried_weight, 4.0f);
}

TEST_F(InventoryTest, WhatMakesTwoObjectsEqual) {
  struct Case {
    const char* change;
    void (*apply)(ObjectRecord&);
    bool stacks;
  };
  const Case cases[] = {
      {"nothing", [](ObjectRecord&) {}, true},
      {"cover bytes", [](ObjectRecord& r) { r.cover[1] = 7; }, true},
      {"protection bytes", [](ObjectRecord& r) { r.class_bytes[2] = 9; }, true},
      {"name", [](ObjectRecord& r) { r.name[0] = 'k'; }, false},
      {"second text", [](ObjectRecord& r) { r.second_text[0] = 'X'; }, false},
      {"days", [](ObjectRecord& r) { r.days = 3; }, false},
      {"flags", [](ObjectRecord& r) { r.flags = kWorn; }, false},
      {"quality", [](ObjectRecord& r) { r.quality = 9; }, false},
      {"portions", [](ObjectRecord& r) { r.extra = 1; }, false},
      {"value", [](ObjectRecord& r) { r.value = 2; }, false},
      {"weight", [](ObjectRecord& r) { r.weight = 0.5f; }, false},
      {"full weight", [](ObjectRecord& r) { r.full_weight = 2; }, false},
  };
  for (const Case& c : cases) {
    object_store.current_object = object_store.object_templates[kKnife];
    object_store.compare_object = object_store.object_templates[kKnife];
    c.apply(object_store.compare_object);
    EXPECT_EQ(same_object(), c.stacks ? 1 : 0) << c.change;
  }
}

TEST_F(InventoryTest, CuttingPortionsOffABread) {
  give_object(kKnife, 1);
  int row = give_object(kBread, 1);
  int32_t loaf = player.inventory_ids[row];
  AnyObj(loaf);
  remove_object(row, 1000);  // one portion
  EXPECT_EQ(counts(), (std::vector<int>{1, 1}));
  EXPECT_NE(player.inventory_ids[1], loaf) << "the remainder is a new object";
  EXPECT_FLOAT_EQ(in_row(1).weight, 0.5f);
  EXPECT_FLOAT_EQ(in_row(1).full_weight, 1.0f);
  EXPECT_FLOAT_EQ(object_store.object_instances[loaf - kFirstInstanceId].weight, 1.0f) << "left as it was";
  EXPECT_FLOAT_EQ(player.carried_weight, 1.5f);

  // The last portion leaves nothing behind.
  AnyObj(player.inventory_ids[1]);
  remove_object(1, 1000);
  EXPECT_EQ(counts(), (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(player.carried_weight, 1.0f);

  // Two portions at once of a whole loaf: nothing left either.
  row = give_object(kBread, 1);
  remove_object(row, 1001);
  EXPECT_EQ(counts(), (std::vector<int>{1}));
}

TEST_F(InventoryTest, TakingFromAStack) {
  give_object(kKnife, 4);
  give_object(kBread, 1);
  remove_object(0, 3);
  EXPECT_EQ(counts(), (std::vector<int>{1, 1}));
  remove_object(0, 1);
  EXPECT_EQ(counts(), (std::vector<int>{1})) << "an emptied row is packed away";
  EXPECT_STREQ(in_row(0).name, "Rye bread");
  // A count of 1000 or more of an object without portions takes the whole row.
  give_object(kKnife, 2);
  remove_object(1, 1000);
  EXPECT_EQ(counts(), (std::vector<int>{1}));
}

TEST_F(InventoryTest, SplittingAndReissuing) {
  give_object(kKnife, 1);
  EXPECT_EQ(split_stack(0), kNoRow);
  EXPECT_EQ(counts(), (std::vector<int>{1}));
  give_object(kKnife, 4);  // five knives
  int rest = split_stack(0);
  EXPECT_EQ(rest, 1);
  EXPECT_EQ(counts(), (std::vector<int>{1, 4}));
  EXPECT_NE(player.inventory_ids[0], player.inventory_ids[1]);
  // A mark on the split-off knife is its own.
  set_object_flag(player.inventory_ids[0] - kFirstInstanceId, kWieldedPrimary);
  EXPECT_EQ(in_row(1).flags, 0);
  // Unwielded and given back, it joins the others again.
  clear_object_flag(player.inventory_ids[0] - kFirstInstanceId, kWieldedPrimary);
  reissue_object(0);
  EXPECT_EQ(counts(), (std::vector<int>{5}));
}

TEST_F(InventoryTest, AFullPackRefusesCleanly) {
  for (int row = 0; row < kInventoryRows; ++row) {
    object_store.object_templates[300] = make("Stone", kClassTool, 1.0f);
    object_store.object_templates[300].value = float(row);  // fifty different stones
    ASSERT_EQ(give_object(300, 1), row);
  }
  int32_t last_id = player.inventory_ids[49];
  int used = instances_in_use();
  EXPECT_EQ(give_object(kKnife, 1), kNoRow);
  EXPECT_EQ(notebox_state.lastnote, "!Your pack is full.");
  EXPECT_EQ(instances_in_use(), used) << "no instance was made for nothing";
  EXPECT_EQ(add_to_inventory(50000 + 40000, 1, 0), kNoRow);
  EXPECT_EQ(player.inventory_ids[49], last_id);
  EXPECT_EQ(player.inventory_counts[49], 1);
  // An equal stack still takes more.
  EXPECT_EQ(give_object(300, 2), 49);
  EXPECT_EQ(player.inventory_counts[49], 3);
  // A stack splits without a free row: the rest is laid down beside the player.
  EXPECT_EQ(split_stack(49), kNoRow);
  EXPECT_EQ(player.inventory_counts[49], 1);
  ASSERT_EQ(thing_list[0].kind, kThingItem);
  EXPECT_EQ(thing_list[0].count, 2);
  EXPECT_EQ(thing_list[0].x, player_position.player_x);
  EXPECT_NE(thing_list[0].id, player.inventory_ids[49]) << "the rest is an object of its own";
  EXPECT_STREQ(object_store.object_instances[thing_list[0].id - kFirstInstanceId].name, "Stone");
  pc::reset_scene_state();
  // A portion cut from a loaf in the last row still comes back.
  remove_object(49, 1);
  int row = give_object(kBread, 1);
  ASSERT_EQ(row, 49);
  AnyObj(player.inventory_ids[49]);
  remove_object(49, 1000);
  EXPECT_FLOAT_EQ(in_row(49).weight, 0.5f);
}

// A portion cut from one loaf of several in a full pack: the rest of that loaf
// has no row, and is laid down beside the player.
TEST_F(InventoryTest, TheRestOfACutThatFindsNoRowIsLaidDown) {
  for (int row = 0; row < kInventoryRows - 1; ++row) {
    object_store.object_templates[300] = make("Stone", kClassTool, 1.0f);
    object_store.object_templates[300].value = float(row);
    ASSERT_EQ(give_object(300, 1), row);
  }
  ASSERT_EQ(give_object(kBread, 2), 49);
  AnyObj(player.inventory_ids[49]);
  remove_object(49, 1000);
  EXPECT_EQ(player.inventory_counts[49], 1) << "one whole loaf stays";
  EXPECT_FLOAT_EQ(in_row(49).weight, 1.0f);
  ASSERT_EQ(thing_list[0].kind, kThingItem);
  EXPECT_EQ(thing_list[0].count, 1);
  const ObjectRecord& rest = object_store.object_instances[thing_list[0].id - kFirstInstanceId];
  EXPECT_STREQ(rest.name, "Rye bread");
  EXPECT_FLOAT_EQ(rest.weight, 0.5f);
}

// The templates never defined are no objects: no name matches them and none
// becomes an instance, which would lie in a slot that reads as free.
TEST_F(InventoryTest, AnUndefinedTemplateIsNeverFoundNorMade) {
  ASSERT_EQ(object_store.object_templates[7].object_class, kClassFree);
  const std::string undefined = object_store.object_templates[7].name;
  EXPECT_EQ(undefined, "*unmatchablestring*");
  for (const char* query : {"STRING*", "*UNMATCHABLESTRING*", "UNMATCHABLESTRING*"}) {
    EXPECT_EQ(find_object(std::string_view(query), 0), 0) << query;
    EXPECT_EQ(find_object(std::string_view(query), 1), 0) << query;
  }
  EXPECT_EQ(find_object(std::string_view("BREAD"), 0), kBread);
  const int used = instances_in_use();
  EXPECT_EQ(give_object(7, 1), kNoRow);
  EXPECT_EQ(instances_in_use(), used);
  // A row given before keeps its own object when the next is made.
  give_object(kKnife, 1);
  give_object(kBread, 1);
  EXPECT_STREQ(in_row(0).name, "Knife");
  EXPECT_STREQ(in_row(1).name, "Rye bread");
}

TEST_F(InventoryTest, PackingClosesEveryGapInOrder) {
  int32_t ids[kInventoryRows] = {};
  ids[0] = 50001;
  ids[3] = 50002;
  ids[4] = 50003;
  ids[7] = 50004;
  ids[49] = 50005;
  for (int row = 0; row < kInventoryRows; ++row) {
    player.inventory_ids[row] = ids[row];
    player.inventory_counts[row] = ids[row] ? row + 1 : 0;
  }
  pack_inventory();
  std::vector<int> packed;
  for (int row = 0; row < 6; ++row) packed.push_back(player.inventory_ids[row]);
  EXPECT_EQ(packed, (std::vector<int>{50001, 50002, 50003, 50004, 50005, 0}));
  EXPECT_EQ(counts(), (std::vector<int>{1, 4, 5, 8, 50}));
}

TEST_F(InventoryTest, WeightCountsInstancesOnly) {
  give_object(kKnife, 3);
  give_object(kBread, 2);
  player.inventory_ids[2] = 7;  // a class header of the item chooser
  player.inventory_counts[2] = 1;
  count_weight();
  EXPECT_FLOAT_EQ(player.carried_weight, 5.0f);
}

TEST_F(InventoryTest, WearingAllArmour) {
  give_object(kShirt, 1);
  give_object(kTrousers, 2);
  give_object(kKnife, 1);
  wear_all_armour();
  EXPECT_EQ(in_row(0).flags, kWorn);
  EXPECT_EQ(in_row(1).flags, 0) << "a stack of two is not worn";
  EXPECT_EQ(in_row(2).flags, 0) << "a knife is not armour";
}

// One answer to what a row holds, for the chooser, the load and every reader.
TEST_F(InventoryTest, PackEntryTellsWhatARowHolds) {
  struct Case {
    int32_t id, count;
    PackEntry entry;
  };
  const Case cases[] = {
      {0, 0, PackEntry::kEmpty},          {0, 5, PackEntry::kEmpty},
      {1, 1, PackEntry::kHeader},         {7, 1, PackEntry::kHeader},
      {kClassGroups, 1, PackEntry::kHeader},
      {7, 2, PackEntry::kTemplate},       {kClassGroups + 1, 1, PackEntry::kTemplate},
      {kKnife, 1, PackEntry::kTemplate},  {399, 3, PackEntry::kTemplate},
      {400, 1, PackEntry::kNoObject},     {49999, 1, PackEntry::kNoObject},
      {50000, 1, PackEntry::kInstance},   {50000 + 49899, 2, PackEntry::kInstance},
      {50000 + 49900, 1, PackEntry::kNoObject}, {-7, 1, PackEntry::kNoObject},
  };
  for (const Case& c : cases) EXPECT_EQ(pack_entry(c.id, c.count), c.entry) << c.id << " * " << c.count;
  player.inventory_ids[3] = 4;
  player.inventory_counts[3] = 1;
  EXPECT_EQ(pack_entry(3), PackEntry::kHeader);
  EXPECT_EQ(pack_entry(-1), PackEntry::kEmpty);
  EXPECT_EQ(pack_entry(kInventoryRows), PackEntry::kEmpty);
}

// Rows whose object does not read are set aside, the rest closing up in their
// order; the chooser's headers are no damage and stay. A pack about to be saved
// gets them back, as they were, in its empty rows.
TEST_F(InventoryTest, RowsWhoseObjectsDoNotReadAreSetAsideAndPutBackWhole) {
  ASSERT_EQ(give_object(kBread, 1), 0);
  ASSERT_EQ(give_object(kKnife, 2), 1);
  const int32_t bread_id = player.inventory_ids[0], knife_id = player.inventory_ids[1];
  object_store.object_instances[knife_id - kFirstInstanceId].name[0] = 0;  // a nameless record
  const int32_t free_id = kFirstInstanceId + 3000;                          // a record the file lost
  struct Row {
    int32_t id, count;
  };
  const Row pack[] = {{7, 1}, {bread_id, 1}, {knife_id, 2}, {free_id, 4}, {kShirt, 1}, {8, 1}, {7, 5}, {123456, 9}};
  std::memset(player.inventory_ids, 0, sizeof player.inventory_ids);
  std::memset(player.inventory_counts, 0, sizeof player.inventory_counts);
  for (int row = 0; row < 8; ++row) {
    player.inventory_ids[row] = pack[row].id;
    player.inventory_counts[row] = pack[row].count;
  }
  const Player loaded = player;

  EXPECT_EQ(set_aside_unread_rows(), 4);
  // Shown: the header, the bread, the shirt of the catalogue and the header;
  // set aside: the nameless knife, the lost record, the undefined template 7
  // (count 5, so no header) and the id of nothing.
  const std::vector<int32_t> shown = {7, bread_id, kShirt, 8, 0};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(player.inventory_ids[row], shown[size_t(row)]) << row;
  EXPECT_EQ(set_aside_rows.rows, 4);
  EXPECT_EQ(pack_rows(), kInventoryRows - 4);
  EXPECT_FLOAT_EQ(player.carried_weight, 1.0f) << "the things set aside weigh nothing he can feel";

  Player saved = player;
  ASSERT_TRUE(put_back_set_aside_rows(saved));
  auto rows_of = [](const Player& p) {
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (int row = 0; row < kInventoryRows; ++row)
      if (p.inventory_ids[row] != 0) rows.emplace_back(p.inventory_ids[row], p.inventory_counts[row]);
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  EXPECT_EQ(rows_of(saved), rows_of(loaded));
  EXPECT_EQ(set_aside_rows.rows, 4) << "kept for the next save too";

  // A pack with fewer empty rows than there are rows set aside takes none.
  for (int row = 0; row < kInventoryRows; ++row) {
    saved.inventory_ids[row] = row < kInventoryRows - 3 ? bread_id : 0;
    saved.inventory_counts[row] = 1;
  }
  const Player full = saved;
  EXPECT_FALSE(put_back_set_aside_rows(saved));
  EXPECT_EQ(rows_of(saved), rows_of(full));
}

// While rows are set aside the pack keeps a row free for each of them, however
// things come in; their objects' slots go to no new object, and the object
// maintenance leaves them alone.
TEST_F(InventoryTest, RowsSetAsideKeepTheirRoomAndTheirSlots) {
  set_aside_rows.rows = 3;
  for (int n = 0; n < 3; ++n) {
    set_aside_rows.ids[n] = kFirstInstanceId + n;  // the first free slots
    set_aside_rows.counts[n] = 1;
  }
  const int rows = kInventoryRows - 3;
  ASSERT_EQ(pack_rows(), rows);
  for (int row = 0; row < rows; ++row) {
    object_store.object_templates[300] = make("Stone", kClassTool, 1.0f);
    object_store.object_templates[300].value = float(row);
    ASSERT_EQ(give_object(300, 1), row);
    ASSERT_GE(player.inventory_ids[row], kFirstInstanceId + 3) << "a slot of a row set aside was given";
  }
  EXPECT_EQ(give_object(kKnife, 1), kNoRow);
  EXPECT_EQ(notebox_state.lastnote, "!Your pack is full.");
  EXPECT_EQ(split_stack(rows - 1), kNoRow);
  for (int row = rows; row < kInventoryRows; ++row) EXPECT_EQ(player.inventory_ids[row], 0) << row;

  // The chooser's headers give way within the rows the pack may fill.
  sort_inventory_by_class();
  int objects = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    if (row >= rows) {
      EXPECT_EQ(player.inventory_ids[row], 0) << row;
    }
    objects += pack_entry(row) == PackEntry::kInstance;
  }
  EXPECT_EQ(objects, rows);
  Player saved = player;
  EXPECT_TRUE(put_back_set_aside_rows(saved));

  // Picking up stops that many rows earlier: at 42 rows, not 45.
  while (player.inventory_ids[42] != 0) remove_object(0, 1);
  ASSERT_NE(player.inventory_ids[41], 0);
  const int32_t knife = create_object(kKnife);
  ASSERT_TRUE(add_thing(kThingItem, player_position.player_x, player_position.player_y, knife, 1));
  EXPECT_EQ(pick_up_thing(0, 1), 0) << "the pack is as full as the pick-up allows";
  EXPECT_EQ(player.inventory_ids[42], 0);

  // Maintenance frees slots nobody holds, never those of rows set aside.
  for (int s = 0; s < 3; ++s) {
    object_store.object_instances[s] = make("Kept aside", kClassTool, 1.0f);
    object_store.object_instances[s].name[0] = 0;
  }
  for (int round = 0; round < 3; ++round) maintain_objects();
  for (int s = 0; s < 3; ++s) EXPECT_EQ(object_store.object_instances[s].object_class, kClassTool) << s;
}

}  // namespace
}  // namespace ndv
