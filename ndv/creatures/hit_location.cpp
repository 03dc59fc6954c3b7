/*
 * Maps a to-hit roll to a body part, and a missile's distance to a to-hit modifier. Each aiming
 * zone is a table of cumulative d100 bands read from first to last. hit_location draws again until
 * the band names a part the body type has, then draws a side into combat.hit_side for paired
 * parts. missile_range_modifier converts cell distance by the map scale, rejects classes outside
 * 0..8 and distances beyond the class maximum, and picks the modifier of the highest band start
 * reached.
 */
#include "ndv/creatures/hit_location.h"

#include <algorithm>
#include <cstdlib>

#include "ndv/base/random.h"

namespace ndv {

namespace {

struct Band {
  int last;  // the highest d100 of the band
  // The part hit, or kRedraw for a band that names no part.
  int part;
};

// Marks a band with no part; hit_location draws again when it comes up.
constexpr int kRedraw = -1;

// Each band runs from the previous band's last + 1 up to its own last: a head roll of 17..20 hits
// the eye.
constexpr Band kHeadZone[] = {
    {16, kPartSkull}, {20, kPartEye}, {27, kPartFace}, {43, kPartNeck}, {75, kPartShoulder},
    {79, kPartUpperArm}, {81, kPartElbow}, {85, kPartForearm}, {89, kPartHand}, {94, kPartWing},
    {97, kPartThorax}, {98, kPartAbdomen}, {100, kPartHip},
};
constexpr Band kArmsZone[] = {
    {1, kPartSkull}, {2, kPartEye}, {3, kPartHip}, {5, kPartFace}, {7, kPartNeck},
    {21, kPartShoulder}, {33, kPartUpperArm}, {39, kPartElbow}, {69, kPartForearm},
    {89, kPartHand}, {95, kPartWing}, {97, kPartThorax}, {98, kPartAbdomen}, {100, kPartHip},
};
constexpr Band kBodyZone[] = {
    {2, kPartSkull}, {4, kPartEye}, {6, kPartFace}, {8, kPartNeck}, {16, kPartShoulder},
    {24, kPartUpperArm}, {28, kPartElbow}, {32, kPartForearm}, {34, kPartHand}, {40, kPartWing},
    {55, kPartThorax}, {67, kPartAbdomen}, {84, kPartHip}, {85, kPartGroin}, {87, kPartTail},
    {95, kPartThigh}, {97, kPartKnee}, {100, kPartCalf},
};
// Rolls of 96..100 in the legs zone name no part and are drawn again.
constexpr Band kLegsZone[] = {
    {2, kPartForearm}, {4, kPartHand}, {6, kPartThorax}, {11, kPartAbdomen}, {25, kPartHip},
    {27, kPartGroin}, {33, kPartTail}, {63, kPartThigh}, {75, kPartKnee}, {89, kPartCalf},
    {95, kPartFoot}, {100, kRedraw},
};

template <size_t N>
int part_of_roll(const Band (&zone)[N], int d) {
  for (const Band& band : zone)
    if (d <= band.last) return band.part;
  // Reached only when d is above 100, past every table's last band.
  return kRedraw;
}

}  // namespace

int zone_part(int zone, int d) {
  switch (zone) {
    case kZoneHead: return part_of_roll(kHeadZone, d);
    case kZoneArms: return part_of_roll(kArmsZone, d);
    case kZoneBody: return part_of_roll(kBodyZone, d);
    // Any zone other than head, arms or body reads the legs table.
    default: return part_of_roll(kLegsZone, d);
  }
}

namespace {

// Distance bands: below 3, 3..4, 5..11, 12..29, 30..59, 60..119, 120 on.
constexpr int kBandStarts[] = {0, 3, 5, 12, 30, 60, 120};
constexpr int kOut = kOutOfRange;
// The maximum is in converted distance units; modifier holds one value for each of the seven
// bands.
struct RangeClass {
  int maximum;
  int modifier[7];
};
// Indexed by throwing class 0..8.
constexpr RangeClass kRangeClasses[9] = {
    {30, {-10, -25, -50, -75, kOut, kOut, kOut}},
    {60, {0, -5, -10, -20, -40, kOut, kOut}},
    {30, {0, -10, -20, -50, kOut, kOut, kOut}},
    {30, {0, -5, -15, -50, kOut, kOut, kOut}},
    {60, {-5, -10, -15, -30, -60, kOut, kOut}},
    {240, {20, 10, 5, 0, -15, -40, -80}},
    {120, {20, 10, 0, 0, -25, -60, kOut}},
    {240, {20, 10, 5, 0, -15, -40, -80}},
    {60, {30, 15, 5, 0, -30, kOut, kOut}},
};

}  // namespace

bool part_is_sided(int part) {
  switch (part) {
    case kPartEye: case kPartShoulder: case kPartUpperArm: case kPartElbow: case kPartForearm:
    case kPartHand: case kPartHip: case kPartThigh: case kPartKnee: case kPartCalf:
    case kPartFoot: case kPartWing:
      return true;
    default:
      return false;
  }
}

bool body_has_part(int body_type, int part) {
  // Body type 1 lacks tail and wings. Type 11 keeps only skull, eye, face, neck and tail, since
  // those enum values end at kPartNeck.
  if (body_type == 1) return part != kPartTail && part != kPartWing;
  if (body_type == 11) return part <= kPartNeck || part == kPartTail;
  return true;
}

int hit_location(int zone, int body_type) {
  combat.hit_side = kNoSide;
  // With kZoneGivenPart the second argument is returned as the part itself, without the body
  // check.
  int part = body_type;
  if (zone != kZoneGivenPart) {
    do {
      // The loop ends only when a drawn part exists on the body type.
      part = zone_part(zone, rnd(100) + 1);
    } while (part == kRedraw || !body_has_part(body_type, part));
  }
  if (part_is_sided(part)) combat.hit_side = uint8_t(rnd(2));
  return part;
}

int missile_range_modifier(int x1, int y1, int x2, int y2, int scale, int throwing_class) {
  if (throwing_class < 0 || throwing_class > 8) return kOutOfRange;
  // Example: 10 cells at scale 300 give 3000 / 165 = 18 in integer division. That falls in band
  // 12..29 (index 3), so class 1 gives -20.
  int distance = std::max(std::abs(x1 - x2), std::abs(y1 - y2)) * scale / 165;
  const RangeClass& rc = kRangeClasses[throwing_class];
  if (distance > rc.maximum) return kOutOfRange;
  int band = 0;
  for (int b = 0; b < 7; ++b)
    if (distance >= kBandStarts[b]) band = b;
  return rc.modifier[band];
}

}  // namespace ndv
