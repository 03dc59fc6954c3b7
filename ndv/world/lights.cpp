// What lights the map: carried lights, fires and fireplaces, exits to the open
// air, lights on the ground and people; and lights burning down.
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// Object types of the lights. A lamp that runs out becomes the empty-lamp type instead of
// vanishing.
constexpr int kTorchType = 14, kEmptyLampType = 15, kLampType = 16;

// extra 1 marks the light as lit; an unlit torch or lamp gives no light.
bool burning_light(const ObjectRecord& o) {
  return (o.type == kTorchType || o.type == kLampType) && o.extra == 1;
}

// The name stops at a zero byte or at '{', and only the part before it goes into the notes.
std::string light_name(const ObjectRecord& o) {
  std::string name;
  for (char c : o.name) {
    if (c == 0 || c == '{') break;
    name += c;
  }
  return name;
}

}  // namespace

// Returns the id that now stands for the light: the instance while it burns, the same instance
// changed into an empty lamp, or 0 when a torch is used up and its record is cleared. An id that
// create_object can't turn into an instance comes back unchanged.
int32_t burn_light(int32_t object_id) {
  const int32_t id = create_object(object_id);
  if (!is_instance_id(id)) return object_id;
  ObjectRecord& light = object_store.object_instances[id - kFirstInstanceId];
  // About one call in three takes a day off, so a light lasts roughly three times its days value.
  if (rnd(3) == 0 && light.days > 0) --light.days;
  const std::string name = light_name(light);
  if (light.days == 0) {
    print_note("Light of the " + name + " fades and goes out.");
    if (light.type == kLampType) {
      light.type = kEmptyLampType;
      light.extra = 0;
      return id;
    }
    print_note(name + " has burnt out.");
    light = ObjectRecord{};
    return 0;
  }
  // The warning comes on every call that finds days at 20. Since most calls take nothing off, it
  // can show more than once.
  if (light.days == 20) print_note("Light of the " + name + " is fading.");
  return id;
}

void light_area_map() {
  // Only the first burning light in the pack counts. The break stops the search even on the world
  // map, where that light neither lights nor burns.
  for (int row = 0; row < kInventoryRows; ++row) {
    const int32_t id = player.inventory_ids[row];
    if (!is_instance_id(id) || !burning_light(object_store.object_instances[id - kFirstInstanceId])) continue;
    if (loaded_map.map_level != kWorldMapKind) {
      light_square(player_position.player_x, player_position.player_y, object_store.object_instances[id - kFirstInstanceId].quality);
      const int32_t left = burn_light(id);
      player.inventory_ids[row] = left;
      // When the light is used up, the slot holds one fewer and the pack is repacked.
      if (left == 0) {
        --player.inventory_counts[row];
        pack_inventory();
      }
    }
    break;
  }

  for (int y = 1; y <= kGridRows; ++y) {
    for (int x = 1; x < kGridColumns; ++x) {
      const int t = loaded_map.map_grid[y][x];
      // Exits to the open air and the surface of the earth light radius 4, and a fireplace lights
      // radius 1.
      if (t == terrain_byte::kExitToOpenAir || t == terrain_byte::kSurfaceOfTheEarth) light_square(x, y, 4);
      else if (t == terrain_byte::kFireplace) light_square(x, y, 1);
    }
  }

  // On the world map only terrain gives light; things on the ground and people are skipped.
  if (loaded_map.map_level == kWorldMapKind) return;
  for (int i = 0; i < kThingListSize; ++i) {
    Thing& t = thing_list[size_t(i)];
    if (ends_list(t)) break;
    if (t.kind == kThingItem) {
      if (AnyObj(t.id) == 0 || !burning_light(object_store.current_object)) continue;
      light_square(t.x, t.y, object_store.current_object.quality);
      const int32_t left = burn_light(t.id);
      // A burnt-out light is taken off the list; otherwise the item now points at its instance.
      if (left == 0) remove_thing(i);
      else t.id = left;
    } else if (t.kind == kThingCreature) {
      const Creature* c = creature_in_slot(t.id);
      // A human standing on an unlit square gets radius 1, so the people nearby can be seen.
      if (c != nullptr && c->body == kBodyHuman && !is_lit(t.x, t.y)) light_square(t.x, t.y, 1);
    } else if (t.kind == kThingFire) {
      light_square(t.x, t.y, 3);
    }
  }
}

}  // namespace ndv
