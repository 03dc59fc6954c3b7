// Loads, saves and searches the map stuff of the level being played.
#include "classic/core/map_stuff.h"

#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/random.h"
#include "platform/pc.h"

namespace classic {

// Holds the level's map-stuff table and moves it between memory and the object file, where slot i
// is record i. load_map_stuff decodes slots 1..700, and on the first load of a session it also
// fills placeholder words in creature names and caches one symbol per creature. save_map_stuff
// encodes all 700 slots and writes them in one run from record 1. add_map_stuff fills the first
// empty slot in 1..300, and map_stuff_index_at scans those slots but stops at the first empty one,
// so play slots are expected to fill from the front.
MapStuffTable map_stuff;
const pc::RunStateReset reset_map_stuff("map_stuff", map_stuff);

namespace {

constexpr const char* kSkinWords[] = {"brown",    "black", "white",     "lightbrown", "darkgray",
                                      "gray",     "lightgray", "dirty", "tattooed",   "darkbrown"};
constexpr const char* kHorseWords[] = {"horse", "stallion", "mare", "pony", "old horse", "young stallion"};

// Integer percent: slot 70 of 700 shows 10, slot 700 shows 100.
void show_percent(int column, int row, int i, int total) {
  pc::crt::gotoxy(column, row);
  pc::crt::write(std::to_string(i * 100 / total) + " Percents");
}

}  // namespace

// Each placeholder gets its own random word, so "! !" can become "Brown gray".
std::string fill_creature_name(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '!') out += kSkinWords[random_below(10)];
    else if (c == '"') out += kHorseWords[random_below(6)];
    else out += c;
  }
  // The capital letter and the 30-character cut apply only when a placeholder was replaced, so a
  // name without placeholders comes back unchanged; load_map_stuff relies on that to skip
  // rewriting.
  if (out != name) {
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
    if (out.size() > 30) out.resize(30);
  }
  return out;
}

void load_map_stuff() {
  // The progress output and the creature pass run only while game.session_started is false.
  const bool first = !game.session_started;
  int column = 0, row = 0;
  if (first) {
    pc::crt::textcolor(pc::crt::kGreen);
    pc::crt::write("\t");
    pc::crt::textcolor(pc::crt::kYellow);
    pc::crt::write(" Reading Map Stuff to memory: ");
    column = pc::crt::wherex();
    row = pc::crt::wherey();
  }
  std::array<uint8_t, kMapStuffBytes> b{};
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    // An update every 70th slot gives ten readings, 10 to 100 percent.
    if (first && i % 70 == 0) show_percent(column, row, i, kMapStuffSlots);
    record_read(files.objects, i, b.data());
    MapStuff m = decode_map_stuff(b.data());
    // A creature record with value 0 names no creature number, so it is marked removed instead.
    if (m.kind == stuff::kCreature && m.value == 0) m.kind = stuff::kRemoved;
    map_stuff.slots[size_t(i)] = m;
  }
  if (!first) return;
  pc::crt::writeln();
  pc::crt::write(" Reading Creature Symbols to memory: ");
  column = pc::crt::wherex();
  row = pc::crt::wherey();
  // Seeds the generator before the names are filled, so the chosen words differ between sessions.
  randomize();
  long creatures = record_count(files.creatures);
  for (int i = 1; i <= kCreatureRecords; ++i) {
    if (i % 50 == 0) show_percent(column, row, i, kCreatureRecords);
    // Numbers at or past the creature file's record count are not loaded and get a blank symbol.
    if (i >= creatures) {
      map_stuff.creature_symbols[size_t(i)] = ' ';
      continue;
    }
    load_crd_record(i);
    std::string filled = fill_creature_name(current_creature.name);
    // Only a name that changed is written back, so the file keeps the filled name and later loads
    // find no placeholders in it.
    if (filled != current_creature.name) {
      current_creature.name = filled;
      save_crd_record(i);
    }
    map_stuff.creature_symbols[size_t(i)] =
        current_creature.glyph.empty() ? uint8_t('?') : uint8_t(current_creature.glyph[0]);
  }
  pc::crt::writeln();
}

void save_map_stuff() {
  // Slot i is encoded at byte (i - 1) * 13, so slot 2 starts at byte 13, the order
  // record_write_run expects when it starts at record 1.
  std::vector<uint8_t> table(size_t(kMapStuffSlots) * kMapStuffBytes);
  for (int i = 1; i <= kMapStuffSlots; ++i)
    encode_map_stuff(map_stuff.slots[size_t(i)], table.data() + size_t(i - 1) * kMapStuffBytes);
  record_write_run(files.objects, 1, table.data(), kMapStuffSlots);
}

// The region is taken from the hero, not from the arguments.
int add_map_stuff(uint8_t kind, uint8_t page_col, uint8_t page_row, uint8_t x, uint8_t y, int32_t value) {
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kEmpty) continue;
    m.kind = kind;
    m.page_col = page_col;
    m.page_row = page_row;
    m.x = x;
    m.y = y;
    m.value = value;
    m.region_x = hero.region_x;
    m.region_y = hero.region_y;
    return i;
  }
  return 0;
}

int map_stuff_index_at(uint8_t x, uint8_t y) {
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    // The scan stops at the first empty slot, so records past a gap are not found; creatures and
    // traps never match, and only the hero's page counts.
    if (m.kind == stuff::kEmpty) break;
    if (m.kind != stuff::kCreature && m.kind != stuff::kTrap && m.x == x && m.y == y && m.page_col == hero.page_col &&
        m.page_row == hero.page_row)
      return i;
  }
  return 0;
}

bool map_stuff_exists_at(uint8_t x, uint8_t y) { return map_stuff_index_at(x, y) != 0; }

}  // namespace classic
