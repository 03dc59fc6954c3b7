/*
 * Runs each hour's upkeep in a fixed order: weather, a flagged trail move, the date line, the view
 * radius for month and hour, and frostbite. Then comes the night check from hour 23 through 4, and
 * from hour 3 through 6 with under 8 carried weight, the early-morning event. The night check acts
 * only in the wild with more than 15 guardian acts.
 */
#include "ndv/items/hourly_upkeep.h"

#include "ndv/base/player.h"
#include "ndv/base/sleep_state.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/game_clock.h"
#include "ndv/base/course_progress.h"
#include "ndv/world/cold.h"
#include "ndv/world/event_flags.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/view.h"
#include "ndv/world/weather.h"

namespace ndv {

namespace {

constexpr int kFavourReportEvent = 3;

}  // namespace

void hourly_update() {
  weather_hour();
  scene_flags.trail_move_due = 1;
  draw_date_time();
  set_view_radius(player.month, player.hour);
  frostbite_hour();
  if (player.hour >= 23 || player.hour < 5) night_check();
  if (player.hour >= 3 && player.hour <= 6 && player.carried_weight < 8.0f)
    task_event(kEarlyMorningEvent);
}

void night_check() {
  if (player.in_wild == 1 && player.guardian_acts > 15) {
    event_flags.pending_event = kFavourReportEvent;
    sleep_state.wake_code = kStrangeNightWake;
  }
}

}  // namespace ndv
