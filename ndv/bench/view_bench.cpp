// Speed of the view: a whole update with its drawing, whether a creature sees
// the player (averaged over every cell of the grid), one step with its view,
// and a day of standing by with an empty scene (its delays pass on the
// machine's virtual clock).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/vesa.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/creature_sight.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace {

namespace fs = std::filesystem;

// A local map of forest and open ground with a few walls, a fire and some
// creatures and items, the player in its middle in graphics mode.
void prepare_view() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVVIEW");
  fs::path game = NDV_GAME_DIR;
  for (const char* f : {"NDV.FNT", "NDV.SPR", "NDV2.SPR", "pcxform.dat", "linedist.arr"})
    fs::copy_file(game / f, here / f);
  if (!ndv::video.initialised) ndv::initgr();
  std::memset(&ndv::player, 0, sizeof ndv::player);
  ndv::player.month = 6;
  ndv::player.hour = 12;
  ndv::loaded_map.map_level = ndv::kLocalMapKind;
  ndv::init_terrain_types(ndv::kLocalMapKind, 6, "BENCH");
  for (int y = 1; y <= 47; ++y)
    for (int x = 1; x <= 88; ++x)
      ndv::loaded_map.map_grid[y][x] =
          (x * 7 + y * 3) % 11 == 0 ? ndv::terrain_byte::kSpruce : ndv::terrain_byte::kGround;
  for (int y = 20; y <= 28; ++y) ndv::loaded_map.map_grid[y][52] = ndv::terrain_byte::kBigRock;  // a row of big rocks
  ndv::clear_view_layers();
  ndv::init_sight_lines();
  ndv::view_state.maximum_radius = 15;
  ndv::load_sight_line_lengths(15);
  ndv::view_state.view_radius = 15;
  ndv::player_position.player_x = 44;
  ndv::player_position.player_y = 24;
  ndv::thing_list = ndv::ThingList{};
  ndv::add_thing(ndv::kThingFire, 47, 22, 0, 50);
  for (int i = 0; i < 6; ++i) {
    ndv::scene_creatures.creature_table[i].body = ndv::kBodyHare;
    ndv::scene_creatures.creature_table[i].picture = uint8_t(128 + i);
    ndv::add_thing(ndv::kThingCreature, 40 + 3 * i, 18 + i, 1000 + i, 1);
  }
}

void BM_UpdateViewWithDrawing(benchmark::State& state) {
  prepare_view();
  for (auto _ : state) {
    ndv::player_position.player_heading = (ndv::player_position.player_heading + 1) % 8;
    ndv::update_view();
  }
}
BENCHMARK(BM_UpdateViewWithDrawing);

void BM_CreatureSeesPlayerAcrossTheGrid(benchmark::State& state) {
  prepare_view();
  int seen = 0;
  for (auto _ : state) {
    for (int y = 1; y <= 47; ++y)
      for (int x = 1; x <= 88; ++x) seen += ndv::creature_sees_player(x, y);
  }
  benchmark::DoNotOptimize(seen);
  state.SetItemsProcessed(state.iterations() * 88 * 47);
}
BENCHMARK(BM_CreatureSeesPlayerAcrossTheGrid);

void BM_MovePlayerWithItsView(benchmark::State& state) {
  prepare_view();
  int direction = 1;
  for (auto _ : state) {
    ndv::player_position.player_heading = 0;
    ndv::move_player(direction, 0, "");
    ndv::update_view();
    direction = -direction;
    ndv::player.minute = 0;
  }
}
BENCHMARK(BM_MovePlayerWithItsView);

void BM_SpendTimeADayWithAnEmptyScene(benchmark::State& state) {
  prepare_view();
  const ndv::ThingList scene = ndv::thing_list;
  ndv::thing_list = ndv::ThingList{};
  int whole = 0;
  for (auto _ : state) {
    ndv::player.day = 1;
    ndv::player.hour = 8;
    ndv::player.minute = 0;
    ndv::event_flags.pending_event = 0;
    whole += ndv::spend_time(1440, "STANDING BY");
  }
  state.counters["whole_days"] = whole;
  ndv::thing_list = scene;
}
BENCHMARK(BM_SpendTimeADayWithAnEmptyScene)->Unit(benchmark::kMillisecond);

}  // namespace
