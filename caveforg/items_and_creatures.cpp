// Gold, creatures, things, weapons and armours of a dungeon level, and the
// names of unidentified potions, scrolls, wands and staffs in "RNDADV.THD".
#include <algorithm>
#include <array>
#include <cstdlib>

#include "caveforg/adventure_creator.h"
#include "caveforg/placements.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/random.h"
#include "classic/core/level_record.h"

namespace caveforg {

using classic::random_below;

namespace {

enum NameTable { kColours, kTitles, kMaterials, kWoods };

const std::array<const char*, 20> kNames[4] = {
    {"Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray", "DarkGray", "LightBlue", "LightGreen",
     "LightCyan", "LightRed", "LightMagenta", "Yellow", "White", "Clear", "Glowing", "Violet", "Pink", "Turbid"},
    {"ALHAMBRA", "DOIT", "HASCHAAT", "SPURTHUMB", "YIECHARA", "CHERSAWATH", "AKMAAHR", "CHUT-UN-CHO", "MIYAEBALI",
     "CORTOX", "XINUR XANUR", "WOBE LEAM", "THIR TUCKH", "TWOOBEL", "PHEST", "VELMORRAUROS", "ANGMAR-TEW",
     "CHUT-AM-GUL", "DOR-ERHA-KNOB", "WAEKHAMA"},
    {"Zinc", "Tungsten", "Long", "Short", "Curved", "Rusty", "Dusty", "Golden", "Silver", "Copper", "Shining",
     "Black", "Steel", "Runed", "Glass", "Wooden", "Bloody", "Mithril", "Diamond", "Clumsy"},
    {"Mallorn", "Spruce", "Elm", "Oak", "Birch", "Runed Oak", "Runed Elm", "Dusty Elm", "Dusty Oak", "Balsa", "Eben",
     "Olive", "Palm", "Pine", "Runed Pine", "Runed Eben", "Dusty Pine", "Runed Eben", "Black Elm", "Shining Elm"},
};

// An entry of the table not given yet in this run, marked given. When all 20
// are given, the thing keeps a plain name made from its number.
std::string fresh_name(NameTable table, int n) {
  auto& given = run.name_given[size_t(table)];
  for (int i = 0; i < 200; ++i) {
    int k = 1 + random_below(20);
    if (given[size_t(k)]) continue;
    given[size_t(k)] = true;
    return kNames[table][size_t(k - 1)];
  }
  for (int k = 1; k <= 20; ++k)
    if (!given[size_t(k)]) {
      given[size_t(k)] = true;
      return kNames[table][size_t(k - 1)];
    }
  return "Nameless No. " + std::to_string(n);
}

classic::ThdRecord read_item(int n) {
  std::array<uint8_t, classic::kThdRecordBytes> b{};
  classic::record_read(run.items, n, b.data());
  return classic::decode_thd(b.data());
}

void write_item(int n, const classic::ThdRecord& r) {
  std::array<uint8_t, classic::kThdRecordBytes> b{};
  classic::encode_thd(r, b.data());
  classic::record_write(run.items, n, b.data());
}

void rename_item(int n, const std::string& name, int type = -1) {
  classic::ThdRecord r = read_item(n);
  r.name = name.substr(0, 30);
  if (type >= 0) r.type = uint8_t(type);
  write_item(n, r);
}

}  // namespace

int rnd_item_id() {
  const placed::Span& span = placed::kDrawnThings[1 + random_below(5) < 4 ? 0 : 1];
  return span.first + random_below(span.count());
}

int rnd_level_creature() {
  const int L = run.level;
  int r = random_below(7 * L + 11);
  // From level 9 on only the deeper part of the range counts; a bounded number
  // of draws, then the range's own first number.
  if (L >= 9)
    for (int i = 0; i < 1000 && r <= 7 * (L - 2); ++i) r = random_below(7 * L + 11);
  if (L >= 9 && r <= 7 * (L - 2)) r = 7 * (L - 2) + 1;
  return r;
}

int fresh_level_creature() {
  for (int i = 0; i < 1000; ++i) {
    int n = rnd_level_creature();
    if (!run.creature_used[size_t(n)]) {
      run.creature_used[size_t(n)] = true;
      return n;
    }
  }
  return 0;
}

void place_gold() {
  Cell c = pick_room_cell();
  if (c.valid()) place_object(classic::stuff::kGold, c.x, c.y, 1 + random_below(100));
}

void name_potion(int n) {
  if (run.potion_named[size_t(n)]) return;
  run.potion_named[size_t(n)] = true;
  rename_item(n, fresh_name(kColours, n) + " Potion");
}

void name_scroll(int n) {
  classic::ThdRecord r = read_item(n);
  if (!run.scroll_named[size_t(n)]) {
    run.scroll_named[size_t(n)] = true;
    r.name = ("Scroll titled " + fresh_name(kTitles, n)).substr(0, 30);
  }
  r.type = 6;
  write_item(n, r);
}

void name_wand_or_staff(int n, bool wand) {
  rename_item(n, wand ? fresh_name(kMaterials, n) + " Wand" : fresh_name(kWoods, n) + " Staff");
}

void place_items_and_creatures() {
  show_state("Setting Items          ");
  const int g = 1 + random_below(4);
  if (g < 4)
    for (int i = 0; i < g; ++i)
      if (1 + random_below(39) < 19) place_gold();

  const int c = 2 + random_below(5);
  for (int i = 0; i < c; ++i) {
    pick_room_cell();
    int n = -1;
    // A level whose creatures are all used up gets fewer of them.
    for (int draw = 0; draw < 1000; ++draw) {
      n = rnd_level_creature();
      if (1 + random_below(20) == 1) {
        const placed::Span& specials = placed::kSpecialCreatures;
        int s = specials.first + random_below(specials.count());
        for (int k = 0; k < 99 && run.special_used[size_t(s - 200)]; ++k) s = specials.first + random_below(specials.count());
        run.special_used[size_t(s - 200)] = true;
        n = s;
        pick_room_cell();
      }
      if (!run.creature_used[size_t(n)]) break;
      n = -1;
    }
    if (n < 0) continue;
    Cell at = pick_room_cell();
    if (!at.valid()) continue;
    run.creature_used[size_t(n)] = true;
    place_object(classic::stuff::kCreature, at.x, at.y, n);
  }

  const int t = 1 + random_below(4);
  for (int i = 0; i < t; ++i) {
    int n = rnd_item_id();
    for (int k = 0; k < 1000 && run.magic_used[size_t(n)]; ++k) n = rnd_item_id();
    if (run.magic_used[size_t(n)]) continue;
    const uint8_t type = read_item(n).type;
    if (type == 3 || type == 8) run.magic_used[size_t(n)] = true;
    if (type == 2) name_potion(n);
    if (type == 3 || type == 8) name_wand_or_staff(n, type == 3);
    if (type == 6) name_scroll(n);
    const uint8_t kind = type == 1 ? classic::stuff::kKindOneItem : (type == 3 || type == 6 || type == 8) ? classic::stuff::kMagicItem : classic::stuff::kItem;
    Cell at = pick_room_cell();
    if (at.valid()) place_object(kind, at.x, at.y, n);
  }

  const int w = 1 + random_below(3);
  if (w < 3)
    for (int i = 0; i < w; ++i) {
      Cell at = pick_room_cell();
      if (at.valid()) place_object(classic::stuff::kWeapon, at.x, at.y, placed::kDrawnWeapons.first + random_below(placed::kDrawnWeapons.count()));
    }
  const int a = 1 + random_below(3);
  if (a < 3)
    for (int i = 0; i < a; ++i) {
      Cell at = pick_room_cell();
      if (at.valid()) place_object(classic::stuff::kArmour, at.x, at.y, placed::kDrawnArmours.first + random_below(placed::kDrawnArmours.count()));
    }
}

namespace {

// The floors creatures are placed on: room floor, a tomb's walling slabs, and
// the swamp, trees or plain floor of an open level.
bool is_creature_floor(uint8_t c) {
  using namespace classic::mapchar;
  return is_room_floor(c) || c == kWallingSlab || c == kSwamp || c == kTrees || c == kFloor;
}

// Whether (x, y) is either stair: the cell below its arrival cell.
bool is_stair(int x, int y) {
  for (const Cell& a : {run.up_arrival, run.down_arrival})
    if (a.valid() && x == a.x && y == a.y + 1) return true;
  return false;
}

}  // namespace

void move_creatures_aside() {
  constexpr int kRecords = 300;  // objects of a level go into records 1..300
  std::array<classic::MapStuff, kRecords + 1> objects{};
  std::array<uint8_t, classic::kMapStuffBytes> b{};
  for (int r = 1; r <= kRecords; ++r) {
    classic::record_read(run.objects, r, b.data());
    objects[size_t(r)] = classic::decode_map_stuff(b.data());
  }
  // How firmly a record holds its cell, 0 for no creature: one hidden in
  // furniture or a barrel comes out there and never moves; a standing creature
  // comes next, the wanderer of the special rooms last. A creature of number 0
  // is taken for removed by the game and never shown.
  auto claim = [&](int r) {
    using namespace classic::stuff;
    const classic::MapStuff& m = objects[size_t(r)];
    if (m.kind == kHiddenCreature && m.value != 0) return 3;
    if (m.kind == kBarrelContents && m.value >= 201 && m.value <= 299) return 3;
    if (m.kind == kCreature && m.value != 0) return placed::kWanderers.holds(m.value) ? 1 : 2;
    return 0;
  };
  auto shown = [&](int r) { return objects[size_t(r)].kind == classic::stuff::kCreature && objects[size_t(r)].value != 0; };
  auto creature_at = [&](int x, int y) {
    for (int r = 1; r <= kRecords; ++r)
      if ((objects[size_t(r)].kind == classic::stuff::kCreature || claim(r)) && objects[size_t(r)].x == x && objects[size_t(r)].y == y)
        return true;
    return false;
  };
  // Of two on one cell the one of the lower claim moves, of equal claims the
  // later record.
  auto held_by_another = [&](int r) {
    const classic::MapStuff& m = objects[size_t(r)];
    for (int o = 1; o <= kRecords; ++o) {
      if (o == r || objects[size_t(o)].x != m.x || objects[size_t(o)].y != m.y) continue;
      if (claim(o) > claim(r) || (claim(o) == claim(r) && o < r)) return true;
    }
    return false;
  };
  // The creature keeps to the floor it stands on, that of its room (or of an
  // open level); on a stair that of the arrival cell above it, on furniture
  // the room floor around it. Nearest cells first, row by row within each ring.
  auto free_cell_near = [&](Cell at) -> Cell {
    const uint8_t own = map_at(at.x, is_stair(at.x, at.y) ? at.y - 1 : at.y);
    auto fits = [own](uint8_t c) { return is_creature_floor(own) ? c == own : is_room_floor(c); };
    for (int d = 1; d < 40; ++d)
      for (int y = at.y - d; y <= at.y + d; ++y)
        for (int x = at.x - d; x <= at.x + d; ++x) {
          if (std::max(std::abs(x - at.x), std::abs(y - at.y)) != d) continue;
          if (x < 1 || x > classic::kPageColumns || y < 1 || y > classic::kPageRows || !fits(map_at(x, y))) continue;
          if (!is_arrival(x, y) && !creature_at(x, y)) return {x, y};
        }
    return {};
  };
  for (int r = 1; r <= kRecords; ++r) {
    classic::MapStuff& m = objects[size_t(r)];
    if (!shown(r) || !(is_arrival(m.x, m.y) || is_stair(m.x, m.y) || held_by_another(r))) continue;
    const Cell to = free_cell_near({m.x, m.y});
    if (!to.valid()) continue;
    m.x = uint8_t(to.x);
    m.y = uint8_t(to.y);
    classic::encode_map_stuff(m, b.data());
    classic::record_write(run.objects, r, b.data());
  }
}

}  // namespace caveforg
