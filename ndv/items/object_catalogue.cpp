#include "ndv/items/object_catalogue.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/items/clothing_weapon_tables.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {

namespace {

void set_name(const char* name) {
  record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, name);
}
void set_second_text(const char* text) {
  record_bytes::set_text(object_store.current_object.second_text, sizeof object_store.current_object.second_text, text);
}
void set_weight(float weight) {
  object_store.current_object.weight = weight;
  object_store.current_object.full_weight = weight;
}
void set_attacks(uint8_t blunt, uint8_t edge, uint8_t point) {
  object_store.current_object.class_bytes[0] = blunt;
  object_store.current_object.class_bytes[1] = edge;
  object_store.current_object.class_bytes[2] = point;
}

bool upper_contains(const char* name, const char* word) {
  return ascii_upper(name).find(word) != std::string::npos;
}

constexpr const char* kWorkingCatalogue = "CONSTANT.OBJ";

// Writes one record at its place in an existing file.
int write_record_at(const char* path, int id, const ObjectRecord& record) {
  int handle = pc::dos_open(path, pc::kOpenReadWrite | pc::kOpenBinary);
  if (handle < 0) return -1;
  uint8_t bytes[kObjectRecordBytes];
  write_object_record(record, std::span<uint8_t, kObjectRecordBytes>(bytes));
  bool ok = pc::dos_lseek(handle, long(id) * long(kObjectRecordBytes), pc::kDosSeekSet) >= 0 &&
            pc::dos_write(handle, bytes, kObjectRecordBytes) == int(kObjectRecordBytes);
  ok = pc::dos_close(handle) == 0 && ok;
  return ok ? 0 : -1;
}

int create_cleared_file(const char* path) {
  const std::vector<ObjectRecord> cleared(kTemplateCount, cleared_object_record());
  return write_record_file(path, cleared.data(), kTemplateCount);
}

// ---- The catalogue's rows -------------------------------------------------

struct DrinkRow {
  int id;
  const char* name;
  int type, glyph;
  float value, weight, full;
  int quality;
};
constexpr std::array<DrinkRow, 11> kDrinks = {{
    {10, "Wooden tub of water", 99, 156, 18, 8, 8, 4},
    {23, "Wooden mug of water", 99, 173, 0, 1, 1, 5},
    {24, "Empty wooden mug", 100, 173, 0, 0, 1, 5},
    {25, "Empty wooden cup", 100, 173, 6, 0, 2, 3},
    {26, "Empty wooden bowl", 100, 156, 18, 0, 4, 3},
    {93, "Lamp oil Bottle", 97, 173, 3, 0.2f, 0.2f, 5},
    {97, "Empty Pot", 100, 117, 8, 0, 3, 3},
    {111, "Wooden mug of beer", 101, 173, 1, 0.5f, 0.5f, 5},
    {112, "Wooden mug of milk", 94, 173, 0.5f, 0.25f, 0.25f, 5},
    {113, "Wooden mug of mead", 101, 173, 1, 0.5f, 0.5f, 5},
    {204, "Empty Skin", 100, 173, 10, 0, 5, 5},
}};

struct FoodRow {
  int id;
  const char* name;
  int type, days, glyph;
  float value, weight;
  int portions;  // 0: not divisible
  int quality;
};
constexpr std::array<FoodRow, 27> kFoods = {{
    {27, "Beef", 0, 3, 145, 2, 1, 0, 5},
    {28, "Chicken cut", 4, 3, 145, 2, 1, 0, 5},
    {29, "Duck cut", 4, 3, 145, 2, 1, 0, 5},
    {30, "Egg", 0, 21, 155, 0.17f, 0.1f, 0, 5},
    {31, "Goat cut", 4, 3, 145, 2, 1, 0, 5},
    {32, "Wild reindeer cut", 4, 3, 145, 3, 1, 0, 5},
    {33, "Ham", 0, 6, 145, 2, 1, 0, 5},
    {34, "Horse cut", 4, 3, 145, 1, 1, 0, 5},
    {35, "Lamb cut", 4, 3, 145, 3, 1, 0, 5},
    {36, "Mutton", 4, 3, 145, 1, 1, 0, 5},
    {37, "Pork", 4, 3, 145, 2, 1, 0, 5},
    {38, "Hare cut", 4, 3, 145, 1, 1, 0, 5},
    {39, "Elk cut", 4, 3, 145, 3, 1, 0, 5},
    {40, "Veal", 4, 3, 145, 3, 1, 0, 5},
    {41, "Rye bread", 0, 14, 148, 0.25f, 2, 2, 5},
    {42, "Wheat bread", 0, 8, 148, 0.5f, 1.5f, 2, 5},
    {43, "Porridge", 0, 4, 120, 0.25f, 1, 0, 5},
    {44, "Fruit pie", 0, 10, 148, 0.75f, 0.75f, 0, 5},
    {45, "Meat pie", 0, 6, 148, 1, 1, 0, 5},
    {46, "Bag of rye-flour", 8, 254, 118, 30, 2, 7, 3},
    {47, "Flat rye bread", 0, 14, 148, 0.25f, 0.4f, 2, 5},
    {95, "Bag of Tea", 98, 254, 118, 35, 0.25f, 20, 3},
    {96, "Bag of Salt", 97, 254, 118, 45, 1, 10, 3},
    {117, "Cold meal", 0, 3, 120, 0.75f, 2, 0, 5},
    {118, "Hot meal", 0, 2, 120, 1, 2.5f, 0, 5},
    {210, "Salted fish", 0, 10, 121, 2, 1, 0, 5},
    {211, "Smoked fish", 0, 5, 121, 2, 1, 0, 5},
}};

struct PlantRow {
  int id;
  const char* name;
  int type, days, glyph;
  float value, weight;
  int extra;    // poison code, or portions of seeds
  int quality;
  std::array<uint8_t, 3> growth;  // class bytes +61..+63
  uint8_t cover3;                 // +69
};
constexpr std::array<uint8_t, 3> kWildGrowth = {3, 6, 10};
constexpr std::array<uint8_t, 3> kCropGrowth = {2, 5, 10};
constexpr std::array<PlantRow, 20> kPlants = {{
    {49, "Fistful of turnip seeds", 29, 254, 112, 15, 0.6f, 5, 3, kCropGrowth, 5},
    {50, "Apple", 0, 18, 152, 0.08f, 0.2f, 0, 4, kWildGrowth, 0},
    {51, "Fistful of Black currants", 28, 18, 153, 0.06f, 0.15f, 0, 4, kWildGrowth, 0},
    {52, "Fistful of Strawberries", 0, 18, 151, 0.04f, 0.1f, 0, 4, kWildGrowth, 0},
    {53, "Fistful of Blueberries", 28, 18, 153, 0.04f, 0.1f, 0, 4, kWildGrowth, 0},
    {54, "Solmop mushroom", 0, 18, 115, 0.04f, 0.1f, 21, 4, kWildGrowth, 0},
    {55, "Turnip", 28, 30, 114, 0.16f, 0.4f, 0, 4, kCropGrowth, 0},
    {56, "Cabbage", 28, 18, 122, 0.8f, 2, 0, 4, kWildGrowth, 0},
    {57, "Fistful of Tuomi berries", 28, 18, 112, 0.06f, 0.15f, 23, 4, kWildGrowth, 0},
    {58, "Fistful of Rowan berries", 28, 18, 151, 0.06f, 0.15f, 0, 4, kWildGrowth, 0},
    {59, "Monnog mushroom", 0, 18, 150, 0.08f, 0.2f, 25, 4, kWildGrowth, 0},
    {60, "Fistful of Raspberries", 0, 18, 151, 0.04f, 0.1f, 0, 4, kWildGrowth, 0},
    {61, "Selimir mushroom", 0, 18, 113, 0.06f, 0.15f, 23, 4, kWildGrowth, 0},
    {62, "Boletus mushroom", 0, 18, 113, 0.08f, 0.2f, 0, 4, kWildGrowth, 0},
    {64, "Lombok mushroom", 0, 18, 111, 0.04f, 0.1f, 25, 4, kWildGrowth, 0},
    {66, "Fistful of Werm berries", 28, 18, 153, 0.04f, 0.1f, 23, 4, kWildGrowth, 0},
    {67, "Fistful of Peas", 28, 120, 112, 0.08f, 0.2f, 0, 4, kCropGrowth, 5},
    {68, "Moaha mushroom", 0, 18, 113, 0.04f, 0.1f, 23, 4, kWildGrowth, 0},
    {69, "Ciame mushroom", 0, 18, 110, 0.06f, 0.15f, 22, 4, kWildGrowth, 0},
    {70, "Laurm mushroom", 0, 18, 110, 0.06f, 0.15f, 25, 4, kWildGrowth, 0},
}};

struct ToolRow {
  int id;
  const char* name;
  int object_class, type, days, glyph;
  float value, weight;
  int quality;
};
constexpr std::array<ToolRow, 20> kTools = {{
    {73, "Rope", 6, 9, 0, 165, 9, 1, 5},
    {74, "Cord", 6, 9, 0, 165, 0.5f, 0.5f, 1},
    {75, "Leather rope", 6, 9, 0, 165, 12, 1, 5},
    {81, "Sauna scoop", 6, 7, 0, 164, 0, 0.5f, 5},
    {90, "Tallow Candle", 6, 14, 60, 5, 0.3f, 0.1f, 1},
    {91, "Beeswax Candle", 6, 14, 90, 5, 0.3f, 0.1f, 1},
    {92, "Lantern", 6, 15, 0, 154, 12, 5, 5},
    {94, "Torch", 6, 14, 150, 126, 9, 1, 3},
    {98, "Shovel", 6, 17, 0, 170, 8, 4, 3},
    {100, "Skis", 6, 40, 0, 171, 36, 12, 3},
    {101, "Ski stick", 6, 41, 0, 47, 1, 3, 3},
    {202, "Hunting Horn", 6, 10, 0, 167, 20, 0.5f, 5},
    {221, "Fishing rod", 6, 2, 0, 47, 6, 1, 5},
    {230, "Loop snare", 6, 12, 1, 168, 8, 0.5f, 5},
    {231, "Small lever-trap", 6, 12, 1, 166, 20, 8, 5},
    {232, "Big lever-trap", 6, 12, 3, 166, 80, 26, 5},
    {233, "\"K\x84p\x84l\x84lauta\"-Fox trap", 6, 12, 4, 213, 23, 3, 5},
    {240, "Punt", 9, 13, 0, 169, 35, 30, 5},
    {241, "Sesta", 6, 13, 0, 47, 3, 3, 5},
    {242, "Raft", 9, 13, 0, 169, 15, 80, 5},
}};

struct TimberRow {
  int id;
  const char* name;
  int type, glyph;
  float value, weight;
};
constexpr int kFirewood = 347;
constexpr std::array<TimberRow, 9> kTimber = {{
    {347, "Firewood", 25, 92, 0.1f, 1},
    {348, "Log", 21, 43, 0, 100},
    {349, "Block of wood", 22, 44, 0, 20},
    {350, "Branch", 0, 45, 0, 0.2f},
    {351, "Slender tree trunk", 24, 53, 0.5f, 20},
    {352, "Bark", 0, 45, 0, 2.5f},
    {353, "Tree trunk", 20, 41, 0, 150},
    {354, "Wooden stake", 23, 47, 0, 2.2f},
    {355, "Spruce twig", 26, 45, 0, 0.2f},
}};

// The weapon families: templates, source rows, group, glyph, type.
struct WeaponFamily {
  int first_template, last_template, first_row;
  const char* group;
  int glyph, type;
};
constexpr std::array<WeaponFamily, 7> kWeaponFamilies = {{
    {250, 259, 0, "DAGGER", 123, 0},
    {260, 268, 10, "SWORD", 125, 0},
    {269, 272, 19, "CLUB", 126, 0},
    {273, 278, 23, "AXE", 149, 0},
    {279, 282, 29, "FLAIL", 92, 0},
    {283, 293, 33, "SPEAR", 95, 2},
    {295, 301, 45, "BOW", 146, 5},
}};
constexpr int kNetTemplate = 294, kNetRow = 44;
// The last axe template is a second copy of the first hand axe.
constexpr int kSecondHandaxeTemplate = 278, kFirstHandaxeRow = 25;
constexpr int kFirstArrow = 302, kLastArrow = 310;

// The values drawn at random, in the order they are drawn.
struct CatalogueDraws {
  std::array<float, 3> valuable_values;
  float pike, pike_perch, trout, salmon, burbot, lavaret;
  std::array<int, 8> timber_quality;  // templates 348..355
};

CatalogueDraws draw_catalogue_values() {
  CatalogueDraws d{};
  for (float& v : d.valuable_values) v = float(60 + rnd(100));
  d.pike = float(2 + rnd(5));
  d.pike_perch = float(2 + rnd(5));
  d.trout = float(2 + rnd(3));
  d.salmon = float(2 + rnd(5));
  d.burbot = float(2 + rnd(2));
  d.lavaret = float(2 + rnd(3));
  for (int& q : d.timber_quality) q = 1 + rnd(5);
  return d;
}

void build_garment(int row) {
  const Garment& g = clothing_table[row];
  clear_object();
  set_name(g.name);
  object_store.current_object.object_class = kClassClothing;
  object_store.current_object.type = 0;
  object_store.current_object.glyph = g.glyph;
  object_store.current_object.value = float(g.value);
  set_weight(g.weight);
  std::array<uint8_t, 3> cover = cover_mask(g.coverage);
  for (int i = 0; i < 3; ++i) object_store.current_object.cover[i] = cover[i];
  object_store.current_object.quality = 3;
  std::array<uint8_t, 6> protection = material_protection(g.material);
  for (int i = 0; i < 6; ++i) object_store.current_object.class_bytes[i] = protection[i];
}

void build_weapon(int row, const char* group, int glyph, int type) {
  const Weapon& w = weapon_table[row];
  clear_object();
  set_name(w.name);
  set_second_text(group);
  object_store.current_object.object_class = kClassWeapon;
  object_store.current_object.type = uint8_t(type);
  object_store.current_object.glyph = uint8_t(glyph);
  object_store.current_object.quality = 10;
  object_store.current_object.value = float(w.value);
  set_weight(float(w.weight));
  set_attacks(w.blunt, w.edge, w.point);
}

// The throwing class (+69) and the family's special cases.
void finish_weapon(const WeaponFamily& family, int row) {
  const char* name = weapon_table[row].name;
  uint8_t& throwing = object_store.current_object.cover[2];
  std::string group = family.group;
  if (group == "DAGGER" && upper_contains(name, "THROWING")) throwing = 2;
  if (group == "AXE" && upper_contains(name, "THROWING")) throwing = 3;
  if (group == "SPEAR") throwing = upper_contains(name, "JAVELIN") ? 1 : 4;
  if (group == "BOW") {
    object_store.current_object.quality = 9;
    throwing = 5;
    if (upper_contains(name, "SHORT")) throwing = 6;
    if (upper_contains(name, "LONG")) throwing = 7;
    if (std::string(name).find("ross") != std::string::npos) {
      set_second_text("CROSSBOW");
      throwing = 8;
    }
  }
}

}  // namespace


void clear_object() {
  object_store.current_object = cleared_object_record(object_store.current_object.object_class, object_store.current_object.glyph);
}

void define_drink(const char* name, float weight, float value, int type, int glyph) {
  clear_object();
  object_store.current_object.object_class = kClassContainer;
  set_name(name);
  set_weight(weight);
  object_store.current_object.value = value;
  object_store.current_object.type = uint8_t(type);
  object_store.current_object.glyph = uint8_t(glyph == 0 ? 173 : glyph);
  object_store.current_object.quality = 5;
  object_store.current_object.extra = 0;
}

void define_food(const char* name, float weight, float value, int type, int glyph, int days) {
  clear_object();
  object_store.current_object.object_class = kClassFood;
  set_name(name);
  set_weight(weight);
  object_store.current_object.value = value;
  object_store.current_object.type = uint8_t(type);
  object_store.current_object.glyph = uint8_t(glyph == 0 ? 145 : glyph);
  object_store.current_object.quality = 5;
  object_store.current_object.days = uint8_t(days);
}

void define_plant(const char* name, float weight, int extra, int glyph) {
  // From a cleared record, so nothing of the template built before leaks in.
  clear_object();
  object_store.current_object.object_class = kClassFood;
  object_store.current_object.type = 0;
  set_name(name);
  object_store.current_object.days = 18;
  object_store.current_object.glyph = uint8_t(glyph);
  object_store.current_object.quality = 4;
  object_store.current_object.extra = int16_t(extra);
  set_weight(weight);
  object_store.current_object.value = float(weight * 0.4);
  object_store.current_object.class_bytes[3] = 3;
  object_store.current_object.class_bytes[4] = 6;
  object_store.current_object.class_bytes[5] = 10;
  object_store.current_object.cover[2] = 0;
}

int write_template(int id, std::string_view character_dir) {
  if (id < 0 || id >= kTemplateCount) return -1;
  if (object_store.current_object.full_weight < object_store.current_object.weight)
    object_store.current_object.full_weight = object_store.current_object.weight;
  std::string own = catalogue_path(character_dir);
  int own_result = write_record_at(own.c_str(), id, object_store.current_object);
  int working_result = write_record_at(kWorkingCatalogue, id, object_store.current_object);
  return own_result == 0 && working_result == 0 ? 0 : -1;
}

int define_objects(std::string_view dir) {
  CatalogueDraws drawn = draw_catalogue_values();
  int result = 0;
  auto write = [&](int id) {
    if (write_template(id, dir) != 0) result = -1;
  };

  // Valuables; the first necklace is also record 0.
  const char* valuables[] = {"Necklace", "Bracelet", "Anklet"};
  for (int i = 0; i < 3; ++i) {
    clear_object();
    set_name(valuables[i]);
    object_store.current_object.object_class = kClassValuable;
    object_store.current_object.type = 0;
    object_store.current_object.glyph = 119;
    set_weight(1.0f);
    object_store.current_object.quality = 5;
    object_store.current_object.value = drawn.valuable_values[i];
    if (i == 0) write(0);
    write(11 + i);
  }

  for (const DrinkRow& d : kDrinks) {
    define_drink(d.name, d.weight, d.value, d.type, d.glyph);
    object_store.current_object.full_weight = d.full;
    object_store.current_object.quality = uint8_t(d.quality);
    write(d.id);
  }

  for (const FoodRow& f : kFoods) {
    define_food(f.name, f.weight, f.value, f.type, f.glyph, f.days);
    object_store.current_object.extra = int16_t(f.portions);
    object_store.current_object.quality = uint8_t(f.quality);
    write(f.id);
  }

  for (const PlantRow& p : kPlants) {
    define_plant(p.name, p.weight, p.extra, p.glyph);
    set_second_text(p.id <= 66 ? "TURNIP" : "FISTFUL OF PEAS");
    object_store.current_object.type = uint8_t(p.type);
    object_store.current_object.days = uint8_t(p.days);
    object_store.current_object.value = p.value;
    object_store.current_object.quality = uint8_t(p.quality);
    for (int i = 0; i < 3; ++i) object_store.current_object.class_bytes[3 + i] = p.growth[i];
    object_store.current_object.cover[2] = p.cover3;
    write(p.id);
  }

  struct Fish {
    int id;
    const char* name;
    float weight, value;
  };
  const Fish fishes[] = {
      {212, "Pike", drawn.pike, drawn.pike},
      {213, "Roach", 0.2f, 0.05f},
      {214, "Perch", 0.5f, 0.25f},
      {215, "Bream", 0.5f, 0.25f},
      {216, "Pike-perch", drawn.pike_perch, float(drawn.pike_perch * 1.5)},
      {217, "Trout", drawn.trout, float(drawn.trout * 1.5)},
      {218, "Salmon", drawn.salmon, float(drawn.salmon * 1.5)},
      {219, "Burbot", drawn.burbot, float(drawn.burbot * 0.5)},
      {220, "Lavaret", drawn.lavaret, float(drawn.lavaret * 1.5)},
  };
  for (const Fish& f : fishes) {
    define_food(f.name, f.weight, f.value, 18, 121, 3);
    write(f.id);
  }

  for (const ToolRow& t : kTools) {
    clear_object();
    set_name(t.name);
    object_store.current_object.object_class = uint8_t(t.object_class);
    object_store.current_object.type = uint8_t(t.type);
    object_store.current_object.days = uint8_t(t.days);
    object_store.current_object.glyph = uint8_t(t.glyph);
    object_store.current_object.value = t.value;
    set_weight(t.weight);
    object_store.current_object.quality = uint8_t(t.quality);
    if (t.id == 101) set_attacks(2, 255, 1);  // the ski stick can strike
    write(t.id);
  }

  struct Other {
    int id;
    const char* name;
    int object_class, glyph;
    float value, weight;
    int quality;
    const char* second_text;
    uint8_t blunt, edge, point;
  };
  const Other others[] = {
      {80, "Wrapped map", 4, 21, 12, 0.1f, 5, "", 0, 0, 0},
      {119, "Bandage", 2, 160, 0, 1, 3, "tuntematon", 0, 0, 0},
      {200, "Roundshield", 1, 158, 42, 6, 13, "SHIELD", 2, kNoAttack, kNoAttack},
      {201, "Buckler", 1, 158, 24, 3, 12, "SHIELD", 1, kNoAttack, kNoAttack},
      {330, "Rock", 1, 50, 0, 1, 5, "CLUB", 1, 0, 0},
      {356, "Stone-axe", 1, 149, 1, 4, 1, "AXE", 5, kNoAttack, kNoAttack},
  };
  for (const Other& o : others) {
    clear_object();
    set_name(o.name);
    set_second_text(o.second_text);
    object_store.current_object.object_class = uint8_t(o.object_class);
    object_store.current_object.type = o.id == 80 ? 1 : 0;
    object_store.current_object.glyph = uint8_t(o.glyph);
    object_store.current_object.value = o.value;
    set_weight(o.weight);
    object_store.current_object.quality = uint8_t(o.quality);
    set_attacks(o.blunt, o.edge, o.point);
    write(o.id);
  }

  for (const TimberRow& t : kTimber) {
    clear_object();
    set_name(t.name);
    object_store.current_object.object_class = kClassTimber;
    object_store.current_object.type = uint8_t(t.type);
    object_store.current_object.glyph = uint8_t(t.glyph);
    object_store.current_object.value = t.value;
    set_weight(t.weight);
    object_store.current_object.quality =
        uint8_t(t.id == kFirewood ? 5 : drawn.timber_quality[size_t(t.id - kFirewood - 1)]);
    write(t.id);
  }

  for (int row = 0; row < kClothingRows; ++row) {
    build_garment(row);
    write(kFirstGarmentTemplate + row);
  }

  for (const WeaponFamily& family : kWeaponFamilies) {
    for (int id = family.first_template; id <= family.last_template; ++id) {
      int row = id == kSecondHandaxeTemplate ? kFirstHandaxeRow
                                             : family.first_row + (id - family.first_template);
      build_weapon(row, family.group, family.glyph, family.type);
      finish_weapon(family, row);
      write(id);
    }
  }
  build_weapon(kNetRow, "NET", 35, 1);
  object_store.current_object.object_class = kClassTool;
  object_store.current_object.quality = 9;
  set_attacks(2, 0, 0);
  write(kNetTemplate);
  for (int id = kFirstArrow; id <= kLastArrow; ++id) {
    clear_object();
    set_name("Arrow");
    set_second_text("BOW");
    object_store.current_object.object_class = kClassWeapon;
    object_store.current_object.type = 6;
    object_store.current_object.glyph = 147;
    object_store.current_object.value = 0.2f;
    set_weight(0.1f);
    object_store.current_object.quality = 9;
    set_attacks(0, 0, 0);
    write(id);
  }
  return result;
}

int create_catalogue(std::string_view character_dir) {
  std::string own = catalogue_path(character_dir);
  if (create_cleared_file(own.c_str()) != 0 || create_cleared_file(kWorkingCatalogue) != 0)
    return -1;
  return define_objects(character_dir);
}

}  // namespace ndv
