// The thing list: stacking, room-making, lookups and the full list.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "ndv/base/player_position.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"

namespace ndv {
namespace {

class ThingListTest : public ::testing::Test {
 protected:
  // The writes below come after the reset so that any clearing it does cannot undo them; the
  // player's cell (40, 20) is what the lookups "around the player" measure from.
  void SetUp() override {
    pc::reset_run_state();
    std::strcpy(object_store.object_templates[12].name, "Spear");
    std::strcpy(object_store.object_templates[13].name, "Fish spear");
    player_position.player_x = 40;
    player_position.player_y = 20;
  }
  // Counts entries from the front up to the first one whose kind is 0; a removed entry has a
  // non-zero kind, so it still counts as used, which is how the sweep test sees 192.
  int used_entries() const {
    int n = 0;
    while (n < kThingListSize && thing_list[size_t(n)].kind != 0) ++n;
    return n;
  }
};

// A thing's count and number, changed to any value in a file, are read where
// a sum with the day counter still fits; a value in range is read as it is.
TEST_F(ThingListTest, AThingsNumbersAreReadWithinReckoning) {
  // Stored values are clamped into -1,000,000,000..1,000,000,000: 0x80000000 (the most negative
  // 32-bit value) reads as -1e9, 0x7FFFFFFF as 1e9, while -2 and 1234 pass through unchanged.
  const struct {
    uint32_t stored;
    int32_t read;
  } cases[] = {{0x80000000u, -1000000000}, {0x7FFFFFFFu, 1000000000}, {0xFFFFFFFEu, -2}, {1234u, 1234}};
  for (const auto& c : cases) {
    std::array<uint8_t, kThingBytes> bytes{};
    // Writes the value little-endian into both bytes 3..6 (count) and 7..10 (id); for 1234 =
    // 0x04D2 that gives bytes[3] = 0xD2, bytes[4] = 0x04 and the rest 0.
    for (int i = 0; i < 4; ++i) bytes[size_t(3 + i)] = bytes[size_t(7 + i)] = uint8_t(c.stored >> (8 * i));
    const Thing thing = read_thing(bytes);
    EXPECT_EQ(thing.count, c.read) << c.stored;
    EXPECT_EQ(thing.id, c.read) << c.stored;
  }
}

TEST_F(ThingListTest, TheRecordIsElevenLittleEndianBytes) {
  // Byte 0 is x, byte 1 y, byte 2 kind; 0x78 0x56 0x34 0x12 is the count 0x12345678, and FE FF FF
  // FF is the signed id -2.
  const std::array<uint8_t, kThingBytes> bytes = {0x15, 0x0D, 0x01, 0x78, 0x56, 0x34, 0x12,
                                                  0xFE, 0xFF, 0xFF, 0xFF};
  Thing thing = read_thing(bytes);
  EXPECT_EQ(thing.x, 0x15);
  EXPECT_EQ(thing.y, 0x0D);
  EXPECT_EQ(thing.kind, 1);
  EXPECT_EQ(thing.count, 0x12345678);
  EXPECT_EQ(thing.id, -2);
  std::array<uint8_t, kThingBytes> back{};
  // Writing the read record back must give the same eleven bytes, so reading and writing use one
  // layout.
  write_thing(thing, back);
  EXPECT_EQ(back, bytes);
}

TEST_F(ThingListTest, EqualItemsStackOnlyOnTheSameCellAndOnlyOntoACount) {
  add_thing(kThingItem, 30, 20, 12, 3);
  add_thing(kThingItem, 30, 20, 12, 2);  // same cell, same object: one stack
  EXPECT_EQ(used_entries(), 1);
  EXPECT_EQ(thing_list[0].count, 5);
  add_thing(kThingItem, 31, 20, 12, 1);  // the cell beside it
  add_thing(kThingItem, 30, 20, 13, 1);  // another object
  add_thing(kThingFire, 30, 20, 0, 50);  // fires never stack
  add_thing(kThingFire, 30, 20, 0, 50);
  // Five entries: the stack of 5, the neighbour cell, the other object and the two fires.
  EXPECT_EQ(used_entries(), 5);
  thing_list[0].count = 0;
  add_thing(kThingItem, 30, 20, 12, 1);  // an emptied stack takes nothing
  EXPECT_EQ(used_entries(), 6);
}

TEST_F(ThingListTest, TheHundredAndNinetySecondThingSweepsAshesAndBlood) {
  // Thirds of ashes, blood and fire at i % 3 == 0, 1 and 2; the 63 fires sit at indexes 2, 5, ...
  // 188.
  for (int i = 0; i < 191; ++i) add_thing(i % 3 == 0 ? kThingAshes : i % 3 == 1 ? kThingBlood : kThingFire, 30, 20, 0, 1);
  EXPECT_EQ(thing_list[0].kind, kThingAshes);  // 191 entries: nothing swept yet
  // The 192nd add sweeps first and then takes index 191, so the 63 old fires plus this one leave
  // 64 entries after compaction, the new fire last at index 63.
  add_thing(kThingFire, 31, 21, 0, 60);
  for (int i = 0; i < 191; ++i) EXPECT_EQ(thing_list[size_t(i)].kind, i % 3 == 2 ? kThingFire : kThingRemoved) << i;
  EXPECT_EQ(used_entries(), 192);  // removed entries keep their places
  compact_things();
  EXPECT_EQ(used_entries(), 64);
  EXPECT_EQ(thing_list[63].x, 31);
}

TEST_F(ThingListTest, AFullListRefusesAndKeepsItsLastEntry) {
  // The sweep only clears ashes and blood, so 199 fires plus the creature fill indexes 0..199 and
  // nothing can be freed for a 201st.
  for (int i = 0; i < 199; ++i) ASSERT_TRUE(add_thing(kThingFire, 30, 20, 0, 1));
  ASSERT_TRUE(add_thing(kThingCreature, 33, 22, 1007, 1));
  EXPECT_FALSE(add_thing(kThingFire, 30, 20, 0, 1));
  EXPECT_EQ(thing_list[199].kind, kThingCreature);
  // Id 1007 is looked up as creature number 7, the id less 1000.
  EXPECT_EQ(creature_at(33, 22), 7);
}

TEST_F(ThingListTest, FindThingSearchesFromTheEndAndAroundThePlayer) {
  add_thing(kThingFire, 41, 21, 0, 1);  // index 0: next to the player
  add_thing(kThingFire, 40, 20, 0, 1);  // index 1: on the player's cell
  add_thing(kThingFire, 42, 20, 0, 1);  // index 2: two steps away
  add_thing(kThingTrap, 39, 19, 1, 0);  // index 3
  // With (0, 0) the search covers the player's cell and the cells one step round it, from the end:
  // index 2 is two steps away, so index 1 is found first.
  EXPECT_EQ(find_thing(kThingFire, 0, 0), 1);
  EXPECT_EQ(find_thing(kThingFire, 42, 20), 2);
  EXPECT_EQ(find_thing(kThingFire, 43, 20), kNone);
  EXPECT_EQ(find_thing(kThingTrap, 0, 0), 3);
  // Returns 1 for the trap at (39, 19), one diagonal step away, and 0 when no thing of the kind is
  // near.
  EXPECT_EQ(thing_near_player(kThingTrap), 1);
  EXPECT_EQ(thing_near_player(kThingAshes), 0);
  remove_thing(1);
  EXPECT_EQ(find_thing(kThingFire, 0, 0), 0);
  EXPECT_EQ(thing_near_player(kThingTrap), 1);  // a removed entry does not end the list
}

TEST_F(ThingListTest, CreatureLookupsSeeOnlyCreaturesOnTheMap) {
  add_thing(kThingHiddenPerson, 30, 20, 1002, 1);
  add_thing(kThingOldCreature, 31, 20, 1003, 1);
  add_thing(kThingCreature, 32, 20, 1004, 1);
  // Hidden people and old creatures are on the list but not counted as creatures on the map.
  EXPECT_EQ(creature_at(30, 20), kNone);
  EXPECT_EQ(creature_at(31, 20), kNone);
  EXPECT_EQ(creature_at(32, 20), 4);
  // Number 2 (id 1002) belongs to the hidden person, so no creature entry matches; 4 and 1004 both
  // find index 2.
  EXPECT_EQ(creature_thing_index(2), kNone);
  EXPECT_EQ(creature_thing_index(4), 2);
  EXPECT_EQ(creature_thing_index(1004), 2);
  locate_creature(1004);
  EXPECT_EQ(prompt_answers.target_x, 32);
  EXPECT_EQ(prompt_answers.target_y, 20);
  // Number 3 is the old creature, not found, so the target falls back to (0, 0).
  locate_creature(3);
  EXPECT_EQ(prompt_answers.target_x, 0);
  EXPECT_EQ(prompt_answers.target_y, 0);
}

TEST_F(ThingListTest, ItemLookupsByClassAndType) {
  object_store.object_templates[12].object_class = kClassWeapon;
  object_store.object_templates[12].type = 3;
  object_store.object_templates[13].object_class = kClassWeapon;
  object_store.object_templates[13].type = 5;
  add_thing(kThingItem, 30, 20, 12, 1);
  add_thing(kThingItem, 30, 20, 13, 1);
  add_thing(kThingItem, 31, 20, 13, 1);
  EXPECT_EQ(find_item_of_class_at(kClassWeapon, 30, 20), 1);  // from the end
  EXPECT_EQ(find_item_of_class_at(kClassFood, 30, 20), kNone);
  EXPECT_EQ(find_item_of_type_at(30, 20, 5, 0), 1);
  // Index 0 holds template 12, whose type 3 is the second type asked for.
  EXPECT_EQ(find_item_of_type_at(30, 20, 9, 3), 0);  // from the front, either type
  EXPECT_EQ(find_item_of_type_at(32, 20, 5, 0), kNone);
}

TEST_F(ThingListTest, TakingOneLeavesTheRestAndTheLastGoes) {
  add_thing(kThingItem, 30, 20, 12, 2);
  // A count of 2 drops to 1; taking the last one removes the entry instead of leaving a count of
  // 0.
  take_one_thing(0);
  EXPECT_EQ(thing_list[0].count, 1);
  take_one_thing(0);
  EXPECT_EQ(thing_list[0].kind, kThingRemoved);
}

}  // namespace
}  // namespace ndv
