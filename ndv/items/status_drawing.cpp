/*
 * Draws the status panel from the player's state after first advancing the clock. It fills the
 * numbered gauges, picks an activity word from the posture and the movement flags, stores that
 * activity in the panel, then draws the needs and the sky. Nothing is drawn before video is
 * initialised.
 */
#include "ndv/items/status_drawing.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/sleep_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/condition.h"
#include "ndv/items/game_clock.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/view.h"

namespace ndv {

void draw_status() {
  if (!video.initialised) return;
  home_cursor();
  set_text_background(0);
  advance_clock();

  draw_gauge(0, gauge_number("%.1f", double(player.carried_weight), kGaugeMostWeight), 14, 0);
  int load = encumbrance();
  // A positive encumbrance is shown as a minus percentage in colour 4.
  if (load > 0) draw_gauge(1, gauge_number("-%d%%", load), 4, 0);
  else draw_gauge(1, "0%", 14, 0);
  draw_gauge(2, "", int(player.fatigue), 30);
  // Fatigue below 1.0 shows "None" instead of a penalty.
  if (player.fatigue >= 1.0f) draw_gauge(3, gauge_number("-%.0f%%", double(player.fatigue), kGaugeMostPercent), 4, 0);
  else draw_gauge(3, "None", 14, 0);
  draw_gauge(4, "", player.pain, 100);
  penalty_gauge(5, player.pain, 4, "None");
  draw_gauge(6, "", player.blood_loss, 10);
  penalty_gauge(7, total_penalty(), 12, "None");

  // The checks below override one another in order: skiing over the posture, hiding over skiing,
  // and the punt over everything. For example, hiding in a punt shows "In a punt" with activity 4.
  const char* state = "Walking";
  int colour = kTextLightGrey, activity = 1;
  switch (player.posture) {
    case kPostureStanding:
      if (movement_flags.running) state = "Running", colour = kTextLightCyan, activity = 5;
      break;
    case kPostureLying:
      if (sleep_state.sleeping) state = "Sleeping", colour = kTextLightRed, activity = 6;
      else state = "Fallen", colour = kTextLightRed, activity = 3;
      break;
    case kPostureInShock: state = "Shocked", colour = kTextRed, activity = 6; break;
    case kPostureUnconscious: state = "Fainted", colour = kTextDarkGrey, activity = 6; break;
    default: break;
  }
  if (movement_flags.ski_state == 7) state = "Skiing", colour = kTextWhite, activity = 5;
  if (movement_flags.player_hidden) {
    state = "Hiding", colour = kTextLightGreen, activity = 2;
    // Drawing the panel also clears the running flag while the player hides.
    movement_flags.running = 0;
  }
  if (movement_flags.in_punt) state = "In a punt", colour = kTextLightBlue, activity = 4;
  // The activity is stored before the status picture is shown.
  status_panel.current_activity = activity;
  show_status_picture(0);
  draw_field_text(675, 160, 110, ("  " + std::string(state)).c_str(), colour);

  draw_gauge(8, gauge_number(" %d%%", move_speed()), 14, 0);
  draw_need_bars();
  show_status_picture(0);
  draw_sky();
}

}  // namespace ndv
