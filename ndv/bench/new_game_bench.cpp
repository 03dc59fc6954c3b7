// How long a new game's own file work takes (both catalogues made and loaded,
// the character directory cleaned, the 3000 empty area creatures and the
// 49,900 object records written), and the map of known areas drawn from 400
// explored sheets with their object lists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/safe_file.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/vesa.h"
#include "ndv/items/object_database.h"
#include "ndv/items/object_record.h"
#include "ndv/shell/character_screens.h"
#include "ndv/shell/new_game_setup.h"
#include "ndv/world/map_grid.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

std::string folder_name;

// The folder with the graphics files, a character directory of 400 explored
// sheets (each ".PLM" with its 24 rows of cells and a ".DAT" with two traps),
// in graphics mode.
void prepare_new_game() {
  static bool ready = false;
  if (ready) {
    if (pc::dos_chdir(("\\" + folder_name).c_str()) != 0) std::abort();
    return;
  }
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVNEW");
  folder_name = here.filename().string();
  const fs::path game = NDV_GAME_DIR;
  for (const char* f : {"NDV.FNT", "NDV.SPR", "NDV2.SPR", "pcxform.dat"}) fs::copy_file(game / f, here / f);
  fs::copy(game / "GFX", here / "GFX", fs::copy_options::recursive);
  ndv::picture_folder.pic_dir = "GFX";
  ndv::initgr();
  fs::create_directories(here / "HERO");
  ndv::current_character.char_dir = ndv::current_character.char_name = "HERO";
  const unsigned char cells[] = {15, 16, 18, 46, 86, 94, 127, 233, 237, 239, 247, 30};
  std::string dat(size_t(200) * 11, '\0');
  for (int t = 0; t < 2; ++t) {
    dat[size_t(t) * 11] = char(10 + 7 * t);
    dat[size_t(t) * 11 + 1] = char(5 + 9 * t);
    dat[size_t(t) * 11 + 2] = char(97);
  }
  for (char row = 'A'; row <= 'T'; ++row)
    for (char column = 'A'; column <= 'T'; ++column) {
      std::string plm;
      for (int l = 0; l < 13; ++l) plm += "header\r\n";
      for (int l = 0; l < 24; ++l) {
        std::string line(140, ' ');
        for (int c = 0; c < 48; ++c) line[size_t(41 + 2 * c)] = (char)cells[size_t(c + l + row) % sizeof cells];
        plm += line + "\r\n";
      }
      const std::string sheet = std::string("NDV") + column + row;
      std::ofstream(here / "HERO" / (sheet + ".PLM"), std::ios::binary) << plm;
      std::ofstream(here / "HERO" / (sheet + ".DAT"), std::ios::binary) << dat;
    }
  ndv::loaded_map.map_level = ndv::kInteriorMapKind;
  std::snprintf(ndv::player.world_sheet, sizeof ndv::player.world_sheet, "NDVCD");
  ndv::player.world_cell_x = 30;
  ndv::player.world_cell_y = 20;
}

void BM_NewGameFileWork(benchmark::State& state) {
  prepare_new_game();
  ndv::seed_random(3);
  // A character directory of its own, with a few files of an old world.
  pc::dos_mkdir("NEWG");
  ndv::current_character.char_dir = "NEWG";
  std::snprintf(ndv::player.name, sizeof ndv::player.name, "%s", "Newg");  // his files named as his folder
  const std::vector<uint8_t> objects(size_t(ndv::kInstanceCount) * ndv::kObjectRecordBytes, 0);
  for (auto _ : state) {
    ndv::create_object_catalogue(ndv::current_character.char_dir);
    ndv::clean_character_dir(ndv::current_character.char_dir);
    if (ndv::write_empty_area_creatures(ndv::current_character.char_dir) != 0) state.SkipWithError("no area creatures");
    if (!ndv::write_file_safely(ndv::character_file("NEWG.OBJ"), objects.data(), objects.size()))
      state.SkipWithError("no objects");
  }
  ndv::current_character.char_dir = "HERO";
  ndv::player.name[0] = '\0';
}
BENCHMARK(BM_NewGameFileWork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowKnownAreas(benchmark::State& state) {
  prepare_new_game();
  for (auto _ : state) {
    // The key the map waits for.
    ndv::stuff_keyboard(" ");
    ndv::show_known_areas();
  }
}
BENCHMARK(BM_ShowKnownAreas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
