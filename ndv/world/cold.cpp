/*
 * Runs the hourly cold check on the player. The felt temperature is raised under a roof and
 * overridden near fire, then averaged into body warmth. Each of the 17 body parts adds its worn
 * freezing protection and its own warmth to that. A part's band picks frostbite candidates and
 * sets a cold level, and the average over all parts can raise the level to 4..7. Weather keeps the
 * cold level between hours, so the level note prints only when it changes.
 */
#include "ndv/world/cold.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/sleep_state.h"
#include "ndv/creatures/hit_location.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/weather_state.h"

namespace ndv {

int own_warmth(int part) {
  // Indexed by body part 0..16; any other index gives 0.
  static constexpr int kOwnWarmth[17] = {8, 30, 8, 8, 8, 8, 15, 8, 8, 10, 10, 15, 20, 8, 15, 8, 8};
  return part >= 0 && part < 17 ? kOwnWarmth[part] : 0;
}

void frostbite_hour() {
  Weather& w = weather;
  // No check runs until the outdoor temperature has been set.
  if (weather.outdoor_temperature == kTemperatureNotSet) return;
  float felt = weather.outdoor_temperature;
  if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainRoofed)) felt += 15.0f;
  // Fire or ashes count only when fire terrain is near as well. A fire thing alone then lifts the
  // felt value further, to 100.
  if ((thing_near_player(kThingFire) || thing_near_player(kThingAshes)) &&
      terrain_near_player(terrain_byte::kFireBytes))
    felt = 60.0f;
  if (thing_near_player(kThingFire)) felt = 100.0f;
  // Body warmth moves halfway toward the felt value each hour: 20 with a felt -10 gives (20 - 10)
  // * 0.5 = 5.
  player.body_warmth = int32_t((float(player.body_warmth) + felt) * 0.5f);

  // The first candidate of each kind of frostbite, each later one replacing it
  // with chance 1 in 5: minor, serious, grievous.
  int chosen[3] = {-1, -1, -1};
  int level = -1;  // none: the last hour's level stays
  auto candidate = [&](int kind, int part) {
    if (chosen[kind] < 0 || rnd(5) == 1) chosen[kind] = part;
  };
  std::string freezing;
  int sum = 0;
  // Each matching part overwrites level, so the level ends at the band of the last part at or
  // below 2 in loop order, not the coldest one.
  for (int part = 0; part < 17; ++part) {
    const int warmth = worn_protection(part, kDamageFreezing) + own_warmth(part) + player.body_warmth;
    sum += warmth;
    if (warmth < -20) {
      level = 0;
      candidate(2, part);
    } else if (warmth < -15) {
      level = 1;
      candidate(1, part);
    } else if (warmth <= -5) {
      level = 2;
      // A warmth of exactly -15 makes the part a candidate for both serious and minor frostbite.
      if (warmth == -15) candidate(1, part);
      candidate(0, part);
    } else if (warmth <= 2) {
      level = 3;
      freezing += body_part_name(part) + ", ";
    }
  }
  // Integer division truncates. A sum of 280 gives 16, so level 4 replaces whatever the parts set.
  const int average = sum / 17;
  if (average >= 45) level = 7;
  else if (average >= 35) level = 6;
  else if (average >= 25) level = 5;
  else if (average >= 16) level = 4;
  // The wake code follows the average alone, whatever the level.
  if (average < 20) sleep_state.wake_code = kColdWake;

  // Level -1 means no part was at 2 or below and the average was under 16. Nothing prints, and the
  // stored level stays.
  if (level >= 0 && level != w.cold_level) {
    static constexpr const char* kColdNotes[8] = {"*hG", "*hG", "*hH", "*hI", "*hS", "*hJ", "*hK", "*hL"};
    print_note(kColdNotes[level]);
    w.cold_level = level;
  }
  if (!freezing.empty()) {
    // Swaps the trailing ", " for a full stop.
    freezing.replace(freezing.size() - 2, 2, ".");
    print_note(":Your following bodyparts are freezing: " + freezing);
  }
  static constexpr const char* kFrostbite[3][2] = {{":You got a minor frostbite to your ", "."},
                                                   {":You got a serious frostbite to your ", "!"},
                                                   {":You got a grievous frostbite to your ", "!"}};
  for (int kind = 0; kind < 3; ++kind) {
    if (chosen[kind] < 0) continue;
    print_note(std::string(kFrostbite[kind][0]) + body_part_name(chosen[kind]) + kFrostbite[kind][1]);
    hit_location(kZoneGivenPart, chosen[kind]);
    // Minor frostbite deals 1 plus rnd(10), serious 10 plus rnd(10) and grievous 20 plus rnd(10);
    // the next argument is kind + 1.
    add_player_wound(rnd(10) + (kind == 0 ? 1 : 10 * kind), chosen[kind], kind + 1, 0, kDamageFreezing);
  }
}

}  // namespace ndv
