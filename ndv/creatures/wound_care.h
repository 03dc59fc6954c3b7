// Wound care and the daily healing: the wound list chooser, the physician's
// treatment of a chosen wound through its need list and a timed action, and
// the morning's course of every wound, illness and the blood loss.
#pragma once

namespace ndv {

// The condition screen's wound list: a wound slot 1..18, or 0 on Escape or
// when the bar stands on a free slot.
int choose_wound();
// The rows of the bar's frame round a slot's row of the wound list: its line
// lies on the text grid at trunc(slot x 11.75 + 60), and the frame runs clear
// of the outlined text above and below.
struct WoundRowFrame {
  int top, bottom;
};
WoundRowFrame wound_row_frame(int slot);
// The player's PHYSICIAN skill tends the wound of the slot: its bleeding, or a
// treatment that sets how it heals. Only the player treats through it, always
// with his own skill, so it takes no strength of a healer.
void treat_wound(int slot);
// Writes the treatment's need list to "NEED.NDV", checks it and spends its
// time; 1 when the treatment was carried out, 0 refused or aborted.
int wound_treatment_need(int treatment);
// The outcome code of a treatment of the wound kind and severity.
int treatment_outcome(int kind, int severity);
// Every morning each wound heals or worsens, blood loss recovers and the wound
// slots close up.
void daily_wound_update();
// The slot's injury and the pain fall by the points (at most the injury); a
// wound with no injury left is healed.
void heal_wound(int slot, int points);

}  // namespace ndv
