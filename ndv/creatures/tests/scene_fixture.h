// The open local map (open_map_fixture.h) with the player in its middle,
// looking east, trees, doors and walls to lay on it, and helpers that put creatures, items and terrain on it: the scene the
// tests of the creatures' life run in.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/turn_flags.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_life.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/tests/open_map_fixture.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv::testing {

constexpr int kGroundCell = kOpenGround, kTreeCell = 15, kClosedDoorCell = 254, kOpenDoorCell = 22, kWallCell = 35;

class SceneTest : public OpenMapTest {
 protected:
  void SetUp() override {
    OpenMapTest::SetUp();
    copy_game_files_to_drive({"notes.std"});
    load_notes();
    player.speed = 10;
    player.endurance = 10;
    player.in_wild = 1;
    player.day_counter = 100;
    terrain_state.terrain_types[kTreeCell].flags = kTerrainTrees;
    terrain_state.terrain_types[kClosedDoorCell].flags = kTerrainBlocksMove | kTerrainBlocksSight;
    terrain_state.terrain_types[kWallCell].flags = kTerrainBlocksMove | kTerrainBlocksSight;
    movement.player_speed = 20;
    region_flags = {};
    area_entry.pending_world_updates = 0;  // no world updates waiting from an arrival
    scripted_results = {};
    notebox_state.lastnote.clear();
    update_view();
  }
  void TearDown() override {
    scripted_results = {};
    // Other tests read the codes of uncatalogued notes and see every cell.
    note_texts.note_catalogue.fill(" ");
    std::memset(view_layers.visible_layer, 0, sizeof view_layers.visible_layer);
    std::memset(view_layers.remembered_layer, 0, sizeof view_layers.remembered_layer);
    GraphicsTest::TearDown();
  }
  // A creature of the scene at (x, y), awake and idle, with middling body.
  Creature& put(int slot, int x, int y, uint8_t body, const char* name) {
    notebox_state.notebox_lines = 0;  // no more-prompt in the middle of a test
    Creature& c = scene_creatures.creature_table[slot];
    c = Creature{};
    c.body = body;
    std::strcpy(c.shown_name, name);
    c.endurance = c.agility = c.dexterity = c.intelligence = 10;
    c.speed = 10;
    c.activity = 4;
    scene_creatures.slot_numbers[slot] = 100 + slot;
    add_thing(kThingCreature, x, y, creature_id(slot), 1);
    return c;
  }
  // The cell of the slot's creature; (0, 0) when it is off the map.
  std::pair<int, int> cell(int slot) {
    const int i = creature_thing_index(slot);
    if (i == kNone) return {0, 0};
    return {thing_list[size_t(i)].x, thing_list[size_t(i)].y};
  }
  void act(int slot) { CreatureAct(creature_thing_index(slot)); }
  // A catalogue template of the class, name, value and weight.
  int32_t object(int id, uint8_t object_class, const char* name, float value = 1, float weight = 1) {
    ObjectRecord o = cleared_object_record(object_class);
    record_bytes::set_text(o.name, sizeof o.name, name);
    o.value = value;
    o.weight = o.full_weight = weight;
    object_store.object_templates[size_t(id)] = o;
    return id;
  }
  static void terrain(int x, int y, int byte) { loaded_map.map_grid[y][x] = uint8_t(byte); }
};

}  // namespace ndv::testing
