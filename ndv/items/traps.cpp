#include "ndv/items/traps.h"

#include <string>

#include "ndv/base/death_cause.h"
#include "ndv/base/random.h"
#include "ndv/creatures/combat_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"

namespace ndv {

TrapCalls trap_calls;

namespace {

constexpr int kPlainPit = 1, kPolePit = 2;
// Ids above this are trap objects; below, pits.
constexpr int kLastPitId = 9;
constexpr int kFoxTrap = 4;
// A creature smaller than this neither falls into a pit nor stays in one.
constexpr int kFallingSize = 10;
constexpr int kFoot = 16, kLegs = 9;

bool is_creature(int victim) { return victim != kTrapVictimPlayer && victim != kTrapVictimNobody; }

// People and animals that walk with the player are never caught.
bool walks_with_player(const Creature& c) {
  return c.mode == kModePartyMember || c.relation == kRelationLeashed || c.relation == kRelationSpouse;
}

const char* pit_name(int id) { return id == kPolePit ? "a trap-pit with pointed poles" : "a trap-pit"; }

// Whether a creature gets out of a trap object of the subtype.
bool breaks_free(const Creature& c, int subtype) {
  const int wits = c.intelligence, strength = c.strength, skill = c.dexterity, size = c.size;
  switch (subtype) {
    case 1: return (wits > 6 && strength > 6 && skill > 6 && size > 5) || strength > 10;
    case 2: return (wits > 6 && strength > 8 && skill > 6 && size > 25) || strength > 20;
    case 3: return (wits > 6 && strength > 7 && skill > 6 && size > 18) || strength > 15;
    case kFoxTrap: return c.body != kBodyFox;
    default: return false;
  }
}

// A creature is hurt by the trap without turning on anyone for it.
void trap_wound(int victim, int blow_kind, int part, int damage) {
  combat.wound_from_trap = 1;
  trap_calls.damage_creature(victim, blow_kind, part, damage);
  combat.wound_from_trap = 0;
}

void hurt_player(int blow_kind, int part, int damage, int damage_kind) {
  trap_calls.player_hit(blow_kind, part, damage, damage_kind);
}

void creature_note(int victim, std::string_view text, std::string_view heard) {
  trap_calls.creature_note(victim, text, 1, heard);
}

}  // namespace

void spring_trap(int victim, int x, int y) {
  const int index = find_thing(kThingTrap, x, y);
  if (index == kNone) return;
  if (is_creature(victim)) {
    load_partner_from_slot(victim);
    if (walks_with_player(scene_creatures.partner_record)) return;
  }
  const int32_t id = thing_list[size_t(index)].id;
  if (id > kLastPitId) {
    AnyObj(id);
    const int subtype = object_store.current_object.days;
    bool holds = victim != kTrapVictimNobody;
    if (holds && subtype == kFoxTrap)
      holds = is_creature(victim) && scene_creatures.partner_record.body == kBodyFox &&
              find_item_of_class_at(kClassFood, x, y) != kNone;
    print_note("Clang!");
    if (holds && victim == kTrapVictimPlayer) {
      print_note(":Trap snaps around your foot!");
      death_cause.damage_cause = "Wounded by trap";
      hurt_player(1, kFoot, rnd(6) + 4, 3);
    } else if (holds) {
      creature_note(victim, ":walks in to the trap!", "a trap snapping somewhere.");
      trap_wound(victim, 0, kFoot, rnd(6) + 4);
    } else {
      // Sprung empty: the trap lies there to be picked up.
      Thing& t = thing_list[size_t(index)];
      t.kind = kThingItem;
      t.count = 1;
    }
    return;
  }
  const std::string name = pit_name(id);
  if (victim == kTrapVictimPlayer) {
    print_note(":You drop into " + name + "!");
    death_cause.damage_cause = "Dropped into " + name;
    if (id == kPolePit) hurt_player(0, kLegs, rnd(20) + 10, 2);
  } else if (is_creature(victim)) {
    if (scene_creatures.partner_record.size < kFallingSize) return;
    creature_note(victim, ":drops into " + name + "!", "a bump.");
    if (id == kPolePit) trap_wound(victim, 2, kLegs, rnd(25) + 5);
  }
  // The fall broke the cover; find the pit again, the wound may have moved things.
  const int pit = find_thing(kThingTrap, x, y);
  if (pit != kNone) thing_list[size_t(pit)].count = 0;
}

namespace {

// What a trap does to a victim that tries to get away from it: nothing (it
// is no trap, or the victim is not one it keeps), let him climb out of a
// pit, let him loosen it or break free, or hold him.
enum class TrapGrip { kNone, kClimbedOut, kLoosened, kHeld };

// The subtype of a trap object (its days), read without loading it.
int trap_subtype(int32_t id) {
  if (is_instance_id(id)) return object_store.object_instances[size_t(id - kFirstInstanceId)].days;
  if (is_template_id(id)) return object_store.object_templates[size_t(id)].days;
  return 0;
}

TrapGrip trap_grip(int thing_index, int victim) {
  if (thing_index < 0 || thing_index >= kThingListSize) return TrapGrip::kNone;
  const Thing& trap = thing_list[size_t(thing_index)];
  if (trap.kind != kThingTrap || trap.id == 0) return TrapGrip::kNone;
  if (!is_creature(victim)) return trap.id <= kLastPitId ? TrapGrip::kClimbedOut : TrapGrip::kLoosened;
  const Creature* c = creature_in_slot(victim);
  if (c == nullptr || walks_with_player(*c)) return TrapGrip::kNone;
  if (trap.id <= kLastPitId) {
    if (c->size < kFallingSize) return TrapGrip::kNone;
    return c->body == kBodyHuman ? TrapGrip::kClimbedOut : TrapGrip::kHeld;
  }
  return breaks_free(*c, trap_subtype(trap.id)) ? TrapGrip::kLoosened : TrapGrip::kHeld;
}

}  // namespace

bool trap_holds(int thing_index, int victim) { return trap_grip(thing_index, victim) == TrapGrip::kHeld; }

int escape_trap(int thing_index, int victim) {
  const TrapGrip grip = trap_grip(thing_index, victim);
  if (grip == TrapGrip::kHeld) return 0;
  if (grip == TrapGrip::kNone) return 1;
  const bool creature = is_creature(victim);
  if (creature) load_partner_from_slot(victim);
  if (grip == TrapGrip::kClimbedOut) {
    if (creature) creature_note(victim, ":climbs up from the pit.", "");
    else print_note(":You manage to climb up from the pit.");
  } else {
    if (creature) creature_note(victim, ":gets rid of the trap.", "");
    else print_note(":You manage to loosen the trap and set yourself free.");
  }
  const Thing& trap = thing_list[size_t(thing_index)];
  spring_trap(kTrapVictimNobody, trap.x, trap.y);
  return 1;
}

}  // namespace ndv
