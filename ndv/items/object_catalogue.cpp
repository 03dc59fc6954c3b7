/*
 * Builds every object template of a new character into object_store.current_object, one at a time,
 * and writes each into two copies of the catalogue file. create_catalogue first fills both files
 * with cleared records, then define_objects draws all random values and runs each part in turn.
 * Each part clears current_object, fills its fields from the table rows, and only then hands the
 * id to a TemplateWriter. That writer calls write_template, which stores the record at the id's
 * place in both files. A failed write marks the whole run as failed, but the remaining templates
 * are still written.
 */
#include "ndv/items/object_catalogue.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/items/clothing_weapon_tables.h"
#include "ndv/items/object_catalogue_table.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {

namespace {

using namespace catalogue_table;

void set_name(const char* name) {
  record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, name);
}
void set_second_text(const char* text) {
  record_bytes::set_text(object_store.current_object.second_text, sizeof object_store.current_object.second_text, text);
}
// Weight and full weight start equal. Drinks later replace the full weight with their table value,
// for example "Empty wooden mug" with weight 0 and full weight 1.
void set_weight(float weight) {
  object_store.current_object.weight = weight;
  object_store.current_object.full_weight = weight;
}
// The three attack values go in class bytes 0..2. Garments use bytes 0..5 for protection and
// plants use bytes 3..5 for growth, so these bytes mean different things in each class.
void set_attacks(uint8_t blunt, uint8_t edge, uint8_t point) {
  object_store.current_object.class_bytes[0] = blunt;
  object_store.current_object.class_bytes[1] = edge;
  object_store.current_object.class_bytes[2] = point;
}

// The name is upper-cased before the search but the word is not, so the word must already be upper
// case.
bool upper_contains(const char* name, const char* word) {
  return text_upper(name).find(word) != std::string::npos;
}

constexpr const char* kWorkingCatalogue = "CONSTANT.OBJ";

// Writes one record at its place in an existing file.
int write_record_at(const char* path, int id, const ObjectRecord& record) {
  // The file is opened for reading and writing, never created, so it must already exist. The
  // record goes at byte id × kObjectRecordBytes; for example, id 11 lands after 11 records.
  int handle = pc::dos_open(path, pc::kOpenReadWrite | pc::kOpenBinary);
  if (handle < 0) return -1;
  uint8_t bytes[kObjectRecordBytes];
  write_object_record(record, std::span<uint8_t, kObjectRecordBytes>(bytes));
  bool ok = pc::dos_lseek(handle, long(id) * long(kObjectRecordBytes), pc::kDosSeekSet) >= 0 &&
            pc::dos_write(handle, bytes, kObjectRecordBytes) == int(kObjectRecordBytes);
  // The close is tried even after a failed seek or write. The result is 0 only when the seek,
  // write and close all succeed.
  ok = pc::dos_close(handle) == 0 && ok;
  return ok ? 0 : -1;
}

int create_cleared_file(const char* path) {
  // kTemplateCount cleared records, so that write_record_at can later seek to any template id.
  const std::vector<ObjectRecord> cleared(kTemplateCount, cleared_object_record());
  return write_record_file(path, cleared.data(), kTemplateCount);
}

// The values drawn at random, in the order they are drawn.
struct CatalogueDraws {
  // All random values are drawn up front in one fixed order: valuables, then fish, then timber.
  // The order of rnd calls therefore does not depend on the order the templates are built in.
  std::array<float, kValuables.size()> valuable_values;
  std::array<float, kFish.size()> fish_weights;  // 0 for a fish of fixed weight
  std::array<int, kTimber.size()> timber_quality;
};

CatalogueDraws draw_catalogue_values() {
  CatalogueDraws d{};
  // Each valuable is worth 60 + rnd(100).
  for (float& v : d.valuable_values) v = float(60 + rnd(100));
  for (size_t i = 0; i < kFish.size(); ++i)
    if (kFish[i].weight_draw > 0) d.fish_weights[i] = float(2 + rnd(kFish[i].weight_draw));
  for (size_t i = 0; i < kTimber.size(); ++i)
    d.timber_quality[i] = kTimber[i].id == kFirewood ? kFirewoodQuality : 1 + rnd(5);
  return d;
}

// Writes object_store.current_object at each id given, remembering a failure.
struct TemplateWriter {
  // Only a view of the text, so the directory text must outlive the writer.
  std::string_view dir;
  int result = 0;
  void operator()(int id) {
    // Once a write fails, result stays at -1; later successes do not reset it.
    if (write_template(id, dir) != 0) result = -1;
  }
};

void build_garment(int row) {
  const Garment& g = clothing_table[row];
  clear_object();
  set_name(g.name);
  object_store.current_object.object_class = kClassClothing;
  object_store.current_object.type = 0;
  object_store.current_object.glyph = g.glyph;
  object_store.current_object.value = float(g.value);
  set_weight(g.weight);
  // The garment's coverage code becomes three cover bytes, and its material becomes six protection
  // bytes.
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
    // Matched on the name exactly as stored, not upper-cased, unlike the tests above.
    if (std::string(name).find("ross") != std::string::npos) {
      set_second_text("CROSSBOW");
      throwing = 8;
    }
  }
}

// ---- Each part of the catalogue, built and written in the catalogue's order.

void define_valuable_templates(const CatalogueDraws& drawn, TemplateWriter& write) {
  for (size_t i = 0; i < kValuables.size(); ++i) {
    clear_object();
    set_name(kValuables[i]);
    object_store.current_object.object_class = kClassValuable;
    object_store.current_object.type = 0;
    object_store.current_object.glyph = kValuableGlyph;
    set_weight(kValuableWeight);
    object_store.current_object.quality = kValuableQuality;
    object_store.current_object.value = drawn.valuable_values[i];
    // The first valuable is also written as record 0, before its own template 11.
    if (i == 0) write(0);
    write(kFirstValuableTemplate + int(i));
  }
}

void define_drink_templates(TemplateWriter& write) {
  for (const DrinkRow& d : kDrinks) {
    define_drink(d.name, d.weight, d.value, d.type, d.glyph);
    object_store.current_object.full_weight = d.full;
    object_store.current_object.quality = uint8_t(d.quality);
    write(d.id);
  }
}

void define_food_templates(TemplateWriter& write) {
  for (const FoodRow& f : kFoods) {
    // Extra holds the portions, where 0 means not divisible; for example, Rye bread has 2.
    define_food(f.name, f.weight, f.value, f.type, f.glyph, f.days);
    object_store.current_object.extra = int16_t(f.portions);
    object_store.current_object.quality = uint8_t(f.quality);
    write(f.id);
  }
}

void define_plant_templates(TemplateWriter& write) {
  for (const PlantRow& p : kPlants) {
    // define_plant's defaults are then overwritten from the row. "Fistful of turnip seeds" would
    // get a value of 0.6 × 0.4 = 0.24 from define_plant, but the table sets it to 15.
    define_plant(p.name, p.weight, p.extra, p.glyph);
    set_second_text(p.group);
    object_store.current_object.type = uint8_t(p.type);
    object_store.current_object.days = uint8_t(p.days);
    object_store.current_object.value = p.value;
    object_store.current_object.quality = uint8_t(p.quality);
    for (int i = 0; i < 3; ++i) object_store.current_object.class_bytes[3 + i] = p.growth[i];
    object_store.current_object.cover[2] = p.cover3;
    write(p.id);
  }
}

void define_fish_templates(const CatalogueDraws& drawn, TemplateWriter& write) {
  for (size_t i = 0; i < kFish.size(); ++i) {
    const FishRow& f = kFish[i];
    const bool drawn_weight = f.weight_draw > 0;
    const float weight = drawn_weight ? drawn.fish_weights[i] : f.weight;
    // A drawn fish is worth its weight times value_per_lb. A Salmon drawn at 4 pounds is worth 4 ×
    // 1.5 = 6. Roach keeps its fixed 0.2 pounds and value of 0.05.
    const float value = drawn_weight ? float(weight * f.value_per_lb) : f.value;
    define_food(f.name, weight, value, kFishType, kFishGlyph, kFishDays);
    write(f.id);
  }
}

void define_tool_templates(TemplateWriter& write) {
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
    // The ski stick is the only tool whose attacks are set; every other tool keeps the cleared
    // attack bytes.
    if (t.id == kSkiStickTemplate) set_attacks(kSkiStickAttacks[0], kSkiStickAttacks[1], kSkiStickAttacks[2]);
    write(t.id);
  }
}

void define_other_templates(TemplateWriter& write) {
  for (const OtherRow& o : kOthers) {
    clear_object();
    set_name(o.name);
    set_second_text(o.second_text);
    object_store.current_object.object_class = uint8_t(o.object_class);
    object_store.current_object.type = uint8_t(o.type);
    object_store.current_object.glyph = uint8_t(o.glyph);
    object_store.current_object.value = o.value;
    set_weight(o.weight);
    object_store.current_object.quality = uint8_t(o.quality);
    set_attacks(o.blunt, o.edge, o.point);
    write(o.id);
  }
}

void define_timber_templates(const CatalogueDraws& drawn, TemplateWriter& write) {
  for (size_t i = 0; i < kTimber.size(); ++i) {
    const TimberRow& t = kTimber[i];
    clear_object();
    set_name(t.name);
    object_store.current_object.object_class = kClassTimber;
    object_store.current_object.type = uint8_t(t.type);
    object_store.current_object.glyph = uint8_t(t.glyph);
    object_store.current_object.value = t.value;
    set_weight(t.weight);
    // Quality comes from the draws, at the same index as the timber row.
    object_store.current_object.quality = uint8_t(drawn.timber_quality[i]);
    write(t.id);
  }
}

void define_garment_templates(TemplateWriter& write) {
  for (int row = 0; row < kClothingRows; ++row) {
    build_garment(row);
    write(kFirstGarmentTemplate + row);
  }
}

void define_weapon_templates(TemplateWriter& write) {
  for (const WeaponFamily& family : kWeaponFamilies) {
    // Each template id in a family maps to one weapon row. For SWORD, 260 maps to row 10 and 268
    // to row 18. Axe template 278 is the exception and maps to row 25 rather than 28.
    for (int id = family.first_template; id <= family.last_template; ++id) {
      const int row = weapon_row_of(family, id);
      build_weapon(row, family.group, family.glyph, family.type);
      finish_weapon(family, row);
      write(id);
    }
  }
}

void define_net_template(TemplateWriter& write) {
  // Built as a weapon from row 44, then turned into a tool with its own quality and attacks. Its
  // template, 294, lies between the spears (283..293) and the bows (295..301).
  build_weapon(kNetRow, "NET", kNetGlyph, kNetType);
  object_store.current_object.object_class = kClassTool;
  object_store.current_object.quality = kNetQuality;
  set_attacks(kNetAttacks[0], kNetAttacks[1], kNetAttacks[2]);
  write(kNetTemplate);
}

void define_arrow_templates(TemplateWriter& write) {
  // Nine identical arrow templates, ids 302 to 310.
  for (int id = kFirstArrow; id <= kLastArrow; ++id) {
    clear_object();
    set_name(kArrowName);
    set_second_text("BOW");
    object_store.current_object.object_class = kClassWeapon;
    object_store.current_object.type = kArrowType;
    object_store.current_object.glyph = kArrowGlyph;
    object_store.current_object.value = kArrowValue;
    set_weight(kArrowWeight);
    object_store.current_object.quality = kArrowQuality;
    set_attacks(0, 0, 0);
    write(id);
  }
}

}  // namespace


void clear_object() {
  // The record's current class and glyph are passed on, so they survive the reset. Every builder
  // in this file then sets both again.
  object_store.current_object = cleared_object_record(object_store.current_object.object_class, object_store.current_object.glyph);
}

void define_drink(const char* name, float weight, float value, int type, int glyph) {
  clear_object();
  object_store.current_object.object_class = kClassContainer;
  set_name(name);
  set_weight(weight);
  object_store.current_object.value = value;
  object_store.current_object.type = uint8_t(type);
  // A glyph of 0 means the default drink glyph, 173.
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
  // A glyph of 0 means the default food glyph, 145.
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
  // These plant defaults are 18 days, quality 4, growth bytes 3, 6 and 10, and a value of 0.4 per
  // pound. The weight is set first so that the value can be derived from it.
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
  // An id outside the catalogue is refused before either file is touched.
  if (id < 0 || id >= kTemplateCount) return -1;
  // A full weight below the weight is raised to it; a drink whose full weight is already higher
  // keeps it.
  if (object_store.current_object.full_weight < object_store.current_object.weight)
    object_store.current_object.full_weight = object_store.current_object.weight;
  std::string own = catalogue_path(character_dir);
  int own_result = write_record_at(own.c_str(), id, object_store.current_object);
  // The working copy is written even when the character's copy failed, so the two files can differ
  // after an error.
  int working_result = write_record_at(kWorkingCatalogue, id, object_store.current_object);
  return own_result == 0 && working_result == 0 ? 0 : -1;
}

int define_objects(std::string_view dir) {
  // The draws happen before any template is built, so their order stays fixed. The parts are then
  // written in table order, and only the combined result is returned.
  const CatalogueDraws drawn = draw_catalogue_values();
  TemplateWriter write{dir};
  define_valuable_templates(drawn, write);
  define_drink_templates(write);
  define_food_templates(write);
  define_plant_templates(write);
  define_fish_templates(drawn, write);
  define_tool_templates(write);
  define_other_templates(write);
  define_timber_templates(drawn, write);
  define_garment_templates(write);
  define_weapon_templates(write);
  define_net_template(write);
  define_arrow_templates(write);
  return write.result;
}

int create_catalogue(std::string_view character_dir) {
  std::string own = catalogue_path(character_dir);
  // The || stops at the first failure, so when the character's file cannot be created the working
  // file is not touched.
  if (create_cleared_file(own.c_str()) != 0 || create_cleared_file(kWorkingCatalogue) != 0)
    return -1;
  return define_objects(character_dir);
}

}  // namespace ndv
