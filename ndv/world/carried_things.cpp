/*
 * Moves what travels with the player between maps through the fixed carried_things bytes of the
 * player record. Creature_swap runs on leaving a map: it marks followers and what lies on the
 * player's cell as gone in thing_list and appends them to the buffer. place_carried_things runs on
 * the new map, puts those things down by the player and keeps in the buffer only what did not fit.
 * Work traces become changes to the map through dress_local_map, which also raises a log house,
 * one piece per call.
 */
#include "ndv/world/carried_things.h"

#include "ndv/creatures/creature.h"
#include "ndv/base/random.h"
#include "ndv/items/object_database.h"
#include "ndv/base/player.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/base/player_position.h"
#include "ndv/world/terrain_types.h"

namespace ndv {

namespace {

// One carried trace gives at most this many rounds of dress_local_map.
constexpr int kMaxTraceStrength = 30;
// Random tries before a search gives up; a failed search changes nothing, except the corner search
// of the house.
constexpr int kTreeDraws = 1000;
constexpr int kFellingDraws = 3000;
constexpr int kCornerDraws = 3000;

// Leashed creatures and party members always follow; a spouse follows unless waiting.
bool is_follower(const Creature& creature) {
  return creature.relation == kRelationLeashed || creature.mode == kModePartyMember ||
         (creature.relation == kRelationSpouse && creature.mode != kModeWaiting);
}

int random_x() { return rnd(48) + 21; }
int random_y() { return rnd(24) + 13; }

void add_item(const char* name, int exact, int x, int y) {
  // A name the object database does not find adds nothing.
  const int id = find_object(std::string_view(name), exact);
  if (id > 0) add_thing(kThingItem, x, y, id, 1);
}

// The pieces of the log house, from its bottom-left corner.
struct HousePiece {
  // dx counts cells to the right of the corner; dy counts rows upward as negative numbers.
  int dx, dy, terrain;
};
// Order matters: each call fixes only the first piece that is wrong, so the frame grows one piece
// per call, and (2, 0) is left open for the door.
constexpr HousePiece kHouseFrame[] = {
    {1, 0, 208},  {3, 0, 208},  {4, 0, 217},  {0, -1, 179}, {4, -1, 188}, {0, -2, 179},
    {4, -2, 188}, {0, -3, 218}, {1, -3, 196}, {2, -3, 196}, {3, -3, 196}, {4, -3, 191},
};
constexpr HousePiece kHouseFurniture[] = {
    {2, 0, terrain_byte::kClosedDoor}, {1, -2, terrain_byte::kFireplace}, {2, -2, terrain_byte::kGroundworkFloor},
    {3, -2, terrain_byte::kBench},     {1, -1, terrain_byte::kBunk},      {2, -1, terrain_byte::kGroundworkFloor},
    {3, -1, terrain_byte::kTable},
};

// When no corner is found, the last cell drawn becomes one. Each later call that lands on that
// corner fixes one of the twelve frame pieces, and the call after that lays all the furniture,
// door included, so fourteen such calls build a house.
void build_log_house_piece() {
  int x = 0;
  int y = 0;
  bool found = false;
  for (int draw = 0; draw < kCornerDraws && !found; ++draw) {
    x = random_x();
    y = rnd(10) + 15;
    found = get_terrain(x, y) == terrain_byte::kWallBottomLeft;
  }
  if (!found) {
    set_terrain(x, y, terrain_byte::kWallBottomLeft);
    return;
  }
  // The door is laid last, so finding it means the house is done and the call changes nothing.
  if (get_terrain(x + 2, y) == terrain_byte::kClosedDoor) return;  // complete
  for (const HousePiece& piece : kHouseFrame) {
    if (get_terrain(x + piece.dx, y + piece.dy) != piece.terrain) {
      set_terrain(x + piece.dx, y + piece.dy, piece.terrain);
      return;
    }
  }
  for (const HousePiece& piece : kHouseFurniture) set_terrain(x + piece.dx, y + piece.dy, piece.terrain);
}

}  // namespace

CarriedThings read_carried_things() {
  CarriedThings things{};
  for (int i = 0; i < kCarriedThings; ++i) {
    // Slot i takes kThingBytes bytes from offset i * kThingBytes; slot 2, for example, starts at 2
    // * kThingBytes.
    things[size_t(i)] = read_thing(
        std::span<const uint8_t, kThingBytes>(player.carried_things + i * kThingBytes, kThingBytes));
  }
  return things;
}

void write_carried_things(const CarriedThings& things) {
  for (int i = 0; i < kCarriedThings; ++i) {
    write_thing(things[size_t(i)], std::span<uint8_t, kThingBytes>(player.carried_things + i * kThingBytes, kThingBytes));
  }
}

void Creature_swap() {
  CarriedThings carried = read_carried_things();
  int next = 0;
  while (next < kCarriedThings && carried[size_t(next)].kind != 0) ++next;
  auto carry = [&](Thing& thing, int kind, int id, int count) {
    // With the buffer full, a thing keeps its kind and stays on this map.
    if (next >= kCarriedThings) return;  // the buffer is full: the rest stay
    carried[size_t(next++)] = Thing{0, 0, uint8_t(kind), count, id};
    thing.kind = kThingGone;
  };
  for (Thing& thing : thing_list) {
    // Items, hidden persons and traces must lie on the player's cell; followers come from anywhere
    // on the map.
    const bool here = thing.x == player_position.player_x && thing.y == player_position.player_y;
    if (thing.kind == kThingCreature) {
      const int slot = thing.id - kCreatureIdOffset;
      // The id is turned into a creature-table slot, and an id outside the table counts as no
      // creature.
      const Creature* creature = slot >= 0 && slot < kCreatureSlots ? &scene_creatures.creature_table[slot] : nullptr;
      if (creature != nullptr && creature->body != kBodyNone && is_follower(*creature)) {
        // The buffer keeps the slot's number from slot_numbers, not the thing's id.
        carry(thing, kThingCreature, scene_creatures.slot_numbers[slot], 1);
      }
    }
    if (thing.kind == kThingItem && here && movement_flags.dragging == 1) carry(thing, kThingItem, thing.id, thing.count);
    // A hidden person is carried as a creature, so it is put down as one.
    if (thing.kind == kThingHiding && here) carry(thing, kThingCreature, thing.id, thing.count);
    if (thing.kind == kThingActivityTrace && here) carry(thing, kThingActivityTrace, thing.id, thing.count);
  }
  write_carried_things(carried);
}

void place_carried_things() {
  CarriedThings carried = read_carried_things();
  // What the map's list of things has no room for is carried on to the next map.
  CarriedThings kept{};
  size_t kept_count = 0;
  for (Thing& thing : carried) {
    if (thing.kind == 0) continue;
    // Creatures land one cell east of the player; everything else lands on his cell.
    const int x = thing.kind == kThingCreature ? player_position.player_x + 1 : player_position.player_x;
    if (thing.kind == kThingActivityTrace) {
      // A trace of count 45 gives 30 rounds and one of 7 gives 7; the trace itself is never put
      // down.
      const int strength = thing.count > kMaxTraceStrength ? kMaxTraceStrength : thing.count;
      for (int i = 0; i < strength; ++i) dress_local_map(thing.id);
    } else if (!add_thing(thing.kind, x, player_position.player_y, thing.id, thing.count)) {
      // Things the map cannot take are packed from slot 0 and wait for the next map.
      kept[kept_count++] = thing;
    }
  }
  write_carried_things(kept);
}

void dress_local_map(int activity) {
  // A felled tree or a few.
  bool tree_found = false;
  // Only the first tree cell found is cut: it becomes ground and gets between one and four trunks,
  // by rnd(4) + 1.
  for (int draw = 0; draw < kTreeDraws; ++draw) {
    const int x = random_x();
    const int y = random_y();
    if (terrain_has_flag(get_terrain(x, y), kTerrainTrees) == 0) continue;
    const int n = rnd(4) + 1;
    for (int i = 0; i < n; ++i) {
      set_terrain(x, y, terrain_byte::kGround);
      add_item("TREE TRUNK", 0, x, y);
    }
    tree_found = true;
    break;
  }
  // Timber left lying.
  bool timber = false;
  {
    // One try only: timber appears just when that single cell has ground.
    const int x = random_x();
    const int y = random_y();
    if (terrain_has_flag(get_terrain(x, y), kTerrainGround) != 0) {
      static constexpr const char* kTimber[] = {"LOG", "BRANCH", "FIREWOOD", "TREE TRUNK"};
      const int pick = rnd(4);
      // Only "TREE TRUNK" is looked up with exact set to 1.
      add_item(kTimber[pick], pick == 3 ? 1 : 0, x, y);
      timber = true;
    }
  }
  switch (activity) {
    case 5: {  // hunting
      const int n = rnd(4);
      for (int i = 0; i < rnd(n); ++i) add_thing(kThingBlood, random_x(), random_y(), 1, 1);
      if (rnd(2) == 1) set_terrain(random_x(), random_y(), terrain_byte::kShelter);
      break;
    }
    case 3: {  // fieldwork clears the first things
      for (int i = 0; i < 5; ++i) {
        // Only the first five entries of thing_list are looked at; creatures and empty entries
        // stay.
        if (thing_list[size_t(i)].kind != 0 && thing_list[size_t(i)].kind != kThingCreature) remove_thing(i);
      }
      break;
    }
    case 6: {  // falling trees
      // Four trees are felled when the first two steps placed nothing, otherwise five, within
      // kFellingDraws tries.
      const int wanted = !tree_found && !timber ? 4 : 5;
      int felled = 0;
      for (int draw = 0; draw < kFellingDraws && felled < wanted; ++draw) {
        const int x = random_x();
        const int y = random_y();
        if (terrain_has_flag(get_terrain(x, y), kTerrainTrees) == 0) continue;
        set_terrain(x, y, terrain_byte::kGround);
        ++felled;
      }
      break;
    }
    case 4:  // fishing
      add_item("PERCH", 0, random_x(), random_y());
      if (rnd(2) == 1) set_terrain(random_x(), random_y(), terrain_byte::kShelter);
      break;
    case 8:
      build_log_house_piece();
      break;
    // Any other activity leaves only the cut tree and the timber from above.
    default:
      break;
  }
}

}  // namespace ndv
