// The level's map stuff in memory (slots 1..700, one per object-file record),
// its load and save, additions and searches, and the creature symbols.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/map_stuff_record.h"

namespace classic {

constexpr int kMapStuffSlots = 700;
constexpr int kPlaySlots = 300;  // objects added during play go into 1..300

struct MapStuffTable {
  std::array<MapStuff, kMapStuffSlots + 1> slots{};  // 1..700
  MapStuff work;                                     // copies from the searches
  std::array<uint8_t, 501> creature_symbols{};       // 1..500
};
extern MapStuffTable map_stuff;

void load_map_stuff();
void save_map_stuff();
// Lays a record into the first empty play slot (1..300); the slot, 0 when all are taken.
int add_map_stuff(uint8_t kind, uint8_t page_col, uint8_t page_row, uint8_t x, uint8_t y, int32_t value);
bool map_stuff_exists_at(uint8_t x, uint8_t y);
int map_stuff_index_at(uint8_t x, uint8_t y);
// A creature name with its placeholders filled: "!" a colour or skin word, a
// double quote a horse word; the first letter upper-cased, cut to 30.
std::string fill_creature_name(const std::string& name);

}  // namespace classic
