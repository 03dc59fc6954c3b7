// Object records, the template and instance tables, and finding and making objects.
#include "ndv/items/object_database.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"

namespace ndv {
namespace {

using RecordBytes = std::array<uint8_t, kObjectRecordBytes>;

// Builds a record with the given name and class; every other field is as cleared_object_record
// leaves it.
ObjectRecord named(const char* name, uint8_t object_class = kClassTool) {
  ObjectRecord r = cleared_object_record(object_class);
  record_bytes::set_text(r.name, sizeof r.name, name);
  return r;
}

// An empty database: every template cleared, every instance slot free.
void reset_objects() {
  // Resetting the run state frees every instance slot.
  pc::reset_run_state();
  for (auto& t : object_store.object_templates) t = cleared_object_record();
}

TEST(ObjectRecord, EveryByteRoundTrips) {
  std::mt19937 gen(7);
  // Twenty random 79-byte images must survive reading and writing unchanged. Reading alone bounds
  // nothing; bound_object_record is a separate step.
  for (int round = 0; round < 20; ++round) {
    RecordBytes in;
    for (auto& b : in) b = uint8_t(gen());
    RecordBytes out{};
    write_object_record(read_object_record(in), out);
    EXPECT_EQ(in, out);
  }
}

// Records of random bytes, bounded as a read bounds them: every sum the game
// makes of their numbers with a loaded pack's counts fits its int (reckoned
// here wide): a creature's load and a whole pack row given to it, every
// number a number.
TEST(ObjectRecord, ARandomObjectsNumbersFitTheGamesSumsOnceRead) {
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
  std::mt19937 gen(23);
  for (int round = 0; round < 300; ++round) {
    RecordBytes in;
    for (auto& b : in) b = uint8_t(gen());
    ObjectRecord r = read_object_record(in);
    bound_object_record(r);
    // After bounding, value, weight and full weight are finite and not negative.
    for (float number : {r.value, r.weight, r.full_weight}) ASSERT_TRUE(std::isfinite(number) && number >= 0) << round;
    // The weight is rounded up to whole units before the integer sums.
    const int64_t weight = int64_t(std::ceil(r.weight));
    // Reckoned in 64 bits, a body's worth of this weight plus 255 of it in every creature item
    // slot must stay within INT32_MAX.
    ASSERT_LE(weight * kLargestBodyValue + kCreatureItems * 255 * weight, kIntMax) << round;
  }
}

// A pack of fifty rows of a loaded save's largest count, each of the heaviest
// thing a read keeps, weighs what the game's load reckons with.
TEST(ObjectRecord, TheHeaviestPackWeighsWithinALoad) {
  reset_objects();
  ObjectRecord heavy = named("Anvil");
  // A weight of 1e30 is far beyond any int. The bound must bring it down.
  heavy.weight = heavy.full_weight = 1e30f;
  bound_object_record(heavy);
  object_store.object_instances[0] = heavy;
  // Every pack row holds the same instance with the largest count a loaded save may have.
  for (int row = 0; row < kInventoryRows; ++row) {
    player.inventory_ids[row] = kFirstInstanceId;
    player.inventory_counts[row] = kLargestBodyValue;
  }
  count_weight();
  // The test expects the bounded pack to weigh exactly kLargestBodyValue.
  EXPECT_EQ(player.carried_weight, float(kLargestBodyValue));
  // Clears the pack so it does not carry over into later tests.
  pc::reset_run_state();
}

TEST(ObjectRecord, FieldsAtTheirOffsets) {
  ObjectRecord r{};
  r.object_class = 7;
  r.type = 18;
  std::strcpy(r.name, "Salmon");
  std::strcpy(r.second_text, "SWORD");
  r.days = 255;
  r.glyph = 121;
  r.value = 1.5f;
  r.class_bytes[0] = 200;
  r.class_bytes[5] = 9;
  r.flags = kWorn;
  r.extra = -2;
  r.cover[0] = 48;
  r.cover[2] = 8;
  r.quality = 10;
  r.weight = 2.0f;
  r.full_weight = 0.5f;
  RecordBytes b{};
  // The layout is class at 0, type at 1, name from 2, second text from 32, days at 52, glyph at
  // 53, value at 54..57, class bytes at 58..63, flags at 64, extra at 65..66, cover at 67..69,
  // quality at 70, weight at 71..74 and full weight at 75..78. Numbers are stored low byte first.
  write_object_record(r, b);
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[1], 18);
  EXPECT_EQ(std::memcmp(&b[2], "Salmon", 7), 0);
  EXPECT_EQ(std::memcmp(&b[32], "SWORD", 6), 0);
  EXPECT_EQ(b[52], 255);
  EXPECT_EQ(b[53], 121);
  EXPECT_EQ(b[57], 0x3F);  // 1.5f = 3FC00000
  EXPECT_EQ(b[56], 0xC0);
  EXPECT_EQ(b[58], 200);
  EXPECT_EQ(b[63], 9);
  EXPECT_EQ(b[64], 0x20);
  // extra is a 16-bit field: -2 is stored as FE FF.
  EXPECT_EQ(b[65], 0xFE);
  EXPECT_EQ(b[66], 0xFF);
  EXPECT_EQ(b[67], 48);
  EXPECT_EQ(b[69], 8);
  EXPECT_EQ(b[70], 10);
  EXPECT_EQ(b[74], 0x40);  // 2.0f
  EXPECT_EQ(b[78], 0x3F);  // 0.5f = 3F000000
}

TEST(ObjectDatabase, AnyObjLoadsNewObjectTemplatesAndInstances) {
  reset_objects();
  object_store.object_templates[5] = named("Fifth");
  object_store.object_instances[3] = named("Third instance");
  object_store.new_object = named("Being built");

  // Id 0 loads new_object, the record being built.
  EXPECT_EQ(AnyObj(0), 0);
  EXPECT_STREQ(object_store.current_object.name, "Being built");

  // A template id is copied into new_object first, then into current_object.
  EXPECT_EQ(AnyObj(5), 5);
  EXPECT_STREQ(object_store.current_object.name, "Fifth");
  EXPECT_STREQ(object_store.new_object.name, "Fifth") << "a template goes through object_store.new_object";

  // An instance id n reads slot n − 50000, so 50003 reads slot 3.
  EXPECT_EQ(AnyObj(50003), 50003);
  EXPECT_STREQ(object_store.current_object.name, "Third instance");

  // Ids that are no object never read outside the tables.
  for (int32_t stray : {400, 1000, 49999, 99900, -1}) {
    EXPECT_EQ(AnyObj(stray), 0) << stray;
    EXPECT_EQ(object_store.current_object.object_class, 0) << stray;
  }
  // load_compare_object resolves the id the same way but fills compare_object.
  EXPECT_EQ(load_compare_object(50003), 50003);
  EXPECT_STREQ(object_store.compare_object.name, "Third instance");
}

TEST(ObjectDatabase, CreateObjectCopiesIntoTheFirstFreeSlot) {
  reset_objects();
  object_store.object_templates[12] = named("Bracelet");
  object_store.object_instances[0] = named("Taken");
  // Slot 0 is taken, so the copy goes to slot 1 and returns 50001.
  EXPECT_EQ(create_object(12), 50001);
  EXPECT_STREQ(object_store.object_instances[1].name, "Bracelet");
  object_store.new_object = named("Fresh loaf", kClassFood);
  // Id 0 copies new_object instead of a template.
  EXPECT_EQ(create_object(0), 50002);
  EXPECT_STREQ(object_store.object_instances[2].name, "Fresh loaf");
  // An instance id is its own instance; nothing changes.
  EXPECT_EQ(create_object(50000), 50000);
  EXPECT_EQ(object_store.object_instances[3].object_class, 0);
  EXPECT_EQ(create_object(777), 0) << "no template has that id";
  // An id past the instances (a damaged creature's worn thing) is no object.
  for (int32_t stray : {99900, 2000000000}) EXPECT_EQ(create_object(stray), 0) << stray;
  EXPECT_EQ(object_store.object_instances[3].object_class, 0);
}

TEST(ObjectDatabase, MaintenanceRunsNearTheEndAndSparesWhatIsReferred) {
  reset_objects();
  seed_random(99);
  // Slots 0..49895 are filled, leaving only 49896..49899 free at the end.
  for (int s = 0; s < 49896; ++s) object_store.object_instances[s] = named("Old thing");
  // References in the pack, on the map, with creatures and in the carried things.
  std::vector<int> referred;
  for (int i = 0; i < 50; ++i) {
    // Pack row i refers to slot 900 × i, up to slot 44,100.
    player.inventory_ids[i] = 50000 + i * 900;
    player.inventory_counts[i] = 1;
    referred.push_back(i * 900);
  }
  for (int i = 0; i < kThingListSize; ++i) {
    thing_list[i] = Thing{30, 20, 1, 1, 50000 + 45000 + i * 3};
    referred.push_back(45000 + i * 3);
  }
  for (int c = 0; c < 10; ++c) {
    scene_creatures.creature_table[c].body = 1;
    scene_creatures.creature_table[c].wielded = 50000 + 46000 + c;
    referred.push_back(46000 + c);
    for (int k = 0; k < kCreatureItems; ++k) {
      scene_creatures.creature_table[c].Item[k] = 50000 + 47000 + c * 20 + k;
      referred.push_back(47000 + c * 20 + k);
    }
    for (int k = 0; k < kCreatureWorn; ++k) {
      scene_creatures.creature_table[c].worn[k] = 50000 + 48000 + c * 5 + k;
      referred.push_back(48000 + c * 5 + k);
    }
  }
  for (int i = 0; i < kCarriedThings; ++i) {
    uint8_t* thing = player.carried_things + i * kThingBytes;
    thing[2] = 1;
    record_bytes::put_i32(thing, 7, 50000 + 49000 + i);
    referred.push_back(49000 + i);
  }
  object_store.object_templates[20] = named("Spare");

  // The first free slot, 49896, is returned as 99896. The note shows that maintenance ran on that
  // same call.
  EXPECT_EQ(create_object(20), 99896) << "the slot found before the maintenance";
  EXPECT_EQ(notebox_state.lastnote, "#[Done. I was quick - don't you think?]");
  int free_slots = 0;
  for (int s = 0; s < 49896; ++s) free_slots += object_store.object_instances[s].object_class == 0;
  // With seed 99, maintenance frees between 4,000 and 5,000 of the old slots.
  EXPECT_GT(free_slots, 4000);
  EXPECT_LE(free_slots, 5000);
  // No slot referred to by the pack, the thing list, a creature or a carried thing is freed.
  for (int s : referred) EXPECT_EQ(object_store.object_instances[s].object_class, kClassTool) << "slot " << s;
  // The next object takes the first slot the maintenance freed.
  int32_t next = create_object(20);
  // The next creation takes a slot the maintenance freed, below the free tail.
  EXPECT_LT(next, 99896);
  EXPECT_STREQ(object_store.object_instances[next - 50000].name, "Spare");
}

TEST(ObjectDatabase, AFullTableMaintainsThenUsesAFreedSlot) {
  reset_objects();
  for (auto& o : object_store.object_instances) o = named("Old thing");
  object_store.object_templates[20] = named("Spare");
  // With all 49,900 slots full, creation must run maintenance first and then place the template in
  // a freed slot.
  int32_t id = create_object(20);
  ASSERT_GE(id, 50000);
  EXPECT_STREQ(object_store.object_instances[id - 50000].name, "Spare");
}

TEST(FindObject, MatchesTheQueryAtAWordEnd) {
  reset_objects();
  object_store.object_templates[1] = named("Axes");
  object_store.object_templates[2] = named("Hand axe");
  object_store.object_templates[3] = named("Rope");
  object_store.object_templates[4] = named("Leather rope");
  object_store.object_templates[5] = named("Roper");
  struct Case {
    const char* query;
    int exact;
    std::vector<int> expected;  // any of these
  };
  // A match must end where a word of the name ends, so "Axes" and "Roper" never match. An exact
  // query must equal the whole name.
  const Case cases[] = {
      {"AXE", 0, {2}},
      {"axe", 0, {2}},
      {"HAND AXE", 1, {2}},
      {"AXE", 1, {}},
      {"ROPE", 0, {3, 4}},
      {"ROPE", 1, {3}},
      {"OPE", 0, {3, 4}},
      {"SAW", 0, {}},
  };
  for (const Case& c : cases) {
    // The answer is drawn at random among the matches, so each case is checked over eight draws.
    for (int draw = 0; draw < 8; ++draw) {
      int found = find_object(std::string_view(c.query), c.exact);
      if (c.expected.empty()) {
        EXPECT_EQ(found, 0) << c.query;
      } else {
        EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), found), c.expected.end())
            << c.query << " gave " << found;
      }
    }
  }
  // Both leather rope and rope are found over enough draws.
  std::set<int> seen;
  // Fifty draws are enough to see both rope templates.
  for (int draw = 0; draw < 50; ++draw) seen.insert(find_object(std::string_view("ROPE"), 0));
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST(FindObject, UpperCasesInPlaceAndEmptyIsNothing) {
  reset_objects();
  object_store.object_templates[9] = named("Hand axe");
  char query[] = "hand axe";
  // A char buffer passed in is upper-cased in place.
  EXPECT_EQ(find_object(query, 1), 9);
  EXPECT_STREQ(query, "HAND AXE");
  char empty[] = "";
  // An empty query finds nothing and returns 0.
  EXPECT_EQ(find_object(empty, 0), 0);
}

TEST(FindObject, TheCopyInRecordZeroIsNeverAnAnswer) {
  reset_objects();
  object_store.object_templates[0] = named("Necklace", kClassValuable);
  object_store.object_templates[11] = named("Necklace", kClassValuable);
  for (int draw = 0; draw < 30; ++draw) {
    // Both a named query and *RANDOM* must answer 11, never the copy in record 0.
    EXPECT_EQ(find_object(std::string_view("NECKLACE"), 0), 11);
    EXPECT_EQ(find_object(std::string_view("*RANDOM*"), 0), 11);
  }
}

TEST(FindObject, RandomSkipsClearedTemplatesAndEndsOnAnEmptyCatalogue) {
  reset_objects();
  // With no template defined, a random draw returns 0 instead of searching forever.
  EXPECT_EQ(find_object(std::string_view("*RANDOM*"), 0), 0);
  object_store.object_templates[0] = named("Necklace");
  EXPECT_EQ(find_object(std::string_view("*random*"), 0), 0);
  object_store.object_templates[300] = named("Arrow");
  // The star-wrapped name at 301 and the empty name at 302 are never drawn, so only 300 can come
  // out.
  object_store.object_templates[301] = named("*hidden*");
  object_store.object_templates[302] = named("");
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(find_object(std::string_view("*RANDOM*"), 0), 300);
}

TEST(ObjectDatabase, FlagsOfAnInstanceSlot) {
  reset_objects();
  // The flag functions take a slot index, not an instance id.
  set_object_flag(4, kWorn);
  // A flag test returns 1 when any bit of the mask is set.
  EXPECT_EQ(test_object_flag(4, kWorn | kWieldedPrimary), 1);
  EXPECT_EQ(test_object_flag(4, kWieldedPrimary), 0);
  clear_object_flag(4, kWorn);
  EXPECT_EQ(object_store.object_instances[4].flags, 0);
  // A slot index at kInstanceCount lies outside the table and reads as 0.
  EXPECT_EQ(test_object_flag(kInstanceCount, kWorn), 0);
}

TEST(ObjectDatabase, StoreObjectWritesTheRowsInstance) {
  reset_objects();
  object_store.object_instances[7] = named("Knife");
  player.inventory_ids[2] = 50007;
  player.inventory_counts[2] = 1;
  AnyObj(50007);
  object_store.current_object.flags = kWieldedPrimary;
  // store_object writes current_object back to the instance that pack row 2 refers to, slot 7.
  store_object(2);
  EXPECT_EQ(object_store.object_instances[7].flags, kWieldedPrimary);
  // kNoRow leaves every instance unchanged.
  store_object(kNoRow);  // no row: nothing happens
}

}  // namespace
}  // namespace ndv
