// How long one per-turn update takes with a full pack (40 weapons, both hands,
// 30 armours and 40 items: 112 record reads for the weight) and a full table of
// 700 map-stuff records, with the weight recounted every turn and no message
// waiting.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/game_state.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/places/per_turn_update.h"
#include "platform/bench/bench_machine.h"

namespace {

using namespace classic;

// Creates a record file of `Bytes`-sized records and writes r as records 0, 1 and 2; the hero's
// pack below refers only to record 1.
template <class Record, size_t Bytes>
void write_file(RecordFile& file, const char* name, const Record& r) {
  if (!record_create(file, name, Bytes)) std::abort();
  std::array<uint8_t, Bytes> b{};
  write_record(r, b.data());
  for (int i = 0; i <= 2; ++i) record_write(file, i, b.data());
}

void set_up_hero() {
  game = GameState{};
  game.music_setting = "OFF";
  game.sound_on = false;
  hero = HeroRecord{};
  hero.page_col = hero.page_row = 1;
  hero.x = 20;
  hero.y = 12;
  hero.hour = 12;
  hero.hit_points = hero.max_hit_points = 20;
  // Both attributes are set to 250 before any weight is counted.
  hero.attributes[kStr] = hero.attributes[kPhy] = 250;
  LevelRecord& level = level_view.level;
  level = LevelRecord{};
  level.set_page_grid(1, 1);
  for (int y = 1; y <= 23; ++y) set_page_row_text(level.pages[0], y, std::string(40, char(250)));
  WpdRecord sword;
  sword.name = "Iron sword";
  sword.weight = 3;
  write_file<WpdRecord, kWpdRecordBytes>(files.weapons, "BENCH.WPD", sword);
  ArdRecord mail;
  mail.name = "Chain mail";
  mail.weight = 2;
  write_file<ArdRecord, kArdRecordBytes>(files.armours, "BENCH.ARD", mail);
  ThdRecord rope;
  rope.name = "Rope";
  write_file<ThdRecord, kThdRecordBytes>(files.items, "BENCH.THD", rope);
  // Weapon and item slots 1..40 and armour slots 1..30 all name record 1, the sword, mail and rope
  // written above.
  for (int i = 1; i <= 40; ++i) hero.weapons[size_t(i)] = hero.items[size_t(i)] = 1;
  for (int i = 1; i <= 30; ++i) hero.armours[size_t(i)] = 1;
  // Both hands also hold weapon record 1.
  hero.first_weapon = hero.second_weapon = 1;
  map_stuff = MapStuffTable{};
  // Every slot gets the same aggregate except two bytes that vary with i: 1 + i % 40 (1..40) and 1
  // + i % 23 % 10 (1..10); for i = 37 they are 38 and 5.
  for (int i = 1; i <= kMapStuffSlots; ++i)
    map_stuff.slots[size_t(i)] = MapStuff{3, 0, 0, 1, 1, uint8_t(1 + i % 40), uint8_t(1 + i % 23 % 10), 1, {0, 0}};
}

void BM_TurnUpdateFullPack(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  set_up_hero();
  for (auto _ : state) {
    // Set before every call, so each timed turn includes the weight recount whatever turn_update
    // leaves in the flag.
    game.weight_changed = true;
    // Put back to 12 before each call, so every timed turn starts at the same hour.
    hero.hour = 12;  // the clock runs on; no night falls
    turn_update();
  }
  // Each file is closed before its name is unlinked.
  for (RecordFile* f : {&files.weapons, &files.armours, &files.items}) record_close(*f);
  for (const char* name : {"BENCH.WPD", "BENCH.ARD", "BENCH.THD"}) pc::dos_unlink(name);
}
BENCHMARK(BM_TurnUpdateFullPack)->Unit(benchmark::kMicrosecond);

}  // namespace
