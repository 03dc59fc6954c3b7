// classicdata: an adventure source as the tool has read it, and what its
// checks share: where each record was read, and a fault told with its line.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classic/core/act_record.h"
#include "classic/core/map_stuff_record.h"
#include "data/tools/support/datatool.h"

namespace classicdata {

struct Page {
  int col = 1, row = 1;
  std::vector<std::string> rows;
  int first_row_line = 0;  // the source line of its first row
};
// An object of a level's object file: its record, the slot the source gives it
// (0: the next free one in order) and its source line.
struct PlacedObject {
  classic::MapStuff record;
  int slot = 0;
  int line = 0;
};
struct Level {
  std::string name;  // "-" for the outdoor map
  int line = 0;
  int page_cols = 1, page_rows = 1;
  std::vector<Page> pages;
  std::vector<PlacedObject> objects;
  std::vector<classic::MapStuff> slots;  // 0..700 once every object has its slot
  std::vector<int> slot_lines;           // the source line of each slot's object, 0 for none
};

// The slots the walks of the game reach: they stop at the first empty one.
constexpr int kWalkedSlots = 300;

struct Adventure {
  std::string base;
  std::map<int, uint8_t> legend;
  std::map<int, std::vector<uint8_t>> weapons, armours, items, creatures, infos, message_lines;
  std::vector<std::vector<uint8_t>> locations;
  std::vector<Level> levels;
  std::map<int, classic::ActRecord> talks;  // the ".ACT" records, by number
  bool archive_objects = false;  // the archive packs the levels' object files too
  // The program that makes the rest of the adventure ("creator caveforg"):
  // what it places is the adventure's too. Empty for an adventure made whole
  // by its source.
  std::string creator;
  int creator_line = 0;
  // The source line of every numbered record, by its kind ("weapon", "act" ...),
  // of every location in order, and of every answer by talk record and entry.
  std::map<std::string, std::map<int, int>> lines;
  std::vector<int> location_lines;
  std::map<std::pair<int, int>, int> answer_lines;
};

// What the checks share: the source, where its records were read, the names of
// its levels, and the fault told with its line.
struct References {
  const Adventure& adv;
  const std::string& file;
  datatool::Diagnostics& diag;
  std::set<std::string> level_names;

  // The line record n of a kind was read from; 0 when unknown.
  int line_of(const std::string& kind, int n) const {
    auto k = adv.lines.find(kind);
    if (k == adv.lines.end()) return 0;
    auto l = k->second.find(n);
    return l == k->second.end() ? 0 : l->second;
  }
  void fault(int line, const std::string& text) const { diag.error(file, line, text); }
  // Names record n of a kind; 0 names nothing and is always fine.
  void names(int line, const std::map<int, std::vector<uint8_t>>& records, const char* kind, int n) const {
    if (n != 0 && records.count(n) == 0) fault(line, std::string(kind) + " " + std::to_string(n) + " does not exist");
  }
  void names_talk(int line, int n) const {
    if (n != 0 && adv.talks.count(n) == 0) fault(line, "talk record " + std::to_string(n) + " does not exist");
  }
  void names_level(int line, const std::string& name) const;
};

// The leading decimal digits of a text, as the game reads a number from a
// talk line; -1 when the text is not all digits.
long digits_of(const std::string& text);

// The level pages as the hero meets them (maps.cpp): every letter of a page
// stands for a character of the legend, and the cells that face each other
// across the edge of two pages agree.
void check_page_letters(const References& ref);
void check_page_edges(const References& ref);

// What the adventure promises and what its rules give (promises.cpp): a key
// for every lock, the things the trades ask for, the traders' wares, food, the
// end's reward, and for an adventure its creator finishes, every number the
// creator places.
void check_promises(const References& ref);

}  // namespace classicdata
