/*
 * Moves the player one step along his heading, forward or back, and runs the door, facing and
 * hiding commands. move_player saves the starting cell, checks skis and burden, asks check_move,
 * and then either steps onto the cell or deals with a creature standing there. After that it
 * charges time and needs, tires or rests the player, springs a trap or lists the things on the
 * cell, drags things along on water, and handles the map edge, going ashore and the land's sounds.
 * The functions share the global movement, movement_flags, player_position and player state. The
 * door commands read the target cell from prompt_answers, which door_ahead or choose_direction
 * fill in first.
 */
#include "ndv/world/player_movement.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_movement.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/looking.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/condition.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/items/status_drawing.h"
#include "ndv/items/traps.h"
#include "ndv/base/course_progress.h"
#include "ndv/base/shell_calls.h"
#include "ndv/world/arrival.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/move_check.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/weather_state.h"

namespace ndv {

namespace {


// The sounds of the land every fifteenth step on the world map.
void sounds_of_the_land() {
  // The counter grows on every step on any map but is reset only on the world map once it reaches
  // 15. So the first world-map step after 15 or more steps elsewhere plays a sound at once.
  MovementState& m = movement;
  ++m.step_counter;
  if (loaded_map.map_level != kWorldMapKind || m.step_counter < 15) return;
  m.step_counter = 0;
  constexpr int kFire = 2, kSwamp = 3;
  // Fire outranks swamp, and swamp outranks forest and open land. The note is printed only when
  // the remembered ambience changes to this one; while it lasts, only the sound is noted.
  if (terrain_near_player(terrain_byte::kFireBytes) || thing_near_player(kThingFire)) {
    if (m.last_ambience != kFire) print_note("*MF");
    else note_sound("fire flames");
    m.last_ambience = kFire;
    return;
  }
  const int here = get_terrain(player_position.player_x, player_position.player_y);
  if (terrain_has_flag(here, kTerrainSwamp)) {
    if (m.last_ambience != kSwamp) print_note("*MG");
    else note_sound("swamp");
    m.last_ambience = kSwamp;
    return;
  }
  bool forest = terrain_has_flag(here, kTerrainTrees) != 0;
  // Forest sounds give way to open-land sounds when rnd(4) gives 1 and in every month from 11 to
  // 2.
  if (rnd(4) == 1) forest = false;
  const int month = player.month;
  if (month == 11 || month == 12 || month == 1 || month == 2) forest = false;
  // In months 1 to 4 and 9 to 12, rnd(3) must give 1 or no sound plays at all.
  if ((month >= 1 && month <= 4) || (month >= 9 && month <= 12)) {
    if (rnd(3) != 1) return;
  }
  // Night runs from hour 22 through hour 5, and a night sound plays only when rnd(2) gives 1.
  if (player.hour > 21 || player.hour < 6) {
    if (rnd(2) == 1) play_sound("NIGHT LIVING", kPlayOnce);
  } else {
    play_sound(forest ? "FOREST LIVING" : "NATURE LIVING", kPlayOnce);
  }
}

}  // namespace

// The base is 100 on the world map, 3 on a local map and 1 elsewhere. It is scaled by the terrain
// factor, divided by 60 and rounded up, with a floor of 1. Examples: world-map mountains give
// ceil(359.99/60) = 6 minutes, ordinary world-map terrain gives ceil(89.99/60) = 2, and any
// local-map cell gives 1.
int step_minutes(int terrain) {
  double base = loaded_map.map_level == kWorldMapKind ? 100.0 : loaded_map.map_level == kLocalMapKind ? 3.0 : 1.0;
  float factor;
  switch (terrain) {
    case terrain_byte::kSpruce: factor = 1.2f; break;
    case terrain_byte::kMountains: case terrain_byte::kPineSwamp: factor = 3.6f; break;
    case 249: factor = 0.72f; break;  // a byte the table leaves unnamed
    default: factor = 0.9f; break;
  }
  const int minutes = int(std::ceil(base * double(factor) / 60.0));
  return minutes < 1 ? 1 : minutes;
}

// A ski_state of 0 means unchecked. The check sets it to 1, or to 7 when both skis and a stick are
// found, so it runs again only after something sets it back to 0. Skis without a stick leave it at
// 1, and only 7 counts as skiing in tire_or_rest.
void ski_check() {
  if (movement_flags.ski_state != 0) return;
  movement_flags.ski_state = 1;
  bool skis = false, stick = false;
  for (int row = 0; row < kInventoryRows; ++row) {
    const int32_t id = player.inventory_ids[row];
    // The tests below read object_store.current_object once AnyObj has succeeded for the id. Skis
    // must be a tool of type 40 with a nonzero extra; a stick is any type 41 wielded in either
    // hand.
    if (id == 0 || AnyObj(id) == 0) continue;
    if (object_store.current_object.object_class == kClassTool && object_store.current_object.type == 40 && object_store.current_object.extra != 0)
      skis = true;
    if (object_store.current_object.type == 41 && (object_store.current_object.flags & (kWieldedPrimary | kWieldedSecondary)) != 0)
      stick = true;
  }
  if (skis && stick) {
    movement_flags.ski_state = 7;
    print_note(":You ski.");
  } else if (skis) {
    print_note(":You struggle ahead on your skis without a ski stick.");
  }
}

namespace {

// Whether the player is too burdened to step; a weak and overloaded player
// standing may fall instead.
bool too_burdened_to_step() {
  // Example: speed 4 gives strength 20. With penalty 25 and fatigue 6, 20 >= 19 refuses the step
  // with *MB. With fatigue 3 and a carried weight of 21, the step is refused with *MC instead.
  const int penalty = total_penalty();
  const int strength = 5 * player.speed;
  if (strength < penalty) {
    if (strength >= penalty - int(std::floor(player.fatigue))) {
      print_note("*MB");
      return true;
    }
    if (int(std::floor(player.carried_weight)) > strength) {
      print_note("*MC");
      return true;
    }
    // A fall does not refuse the step: false is still returned, so the move goes on.
    if (player.posture == kPostureStanding) {
      print_note("*MD");
      player_falls();
    }
  }
  return false;
}

// The player steps onto the cell: a shop's door, a trodden path.
void step_onto(int to_x, int to_y, std::string_view message) {
  // "You crawl." is left out whenever the caller passes its own message.
  if (player.posture == kPostureLying && message.empty()) print_note(":You crawl.");
  turn_flags.turn_used = 1;
  player_position.player_x = to_x;
  player_position.player_y = to_y;
  const int here = get_terrain(player_position.player_x, player_position.player_y);
  // Plain ground clears in_shop, and an open door with a shop building just west of it sets it.
  if (here == terrain_byte::kGround) player.in_shop = 0;
  const int west = get_terrain(player_position.player_x - 1, player_position.player_y);
  if (here == terrain_byte::kOpenDoor && west >= terrain_byte::kFirstShopBuilding &&
      west <= terrain_byte::kLastShopBuilding)
    player.in_shop = 1;
  // A big rock stepped onto becomes ground.
  if (here == terrain_byte::kBigRock) set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kGround);
  turn_flags.redraw_view = 1;
}

// A creature in the way is woken and may step aside.
void meet_creature_in_way(int to_x, int to_y, int direction) {
  // The creature is asked to move one cell further along the player's line of travel. If it still
  // holds the cell afterwards it is reported as blocking, and the player stays put either way.
  const int slot = creature_at(to_x, to_y);
  if (slot != kNone) {
    if (creature_wake(slot) == 1) {
      creature_move_toward(to_x + direction * heading_dx(player_position.player_heading),
                           to_y + direction * heading_dy(player_position.player_heading), slot);
      creature_note(slot, creature_at(to_x, to_y) == slot ? "is blocking your way." : "withdraws from your way.",
                    0, "");
      update_view();
    } else {
      creature_note(slot, "refuses give you the way.", 0, "");
    }
  }
}

// What a step costs: the time by the terrain stepped at, the distance walked,
// hunger, thirst and tiredness.
void spend_step(int to_x, int to_y) {
  // Time is charged for the target cell even when the step was refused. Example: 2 minutes add 5
  // hunger, 4 thirst (4.6 truncated) and 3 tiredness (3.6 truncated).
  const int minutes = step_minutes(get_terrain(to_x, to_y));
  if (loaded_map.map_level == kWorldMapKind) player.distance_km = float(double(player.distance_km) + 0.1);
  else if (loaded_map.map_level == kLocalMapKind) player.distance_km = float(double(player.distance_km) + 0.003);
  player.minute = uint8_t(player.minute + minutes);
  player.hunger = int32_t(player.hunger + minutes * 2.5);
  player.thirst = int32_t(player.thirst + minutes * 2.3);
  player.tiredness = int32_t(player.tiredness + minutes * 1.8);
  turn_flags.pending_place = 1;
}

// Running, and walking in the cold without skis, tire; other steps rest.
// "You run." is told of a step taken, not of one refused.
void tire_or_rest(std::string_view message, bool stepped) {
  // Running counts only for a standing player with no caller message.
  if (player.posture == kPostureStanding && movement_flags.running && message.empty()) {
    tire_player();
    if (stepped) print_note(":You run.");
  } else if (loaded_map.map_level == kWorldMapKind && weather.outdoor_temperature < 0.0f) {
    if (movement_flags.ski_state != 7) tire_player();
    else if (rnd(4) == 1 && skill_check(total_penalty(), "SKIING", 0) < 2) tire_player();
  } else {
    rest_player();
  }
}

// What travels by water takes along the things of the cell it left.
void bring_things_along(const MovementState& m) {
  // The list is walked up to the entry that ends_list marks. Things with a kind below kThingTrap
  // and an id other than 88 move to the player's new cell.
  for (Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.x == m.previous_x && t.y == m.previous_y && t.kind < kThingTrap && t.id != 88) {
      t.x = uint8_t(player_position.player_x);
      t.y = uint8_t(player_position.player_y);
    }
  }
}

}  // namespace

void move_player(int direction, int water_travel, std::string_view message) {
  MovementState& m = movement;
  // The starting cell is saved first, because stepped and bring_things_along compare against it
  // later.
  m.previous_x = uint8_t(player_position.player_x);
  m.previous_y = uint8_t(player_position.player_y);
  ski_check();
  // Water travel skips the burden check, so it can neither refuse the step nor make the player
  // fall.
  if (!water_travel && too_burdened_to_step()) return;

  // A backward step records the opposite heading: heading 1 is stored as (1 + 4) % 8 = 5.
  arrival_state.last_step_heading = direction > 0 ? player_position.player_heading : (player_position.player_heading + 4) % 8;
  movement_flags.dragging = uint8_t(water_travel);
  const int to_x = player_position.player_x + direction * heading_dx(player_position.player_heading);
  const int to_y = player_position.player_y + direction * heading_dy(player_position.player_heading);
  int result = check_move(kPlayerMover, player_position.player_x, player_position.player_y, to_x, to_y);
  if (water_travel) {
    // On water a blocked result becomes allowed, but items on a target cell with x > 0 stop the
    // move before any time is spent.
    if (result == kMoveBlocked) result = kMoveAllowed;
    if (to_x > 0 && find_thing(kThingItem, to_x, to_y) != kNone) {
      print_note("!There are some items on your way.");
      return;
    }
  }
  // Results of 100 or more go to meet_creature_in_way, which acts only if a creature stands on the
  // cell; the player does not move in that case.
  if (result < 100)
    step_onto(to_x, to_y, message);
  else
    meet_creature_in_way(to_x, to_y, direction);

  // A refused step still costs time, distance and needs, and it still sets pending_place.
  spend_step(to_x, to_y);
  m.player_speed = move_speed();
  if (!message.empty()) print_note(message);
  // Whether the player moved is judged only by comparing the position with the saved cell.
  const bool stepped = player_position.player_x != m.previous_x || player_position.player_y != m.previous_y;
  tire_or_rest(message, stepped);

  // Only a step onto the trap's cell springs it: a refused step leaves him
  // where he stood, on a trap that he got free of or that holds him already.
  if (stepped && find_thing(kThingTrap, player_position.player_x, player_position.player_y) != kNone) {
    spring_trap(kPlayerMover, player_position.player_x, player_position.player_y);
    // A pit of poles may kill him: he walks off no map and sees no shore.
    if (game_over()) return;
  } else if (get_view_state(player_position.player_x, player_position.player_y) < 50) list_things_here(player_position.player_x, player_position.player_y);
  if (water_travel) bring_things_along(m);

  // Leaving by the map edge ends the move, so going ashore, hiding and sounds are skipped.
  if (off_centre_map(player_position.player_x, player_position.player_y)) {
    walk_off_map_edge(player_position.player_x, player_position.player_y);
    return;
  }
  // Landing on non-water ground while punting or riding pikes clears both flags and raises the
  // shore event.
  if ((movement_flags.in_punt || movement_flags.riding_pikes) && !terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainWater)) {
    movement_flags.in_punt = movement_flags.riding_pikes = 0;
    print_note(":You go on shore.");
    task_event(kShoreEvent);
  }
  // A hidden player runs hiding_action(3) again after every move.
  if (movement_flags.player_hidden) hiding_action(3);
  sounds_of_the_land();
}

// Turn kinds 0 to 4 are an about-face, then -1, +1, +2 and -2; other kinds leave the heading
// unchanged. The double modulo keeps negative sums in range 0 to 7: heading 0 with kind 1 gives
// (-1 % 8 + 8) % 8 = 7.
int turn_heading(int turn_kind, int heading) {
  static constexpr int kTurn[5] = {4, -1, 1, 2, -2};
  if (turn_kind < 0 || turn_kind > 4) return heading;
  return ((heading + kTurn[turn_kind]) % 8 + 8) % 8;
}

// The heading comes from the signs of the offset alone, with y growing downward: 0 east, 2 up, 4
// west, 6 down, and the odd numbers for the diagonals. For example, (3, -1) gives 1.
void face_towards(int x, int y) {
  const int dx = x - player_position.player_x, dy = y - player_position.player_y;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) player_position.player_heading = dx > 0 ? 0 : 4;
  else if (dx == 0) player_position.player_heading = dy < 0 ? 2 : 6;
  else if (dy < 0) player_position.player_heading = dx > 0 ? 1 : 3;
  else player_position.player_heading = dx < 0 ? 5 : 7;
  draw_heading();
}

// Returns the terrain byte ahead if door_bytes contains it, else 0. The target cell is stored only
// on a match.
int door_ahead(std::string_view door_bytes) {
  const int x = player_position.player_x + heading_dx(player_position.player_heading), y = player_position.player_y + heading_dy(player_position.player_heading);
  const int here = get_terrain(x, y);
  if (door_bytes.find(char(here)) == std::string_view::npos) return 0;
  prompt_answers.target_x = x;
  prompt_answers.target_y = y;
  return here;
}

namespace {

const char kDoorBytes[] = {char(terrain_byte::kOpenDoor), char(terrain_byte::kClosedDoor),
                           char(terrain_byte::kLockedDoor)};

// The door the command works on: the one ahead, else a chosen cell.
int chosen_door(const char* prompt) {
  // Both branches read the cell from prompt_answers, so choose_direction has to leave the chosen
  // cell there.
  if (door_ahead(std::string_view(kDoorBytes, 3)) != 0) return get_terrain(prompt_answers.target_x, prompt_answers.target_y);
  choose_direction(prompt);
  return get_terrain(prompt_answers.target_x, prompt_answers.target_y);
}

}  // namespace

// Returns 1 only when a closed door was opened; every other case prints a note and returns 0.
int cmd_open_door() {
  switch (chosen_door("door you wish to open")) {
    case terrain_byte::kLockedDoor: print_note("*MH"); return 0;
    case terrain_byte::kOpenDoor: print_note("*MI"); return 0;
    case terrain_byte::kClosedDoor:
      set_terrain(prompt_answers.target_x, prompt_answers.target_y, terrain_byte::kOpenDoor);
      print_note("*MJ");
      return 1;
    default: print_note("*MK"); return 0;
  }
}

// Returns 1 only when an open door was closed.
int cmd_close_door() {
  switch (chosen_door("door you wish to close")) {
    case terrain_byte::kOpenDoor:
      set_terrain(prompt_answers.target_x, prompt_answers.target_y, terrain_byte::kClosedDoor);
      print_note("*mE");
      return 1;
    case terrain_byte::kClosedDoor:
    case terrain_byte::kLockedDoor: print_note("*mA"); return 0;
    default: print_note("*MK"); return 0;
  }
}

// A strength of 1 or less fails. Success leaves the door closed, not open.
void force_door_lock(int strength) {
  choose_direction("where is locked door");
  if (get_terrain(prompt_answers.target_x, prompt_answers.target_y) != terrain_byte::kLockedDoor) print_note("*mD");
  else if (strength <= 1) print_note("*mB");
  else {
    set_terrain(prompt_answers.target_x, prompt_answers.target_y, terrain_byte::kClosedDoor);
    print_note("*mC");
  }
}

// Only a fit of exactly 100 works, and a fitting key switches the door between closed and locked.
void use_key_on_door(int fit) {
  choose_direction("door to lock/open");
  const int door = get_terrain(prompt_answers.target_x, prompt_answers.target_y);
  if (door == terrain_byte::kOpenDoor) {
    print_note("!You can't lock an open door");
  } else if (door == terrain_byte::kClosedDoor || door == terrain_byte::kLockedDoor) {
    if (fit != 100) {
      print_note("+This is not a right key for this door.");
    } else if (door == terrain_byte::kClosedDoor) {
      set_terrain(prompt_answers.target_x, prompt_answers.target_y, terrain_byte::kLockedDoor);
      print_note("+Click! You lock the door.");
    } else {
      set_terrain(prompt_answers.target_x, prompt_answers.target_y, terrain_byte::kClosedDoor);
      print_note("+Click! You unlock the door.");
    }
  } else {
    print_note("+You can't use this key for that!");
  }
}

// Calling this while hidden only ends the hiding. Otherwise hiding needs a map other than the
// world map and a nonzero hiding_action(3). A nonzero hiding_action(2) stops it with *eR, and so
// does a zero result from spending five minutes on HIDING; the flag is set only after all of these
// pass.
void cmd_hide() {
  if (movement_flags.player_hidden) {
    print_note("*eP");
    movement_flags.player_hidden = 0;
    draw_status();
    return;
  }
  if (loaded_map.map_level == kWorldMapKind) {
    print_note("*eQ");
    return;
  }
  if (!hiding_action(3)) {
    print_note("!You find no cover around here!");
    draw_status();
    return;
  }
  if (hiding_action(2)) {
    print_note("*eR");
    return;
  }
  print_note("*eS");
  if (shell_calls.spend_time(5, "HIDING") == 0) return;
  print_note("*eT");
  movement_flags.player_hidden = 1;
  draw_status();
}

}  // namespace ndv
