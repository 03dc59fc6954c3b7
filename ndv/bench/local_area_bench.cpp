// How long a local map takes to make, its files included: a village, a cave
// level, a zoomed forest with plants and an encounter, and the nine maps of a
// zoom with a description index of 420 entries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/local_area_generator.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

void prepare_local_area() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVLOC");
  fs::create_directories(here / "HERO");
  fs::create_directories(here / "WORLD");
  fs::copy_file(fs::path(NDV_GAME_DIR) / "COMMON.cul", here / "COMMON.cul");
  ndv::current_character.char_dir = "HERO";
  std::strcpy(ndv::player.world_dir, "WORLD");
  // Seeded before the catalogue and templates are made, so any random draws they take are the same
  // in every run.
  ndv::seed_random(5);
  // Either call returning nonzero ends the program, as no benchmark here can run without them.
  if (ndv::create_catalogue("HERO") != 0 || ndv::load_templates("HERO") != 0) std::abort();
  std::vector<std::pair<std::string, std::string>> index;
  // The 420 index entries, NDV0 to NDV419.
  for (int i = 0; i < 420; ++i) index.emplace_back("NDV" + std::to_string(i), "REGION " + std::to_string(i));
  ndv::write_map_descriptions(ndv::current_character.char_dir, index);
}

// Writes RNDHOUSE.DAT in the current DOS folder: the place line, the kind, then 0 and 8 only when
// a kind is given, the new map's name, HERO, WORLD, NDVKK, an empty line and the place's
// description. For example ("CAVE", "", "1m02") gives CAVE, three empty lines, then 1m02.
void write_request(const std::string& place_line, const std::string& kind, const std::string& new_map) {
  pc::DosFile* file = pc::dos_fopen("RNDHOUSE.DAT", "w");
  if (!file) std::abort();
  pc::dos_fprintf(file, "%s\n%s\n%s\n%s\n%s\nHERO\nWORLD\nNDVKK\n\nFOREST AT KIVIJOKI\n", place_line.c_str(),
                  kind.c_str(), kind.empty() ? "" : "0", kind.empty() ? "" : "8", new_map.c_str());
  pc::dos_fclose(file);
}

// Removes the map's .map and .dat files from WORLD; results are ignored, so a map not yet made is
// no error.
void forget_map(const std::string& name) {
  pc::dos_unlink(("WORLD\\" + name + ".map").c_str());
  pc::dos_unlink(("WORLD\\" + name + ".dat").c_str());
}

// A new seed each iteration; the village and cave maps are not removed between iterations, unlike
// the forest and zoom maps.
void BM_Village(benchmark::State& state) {
  prepare_local_area();
  unsigned seed = 1;
  for (auto _ : state) {
    ndv::seed_random(seed++);
    write_request("VILLAGE!", "", "TKK0505");
    ndv::build_local_map();
  }
}
BENCHMARK(BM_Village)->Unit(benchmark::kMillisecond);

void BM_CaveLevel(benchmark::State& state) {
  prepare_local_area();
  unsigned seed = 1;
  for (auto _ : state) {
    ndv::seed_random(seed++);
    write_request("CAVE", "", "1m02");
    ndv::build_local_map();
  }
}
BENCHMARK(BM_CaveLevel)->Unit(benchmark::kMillisecond);

void BM_ForestWithPlantsAndEncounter(benchmark::State& state) {
  prepare_local_area();
  unsigned seed = 1;
  for (auto _ : state) {
    // Removing the old map stays outside the timing.
    state.PauseTiming();
    forget_map("TKK0606");
    state.ResumeTiming();
    ndv::seed_random(seed++);
    write_request("CONIFEREOUS#", "ENCOUNTER", "TKK0606");
    ndv::build_local_map();
  }
}
BENCHMARK(BM_ForestWithPlantsAndEncounter)->Unit(benchmark::kMillisecond);

void BM_ZoomOfNineMaps(benchmark::State& state) {
  prepare_local_area();
  static const char* kWords[9] = {"CONIFEREOUS#", "GROVE#", "HILLS#", "BUSHES#", "PINE#",
                                  "FIELD#", "HEATHLAND#", "OPEN#", "WATER#"};
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // TKK0700 to TKK0708, one map for each of the nine words.
    for (int i = 0; i < 9; ++i) forget_map("TKK070" + std::to_string(i));
    state.ResumeTiming();
    // One seed per iteration covers all nine builds in turn.
    ndv::seed_random(seed++);
    for (int i = 0; i < 9; ++i) {
      // Each map's request replaces RNDHOUSE.DAT before its build.
      write_request(kWords[i], "ZOOM", "TKK070" + std::to_string(i));
      ndv::build_local_map();
    }
  }
}
BENCHMARK(BM_ZoomOfNineMaps)->Unit(benchmark::kMillisecond);

}  // namespace
