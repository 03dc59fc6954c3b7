// How long a zoom into a world cell takes as the game does it: from the world
// map into the cell's local map, its eight neighbours made with it, the
// descriptions written, the area left saved with his files and the new one
// entered. Once for a character who has seen only his world's 400 sheets and
// once for one who has seen 6,400: 6,000 local maps more in his folder, his
// visit file and his description index. The zoom should cost about the same
// for both (at most a fifth more). Its counters: the description index's
// reads and writes, the folders read whole, and the page faults (fresh memory
// taken from the host) of a zoom.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_lines.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/vesa.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/tests/support/blank_area_creatures.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/world_cell_marks.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/dos/dos_internal.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWorldSheets = 20;              // a side of the world, in sheets
constexpr int kZoomX = 40, kZoomY = 20;       // the world cell zoomed into, on NDVKK
constexpr const char* kSheet = "NDVKK";
constexpr const char* kForest = "CONIFEREOUS FOREST AT KIVIJOKI";

std::string g_game;  // the game folder, as a DOS path

std::string sheet_name(int column, int row) {
  return std::string("NDV") + char('A' + column) + char('A' + row);
}

std::string forest_sheet() {
  std::string map = "WILDERNESS!\n";
  for (int row = 0; row < ndv::kMapRows; ++row) map += " " + std::string(ndv::kMapColumns, char(ndv::terrain_byte::kSpruce)) + "\n";
  return map;
}

// A local map seen: the n-th of those beyond the start sheet's cells.
std::string seen_map_name(int n) {
  const int sheet = n / 400, cell = n % 400;
  char name[16];
  std::snprintf(name, sizeof name, "T%c%c%02d%02d", 'A' + sheet / kWorldSheets, 'A' + sheet % kWorldSheets,
                21 + cell % 40, 13 + cell / 40);
  return name;
}

// The nine local maps the zoom makes: the cell's and its neighbours'.
std::vector<std::string> zoom_maps() {
  std::vector<std::string> names;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) names.push_back(ndv::local_map_name(kZoomX + dx, kZoomY + dy));
  return names;
}

struct Character {
  std::string name;
  fs::path folder;
  std::string index, visits;  // the pristine description index and visit file
};

// A character of a random world whose folder holds the world's 400 sheets,
// and, beyond them, `seen` local maps that he has visited: each with its map,
// memory and things (their contents are never read), its record in the visit
// file and its description.
Character& character(int seen) {
  static std::map<int, Character> made;
  Character& c = made[seen];
  if (!c.name.empty()) return c;
  if (g_game.empty()) {
    const fs::path here = ndv_bench::enter_bench_folder("NDVZOOM");
    g_game = "\\" + here.filename().string();
    fs::copy(NDV_GAME_DIR, here, fs::copy_options::recursive | fs::copy_options::skip_existing);
    if (!ndv::video.initialised) ndv::initgr();
  }
  const fs::path here = fs::path(pc::dos_drive_root()) / g_game.substr(1);
  c.name = "SEEN" + std::to_string(seen);
  c.folder = here / c.name;
  fs::create_directories(c.folder);
  const std::string sheet = forest_sheet();
  std::vector<std::pair<std::string, std::string>> index;
  for (int column = 0; column < kWorldSheets; ++column)
    for (int row = 0; row < kWorldSheets; ++row) {
      std::ofstream(c.folder / (sheet_name(column, row) + ".map"), std::ios::binary) << sheet;
      index.emplace_back(sheet_name(column, row), "KIVIJOKI " + std::to_string(column * kWorldSheets + row));
    }
  std::string visits;
  auto visit = [&](const std::string& name) {
    char record[ndv::kAreaVisitBytes] = {};
    record[0] = 30;  // the day
    std::snprintf(record + 4, ndv::kAreaNameBytes, "%s", name.c_str());
    visits.append(record, sizeof record);
  };
  visit(kSheet);
  for (int n = 0; n < seen; ++n) {
    const std::string name = seen_map_name(n);
    for (const char* extension : {".MAP", ".DAT", ".PLM"}) std::ofstream(c.folder / (name + extension)) << "x";
    index.emplace_back(name, kForest);
    visit(name);
  }
  c.visits = visits;

  pc::dos_chdir(g_game.c_str());
  ndv::current_character.char_name = c.name;
  ndv::current_character.char_dir = c.name;
  ndv::write_map_descriptions(ndv::current_character.char_dir, index);
  std::ifstream written(c.folder / "GLOBNFO.NFO", std::ios::binary);
  c.index.assign(std::istreambuf_iterator<char>(written), {});
  ndv::seed_random(5);
  if (ndv::create_catalogue(c.name) != 0 || ndv::load_templates(c.name) != 0) std::abort();
  if (ndv::testing::write_blank_area_creatures() != 0) std::abort();
  std::ofstream(c.folder / "CONSTANT.CRE", std::ios::binary) << std::string(2 * ndv::kCreatureRecordBytes, '\0');
  return c;
}

// Back on the world sheet at the cell, before the zoom: the maps the last
// zoom made are gone again, the visit file and the index as they were.
void stand_on_the_sheet(const Character& c, unsigned seed) {
  pc::dos_chdir(g_game.c_str());
  ndv::current_character.char_name = c.name;
  ndv::current_character.char_dir = c.name;
  for (const std::string& name : zoom_maps())
    for (const char* extension : {".map", ".dat", ".PLM", ".nfo"}) fs::remove(c.folder / (name + extension));
  std::ofstream(c.folder / "GLOBNFO.NFO", std::ios::binary) << c.index;
  std::ofstream(c.folder / "GLOBAL.INF", std::ios::binary) << c.visits;
  ndv::description_index_replaced();
  ndv::current_region_name();  // the index as a game in play keeps it
  std::memset(&ndv::player, 0, sizeof ndv::player);
  std::snprintf(ndv::player.name, sizeof ndv::player.name, "%s", c.name.c_str());
  std::snprintf(ndv::player.world_dir, sizeof ndv::player.world_dir, "%s", c.name.c_str());
  std::snprintf(ndv::player.map_name, sizeof ndv::player.map_name, "%s", kSheet);
  std::snprintf(ndv::player.world_sheet, sizeof ndv::player.world_sheet, "%s", kSheet);
  ndv::player.month = 6;
  ndv::player.hour = 12;
  ndv::player.day_counter = 40;
  ndv::player.world_columns = kWorldSheets;
  ndv::player.world_rows = kWorldSheets;
  ndv::player_position.player_x = kZoomX;
  ndv::player_position.player_y = kZoomY;
  ndv::world_cell_marks = ndv::WorldCellMarksState{};
  ndv::thing_list = ndv::ThingList{};
  ndv::enter_area(ndv::AreaEntryMode::kArrive);
  ndv::player_position.player_x = kZoomX;
  ndv::player_position.player_y = kZoomY;
  ndv::notebox_state.notebox_lines = 0;
  ndv::seed_random(seed);
  // The key that takes the arrival picture away.
  pc::keyboard_flush();
  pc::keyboard_store(pc::scan::kSpace, ' ');
}

// The argument: the sheets he has seen, his world's 400 among them.
void BM_ZoomIntoAWorldCell(benchmark::State& state) {
  const Character& c = character(int(state.range(0)) - kWorldSheets * kWorldSheets);
  ndv::init_sight_lines();
  ndv::load_sight_line_lengths(15);
  unsigned seed = 1;
  int index_reads = 0, index_writes = 0;
  uint64_t folder_reads = 0, page_faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stand_on_the_sheet(c, seed++);
    const int reads = ndv::description_index_cache.reads, writes = ndv::description_index_cache.writes;
    const uint64_t folders = pc::dos_folder_reads();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    state.ResumeTiming();
    ndv::zoom_map();
    ndv::enter_area(ndv::AreaEntryMode::kArrive);
    state.PauseTiming();
    index_reads += ndv::description_index_cache.reads - reads;
    index_writes += ndv::description_index_cache.writes - writes;
    folder_reads += pc::dos_folder_reads() - folders;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    page_faults += uint64_t(after.ru_minflt - before.ru_minflt);
    if (ndv::field_text(ndv::player.map_name) != ndv::local_map_name(kZoomX, kZoomY)) state.SkipWithError("no zoom");
    state.ResumeTiming();
  }
  state.counters["index_reads"] = benchmark::Counter(index_reads, benchmark::Counter::kAvgIterations);
  state.counters["index_writes"] = benchmark::Counter(index_writes, benchmark::Counter::kAvgIterations);
  state.counters["folder_reads"] = benchmark::Counter(double(folder_reads), benchmark::Counter::kAvgIterations);
  state.counters["page_faults"] = benchmark::Counter(double(page_faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZoomIntoAWorldCell)->Arg(400)->Arg(6400)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
