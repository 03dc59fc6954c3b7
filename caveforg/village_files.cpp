// The village of the random adventure: the rumour table of the status screen,
// the object files of the six buildings, the weapon dojos and the village's
// location records.
#include <array>

#include "caveforg/adventure_creator.h"
#include "caveforg/placements.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/random.h"
#include "classic/core/rumour_file.h"
#include "platform/pc.h"

namespace caveforg {

namespace stuff = classic::stuff;

using classic::random_below;

void read_rumours() {
  for (std::string& r : run.rumours) r.clear();
  const std::string rumour_file = run.game_path + "NDVRUMORS";
  pc::DosFile* file = pc::dos_fopen(rumour_file.c_str(), "r");
  if (!file) {
    for (int n = 1; n <= 50; ++n) run.rumours[size_t(n)] = "NDVRUMORS missing! You won`t see messages during dungeon creation.";
    return;
  }
  // Lines are taken one time in five; a file of too few distinct lines is read
  // at most twenty times over, and the slots left stay empty.
  int n = 1, passes = 0;
  std::string line;
  while (n < 50 && passes < 20) {
    if (!classic::read_rumour(file, line)) {
      pc::dos_fclose(file);
      ++passes;
      file = pc::dos_fopen(rumour_file.c_str(), "r");
      if (!file) return;
      continue;
    }
    if (random_below(5) != 0) continue;
    // Lines are compared as they would stand in the table, cut to 80
    // characters, so no rumour stands there twice.
    line = line.substr(0, 80);
    bool known = false;
    for (int k = 1; k <= n; ++k) known = known || run.rumours[size_t(k)] == line;
    if (known) continue;
    run.rumours[size_t(n++)] = line;
  }
  pc::dos_fclose(file);
}

namespace {

void put(uint8_t kind, int x, int y, int32_t value, int region = 0) {
  if (int record = first_free_object()) write_object(record, kind, x, y, value, region);
}

void shelves(uint8_t kind, int first_x, int last_x, int row1, int row2, int (*draw)(int row)) {
  for (int row : {row1, row2})
    for (int x = first_x; x <= last_x; ++x)
      if (random_below(3) + 1 < 3) put(kind, x, row, draw(row), 1);
}

int ware(int) { return placed::kStoreWares.first + random_below(placed::kStoreWares.count()); }
int armour(int) { return placed::kDrawnArmours.first + random_below(placed::kDrawnArmours.count()); }
int weapon(int row) {
  // Every weapon on the two shelves is another one; the rows offer 39 and 35.
  const int range = row == 7 ? placed::kDrawnWeapons.count() : placed::kSecondShelfWeapons.count();
  for (int i = 0; i < 1000; ++i) {
    int n = 1 + random_below(range);
    if (!run.shelf_weapon[size_t(n)]) {
      run.shelf_weapon[size_t(n)] = true;
      return n;
    }
  }
  for (int n = 1; n <= range; ++n)
    if (!run.shelf_weapon[size_t(n)]) return run.shelf_weapon[size_t(n)] = true, n;
  return 1;
}

}  // namespace

void build_village_files() {
  read_rumours();
  run.shelf_weapon.fill(false);
  auto lay = [](uint8_t kind, const placed::Laid& l, int region = 0) { put(kind, l.x, l.y, l.value, region); };

  create_object_file("RNDALCH.SMB");
  put(stuff::kCreature, 11, 9, placed::kStoreKeeper);
  shelves(stuff::kItem, 9, 14, 8, 10, ware);
  // The counter's goods are always there: the bread a new hero lives on and
  // the things the errands ask for.
  for (const placed::Laid& l : placed::kStoreCounter) lay(stuff::kItem, l, 1);
  classic::record_close(run.objects);

  create_object_file("RNDHOME.SMB");
  for (int w : placed::kHomeWeapons) put(stuff::kWeapon, 12, 8, w);
  for (int a : placed::kHomeArmours) put(stuff::kArmour, 12, 8, a);
  classic::record_close(run.objects);

  create_object_file("RNDTW.SMB");
  for (const placed::Laid& l : placed::kTowerLocks) lay(stuff::kKeyLock, l);
  lay(stuff::kInformation, placed::kTowerFirstPage);
  // The tower's end, behind all six doors: the silvered mail of its smiths, the
  // gold it kept, and the page that ends the quest.
  lay(stuff::kArmour, placed::kTowerEndArmour);
  lay(stuff::kGold, placed::kTowerEndGold);
  lay(stuff::kInformation, placed::kTowerEndPage);
  classic::record_close(run.objects);

  create_object_file("RNDARM.SMB");
  put(stuff::kCreature, 11, 9, placed::kArmourer);
  shelves(stuff::kArmour, 9, 14, 8, 10, armour);
  classic::record_close(run.objects);

  create_object_file("RNDWEAP.SMB");
  put(stuff::kCreature, 15, 8, placed::kWeaponSmith);
  shelves(stuff::kWeapon, 11, 16, 7, 9, weapon);
  classic::record_close(run.objects);

  create_object_file("RNDTR.SMB");
  put(stuff::kCreature, 11, 17, placed::kClerk);
  put(stuff::kCreature, 9, 9, placed::kOfficeGuards[0]);
  put(stuff::kCreature, 12, 9, placed::kOfficeGuards[1]);
  for (auto [x, y] : {std::pair{16, 17}, {16, 15}, {5, 15}}) put(stuff::kGold, x, y, 1 + random_below(500));
  for (const placed::Laid& l : placed::kOfficeVaults) lay(stuff::kKeyLock, l);
  classic::record_close(run.objects);
}

namespace {

struct Dojo {
  const char* name;
  const char* sensei;
};
constexpr Dojo kDojos[10] = {
    {"Moonwater", "Stark Thor"},           {"Silent Death", "Akisu Zakawa"},
    {"Plumflower", "Tgatar Umurian"},      {"Calm Fighting", "Yel Hakato"},
    {"Aggression", "Tact Tactihian"},      {"Clan of Tiger", "Tom Thunderhead"},
    {"Clan of Dragon", "Walhalm Yuthurian"}, {"Cland of Turtle", "Tikuza Amatora"},
    {"Dragon-Fighting", "Tahana Katahana"}, {"Black Panther", "Wakima Zashi"},
};

}  // namespace

void make_trainers() {
  reseed();
  std::array<bool, 11> style{};
  std::array<bool, 41> taught{};
  const int cells[5][2] = {{12, 16}, {13, 16}, {12, 17}, {12, 18}, {13, 18}};
  for (int t = 0; t < 5; ++t) {
    int s, w;
    do {
      s = 1 + random_below(10);
      w = placed::kSecondShelfWeapons.first + random_below(placed::kSecondShelfWeapons.count());
    } while (style[size_t(s)] || taught[size_t(w)]);
    style[size_t(s)] = taught[size_t(w)] = true;
    Location loc;
    loc.kind = 10;
    loc.name = kDojos[s - 1].name;
    loc.text = kDojos[s - 1].sensei;
    loc.x = cells[t][0];
    loc.y = cells[t][1];
    loc.params = {uint8_t(11 + random_below(15)), 17, uint8_t(w), uint8_t(11 + random_below(15))};
    write_location(loc);
  }
}

void write_village_locations() {
  const std::string casino_line = "\"C`mon and win - or at least try it\"";
  auto place = [](uint8_t kind, const std::string& name, int x, int y, std::array<uint8_t, 4> params = {},
                  const std::string& text = "RNDADV") {
    Location loc;
    loc.kind = kind;
    loc.name = name;
    loc.x = x;
    loc.y = y;
    loc.params = params;
    loc.text = text;
    write_location(loc);
  };
  // Gold per 8 hit points and the price of a cure: the cure costs at most 255,
  // so the byte never wraps round to a free cure.
  auto hospital = [&]() -> std::array<uint8_t, 4> {
    return {0, 0, uint8_t(31 + random_below(30)), uint8_t(151 + random_below(105))};
  };
  place(4, "RNDALCH", 17, 15);
  place(12, "Lucky Man`s Paradise Casino", 28, 17, {0, 0, 2, 10}, casino_line);
  place(7, "RNDTR", 28, 19);
  place(6, "RNDTR", 11, 6, {27, 19, 1, 1});
  place(3, "RNDARM", 24, 18);
  place(6, "RNDARM", 19, 8, {23, 18, 1, 1});
  place(1, "RNDHOME", 21, 16);
  place(6, "RNDHOME", 14, 14, {21, 17, 1, 1});
  place(1, "RNDTW", 20, 5);
  place(6, "RNDTW", 20, 21, {20, 6, 1, 1});
  place(11, "Doctor Albano`s Hospital", 26, 19, hospital(), casino_line);
  place(7, "Doctor Albano`s Hospital", 26, 19, hospital(), casino_line);
  place(6, "RNDALCH", 19, 8, {18, 15, 1, 1});
  place(2, "RNDWEAP", 17, 17);
  place(6, "RNDWEAP", 19, 8, {18, 17, 1, 1});
}

}  // namespace caveforg
