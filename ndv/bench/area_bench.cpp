// How long the areas take: entering a local map with 100 creatures, saving it
// again, and one upkeep pass of the scene over 200 things with 25 fires. The
// absent creatures do not catch up and the scene's creatures do not act yet,
// so neither costs anything here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/shell_calls.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/vesa.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;
using ndv::Creature;
using ndv::kCreatureRecordBytes;
using ndv::write_creature_record;

constexpr int kCreatures = 100;
std::string g_folder;  // the benchmarks' DOS folder

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Creature wolf() {
  Creature c{};
  c.body = ndv::kBodyWolf;
  c.group_role = ndv::kGroupAlone;
  c.mode = ndv::kModeHostile;
  std::strcpy(c.shown_name, "Wolf");
  return c;
}

// A local map of open ground with its exit, a hundred wolves on it, their
// records in the character's creature file, the game screen's pictures and
// the sight lines, the player in the middle in graphics mode.
void prepare_area() {
  if (g_folder.empty()) {
    fs::path here = ndv_bench::enter_bench_folder("NDVAREA");
    g_folder = "\\" + here.filename().string();
    const fs::path game = NDV_GAME_DIR;
    fs::copy(game / "GFX", here / "GFX", fs::copy_options::recursive);
    for (const char* f : {"NDV.FNT", "NDV.SPR", "NDV2.SPR", "pcxform.dat", "linedist.arr"})
      fs::copy_file(game / f, here / f);
    fs::create_directories(here / "HERO");
    fs::create_directories(here / "WORLD");
    std::string map = "LOCAL!~EXIT~\n";
    for (int row = 0; row < 23; ++row) map += " " + std::string(48, char(ndv::terrain_byte::kGround)) + "\n";
    std::ofstream(here / "HERO" / "TKK4020.MAP", std::ios::binary) << map;
    std::vector<uint8_t> roster(2 * kCreatureRecordBytes, 0);
    write_creature_record(wolf(), std::span<uint8_t, kCreatureRecordBytes>(roster.data() + kCreatureRecordBytes,
                                                                           kCreatureRecordBytes));
    write_bytes(here / "HERO" / "CONSTANT.CRE", roster);
    std::vector<uint8_t> crs(kCreatures * kCreatureRecordBytes, 0);
    for (int p = 0; p < kCreatures; ++p)
      write_creature_record(wolf(), std::span<uint8_t, kCreatureRecordBytes>(crs.data() + p * kCreatureRecordBytes,
                                                                             kCreatureRecordBytes));
    write_bytes(here / "HERO" / "HERO.CRS", crs);
    if (!ndv::video.initialised) ndv::initgr();
  }
  if (pc::dos_chdir(g_folder.c_str()) != 0) std::abort();
  ndv::current_character.char_dir = "HERO";
  ndv::current_character.char_name = "HERO";
  std::memset(&ndv::player, 0, sizeof ndv::player);
  std::strcpy(ndv::player.name, "HERO");
  std::strcpy(ndv::player.world_dir, "WORLD");
  std::strcpy(ndv::player.map_name, "TKK4020");
  std::strcpy(ndv::player.world_sheet, "NDVKK");
  ndv::player.month = 6;
  ndv::player.hour = 12;
  ndv::player.day_counter = 40;
  ndv::player_position.player_x = 44;
  ndv::player_position.player_y = 24;
  ndv::thing_list = ndv::ThingList{};
  for (int i = 0; i < kCreatures; ++i)
    ndv::thing_list[size_t(i)] = ndv::Thing{uint8_t(1 + i % 48), uint8_t(1 + i / 48 * 3), ndv::kThingCreature, 1,
                                            ndv::kCreatureIdBase + i};
  ndv::write_map_things("HERO\\TKK4020.DAT", ndv::thing_list);
  ndv::clear_view_layers();
  ndv::init_sight_lines();
  ndv::load_sight_line_lengths(15);
}

void BM_EnterALocalMapWithAHundredCreatures(benchmark::State& state) {
  prepare_area();
  for (auto _ : state) {
    ndv::player_position.player_x = 44;
    ndv::player_position.player_y = 24;
    ndv::enter_area(ndv::AreaEntryMode::kArrive);
  }
  state.counters["creatures"] = 0;
  for (const ndv::Thing& t : ndv::thing_list) state.counters["creatures"] += t.kind == ndv::kThingCreature;
}
BENCHMARK(BM_EnterALocalMapWithAHundredCreatures)->Unit(benchmark::kMillisecond);

void BM_SaveALocalMapWithAHundredCreatures(benchmark::State& state) {
  prepare_area();
  ndv::enter_area(ndv::AreaEntryMode::kArrive);
  for (auto _ : state) ndv::shell_calls.save_game_files();
}
BENCHMARK(BM_SaveALocalMapWithAHundredCreatures)->Unit(benchmark::kMillisecond);

// 25 fires, 100 creatures awake, 75 items and tracks: one pass of the upkeep.
void BM_SceneUpkeepOverTwoHundredThings(benchmark::State& state) {
  prepare_area();
  ndv::enter_area(ndv::AreaEntryMode::kArrive);
  ndv::ThingList scene{};
  size_t n = 0;
  for (const ndv::Thing& t : ndv::thing_list) {
    if (t.kind == ndv::kThingCreature && n < 100) scene[n++] = t;
  }
  for (int i = 0; i < 25; ++i) scene[n++] = ndv::Thing{uint8_t(22 + i), 30, ndv::kThingFire, 30000, 0};
  for (int i = 0; n < ndv::kThingListSize; ++i)
    scene[n++] = ndv::Thing{uint8_t(22 + i % 40), uint8_t(32 + i / 40), i % 2 ? ndv::kThingTrack : ndv::kThingItem,
                            i % 2 ? 30000 : 1, i % 2 ? 1 : 0};
  ndv::scene_flags.fire_burned_player = 1;
  for (auto _ : state) {
    ndv::thing_list = scene;
    ndv::local_objects_turn();
    // As a turn does after its upkeep: the notes of the next one start a new
    // page, not the "more" prompt's wait for a key after a few passes.
    ndv::notebox_state.notebox_lines = 0;
  }
}
BENCHMARK(BM_SceneUpkeepOverTwoHundredThings);

}  // namespace
