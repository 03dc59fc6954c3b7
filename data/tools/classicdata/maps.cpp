// classicdata: the level pages as the hero meets them. A letter of a page
// stands for what its legend says (a letter the legend does not name would
// reach the game as itself, and the map window draws letters as creatures),
// and where two pages meet, the cells facing each other across the edge agree:
// the hero crossing it lands on the facing cell without a test of it, so a cell
// he can stand on faces one he can stand on.
#include <cctype>
#include <set>
#include <string>

#include "classic/core/level_record.h"
#include "classic/core/map_glyphs.h"
#include "data/tools/classicdata/adventure.h"

namespace classicdata {

namespace {

// The game's character for a symbol of a page.
uint8_t character_of(const Adventure& adv, char symbol) {
  auto it = adv.legend.find(static_cast<unsigned char>(symbol));
  return it == adv.legend.end() ? static_cast<uint8_t>(symbol) : it->second;
}

// Whether the hero, on foot and by day, may stand on the character: what his
// step lets him onto, but water.
bool stands_on(uint8_t c, bool outdoors) {
  return !classic::mapchar::blocks_hero_on_foot(c, outdoors) && c != classic::mapchar::kWater;
}

const Page* page_at(const Level& level, int col, int row) {
  for (const Page& p : level.pages)
    if (p.col == col && p.row == row) return &p;
  return nullptr;
}

}  // namespace

void check_page_letters(const References& ref) {
  for (const Level& level : ref.adv.levels) {
    std::set<char> told;  // each letter once a level, where it first stands
    for (const Page& page : level.pages)
      for (size_t y = 0; y < page.rows.size(); ++y)
        for (char symbol : page.rows[y])
          if (std::isalpha(static_cast<unsigned char>(symbol)) && !ref.adv.legend.count(static_cast<unsigned char>(symbol)) &&
              told.insert(symbol).second)
            ref.fault(page.first_row_line + int(y),
                      std::string("'") + symbol + "' has no legend: a letter of a page stands for a legend's character");
  }
}

void check_page_edges(const References& ref) {
  const Adventure& adv = ref.adv;
  for (const Level& level : adv.levels) {
    const bool outdoors = level.name == "-";
    auto stands = [&](const Page& p, int x, int y) {
      const std::string& row = p.rows[size_t(y - 1)];
      return size_t(x) <= row.size() && stands_on(character_of(adv, row[size_t(x - 1)]), outdoors);
    };
    for (const Page& page : level.pages) {
      if (page.rows.size() != size_t(classic::kPageRows)) continue;
      // The page east of it and the page south of it, each edge told once.
      for (int east = 1; east >= 0; --east) {
        const Page* next = page_at(level, page.col + east, page.row + 1 - east);
        if (!next || next->rows.size() != size_t(classic::kPageRows)) continue;
        const int cells = east ? classic::kPageRows : classic::kPageColumns;
        for (int k = 1; k <= cells; ++k) {
          const bool here = east ? stands(page, classic::kPageColumns, k) : stands(page, k, classic::kPageRows);
          const bool there = east ? stands(*next, 1, k) : stands(*next, k, 1);
          if (here == there) continue;
          const Page& open = here ? page : *next;
          const Page& shut = here ? *next : page;
          const int x = east ? (here ? classic::kPageColumns : 1) : k, y = east ? k : (here ? classic::kPageRows : 1);
          const int shut_x = east ? classic::kPageColumns + 1 - x : k, shut_y = east ? k : classic::kPageRows + 1 - y;
          ref.fault(shut.first_row_line + shut_y - 1,
                    "page " + std::to_string(open.col) + "," + std::to_string(open.row) + " of level " + level.name +
                        " lets the hero stand at " + std::to_string(x) + "," + std::to_string(y) + " of its edge, and the cell he crosses to, " +
                        std::to_string(shut_x) + "," + std::to_string(shut_y) + " of page " + std::to_string(shut.col) +
                        "," + std::to_string(shut.row) + ", is one he cannot stand on");
        }
      }
    }
  }
}

}  // namespace classicdata
