/*
 * Runs the player's bodily and mental upkeep: warnings and collapses from tiredness, hunger and
 * thirst, the helpless rounds while senseless, poisonings by food kind, and the phobia's fear.
 * check_phobia and phobia_reaction share phobia_state. check_phobia counts down the pause and
 * records the phobia and its name, then calls phobia_reaction only when phobia_triggered finds the
 * trigger present. phobia_reaction reads those fields and starts the pause again.
 */
#include "ndv/creatures/needs.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/status_drawing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"

namespace ndv {

PhobiaState phobia_state;

namespace {

constexpr int kHungerCap = 3300;
constexpr int kUnconsciousRounds = 50;
constexpr int kPhobiaPause = 10;

enum Phobia {
  kAcrophobia = 1, kAgoraphobia, kAilurophobia, kCynophobia, kDemophobia, kEquiphobia, kHaemophobia,
  kHydrophobia, kMartiophobia, kMusophobia,
};

struct Poisoning {
  int kind;
  const char* note;
  int injury, stage;
};
// Food kinds 20..25, each with its note and the injury and stage passed to add_player_wound; other
// kinds do nothing.
constexpr std::array<Poisoning, 6> kPoisonings = {{
    {20, "*pN", 5, 5},
    {21, "*pM", 8, 5},
    {22, "*pL", 10, 4},
    {23, "*pK", 15, 3},
    {24, "*pJ", 20, 2},
    {25, "*pI", 25, 1},
}};

// The square is 2a cells wide, from a before the player to a-1 after on each axis: for a of 3,
// x-3..x+2. Any cell that is not plain ground fails.
bool only_open_ground_around(int a) {
  for (int y = player_position.player_y - a; y <= player_position.player_y + a - 1; ++y)
    for (int x = player_position.player_x - a; x <= player_position.player_x + a - 1; ++x)
      if (get_terrain(x, y) != terrain_byte::kGround) return false;
  return true;
}

// The note of a phobia's trigger when it is there now, else nullptr.
const char* phobia_triggered(int phobia) {
  switch (phobia) {
    case kAcrophobia:
      if (loaded_map.map_level != kWorldMapKind) return nullptr;
      return get_terrain(player_position.player_x, player_position.player_y) == terrain_byte::kMountains ? "*PG" : nullptr;
    case kAgoraphobia:
      // The square uses 3 on the world map and 10 on other maps.
      return only_open_ground_around(loaded_map.map_level == kWorldMapKind ? 3 : 10) ? "*PH" : nullptr;
    case kAilurophobia:
      return count_body_type_in_sight(kBodyLynx, 2) + count_body_type_in_sight(14, 2) > 0 ? "*PK" : nullptr;
    case kCynophobia:
      return count_body_type_in_sight(kBodyDog, 2) + count_body_type_in_sight(kBodyWolf, 2) > 0 ? "*PL" : nullptr;
    case kDemophobia:
      return count_body_type_in_sight(kBodyHuman, 6) >= 5 && count_body_type_in_sight(kBodyHuman, 3) >= 3 ? "*PM"
                                                                                                          : nullptr;
    case kEquiphobia:
      return count_body_type_in_sight(kBodyHorse, 2) > 0 ? "*PN" : nullptr;
    case kHaemophobia:
      return thing_in_view_near_player(kThingBlood) ? "*PI" : nullptr;
    case kHydrophobia:
      // Water round the player is counted, but the fear of it has no note and
      // never takes hold.
      count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainWater);
      return nullptr;
    case kMartiophobia:
      return hostile_creature_adjacent() ? "*PP" : nullptr;
    case kMusophobia:
      return count_body_type_in_sight(kBodyRodent, 2) > 0 ? "*PJ" : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// Everything waits for tiredness over 1000, including the hunger and thirst notes and death by
// dehydration.
void check_needs() {
  Player& p = player;
  if (p.tiredness <= 1000) return;
  if (rnd(15) + 1 == 10) print_note("*pE");
  if (p.tiredness > 1500 && p.posture == kPostureStanding) {
    print_note("*pC");
    // Sleep has one chance in five, and only with no hostile adjacent and the sleep hook set.
    if (rnd(5) + 1 == 5 && hostile_creature_adjacent() == 0 && shell_calls.go_to_sleep) {
      shell_calls.go_to_sleep();
      if (game_over()) return;  // he died in his sleep
    }
    // Worn out, he collapses where he stands, also after the sleep that
    // came over him.
    if (p.posture == kPostureStanding) p.posture = kPostureLying;
  } else if (rnd(15) == 0) {
    print_note("*pD");
  }
  p.hunger = std::min(p.hunger, int32_t(kHungerCap));
  if (p.hunger > 1000 && rnd(15) == 0) print_note(p.hunger > 2000 ? "!You are very hungry!" : ":You are hungry.");
  if (p.thirst > 500 && rnd(15) == 0) print_note(p.thirst > 2000 ? "!You need water!" : ":You are thirsty.");
  // Over 3400 kills; from 2501 the collapse note shows each call while not lying, but only a
  // standing player is laid down.
  if (p.thirst > 2500) {
    if (p.thirst > 3400) {
      shell_calls.player_died("You died because of dehydration.");
    } else if (p.posture != kPostureLying) {
      print_note("*pF");
      if (p.posture == kPostureStanding) p.posture = kPostureLying;
    }
  }
}

// Notes and view drawing are held while each round runs the world, bleeding and attacks, returning
// at once if the game ends. The loop ends when the posture leaves shock and unconsciousness, or
// after 50 rounds, and then the player lies down and the screen is redrawn.
void lie_unconscious() {
  notebox_flags.notes_suppressed = 1;
  view_flags.view_drawing_held = 1;
  for (int round = 0;
       round < kUnconsciousRounds && (player.posture == kPostureInShock || player.posture == kPostureUnconscious);
       ++round) {
    if (game_over()) return;
    local_objects_turn();
    if (game_over()) return;
    Bleeding_Check();
    if (game_over()) return;
    if (attack_on_helpless_player() == 1) {
      // Notes are let through again so the death message shows.
      notebox_flags.notes_suppressed = 0;
      shell_calls.player_died("You never regained your consciousness.");
      return;
    }
  }
  notebox_flags.notes_suppressed = 0;
  view_flags.view_drawing_held = 0;
  lie_down();
  draw_status();
  update_view();
  print_note("*pG");
}

void food_poisoning(int kind) {
  for (const Poisoning& p : kPoisonings) {
    if (p.kind != kind) continue;
    print_note(p.note);
    add_player_wound(p.injury, 0, p.stage, 0, kind);
    return;
  }
}

// last_phobia is recorded even during the pause. After a passed draw, the next ten calls only
// count down, and the pause restarts on every passed one-in-five draw, even with no trigger
// present.
void check_phobia(int phobia) {
  if (phobia == 0) return;
  phobia_state.last_phobia = phobia;
  if (phobia_state.pause > 0) {
    --phobia_state.pause;
    return;
  }
  if (rnd(5) != 3) return;
  phobia_state.pause = kPhobiaPause;
  phobia_state.stimulated = phobia_name(phobia);
  if (const char* note = phobia_triggered(phobia)) {
    print_note(note);
    phobia_reaction();
  }
}

void phobia_reaction() {
  const int phobia = phobia_state.last_phobia;
  print_note(":Your " + phobia_state.stimulated + " (" + phobia_text(phobia) + ") gets stimulated.");
  note_more();
  // Success only shows its note, failure drops the weapon, and a fumble lays the player down in a
  // faint.
  const int r = skill_roll(0, player.will * 5);
  print_note(r == kFumble ? "*PC" : r == kFailure ? "*PB" : "*PA");
  phobia_state.pause = kPhobiaPause;
  if (r == kFailure) {
    print_note("*PD");
    player_drops_weapon();
  } else if (r == kFumble) {
    print_note("*PE");
    lie_down();
    fade_view();
    note_more();
    draw_status();
    print_note("*PF");
  }
}

// Scans up to the list's end marker; the player's own cell counts, and the cell must be in view.
int thing_in_view_near_player(int kind) {
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kind) continue;
    if (std::abs(t.x - player_position.player_x) <= 1 && std::abs(t.y - player_position.player_y) <= 1 && cell_in_view(t.x, t.y) == 1) return 1;
  }
  return 0;
}

}  // namespace ndv
