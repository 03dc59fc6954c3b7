// How long the creatures' turn takes: 100 creatures on the hero's page, half of
// them wandering and half chasing him, around a hero walled in so that nobody
// reaches him and no message waits.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "platform/bench/bench_machine.h"

namespace {

using namespace classic;

// Rebuilds every global the creatures' turn reads from scratch, so no state from another benchmark
// or an earlier run carries over.
void set_up_level() {
  game = GameState{};
  game.music_setting = "OFF";
  game.sound_on = false;
  hero = HeroRecord{};
  hero.page_col = hero.page_row = 1;
  hero.x = 20;
  hero.y = 12;
  hero.speed = 10;
  hero.light = 100;
  LevelRecord& level = level_view.level;
  level = LevelRecord{};
  level.set_page_grid(1, 1);
  // Rows 1..23 of the single page each get 40 cells of char(250).
  for (int y = 1; y <= 23; ++y) set_page_row_text(level.pages[0], y, std::string(40, char(250)));
  // Sets the eight cells around (20,12) to 219; the dx == dy == 0 case is skipped, so the hero's
  // own cell keeps its row text.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) set_page_cell(1, 1, hero.x + dx, hero.y + dy, 219);
  if (!record_create(files.creatures, "BENCH.CRD", kCrdRecordBytes)) std::abort();
  std::array<uint8_t, kCrdRecordBytes> b{};
  // Record 0 stays all zero; the creatures take records 1..100, the same numbers as their map
  // slots and their `value`.
  record_write(files.creatures, 0, b.data());
  map_stuff = MapStuffTable{};
  // Odd n are Hares with attitude 5, even n are Tame dogs with attitude 12. x runs 11..30 and y
  // fills rows 3..5 for n <= 50 and rows 18..20 above that; for n = 57: x = 11 + 56 % 20 = 27, y =
  // 18 + 6 / 20 = 18.
  for (int n = 1; n <= 100; ++n) {
    CrdRecord c;
    const bool chaser = n % 2 == 0;
    c.name = chaser ? "Tame dog" : "Hare";
    c.glyph = chaser ? "d" : "h";
    c.active = 1;
    c.attitude = chaser ? 12 : 5;
    c.hit_points = c.max_hit_points = 10;
    c.speed = 10;
    encode_crd(c, b.data());
    record_write(files.creatures, n, b.data());
    MapStuff& m = map_stuff.slots[size_t(n)];
    m.kind = 4;
    m.page_col = m.page_row = 1;
    m.x = uint8_t(11 + (n - 1) % 20);
    m.y = uint8_t(n <= 50 ? 3 + (n - 1) / 20 : 18 + (n - 51) / 20);
    m.value = n;
    // The slot's symbol is the first byte of the creature's glyph, 'h' or 'd'.
    map_stuff.creature_symbols[size_t(n)] = uint8_t(c.glyph[0]);
  }
}

// Setup runs once before the timed loop, so nothing puts the creatures back between iterations;
// only run_creatures is measured.
void BM_RunCreatures(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  set_up_level();
  for (auto _ : state) run_creatures();
  record_close(files.creatures);
  pc::dos_unlink("BENCH.CRD");
}
BENCHMARK(BM_RunCreatures)->Unit(benchmark::kMicrosecond);

}  // namespace
