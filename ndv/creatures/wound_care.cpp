/*
 * Lets the player pick a wound from the condition screen and treat it with the PHYSICIAN skill,
 * and runs each morning's healing of wounds, illnesses and blood loss. All state is in the
 * player's wound table, whose columns are indexed by slot 1..18, and in player.wound_healing,
 * which holds the healing state for each slot. choose_wound returns the slot that treat_wound
 * takes. treat_wound stops bleeding first; otherwise it runs the need list through
 * wound_treatment_need and turns a treatment_outcome roll into a healing state. daily_wound_update
 * runs each slot's morning and then packs the slots up from slot 1.
 */
#include "ndv/creatures/wound_care.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/wound_care_tables.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/skills.h"
#include "platform/pc.h"

namespace ndv {
namespace {

using namespace wound_tables;

constexpr int kFirstSlot = 1, kLastSlot = 18;
constexpr int kFirstIllness = 10, kLastIllness = 100, kLastNumberedIllness = 20;
constexpr int kPlague = 11;
constexpr int kPhysicianLevel = 50;
constexpr int kTreatmentPicture = 100;
constexpr int kBarLeft = 19, kBarRight = 300, kBarColour = 15;
constexpr const char* kNeedFile = "NEED.NDV";

WoundTable& wounds() { return player.player_wound_table; }
bool is_illness(int kind) { return kind >= kFirstIllness && kind <= kLastIllness; }
bool is_injury(int kind) { return kind >= 1 && kind <= kWoundKinds; }
// Clamps out-of-range severities to a valid table column: 0 maps to column 0 and 5 maps to column
// 2.
int severity_index(int severity) { return std::clamp(severity, 1, kSeverities) - 1; }

std::string name_of(int slot) {
  const WoundTable& w = wounds();
  return wound_name(w.kind[slot], w.body_part[slot], w.severity[slot], w.side[slot]);
}

// The illnesses that never worsen from a low state: influenza and the poisons
// the body shakes off.
bool recovers_from_low_state(int kind) { return kind == 10 || (kind >= 20 && kind <= 23); }

// The bar of the wound list: a frame round the slot's row, with the pixels
// under it kept so that it can be taken off again.
class WoundBar {
 public:
  // hide() first restores the previous frame, so only one bar is on screen. The pixels under the
  // new frame's edges are saved before the frame is drawn over them.
  void show(int slot) {
    hide();
    const WoundRowFrame frame = wound_row_frame(slot);
    top_ = frame.top;
    bottom_ = frame.bottom;
    for (int x = kBarLeft; x <= kBarRight; ++x) keep(x, top_), keep(x, bottom_);
    // The side columns skip the top and bottom rows, which are already saved, so each pixel is
    // kept only once.
    for (int yy = top_ + 1; yy < bottom_; ++yy) keep(kBarLeft, yy), keep(kBarRight, yy);
    set_colour(kBarColour);
    draw_rect(kBarLeft, top_, kBarRight, bottom_);
  }
  void hide() {
    for (const Pixel& p : under_) put_pixel(p.x, p.y, p.colour);
    under_.clear();
  }

 private:
  struct Pixel {
    int x, y, colour;
  };
  void keep(int x, int y) { under_.push_back({x, y, get_pixel(x, y)}); }
  std::vector<Pixel> under_;
  int top_ = 0, bottom_ = 0;
};

// Slot 0 and any slot past 18 count as empty, so callers can probe slot + 1 at the end of the
// list.
bool holds_wound(int slot) { return slot >= kFirstSlot && slot <= kLastSlot && wounds().kind[slot] != 0; }

void stop_bleeding(int slot) {
  WoundTable& w = wounds();
  print_note(":You try stop the wound from bleeding.");
  const int level = skill_level("PHYSICIAN");
  // Below level 50, or without the skill, the roll uses the fixed chance of 50 instead of a
  // PHYSICIAN check.
  const int r = level < kPhysicianLevel || level == kSkillNotFound ? skill_roll(0, kPhysicianLevel)
                                                             : skill_check(0, "PHYSICIAN", 0);
  if (r == kSuccess || r == kCritical) {
    print_note("*pU");
    // Only a critical success also takes this slot's bleeding value back off the blood loss, never
    // below 0.
    if (r == kCritical) player.blood_loss = std::max(0, player.blood_loss - w.bleeding[slot]);
    w.bleeding[slot] = 0;
  } else {
    print_note("*pV");
  }
  // The turn is spent whether the bleeding stopped or not.
  turn_flags.turn_used = 1;
}

// The morning of an illness or a poisoning: it eases or worsens by the body's
// endurance, and is cured above stage 5 or kills at 0. False when it killed.
bool illness_morning(int slot) {
  WoundTable& w = wounds();
  uint8_t& state = player.wound_healing[slot];
  // The chance grows with the state. For example, state 2 and endurance 12 roll against 24.
  int r = skill_roll(0, state * player.endurance);
  // The roll result indexes kCourse, from fumble (0) to critical (3). Forcing kCritical makes a
  // low state always ease for these kinds.
  if (recovers_from_low_state(w.kind[slot]) && state < 2) r = kCritical;
  static constexpr struct {
    int change;
    const char* text;
  } kCourse[4] = {{-2, " is getting dramatically worse."},
                  {-1, " is getting worse."},
                  {1, " eases a bit."},
                  {2, " is getting much better."}};
  // The name is taken before the kind may be cleared, so the notes below can still name the
  // illness.
  const std::string name = name_of(slot);
  // A fumble at state 1 gives -1, which is clamped to 0 and then kills the player below.
  state = uint8_t(std::max(0, state + kCourse[r].change));
  print_note(":@Your " + name + kCourse[r].text);
  note_more();
  if (state > 5) {
    if (w.kind[slot] == kPlague) {
      if (player.endurance < 18) ++player.endurance;
      report_task_event(kPlagueCuredEvent);
    }
    w.kind[slot] = 0;
    print_note(":@You don't suffer from " + name + " anymore.");
    // The pain this illness caused is removed along with it.
    player.pain -= w.injury[slot];
  } else if (state == 0) {
    shell_calls.player_died("You died from " + name + ".");
    return false;
  }
  return true;
}

void injury_morning(int slot) {
  const int state = player.wound_healing[slot];
  // Fresh states 20 and 30 count as stages 4 and 3, and a failed treatment (100) counts as 0.
  // State 99 matches no branch, so such a wound never heals here.
  const int stage = state == 20 ? kStageOf20 : state == 30 ? kStageOf30 : state == kFailedTreatment ? 0 : state;
  if (stage == 0) {
    heal_wound(slot, 1);
  } else if (stage <= 6) {
    // The roll uses the raw state, not the stage. For example, state 20 with endurance 10 rolls
    // against 200.
    const int r = skill_roll(0, state * player.endurance);
    if (r == kSuccess) heal_wound(slot, 1);
    if (r == kCritical) heal_wound(slot, 2);
  }
}

// The slots that hold a wound move up in order to slots 1, 2, ...; the rest
// are cleared.
void pack_wound_slots() {
  WoundTable& w = wounds();
  int to = kFirstSlot;
  // Order is kept: wounds in slots 2 and 5 move to slots 1 and 2.
  for (int from = kFirstSlot; from <= kLastSlot; ++from) {
    if (w.kind[from] == 0) continue;
    if (from != to) {
      // The healing state moves with the table's columns, so each wound keeps its own course.
      for (uint8_t* column : {w.severity, w.side, w.bleeding, w.body_part, w.kind, w.injury, player.wound_healing})
        column[to] = column[from];
    }
    ++to;
  }
  for (; to <= kLastSlot; ++to)
    for (uint8_t* column : {w.severity, w.side, w.bleeding, w.body_part, w.kind, w.injury, player.wound_healing})
      column[to] = 0;
}

bool write_need_list(int treatment) {
  // Failing to open the file makes wound_treatment_need return 0, so no treatment happens.
  pc::DosFile* file = pc::dos_fopen(kNeedFile, "w");
  if (file == nullptr) return false;
  if (treatment >= 1 && treatment <= kTreatments) {
    const Treatment& t = kTreatment[treatment - 1];
    pc::dos_fprintf(file, "%s\n", t.title);
    for (const char* need : t.needs)
      if (need != nullptr) pc::dos_fprintf(file, "%s\n", need);
  }
  // "*END*" closes the list even when the treatment number has no table entry.
  pc::dos_fputs("*END*\n", file);
  return pc::dos_fclose(file) == 0;
}

}  // namespace

// For example, slot 1 gives trunc(71.75) = 71, and 71 - 2 = 69 is snapped to its grid line.
WoundRowFrame wound_row_frame(int slot) {
  // The row's text line: the grid line its y lies on or just above.
  const int line = snap_to_line(int(slot * 11.75 + 60.0) - 2);
  // Its letters leave their glyphs' first row empty, so with their outline
  // they cover line .. line + kGlyphHeight.
  return {line - 1, line + kGlyphHeight + 1};
}

int choose_wound() {
  save_screen_and_palette();
  shell_calls.draw_wounds_screen();
  shell_calls.draw_wound_list();
  play_sound("GUITAR", kPlayLooped);
  WoundBar bar;
  int slot = kFirstSlot, chosen = -1;
  // Only Enter or Escape ends the loop. The other keys move the bar or show help, and the bar is
  // redrawn each pass.
  while (chosen < 0) {
    bar.show(slot);
    const int key = get_key();
    // Down moves only onto a slot that holds a wound. End and PgDn jump to the last held slot, and
    // leave the bar where it is when none is held.
    if (key == kKeyEnter) chosen = slot;
    else if (key == kKeyEscape) chosen = 0;
    else if (key == kKeyF1) show_info_topic("INJURIES");
    else if (key == kKeyHome || key == kKeyPgUp) slot = kFirstSlot;
    else if (key == kKeyUp) slot = std::max(kFirstSlot, slot - 1);
    else if (key == kKeyDown && holds_wound(slot + 1)) ++slot;
    else if (key == kKeyEnd || key == kKeyPgDn)
      for (int s = kLastSlot; s >= kFirstSlot; --s)
        if (holds_wound(s)) {
          slot = s;
          break;
        }
  }
  bar.hide();
  stop_all_sounds();
  restore_screen_copy(1);
  // Enter on a free slot also returns 0.
  return holds_wound(chosen) ? chosen : 0;
}

void treat_wound(int slot) {
  // The PHYSICIAN check runs before any test, even for an empty slot, and its result is not used.
  skill_check(0, "PHYSICIAN", 0);
  if (!holds_wound(slot)) return;
  WoundTable& w = wounds();
  const int kind = w.kind[slot];
  if (is_illness(kind)) {
    print_note("*pT");
    return;
  }
  // Any nonzero state blocks treatment, whether it came from an earlier treatment or from a
  // morning update.
  if (player.wound_healing[slot] != 0) {
    print_note(name_of(slot) + " can't be treated anymore.");
    return;
  }
  if (w.bleeding[slot] != 0) {
    stop_bleeding(slot);
    return;
  }
  if (!is_injury(kind)) return;
  const int s = severity_index(w.severity[slot]);
  // A zero here means the need list failed, was refused or its time was not spent, so no outcome
  // is rolled.
  if (wound_treatment_need(kTreatmentKind[kind - 1][s]) == 0) {
    print_note("*pW");
    return;
  }
  int outcome = treatment_outcome(kind, w.severity[slot]);
  print_note(name_of(slot) + " is being treated.");
  // Outcomes 30 and 20 become stages 3 and 4 before the 1..6 range test.
  if (outcome == 30) outcome = kStageOf30;
  if (outcome == 20) outcome = kStageOf20;
  static constexpr const char* kStageNotes[6] = {"*hF", "*hE", "*hD", "*hC", "*hB", "*hA"};
  if (outcome == kOutcomeFailed) {
    print_note("*pX");
    // Outcome 0 stores state 100, which injury_morning treats as stage 0.
    player.wound_healing[slot] = kFailedTreatment;
  } else if (outcome >= 1 && outcome <= 6) {
    print_note(kStageNotes[outcome - 1]);
    player.wound_healing[slot] = uint8_t(outcome);
  } else if (outcome == kOutcomeBleeds || outcome == kOutcomeBleedsBadly) {
    // Bleeding 1 or 2 is set on the wound and also added to the blood loss straight away.
    const int bleeding = outcome == kOutcomeBleeds ? 1 : 2;
    print_note(outcome == kOutcomeBleeds ? "*pY" : "*pZ");
    w.bleeding[slot] = uint8_t(bleeding);
    player.blood_loss += bleeding;
  } else if (outcome == kNoHealing) {
    player.wound_healing[slot] = kNoHealing;
  }
}

int wound_treatment_need(int treatment) {
  if (!write_need_list(treatment)) return 0;
  int minutes = 0;
  if (treatment >= 1 && treatment <= kTreatments) {
    const Treatment& t = kTreatment[treatment - 1];
    print_note(t.note);
    // For example, treatment 6 has one die of 30 minutes a point, so a roll of 4 takes 120
    // minutes.
    minutes = roll_d6(t.dice) * t.minutes_per_point;
  }
  // A refused need check aborts before any time is spent.
  if (need_check("") == -1) return 0;
  show_status_picture(kTreatmentPicture);
  return shell_calls.spend_time(minutes, "Wound treatment");
}

int treatment_outcome(int kind, int severity) {
  // The numbered illnesses 10..20 return their severity as the outcome, with no roll.
  if (kind >= kFirstIllness && kind <= kLastNumberedIllness) return severity;
  if (!is_injury(kind)) {
    // The roll is still made for any other kind that is not an injury.
    skill_roll(0, 0);
    return kOutcomeFailed;
  }
  const int s = severity_index(severity);
  // For example, a cut (kind 2) of severity 2 rolls against 40, and a success (result 2) gives
  // outcome 5.
  const int r = skill_roll(0, kTreatmentChance[kind - 1][s]);
  return kOutcome[kind - 1][s][r];
}

void daily_wound_update() {
  WoundTable& w = wounds();
  // Every wound slot has its morning, also one behind a slot a severed limb
  // has freed.
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    const int kind = w.kind[slot];
    if (kind == 0) continue;
    // An untreated injury gets its table state on its first morning.
    if (player.wound_healing[slot] == 0 && is_injury(kind))
      player.wound_healing[slot] = uint8_t(kInitialState[kind - 1][severity_index(w.severity[slot])]);
    if (is_illness(kind)) {
      // A death stops the update at once, so the blood-loss recovery and the packing do not run.
      if (!illness_morning(slot)) return;
    } else {
      injury_morning(slot);
    }
  }
  if (player.blood_loss != 0) {
    // Blood loss recovers against six times the endurance: 2 points on a critical, 1 on a success.
    const int r = skill_roll(0, player.endurance * 6);
    if (r == kCritical) player.blood_loss = std::max(0, player.blood_loss - 2);
    if (r == kSuccess) player.blood_loss = std::max(0, player.blood_loss - 1);
  }
  // Packing comes last, so the healed slots cleared above close up before the next use.
  pack_wound_slots();
}

void heal_wound(int slot, int points) {
  if (slot < kFirstSlot || slot > kLastSlot) return;
  WoundTable& w = wounds();
  // Points beyond the injury are ignored. For example, injury 3 and points 5 remove 3.
  const int n = std::clamp(points, 0, int(w.injury[slot]));
  w.injury[slot] = uint8_t(w.injury[slot] - n);
  player.pain = std::max(0, player.pain - n);
  if (w.injury[slot] != 0) return;
  // The name is read before the kind is cleared, because name_of reads the kind.
  const std::string name = name_of(slot);
  w.kind[slot] = 0;
  player.wound_healing[slot] = 0;
  // The wound's bleeding is taken back off the blood loss, never below 0.
  player.blood_loss = std::max(0, player.blood_loss - w.bleeding[slot]);
  w.bleeding[slot] = 0;
  print_note(":@" + name + " has fully healed!");
  note_more();
}

}  // namespace ndv
