/*
 * Runs one idle turn of a scene creature that is not busy fighting. social_act loads the creature
 * into the partner record, lets it greet, warn or fall asleep, and then steps toward its goal or
 * in a random direction. The goal is a food item for predators, a random ground cell for large
 * animals, or a feast fire for villagers. The goal lives in goal_x and goal_y, with goal_x 0
 * meaning none, so it lasts across turns until reached. approach_player_by_kind and
 * villager_comes_to_talk walk the creature to the player or fall back on social_act. Helpers that
 * call AnyObj read the result back from object_store.current_object, so that record is
 * overwritten.
 */
#include "ndv/creatures/social_life.h"

#include <algorithm>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_movement.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/creatures/protection.h"
#include "ndv/creatures/reactions.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv {

namespace {

bool holds_weapon_in_hand(int hand) {
  // Wielding gives the player's inventory row for that hand, or kNoRow when the hand is empty.
  const int row = Wielding(hand);
  if (row == kNoRow) return false;
  AnyObj(player.inventory_ids[row]);
  return object_store.current_object.object_class == kClassWeapon;
}

void greet_and_warn(Creature& c, int slot, int distance) {
  const bool person = c.body == kBodyHuman;
  // Adding kGreeted moves greeting off both triggering values, so each greeting is spoken once
  // until greeting is set back to one of them.
  if (person && c.mode != kModePartyMember && (c.greeting == kGreetingFirst || c.greeting == kGreetingAfterAbsence)) {
    creature_note(slot, "greets you.", 1, "greeting you.");
    c.greeting = uint8_t(c.greeting + kGreeted);
  }
  // trader_shouted limits the shop call to once while the flag stays set.
  if (c.mode == kModeTrading && scene_flags.trader_watching && player.in_shop == 1 && scene_flags.trader_shouted == 0) {
    creature_note(slot,
                  "shouts out: \"To trade with me, just pick up the goods you need - or we can also talk about it.\"",
                  0, "");
    scene_flags.trader_shouted = 1;
  }
  // Weapon warnings come only in a settlement, with no timed task running, from a human within
  // five cells.
  if (player.in_wild != 0 || timed_action.timed_task != 0 || distance > 5 || !person) return;
  if (c.mode == kModePartyMember || c.mode == kModeAttacking || c.mode == kModeFleeing) return;
  if (c.mode != kModeTrading && c.relation != kRelationSoldier) return;
  if (!holds_weapon_in_hand(1) && !holds_weapon_in_hand(2)) return;
  // Patience falls by one per warning but never below 1. From 3, the first warning at distance 1
  // leaves 2 and no attack; the next leaves 1 and calls creature_attacked with the player as
  // attacker.
  if (c.patience > 1) --c.patience;
  switch (distance) {
    case 1:
      creature_note(slot, "shouts: \"GODDAMNED! Drop you weapon now!\"", 1, "");
      if (c.patience == 1) creature_attacked(slot, kPlayerAttacker);
      break;
    case 2: creature_note(slot, "says: \"Put your weapon away! Now!\"", 1, ""); break;
    case 3: creature_note(slot, "says: \"Don't come any closer with that weapon!\"", 1, ""); break;
    case 4: case 5: creature_note(slot, "says: \"Hey! Could you put your weapon away!\"", 1, ""); break;
    default: break;
  }
}

bool falls_asleep(Creature& c, int slot, int distance) {
  // Only a creature outside its active hours sleeps, and only when it is farther from the player
  // than 4 cells for a human or 14 for anything else. A human at 5 cells falls asleep; a wolf at
  // 10 does not.
  if (active_at_hour(c.activity, player.hour) != 0) return false;
  if (c.mode == kModePartyMember || c.relation == kRelationLeashed) return false;
  switch (c.mode) {
    case kModeHostile: case kModeAttacking: case kModeFleeing: case kModeAwaitingPayment: case kModeAwaitingKit:
      return false;
    default:
      break;
  }
  if (distance <= (c.body == kBodyHuman ? 4 : 14)) return false;
  creature_note(slot, "lays down and falls asleep.", 1, "");
  c.mode = kModeAsleep;
  // True ends the caller's act, so a creature that just fell asleep neither moves nor reacts this
  // turn.
  return true;
}

// Every food stack on the cell loses one piece, not just the first. A stack that reaches 0 is
// marked gone rather than removed from the list.
void eat_at_goal(int x, int y) {
  for (Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingItem || t.x != x || t.y != y) continue;
    AnyObj(t.id);
    if (object_store.current_object.object_class != kClassFood) continue;
    if (--t.count <= 0) t.kind = kThingGone;
  }
}

void choose_animal_goal(Creature& c) {
  // A predator has no goal unless matching food lies somewhere. When several items match, the last
  // one in the list wins because each match overwrites the goal.
  if (c.predator == 1) {
    for (const Thing& t : thing_list) {
      if (ends_list(t)) break;
      if (t.kind != kThingItem) continue;
      AnyObj(t.id);
      if (object_store.current_object.object_class == kClassFood && (object_store.current_object.type == 18 || object_store.current_object.type == 4)) {
        c.goal_x = t.x;
        c.goal_y = t.y;
      }
    }
    return;
  }
  // Animals of size 60 or less get no goal and only wander. Larger ones draw x in 20..69 and y in
  // 12..36, keeping the cell only if it is ground; otherwise the next act draws again.
  if (c.size <= 60) return;
  const int gx = rnd(50) + 20, gy = rnd(25) + 12;
  if (get_terrain(gx, gy) == terrain_byte::kGround) {
    c.goal_x = uint8_t(gx);
    c.goal_y = uint8_t(gy);
  }
}

void lay_out(std::string_view group, int x, int y, int count) {
  const int id = cultural_object(group, "COMMON");
  // A cultural_object id of 0 means nothing of that group was found, and nothing is laid out.
  if (id != 0) add_thing(kThingItem, x, y, id, count);
}

void feast_act(Creature& c, int slot, int x, int y) {
  // One act in 70, the creature shows a feast act. The second phrase of each pair goes to
  // creature_note's last argument, as with the greeting.
  if (rnd(70) == 0) {
    static constexpr const char* kActs[5][2] = {
        {"laughs.", "laughter."},
        {"sings a magic verse.", "somebody practising magic."},
        {"cheers.", "cheering."},
        {"dances violently.", "somebody dancing violently."},
        {"gives a cry.", "somebody giving a cry."},
    };
    const int act = rnd(5);
    creature_note(slot, kActs[act][0], 1, kActs[act][1]);
  }
  int fire = kNone;
  // The search starts at index 1. Each fire found becomes the goal, and a 1-in-5 draw stops at it.
  // Otherwise a later fire replaces it, so with no stop the last fire is chosen.
  for (int i = 1; i < kThingListSize; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (ends_list(t)) break;
    if (t.kind != kThingFire) continue;
    fire = i;
    if (rnd(5) == 3) break;
  }
  if (fire != kNone) {
    c.goal_x = thing_list[size_t(fire)].x;
    c.goal_y = thing_list[size_t(fire)].y;
    return;
  }
  // The six cells checked are above, below, left, right, upper left and upper right. The lower
  // diagonals are not checked, and a single non-ground cell means no feast is laid.
  const int around[6][2] = {{0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 0}};
  for (const auto& d : around)
    if (get_terrain(x + d[0], y + d[1]) != terrain_byte::kGround) return;
  // The fire goes one cell up. Food (3 to 5 pieces each) goes below, left and right, and potions
  // (1 to 3 each) go below and left, so those cells hold two stacks.
  add_thing(kThingFire, x, y - 1, 0, 200);
  lay_out("FOOD", x, y + 1, rnd(3) + 3);
  lay_out("FOOD", x - 1, y, rnd(3) + 3);
  lay_out("FOOD", x + 1, y, rnd(3) + 3);
  lay_out("POTION", x, y + 1, rnd(3) + 1);
  lay_out("POTION", x - 1, y, rnd(3) + 1);
}

void walk_to_the_player(int slot) { creature_move_toward(player_position.player_x, player_position.player_y, slot); }

}  // namespace

void social_act(int index) {
  // Any index outside the list, a thing that is not a creature, or an empty slot gives no act.
  if (index < 0 || index >= kThingListSize) return;
  const Thing& t = thing_list[size_t(index)];
  Creature* found = t.kind == kThingCreature ? creature_in_slot(t.id) : nullptr;
  if (found == nullptr) return;
  Creature& c = *found;
  const int slot = t.id - kCreatureIdOffset;
  const int x = t.x, y = t.y;
  // The partner record is loaded before any early return, so it is filled even for a lying or
  // unconscious creature that then does nothing.
  load_partner_from_slot(slot);
  if (c.posture == kPostureLying || c.posture == kPostureUnconscious) return;
  if (c.fight_state == kFightingTarget) {
    creature_fights_target(slot);
    return;
  }
  const int distance = distance_to_player(x, y);
  // Greetings and warnings need the creature within 10 cells and its cell in view. greet_and_warn
  // narrows the warnings further to 5 cells.
  if (distance < 10 && cell_in_view(x, y) == 1) greet_and_warn(c, slot, distance);
  if (falls_asleep(c, slot, distance)) return;
  const int terrain = get_terrain(x, y);
  // An unrelated creature on a bench or bunk stays put in 19 of 20 acts.
  if (c.relation == kRelationNone && (terrain == terrain_byte::kBench || terrain == terrain_byte::kBunk) &&
      rnd(20) != 1)
    return;
  if (c.goal_x == x && c.goal_y == y) {
    // Clearing goal_x alone drops the goal, since 0 is the marker for no goal. Wandering clamps x
    // to at least 20, so a real goal never has x 0.
    c.goal_x = 0;
    if (c.predator == 1 && rnd(10) == 1) eat_at_goal(x, y);
  }
  if (c.body != kBodyHuman) {
    if (c.mode == kModeIdle && scene_flags.player_away == 0 && movement_flags.player_hidden == 0)
      react_by_temperament(c.temperament, slot, x, y);
    if (c.goal_x == 0) choose_animal_goal(c);
  } else if (c.mode == kModeIdle && turn_flags.feast_day && player.hour > 18 && scene_flags.player_away == 0 &&
             c.relation != kRelationForeignTrader && creature_name(slot).find("Njerpez") == std::string::npos) {
    feast_act(c, slot, x, y);
  }
  if (thing_list[size_t(index)].kind != kThingCreature) return;  // it ran off the map
  if (c.goal_x != 0) {
    creature_move_toward(c.goal_x, c.goal_y, slot);
    return;
  }
  const int heading = rnd(8);
  // The position is read again from the list rather than from x and y, because the reactions and
  // feast above may already have moved the creature.
  int nx = thing_list[size_t(index)].x + heading_dx(heading);
  int ny = thing_list[size_t(index)].y + heading_dy(heading);
  // A random step onto the player's cell is skipped for this act, not redirected.
  if (nx == player_position.player_x && ny == player_position.player_y) return;
  // The clamp keeps wandering inside the area's bounds. At x 69 a step east gives 70 and becomes
  // 69, so the creature keeps its column.
  nx = std::clamp(nx, 20, 69);
  ny = std::clamp(ny, 12, 36);
  creature_move_toward(nx, ny, slot);
}

void approach_player_by_kind(int kind, int slot, int x, int y) {
  // Near kinds close in within 7 cells and far kinds within 15. Any other kind has reach -1, which
  // skips the distance test, so it always walks to the player unless it is kApproachNever. A near
  // kind at 8 cells lives its social act; at 7 it walks.
  const int reach = kind == kApproachNear ? 7 : kind == kApproachFar ? 15 : -1;
  if (kind == kApproachNever || (reach >= 0 && distance_to_player(x, y) > reach)) {
    // The slot is mapped back to its list index; a slot with no thing in the list does nothing.
    const int index = creature_thing_index(slot);
    if (index != kNone) social_act(index);
    return;
  }
  walk_to_the_player(slot);
}

void villager_comes_to_talk(int index) {
  if (index < 0 || index >= kThingListSize) return;
  const Thing& t = thing_list[size_t(index)];
  Creature* found = creature_in_slot(t.id);
  if (found == nullptr) return;
  Creature& c = *found;
  const int slot = t.id - kCreatureIdOffset;
  // A creature that is not wary only lives its social act and becomes wary once villains are known
  // in the region. The visit therefore starts on a later turn.
  if (c.attitude != kAttitudeWary) {
    social_act(index);
    if (region_flags.villain_count > 0) c.attitude = kAttitudeWary;
    return;
  }
  // The creature walks to the player one turn at a time until it is adjacent.
  if (!next_to_player(t.x, t.y)) {
    walk_to_the_player(slot);
    return;
  }
  if (region_flags.villain_count > 0) {
    // The player is stood up and the view redrawn before the talk opens.
    player.posture = kPostureStanding;
    update_view();
    creature_note(slot, "says: \"I have something to say to you...\"", 0, "");
    shell_calls.talk_to_creature(slot, 1, 0, 0);
  }
  // Friendly is set whether or not a talk took place, so the visit happens once per wary spell.
  c.attitude = kAttitudeFriendly;
}

}  // namespace ndv
