#include "ndv/items/condition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ndv/base/player.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/weather_state.h"

namespace ndv {

namespace {

constexpr uint8_t kSkiing = 7;

// ENDURANCE divides the load; a body of no endurance counts as 1, so nothing
// ever divides by zero.
int divisor(uint8_t endurance) { return endurance == 0 ? 1 : endurance; }

// A sum of the body's values as an int: beyond the int's range it stays at its
// end, and what is not a number counts as 0.
int saturated_int(double value) {
  if (std::isnan(value)) return 0;
  return int(std::clamp(value, double(std::numeric_limits<int>::min()),
                        double(std::numeric_limits<int>::max())));
}

}  // namespace

void tire_player() {
  float load = player.carried_weight / float(divisor(player.endurance));
  player.fatigue = float(player.fatigue + load * 0.167 / 6.0);
}

void rest_player() {
  player.fatigue -= float(player.endurance) * 0.028f;
  if (player.fatigue < 0) player.fatigue = 0;
}

void add_cr_fatigue(int creature) {
  Creature* c = creature_in_slot(creature);
  if (c == nullptr) return;
  float load = float(50.0 / divisor(c->endurance));
  c->fatigue = float(c->fatigue + load * 0.167 / 6.0);
}

void rest_creature(int creature) {
  Creature* c = creature_in_slot(creature);
  if (c == nullptr) return;
  c->fatigue = float(c->fatigue - c->endurance * 0.028);
  if (c->fatigue < 0) c->fatigue = 0;
}

int encumbrance() {
  return saturated_int(std::ceil(player.carried_weight * 2.0 / divisor(player.endurance)));
}

int total_penalty() {
  return saturated_int(double(player.pain) + std::floor(double(player.fatigue)) + encumbrance() +
                       player.starvation_penalty);
}

int move_speed() {
  // Reckoned in whole numbers held as doubles, so no step can overflow.
  double s = std::max(0.0, double(player.speed * 5) - total_penalty());
  bool skiing = movement_flags.ski_state == kSkiing;
  if (skiing) movement_flags.running = 0;
  if (player.posture == kPostureLying) {
    s = std::floor(s / 2);
    movement_flags.running = 0;
  } else if (movement_flags.running) {
    s *= 2;
  }
  if (weather.outdoor_temperature < 0) return saturated_int(std::trunc(skiing ? s * 1.8 : s / 1.3));
  return saturated_int(skiing ? std::floor(s / 2) : s);
}

}  // namespace ndv
