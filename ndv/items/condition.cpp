#include "ndv/items/condition.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <cmath>
#include <limits>

#include "ndv/base/player.h"
#include "ndv/base/sleep_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/game_clock.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/view.h"
#include "ndv/world/weather_state.h"

namespace ndv {

namespace {

constexpr uint8_t kSkiing = 7;
constexpr uint8_t kLying = 1;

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
  if (player.posture == kLying) {
    s = std::floor(s / 2);
    movement_flags.running = 0;
  } else if (movement_flags.running) {
    s *= 2;
  }
  if (weather.outdoor_temperature < 0) return saturated_int(std::trunc(skiing ? s * 1.8 : s / 1.3));
  return saturated_int(skiing ? std::floor(s / 2) : s);
}

namespace {

// A gauge's number by its pattern.
std::string gauge_number(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}
std::string gauge_number(const char* pattern, int value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

void draw_status() {
  if (!video.initialised) return;
  home_cursor();
  set_text_background(0);
  advance_clock();

  draw_gauge(0, gauge_number("%.1f", double(player.carried_weight)), 14, 0);
  int load = encumbrance();
  if (load > 0) draw_gauge(1, gauge_number("-%d%%", load), 4, 0);
  else draw_gauge(1, "0%", 14, 0);
  draw_gauge(2, "", int(player.fatigue), 30);
  if (player.fatigue >= 1.0f) draw_gauge(3, gauge_number("-%.0f%%", double(player.fatigue)), 4, 0);
  else draw_gauge(3, "None", 14, 0);
  draw_gauge(4, "", player.pain, 100);
  penalty_gauge(5, player.pain, 4, "None");
  draw_gauge(6, "", player.blood_loss, 10);
  penalty_gauge(7, total_penalty(), 12, "None");

  const char* state = "Walking";
  int colour = 7, activity = 1;
  switch (player.posture) {
    case 0:
      if (movement_flags.running) state = "Running", colour = 11, activity = 5;
      break;
    case 1:
      if (sleep_state.sleeping) state = "Sleeping", colour = 12, activity = 6;
      else state = "Fallen", colour = 12, activity = 3;
      break;
    case 3: state = "Shocked", colour = 4, activity = 6; break;
    case 4: state = "Fainted", colour = 8, activity = 6; break;
    default: break;
  }
  if (movement_flags.ski_state == 7) state = "Skiing", colour = 15, activity = 5;
  if (movement_flags.player_hidden) {
    state = "Hiding", colour = 10, activity = 2;
    movement_flags.running = 0;
  }
  if (movement_flags.in_punt) state = "In a punt", colour = 9, activity = 4;
  status_panel.current_activity = activity;
  show_status_picture(0);
  draw_field_text(675, 160, 110, ("  " + std::string(state)).c_str(), colour);

  draw_gauge(8, gauge_number(" %d%%", move_speed()), 14, 0);
  draw_need_bars();
  show_status_picture(0);
  draw_sky();
}

}  // namespace ndv
