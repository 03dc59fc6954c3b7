// How long the creatures' life takes: one round of acts of a village of 100
// (by day, by night, in a fight), and the catch-up of 100 people after 30 days
// away, alone and as an area is entered with a long description index.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/catch_up.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/area_entry.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

enum class Scene { kDay, kNight, kFight };

void prepare_creature_life() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVLIFE");
  fs::copy_file(fs::path(NDV_GAME_DIR) / "linedist.arr", here / "linedist.arr");
  fs::create_directories(here / "HERO");
  ndv::current_character.char_dir = "HERO";
  ndv::set_map_description("V0101", "VILLAGE OF THE LAKE");
  ndv::init_sight_lines();
  ndv::load_sight_line_lengths(15);
}

// A village of four houses and 100 creatures: 60 people, 40 animals.
void build_village(Scene scene) {
  using namespace ndv;
  pc::reset_run_state();
  record_bytes::set_text(player.map_name, sizeof player.map_name, "V0101");
  player.hour = scene == Scene::kNight ? 2 : 12;
  player.month = 6;
  player.day_counter = 100;
  player.endurance = player.speed = 10;
  area_entry.pending_world_updates = 0;
  notebox_flags.notes_suppressed = 1;
  terrain_state.terrain_types = {};
  terrain_state.terrain_types[terrain_byte::kGround].flags = kTerrainGround;
  terrain_state.terrain_types[terrain_byte::kVeryHardRock].flags =
      terrain_state.terrain_types[terrain_byte::kClosedDoor].flags = kTerrainBlocksMove | kTerrainBlocksSight;
  std::memset(loaded_map.map_grid, terrain_byte::kGround, sizeof loaded_map.map_grid);
  for (int h = 0; h < 4; ++h) {
    const int left = 24 + 11 * h, top = 16;
    for (int x = left; x <= left + 6; ++x)
      loaded_map.map_grid[top][x] = loaded_map.map_grid[top + 5][x] = terrain_byte::kVeryHardRock;
    for (int y = top; y <= top + 5; ++y)
      loaded_map.map_grid[y][left] = loaded_map.map_grid[y][left + 6] = terrain_byte::kVeryHardRock;
    loaded_map.map_grid[top + 5][left + 3] = terrain_byte::kClosedDoor;
  }
  loaded_map.map_level = kLocalMapKind;
  player_position.player_x = 44;
  player_position.player_y = 30;
  clear_view_layers();
  update_view();
  thing_list = ThingList{};
  seed_random(99);
  const uint8_t animals[] = {kBodyDog, kBodySheep, kBodyCattle, kBodyWolf};
  for (int slot = 0; slot < 100; ++slot) {
    Creature& c = scene_creatures.creature_table[slot];
    c = Creature{};
    int x = 0, y = 0;
    do {
      x = rnd(48) + 21;
      y = rnd(23) + 13;
    } while (loaded_map.map_grid[y][x] != terrain_byte::kGround || creature_at(x, y) != kNone ||
             (x == player_position.player_x && y == player_position.player_y));
    c.body = slot < 60 ? uint8_t(kBodyHuman) : animals[slot % 4];
    std::strcpy(c.shown_name, slot < 60 ? "Villager" : "Beast");
    c.endurance = c.agility = c.dexterity = c.intelligence = c.strength = 10;
    c.speed = 10;
    c.size = 70;
    c.activity = uint8_t(slot % 4);
    c.temperament = kTemperamentTame;
    c.greeting = kGreetingFirst;
    if (slot % 7 == 0) c.relation = kRelationSoldier;
    if (scene == Scene::kFight && slot < 40) {
      c.fight_state = kFightingTarget;
      c.target = uint8_t(slot ^ 1);
    }
    scene_creatures.slot_numbers[slot] = slot + 1;
    add_thing(kThingCreature, x, y, creature_id(slot), 1);
  }
}

void BM_CreatureRound(benchmark::State& state) {
  prepare_creature_life();
  const Scene scene = Scene(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    build_village(scene);
    state.ResumeTiming();
    for (int i = 0; i < ndv::kThingListSize; ++i) {
      if (ends_list(ndv::thing_list[size_t(i)])) break;
      if (ndv::thing_list[size_t(i)].kind == ndv::kThingCreature) ndv::CreatureAct(i);
    }
  }
}
BENCHMARK(BM_CreatureRound)->Arg(int(Scene::kDay))->Arg(int(Scene::kNight))->Arg(int(Scene::kFight))
    ->Unit(benchmark::kMicrosecond);

// The village with 100 people, all last seen 30 days ago.
void build_people_away_thirty_days() {
  build_village(Scene::kDay);
  for (int slot = 0; slot < 100; ++slot) {
    ndv::scene_creatures.creature_table[slot].body = ndv::kBodyHuman;
    ndv::scene_creatures.creature_table[slot].day_stamp = 60;
  }
}

void BM_CatchUpThirtyDays(benchmark::State& state) {
  prepare_creature_life();
  for (auto _ : state) {
    state.PauseTiming();
    build_people_away_thirty_days();
    state.ResumeTiming();
    for (int slot = 0; slot < 100; ++slot) ndv::creatures_catch_up(slot);
  }
}
BENCHMARK(BM_CatchUpThirtyDays)->Unit(benchmark::kMillisecond);

// The same catch-up as the area is entered, with the description index of a
// long game: 400 or 6,400 sheets and places, the village's own entry the last.
// The index is kept from its writing on, as in a game that has run a while:
// the goal is an entry that costs the same however far the index has grown.
void BM_CatchUpAtAreaEntryWithALongIndex(benchmark::State& state) {
  prepare_creature_life();
  std::vector<std::pair<std::string, std::string>> index;
  for (int i = 1; i < state.range(0); ++i) index.emplace_back("NDV" + std::to_string(i), "REGION " + std::to_string(i));
  index.emplace_back("V0101", "VILLAGE OF THE LAKE");
  ndv::write_map_descriptions(ndv::current_character.char_dir, index);
  for (auto _ : state) {
    state.PauseTiming();
    build_people_away_thirty_days();
    state.ResumeTiming();
    ndv::catch_up_absent_creatures();
  }
  ndv::write_map_descriptions(ndv::current_character.char_dir, {{"V0101", "VILLAGE OF THE LAKE"}});
}
BENCHMARK(BM_CatchUpAtAreaEntryWithALongIndex)->Arg(400)->Arg(6400)->Unit(benchmark::kMillisecond);

}  // namespace
