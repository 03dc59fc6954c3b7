// Protection by damage kind, coverage, worn and natural protection, armour wear,
// the wielding hands and word lists.
#include "ndv/creatures/protection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {
namespace {

// Builds a worn garment whose six class bytes are base to base+5. Each listed part p sets bit p %
// 8 of cover[p / 8]; part 18, for example, sets bit 2 of cover[2].
ObjectRecord garment(const char* name, std::initializer_list<int> parts, int base) {
  ObjectRecord o = cleared_object_record(kClassClothing);
  record_bytes::set_text(o.name, sizeof o.name, name);
  for (int i = 0; i < 6; ++i) o.class_bytes[i] = uint8_t(base + i);
  for (int p : parts) o.cover[p / 8] |= uint8_t(1 << (p % 8));
  o.flags = kWorn;
  o.value = 100;
  o.weight = o.full_weight = 10;
  return o;
}

// The weapon's group word goes in second_text, which the hand and group lookups read.
ObjectRecord weapon(const char* name, const char* group) {
  ObjectRecord o = cleared_object_record(kClassWeapon);
  record_bytes::set_text(o.name, sizeof o.name, name);
  record_bytes::set_text(o.second_text, sizeof o.second_text, group);
  return o;
}

// Runs without an emulated machine. carry() fills instance slots from 5 upwards and inventory rows
// from 0 upwards, so the first carried object is id kFirstInstanceId + 5 in row 0, and it returns
// the row it used.
class Protection : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::reset_run_state();
  }
  // Puts an object into an instance slot and the next inventory row.
  int carry(const ObjectRecord& o) {
    int slot = next_slot_++;
    object_store.object_instances[slot] = o;
    player.inventory_ids[next_row_] = kFirstInstanceId + slot;
    player.inventory_counts[next_row_] = 1;
    return next_row_++;
  }
  int next_slot_ = 5, next_row_ = 0;
};

// With bytes 10 to 15, kinds 0 to 6 read bytes 0, 4, 1, 3, 2, 5 and 5. Kinds outside that range
// give 0. The average is 75 / 6 truncated to 12, and a garment of all-zero bytes still averages 1.
TEST_F(Protection, BytesByDamageKind) {
  object_store.current_object = garment("Coat", {}, 10);  // bytes 58..63 = 10..15
  const int expected[7] = {10, 14, 11, 13, 12, 15, 15};
  for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(item_protection(kind), expected[kind]) << kind;
  EXPECT_EQ(item_protection(7), 0);
  EXPECT_EQ(item_protection(-1), 0);
  EXPECT_EQ(item_protection(kAverageProtection), 12);  // 75 / 6
  object_store.current_object = garment("Rag", {}, 0);
  for (auto& b : object_store.current_object.class_bytes) b = 0;
  EXPECT_EQ(item_protection(kAverageProtection), 1);
}

// Parts 0, 8, 9, 18 and 23 fall in all three cover bytes; part 24 lies past them and is never
// covered.
TEST_F(Protection, CoverageBitsAcrossTheThreeBytes) {
  object_store.current_object = garment("Odd", {kPartSkull, kPartHand, kPartThorax, kPartWing, 23}, 1);
  for (int part = 0; part < 24; ++part) {
    bool covered = part == 0 || part == 8 || part == 9 || part == 18 || part == 23;
    EXPECT_EQ(item_covers_part(part), covered ? 1 : 0) << part;
  }
  EXPECT_EQ(item_covers_part(24), 0);
}

// Worn protection adds up every flagged garment that covers the part: thorax under blunt is 2 + 3.
// The unflagged carried coat adds nothing despite its base of 50.
TEST_F(Protection, WornAndNaturalProtection) {
  carry(garment("Coat", {kPartThorax, kPartAbdomen}, 2));
  carry(garment("Second coat", {kPartThorax}, 3));
  ObjectRecord carried = garment("Carried coat", {kPartThorax}, 50);
  carried.flags = 0;
  carry(carried);
  EXPECT_EQ(worn_protection(kPartThorax, kDamageBlunt), 5);
  EXPECT_EQ(worn_protection(kPartAbdomen, kDamageEdge), 3);
  EXPECT_EQ(worn_protection(kPartHand, kDamageBlunt), 0);

  Creature& bear = scene_creatures.creature_table[4];
  bear.body = 4;
  const uint8_t hide[6] = {4, 2, 3, 4, 2, 4};
  std::memcpy(bear.protection, hide, 6);
  object_store.object_templates[260] = garment("Helm", {kPartSkull, kPartEye}, 7);
  bear.worn[2] = 260;
  EXPECT_EQ(natural_protection(4, kPartThorax, kDamageFreezing), 4);
  EXPECT_EQ(natural_protection(4, kPartEye, kDamageBlunt), 0);
  // Creature protection adds the worn template's byte to the hide: the eye under blunt has no hide
  // but the helm's 7, while the skull under point gets the helm's 9 plus the hide's 2.
  EXPECT_EQ(creature_protection(4, kPartEye, kDamageBlunt), 7);
  EXPECT_EQ(creature_protection(4, kPartSkull, kDamagePoint), 9 + 2);
  EXPECT_EQ(creature_protection(4, kPartThorax, kDamageCrushing), 2);
}

// Each blow on the thorax takes 1% to 10% of the shirt's full weight off its weight, and the same
// fraction off its value. From weight 10 and value 100, a fraction of 0.05 leaves 9.5 pounds and
// 95. The carried load is rechecked as the shirt plus the cap's 10. The loop stops when row 0 no
// longer holds the shirt, or after 200 blows.
TEST_F(Protection, ArmourWearsDownAndBreaks) {
  seed_random(1);
  int row = carry(garment("Ring Shirt", {kPartThorax}, 3));
  carry(garment("Cap", {kPartSkull}, 1));
  int32_t id = player.inventory_ids[row];
  ObjectRecord& shirt = object_store.object_instances[id - kFirstInstanceId];
  int blows = 0;
  while (player.inventory_ids[0] == id && blows < 200) {
    float weight = shirt.weight, value = shirt.value;
    wear_armour(kPartThorax);
    ++blows;
    if (player.inventory_ids[0] != id) break;
    EXPECT_FLOAT_EQ(player.carried_weight, shirt.weight + 10) << "his load as the shirt wears";
    float f = (weight - shirt.weight) / shirt.full_weight;
    EXPECT_GE(f, 0.0099f);
    EXPECT_LE(f, 0.1001f);
    EXPECT_NEAR(shirt.value, value - value * f, 0.01f);
  }
  EXPECT_LT(blows, 200);
  // The removed shirt's instance is still readable: it broke below a tenth of its full weight with
  // no value left.
  EXPECT_LT(shirt.weight, shirt.full_weight / 10);
  EXPECT_EQ(shirt.value, 0);
  // The pack closed the gap: the cap moved up and kept its weight.
  EXPECT_STREQ(object_store.object_instances[player.inventory_ids[0] - kFirstInstanceId].name, "Cap");
  EXPECT_EQ(object_store.object_instances[player.inventory_ids[0] - kFirstInstanceId].weight, 10);
}

// Wielding(1) and Wielding(2) return the primary and secondary hand's row, or kNoRow when that
// hand is empty.
TEST_F(Protection, WieldingHandsAndPreferredWeapon) {
  EXPECT_EQ(Wielding(1), kNoRow);
  ObjectRecord axe = weapon("Handaxe", "AXE");
  axe.flags = kWieldedSecondary;
  int axe_row = carry(weapon("Knife", "DAGGER"));
  axe_row = carry(axe);
  EXPECT_EQ(Wielding(1), kNoRow);
  EXPECT_EQ(Wielding(2), axe_row);
  // Results pinned with a knife and a secondary handaxe carried: a word list holding a carried
  // group, or a word containing it, gives 1; "HANDAX" gives 2; an unrelated word gives 0.
  EXPECT_EQ(preferred_weapon(" DAGGER AXE SWORD "), 1);
  EXPECT_EQ(preferred_weapon("HANDAXE"), 1);  // its group "AXE" is in the word
  EXPECT_EQ(preferred_weapon("HANDAX"), 2);
  EXPECT_EQ(preferred_weapon("SHOVEL"), 0);

  ObjectRecord knife = weapon("Hunting knife", "DAGGER");
  knife.flags = kWieldedPrimary;
  int knife_row = carry(knife);
  EXPECT_EQ(Wielding(1), knife_row);
  EXPECT_EQ(preferred_weapon(" DAGGER AXE SWORD "), 1);
  EXPECT_EQ(preferred_weapon("HUNTING"), 1);
  // An item without a group text belongs to no group.
  object_store.object_instances[player.inventory_ids[knife_row] - kFirstInstanceId].second_text[0] = 0;
  EXPECT_EQ(preferred_weapon(" CLUB "), 0);
}

// Star lists are matched case-sensitively inside the name: "BOW" is found in "LONGBOW", but a list
// without a closing star does not match "ARROW". An empty list matches nothing, and "NET" is found
// inside "FISHING NET".
TEST(StarList, Matching) {
  EXPECT_EQ(star_list_match("BOW*ARROW*", "LONGBOW"), 1);
  EXPECT_EQ(star_list_match("BOW*ARROW", "ARROW"), 0);
  EXPECT_EQ(star_list_match("BOW*ARROW*", "arrow"), 0);
  EXPECT_EQ(star_list_match("", "ANYTHING"), 0);
  EXPECT_EQ(star_list_match("NET*", "FISHING NET"), 1);
}

}  // namespace
}  // namespace ndv
