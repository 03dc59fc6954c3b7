// Dice, the tens of the condition checks, hit locations and missile ranges.
#include <gtest/gtest.h>

#include <set>

#include "ndv/base/random.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/skill_roll.h"

namespace ndv {
namespace {

TEST(Dice, SixSidedAndTens) {
  // A fixed seed makes the 3000 rolls repeat exactly. A count of zero or below rolls nothing and
  // gives 0.
  seed_random(2);
  EXPECT_EQ(roll_d6(0), 0);
  EXPECT_EQ(roll_d6(-3), 0);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(roll_d6(3));
  EXPECT_EQ(*seen.begin(), 3);
  // Three dice reach both ends of their range, from 3 to 18.
  EXPECT_EQ(*seen.rbegin(), 18);
  EXPECT_EQ(split_tens(17, 5), 2);
  EXPECT_EQ(split_tens(-15, 0), -1);
}

// zone_part maps a zone and a d100 value to a part. In the legs zone, values 96 to 100 map to no
// part, which is -1.
TEST(HitLocation, ZoneTables) {
  struct Case {
    int zone, d, part;
  } cases[] = {
      {kZoneHead, 16, kPartSkull},   {kZoneHead, 17, kPartEye},    {kZoneHead, 90, kPartWing},
      {kZoneHead, 100, kPartHip},    {kZoneArms, 3, kPartHip},     {kZoneArms, 40, kPartForearm},
      {kZoneArms, 95, kPartWing},    {kZoneBody, 85, kPartGroin},  {kZoneBody, 86, kPartTail},
      {kZoneBody, 100, kPartCalf},   {kZoneLegs, 1, kPartForearm}, {kZoneLegs, 33, kPartTail},
      {kZoneLegs, 95, kPartFoot},    {kZoneLegs, 96, -1},          {kZoneLegs, 100, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(zone_part(c.zone, c.d), c.part) << c.zone << "/" << c.d;
}

TEST(HitLocation, BodyTypesAndSides) {
  seed_random(4);
  // A given part comes back unchanged. An unsided part such as the thorax sets hit_side to
  // kNoSide.
  EXPECT_EQ(hit_location(kZoneGivenPart, kPartThorax), kPartThorax);
  EXPECT_EQ(combat.hit_side, kNoSide);
  std::set<int> sides;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(hit_location(kZoneGivenPart, kPartForearm), kPartForearm);
    sides.insert(combat.hit_side);
  }
  // A sided part such as the forearm gets side 0 or 1 at random, and over 50 calls both sides
  // appear.
  EXPECT_EQ(sides, (std::set<int>{0, 1}));

  // The second argument picks the body table. With 11, every legs hit lands on the tail.
  std::set<int> human_head, snake_legs, bear_arms;
  for (int i = 0; i < 4000; ++i) {
    int part = hit_location(kZoneHead, 1);
    human_head.insert(part);
    // A side is set exactly when the chosen part is sided.
    EXPECT_EQ(combat.hit_side != kNoSide, part_is_sided(part));
    snake_legs.insert(hit_location(kZoneLegs, 11));
    bear_arms.insert(hit_location(kZoneArms, 4));
  }
  EXPECT_EQ(human_head.count(kPartWing), 0u);
  EXPECT_EQ(human_head.count(kPartShoulder), 1u);
  EXPECT_EQ(snake_legs, (std::set<int>{kPartTail}));
  EXPECT_EQ(bear_arms.count(kPartWing), 1u);
  EXPECT_EQ(bear_arms.count(kPartHip), 1u);
}

TEST(MissileRange, ModifierTable) {
  struct Case {
    int cells, scale, cls, modifier;
  } cases[] = {
      {2, 300, 0, -25},  {5, 300, 0, -50},  {10, 300, 0, -75}, {17, 300, 0, kOutOfRange},
      {0, 300, 5, 20},   {1, 100, 8, 30},   {40, 300, 5, -40}, {100, 300, 5, -80},
      {400, 300, 5, kOutOfRange}, {66, 100, 6, -25}, {33, 300, 6, -60}, {100, 300, 1, kOutOfRange},
      {3, 300, 9, kOutOfRange},
  };
  // The target lies cells to the right and cells/2 up from the shooter. Past a class's limit, or
  // at any range for class 9, the result is kOutOfRange rather than a penalty.
  for (const Case& c : cases)
    EXPECT_EQ(missile_range_modifier(10, 10, 10 + c.cells, 10 - c.cells / 2, c.scale, c.cls),
              c.modifier)
        << c.cells << " cells, class " << c.cls;
}

}  // namespace
}  // namespace ndv
