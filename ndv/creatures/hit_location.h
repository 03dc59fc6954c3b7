// Where a blow lands: the body parts, the part struck in an aiming zone, and the
// range modifier of thrown and shot missiles.
#pragma once
#include <cstdint>

#include "ndv/creatures/combat_state.h"

namespace ndv {

enum BodyPart : int {
  kPartSkull = 0, kPartEye, kPartFace, kPartNeck, kPartShoulder, kPartUpperArm, kPartElbow,
  kPartForearm, kPartHand, kPartThorax, kPartAbdomen, kPartHip, kPartGroin, kPartThigh,
  kPartKnee, kPartCalf, kPartFoot, kPartTail, kPartWing,
};
constexpr int kBodyParts = 19;

// Aiming zones; kZoneGivenPart takes the part from the second argument.
enum AimingZone : int { kZoneHead = 0, kZoneArms = 1, kZoneBody = 2, kZoneLegs = 3 };
constexpr int kZoneGivenPart = 1000;


// 1 when a hit on the part has a side.
bool part_is_sided(int part);
// 1 when a creature of the body type has the part (humans lack tail and wings,
// snakes have only the head and the tail).
bool body_has_part(int body_type, int part);

// The part a d100 of 1..100 reads from a zone's table, before the body type is
// considered; -1 for the legs zone's 96..100, which are drawn again.
int zone_part(int zone, int d100);

// The part a blow aimed at a zone strikes on a body type, with its side in
// combat.hit_side; zone kZoneGivenPart returns the second argument as the part.
int hit_location(int zone, int body_type);

// The to-hit modifier of a missile of a throwing class (0..8) over the distance
// between two cells, scale 300 on a local map and 100 elsewhere; 1000 when out
// of range.
constexpr int kOutOfRange = 1000;
int missile_range_modifier(int x1, int y1, int x2, int y2, int scale, int throwing_class);

}  // namespace ndv
