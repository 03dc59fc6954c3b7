/*
 * Builds the default population of creatures and writes it to the creature file. Every creature is
 * made in one shared template record, t. reset_creature_template sets defaults, then
 * build_creature lays a person (human base, role, clothes, armour, items and weapon skills) or an
 * animal row over it. The result passes through the file's record format before it is copied out.
 * generate_population makes each species' numbered range, people first, and create_creature_file
 * zero-fills the file before writing each record at its number.
 */
#include "ndv/creatures/population.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/animal_table.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {

namespace {

namespace rb = record_bytes;

// Building here overwrites the scene's partner record, so reset_creature_template must run before
// each creature to keep earlier values from carrying over.
Creature& t = scene_creatures.partner_record;  // the template every individual is built in

constexpr const char* kCulture = "COMMON";

template <size_t N>
void set_text(char (&field)[N], std::string_view text) {
  rb::set_text(field, N, std::string(text).c_str());
}

// As one_of's indexing needs, rnd(n) gives 0 to n-1, so this is 3 to 18.
int d3d6() { return rnd(6) + rnd(6) + rnd(6) + 3; }
// True for p of the 100 values, so chance(6) is six in a hundred.
bool chance(int p) { return rnd(100) < p; }

// ---- Animals ------------------------------------------------------------------

using animal_table::AnimalRow;
using animal_table::Attack;
using animal_table::kAnimals;
using animal_table::kSameAsAttitude;
static_assert(sizeof kAnimals / sizeof kAnimals[0] == 32);  // 31 kinds and the snake

// Linear search by species name; nullptr for a name no row has.
const AnimalRow* animal_row(std::string_view species) {
  for (const AnimalRow& row : kAnimals)
    if (species == row.species) return &row;
  return nullptr;
}

void build_animal(const AnimalRow& row) {
  t.body = row.body;
  t.picture = row.picture;
  t.mode = kModeIdle;
  t.relation = kRelationNone;
  t.face = 1;
  set_text(t.shown_name, row.shown);
  // A random extra is added only when nonzero, so rnd is not called with 0.
  t.temperament = uint8_t(row.temperament + (row.temperament_rnd ? rnd(row.temperament_rnd) : 0));
  t.courage = row.courage;
  t.resolve = row.resolve;
  t.approach = row.approach;
  t.group_role = row.group_role;
  t.attitude = uint8_t(row.attitude + (row.attitude_rnd ? rnd(row.attitude_rnd) : 0));
  // Must follow the attitude line: a patience of kSameAsAttitude copies the attitude already
  // drawn.
  t.patience = row.patience == kSameAsAttitude ? t.attitude : uint8_t(row.patience);
  t.activity = row.activity;
  t.reach = row.reach;
  t.routine = row.fur;
  t.predator = row.predator;
  t.size = row.size;
  uint8_t* attributes[7] = {&t.intelligence, &t.strength, &t.endurance, &t.dexterity,
                            &t.agility,      &t.smell,    &t.hearing};
  for (int i = 0; i < 7; ++i) *attributes[i] = row.attributes[i];
  t.speed = row.speed;
  t.dodge = row.dodge;
  for (int i = 0; i < 2; ++i) set_text(t.cries[i], row.cries[i]);
  // An attack with no name leaves an empty name with zero bonus, kind and chance.
  for (int i = 0; i < 3; ++i) {
    const Attack& a = row.attacks[i];
    set_text(t.attack_name[i], a.name == nullptr ? "" : a.name);
    t.attack_bonus[i] = a.name == nullptr ? 0 : a.bonus;
    t.attack_kind[i] = a.name == nullptr ? 0 : a.kind;
    t.attack_chance[i] = a.name == nullptr ? 0 : a.chance;
  }
  std::memcpy(t.protection, row.protection, 6);
  t.skin_protection = row.skin;
  // Animals miss no parts; a snake has no wings.
  std::memset(t.body_code, 0, sizeof t.body_code);
  if (row.body == kBodySnake) {
    const char wings[] = {'d', char(218), 'e', char(218)};
    std::memcpy(t.body_code, wings, sizeof wings);
  }
}

// ---- People -------------------------------------------------------------------

// The people of the creature file, in the order the generator makes them
// (the barkeepers and innkeepers own no numbers yet, so none is made); the
// animals follow in the order of their table.
constexpr const char* kPeople[] = {
    "SHOPKEEPER", "BARKEEPER", "INNKEEPER", "MILITARY", "CHILD",      "WOMAN",    "BEGGAR",      "BARD",
    "NJERPEZ",    "PEASANT",   "OUTLAW",    "FOREIGN",  "ADVENTURER", "WOODSMAN", "MEDICINE MAN"};

// Exact match against kPeople; any other name is looked up among the animals.
bool is_person_species(std::string_view s) {
  for (std::string_view p : kPeople)
    if (s == p) return true;
  return false;
}

template <size_t N>
const char* one_of(const char* const (&names)[N]) {
  // Each name is equally likely.
  return names[rnd(int(N))];
}

// Each id takes a new slot with a count of one, even when it repeats; with every slot taken the
// item is dropped.
void first_empty_item(int32_t id) {
  for (int i = 0; i < kCreatureItems; ++i) {
    if (t.Item[i] == 0) {
      t.Item[i] = id;
      t.item_count[i] = 1;
      return;
    }
  }
}

// -1 when every worn slot is full.
int first_empty_worn() {
  for (int i = 0; i < kCreatureWorn; ++i)
    if (t.worn[i] == 0) return i;
  return -1;
}

enum class Kit { kShopkeeper, kSoldier, kForeignTrader, kPeasant, kChild, kWoman, kBeggar,
                 kWanderer, kOutlaw, kLearned };

void armour(int n) { set_armour_items(n, kCulture); }
void items(int n, const char* category) { set_items(n, category, kCulture); }

// Money is set only when its chance comes up; otherwise the template's value stands. The foreign
// trader is given a sword twice, once before and once after its other goods.
void give_kit(Kit kit) {
  switch (kit) {
    case Kit::kShopkeeper:
      t.money = float(rnd(300) + 50);
      dress_male(2);
      if (chance(6)) armour(rnd(4) + 1);
      if (chance(21)) items(rnd(2) + 1, "WEAPON");
      if (chance(31)) items(rnd(3) + 1, "WRITTEN");
      if (chance(11)) items(rnd(2) + 1, "POTION");
      break;
    case Kit::kSoldier:
      if (chance(91)) t.money = float(rnd(40) + 7);
      dress_male(3);
      armour(2);
      items(rnd(3) + rnd(3) + 2, "WEAPON");
      if (chance(11)) items(rnd(3) + 1, "WRITTEN");
      if (chance(11)) items(rnd(2) + 1, "POTION");
      give_misc_equipment();
      break;
    case Kit::kForeignTrader:
      if (chance(91)) t.money = float(rnd(40) + 7);
      dress_male(2);
      armour(3);
      items(1, "SWORD");
      items(rnd(2) + 1, "WEAPON");
      items(rnd(2) + 2, "FOOD");
      give_exp_equipment();
      give_misc_equipment();
      items(4, "FOREIGNEXTRA");
      items(1, "SWORD");
      break;
    case Kit::kPeasant:
      if (chance(21)) t.money = float(rnd(12) + 6);
      dress_male(1);
      if (chance(36)) armour(rnd(2) + 1);
      if (chance(21)) items(rnd(2) + 1, "WEAPON");
      if (chance(6)) items(rnd(2) + 1, "WRITTEN");
      if (chance(11)) items(rnd(2) + 1, "POTION");
      break;
    case Kit::kChild:
    case Kit::kWoman:
      t.money = float(rnd(3) + 1);
      if (kit == Kit::kChild) dress_male(1);
      else dress_female(2);
      if (chance(21)) items(rnd(2) + 1, "DAGGER");
      if (chance(11)) give_misc_equipment();
      break;
    case Kit::kBeggar:
      // Beggars rarely carry anything: two or three chances in a hundred for each kind.
      if (chance(2)) t.money = float(rnd(3) + 1);
      dress_male(0);
      if (chance(3)) items(rnd(2) + 1, "WEAPON");
      if (chance(3)) items(rnd(2) + 1, "WRITTEN");
      if (chance(3)) items(rnd(2) + 1, "POTION");
      break;
    case Kit::kWanderer:
      if (chance(21)) t.money = float(rnd(12) + 6);
      dress_male(2);
      if (chance(36)) armour(rnd(4) + 1);
      if (chance(86)) items(rnd(4) + 1, "WEAPON");
      if (chance(2)) items(rnd(2) + 1, "WRITTEN");
      if (chance(11)) items(rnd(3) + 1, "POTION");
      give_exp_equipment();
      give_misc_equipment();
      break;
    case Kit::kOutlaw:
      if (chance(76)) t.money = float(rnd(6) + 1);
      dress_male(1);
      if (chance(66)) armour(rnd(4) + 1);
      if (chance(86)) items(rnd(4) + 1, "WEAPON");
      if (chance(2)) items(rnd(3) + 1, "WRITTEN");
      if (chance(6)) items(rnd(3) + 1, "POTION");
      give_exp_equipment();
      give_misc_equipment();
      break;
    case Kit::kLearned:
      if (chance(91)) t.money = float(rnd(60) + 6);
      dress_male(3);
      if (chance(6)) armour(rnd(2) + 1);
      if (chance(11)) items(rnd(4) + 1, "WEAPON");
      if (chance(76)) items(rnd(6) + 1, "WRITTEN");
      if (chance(21)) items(rnd(8) + 1, "POTION");
      give_misc_equipment();
      break;
  }
}

// A species with no branch here, such as BARKEEPER, keeps just the human base with an empty shown
// name.
void build_person(std::string_view s) {
  make_human_base();
  auto role = [](const char* shown, uint8_t relation, uint8_t picture) {
    set_text(t.shown_name, shown);
    t.relation = relation;
    t.picture = picture;
  };
  if (s == "SHOPKEEPER") {
    role("Craftsman", kRelationNone, 11);
    t.attitude = kAttitudeFriendly, t.patience = 4, t.mode = kModeTrading, t.activity = kActiveAnyHour;
    give_kit(Kit::kShopkeeper);
  } else if (s == "CHILD") {
    static constexpr const char* kNames[] = {"Child", "Young rascal", "Kid", "Young boy"};
    role(one_of(kNames), kRelationChild, 25);
    t.face = uint8_t(child_face());
    t.attitude = kAttitudeFriendly, t.patience = 4, t.size = 60, t.courage = 1;
    give_kit(Kit::kChild);
  } else if (s == "WOMAN") {
    static constexpr const char* kNames[] = {"Housewife", "Woman", "Maiden"};
    role(one_of(kNames), kRelationWoman, 27);
    t.face = uint8_t(female_face());
    t.attitude = kAttitudeFriendly, t.patience = 4, t.courage = 1;
    // Replaces the male name make_human_base gave.
    set_text(t.personal_name, random_person_name('F'));
    give_kit(Kit::kWoman);
  } else if (s == "NJERPEZ") {
    role("Njerpez warrior", kRelationNone, 48);
    t.courage = 5, t.mode = kModeHostile;
    items(1, "SWORD");
    give_kit(Kit::kOutlaw);
    // Weapon skills go after the random group make_human_base put in slot 0, so a group can appear
    // twice.
    add_weapon_skill("SWORD", rnd(40) + 60);
    add_weapon_skill("CLUB", rnd(40) + 60);
    add_weapon_skill("DAGGER", rnd(40) + 60);
  } else if (s == "MILITARY") {
    role("Elder tribesman", kRelationSoldier, 3);
    t.patience = 4, t.courage = 5, t.resolve = 1, t.approach = kApproachFar;
    give_kit(Kit::kSoldier);
    add_weapon_skill("SWORD", rnd(50) + 50);
    add_weapon_skill("DAGGER", rnd(50) + 50);
    add_weapon_skill("AXE", rnd(50) + 50);
    add_weapon_skill("SPEAR", rnd(50) + 50);
  } else if (s == "FOREIGN") {
    role("Foreign trader", kRelationForeignTrader, 24);
    t.patience = uint8_t(rnd(4) + 1);
    t.attitude = uint8_t(rnd(4) + 1);
    t.group_role = kGroupPack, t.courage = 5, t.resolve = 1, t.approach = kApproachFar;
    static constexpr const char* kFirst[] = {"Bevis", "Born", "Bruna", "Dago", "Ever",
                                             "Fara",  "Ful",  "Ger",   "Gil",  "Hal"};
    static constexpr const char* kEnding[] = {"ald",  "bald", "bert", "brand", "frey",
                                              "mond", "mot",  "ric",  "ward",  "win"};
    // Ten starts and ten endings make 100 names; for example, Gil and bert make Gilbert.
    std::string name = one_of(kFirst);
    name += one_of(kEnding);
    set_text(t.personal_name, name);
    give_kit(Kit::kForeignTrader);
    add_weapon_skill("SWORD", rnd(40) + 60);
    add_weapon_skill("DAGGER", rnd(40) + 60);
    add_weapon_skill("AXE", rnd(40) + 60);
  } else if (s == "ADVENTURER") {
    role("Adventurer", kRelationAdventurer, 8);
    give_kit(Kit::kWanderer);
    add_weapon_skill("SWORD", rnd(40) + 40);
    add_weapon_skill("DAGGER", rnd(40) + 40);
    add_weapon_skill("SPEAR", rnd(30) + 50);
  } else if (s == "MEDICINE MAN") {
    static constexpr const char* kNames[] = {"Healer", "Wise man", "Sage"};
    role(one_of(kNames), kRelationMedicineMan, 49);
    give_kit(Kit::kLearned);
  } else if (s == "WOODSMAN") {
    static constexpr const char* kNames[] = {"Hunter", "Trapper", "Woodsman"};
    role(one_of(kNames), kRelationWoodsman, 12);
    give_kit(Kit::kWanderer);
    add_weapon_skill("DAGGER", rnd(30) + 40);
    add_weapon_skill("SPEAR", rnd(30) + 60);
  } else if (s == "OUTLAW") {
    static constexpr const char* kNames[] = {"Villain", "Outlaw", "Ruffian", "Thief", "Criminal"};
    role(one_of(kNames), kRelationOutlaw, 1);
    t.activity = kActiveAnyHour;
    give_kit(Kit::kOutlaw);
    add_weapon_skill("DAGGER", rnd(40) + 40);
    add_weapon_skill("SWORD", rnd(40) + 40);
    add_weapon_skill("SPEAR", rnd(40) + 40);
  } else if (s == "PEASANT") {
    static constexpr const char* kNames[] = {"Peasant", "Rural",       "Villein",
                                             "Farmer",  "Farm worker", "Tribesman"};
    role(one_of(kNames), kRelationNone, 13);
    give_kit(Kit::kPeasant);
  } else if (s == "BARD") {
    static constexpr const char* kNames[] = {"Singing fellow", "Rune singer", "Jolly musician"};
    role(one_of(kNames), kRelationBard, 2);
    t.attitude = kAttitudeFriendly, t.patience = 4;
    give_kit(Kit::kLearned);
  } else if (s == "BEGGAR") {
    static constexpr const char* kNames[] = {"Suspicious guy", "Cripple"};
    role(one_of(kNames), kRelationBeggar, 1);
    give_kit(Kit::kBeggar);
  }
}

// What a person knows of the region, formed in the byte itself as the record
// keeps it: a sum below zero wraps round and counts as nothing.
void set_knowledge() {
  // Starts at 1 to 5. A farmer, villager or craftsman by shown name adds 2, counted once, and a
  // child or woman adds 2.
  uint8_t k = uint8_t(rnd(5) + 1);
  std::string shown(t.shown_name, strnlen(t.shown_name, sizeof t.shown_name));
  for (const char* word : {"Farm", "Peas", "Vill", "Craft"}) {
    if (shown.find(word) != std::string::npos) {
      k = uint8_t(k + 2);
      break;
    }
  }
  if (t.relation == kRelationChild || t.relation == kRelationWoman) k = uint8_t(k + 2);
  int length = int(strnlen(t.personal_name, sizeof t.personal_name));
  // A name longer than five letters adds its length minus 8: six letters take 2, ten add 2.
  // Example: k of 1 with a six-letter name wraps to 255, which the check below turns to 0.
  if (length > 5) k = uint8_t(k + length - 8);
  if (t.relation == kRelationForeignTrader) k = 0;
  if (t.relation == kRelationOutlaw || t.relation == kRelationAdventurer) k = uint8_t(k - rnd(4));
  if (k > 200) k = 0;
  // The result is 0 to 5. A woman drawing 3 gets 5, and a seven-letter name brings her to 4.
  if (k >= 5) k = 5;
  t.knowledge = k;
}

std::string template_name(int32_t id) {
  // Empty for an id that is not a template.
  if (!is_template_id(id)) return "";
  const ObjectRecord& o = object_store.object_templates[id];
  return field_text(o.name);
}

void write_debug_file(const Creature& c) {
  // Removed first, then made anew: cutting a full file down and rewriting it
  // 485 times makes some hosts' disks flush on every close.
  pc::dos_unlink("CRE.DEB");
  pc::DosFile* file = pc::dos_fopen("CRE.DEB", "w");
  if (file == nullptr) return;
  // Lists the shown name, then each held item's id, count and name, then each worn id and name.
  std::string text = "---\n" + field_text(c.shown_name) + "\n    Items\n";
  for (int i = 0; i < kCreatureItems; ++i) {
    if (c.Item[i] == 0) continue;
    text += std::to_string(c.Item[i]) + " * " + std::to_string(c.item_count[i]) + " = " +
            template_name(c.Item[i]) + "\n";
  }
  text += "      Armours\n";
  for (int32_t id : c.worn) {
    if (id == 0) continue;
    text += std::to_string(id) + "\n" + template_name(id) + "\n";
  }
  pc::dos_fputs(text.c_str(), file);
  pc::dos_fclose(file);
}

// Joined with a backslash, the DOS path separator.
std::string creature_file_path(std::string_view directory) { return std::string(directory) + "\\CONSTANT.CRE"; }

}  // namespace

// The record is cleared, then set up as a day-active, polite, tame lone being. Its one attack is a
// kick with a chance of 30 to 59.
void reset_creature_template() {
  t = Creature{};
  t.face = 1;
  t.activity = kActiveByDay;
  t.day_stamp = -1;
  t.size = 3;
  t.smell = 14;
  t.hearing = 14;
  t.attitude = kAttitudePolite;
  t.patience = 3;
  t.speed = 60;
  t.courage = 4;
  t.resolve = 1;
  t.approach = kApproachAlways;
  t.temperament = kTemperamentTame;
  t.group_role = kGroupAlone;
  set_text(t.cries[0], "whimper");
  set_text(t.cries[1], "mumble");
  set_text(t.attack_name[0], "kick");
  t.attack_bonus[0] = 1;
  t.attack_kind[0] = 0;
  t.attack_chance[0] = uint8_t(30 + rnd(30));
  // The tail and both wings: parts a person does not have.
  const char parts[] = {'g', char(217), 'd', char(218), 'e', char(218)};
  std::memcpy(t.body_code, parts, sizeof parts);
}

// Lays a random human over the template: a face unlike the player's portrait, random temperament
// values and a male name. It also sets attributes of 3 to 18 and one random weapon group at 30 to
// 59.
void make_human_base() {
  t.body = kBodyHuman;
  t.face = uint8_t(male_face());
  t.temperament = kTemperamentTame;
  t.resolve = uint8_t(rnd(3) + 1);
  t.approach = uint8_t(rnd(4));
  t.courage = uint8_t(rnd(5) + 1);
  t.attitude = uint8_t(rnd(5));
  // A strange attitude is redrawn once, and the second draw stands even if it is strange again.
  if (t.attitude == kAttitudeStrange) t.attitude = uint8_t(rnd(5));
  t.patience = uint8_t(rnd(5));
  t.relation = kRelationNone;
  t.reach = 0;
  t.activity = kActiveByDay;
  set_text(t.talk_name, "");
  set_text(t.personal_name, random_person_name('M'));
  set_text(t.shown_name, "");
  set_text(t.cries[0], "swear");
  set_text(t.cries[1], "sing");
  for (uint8_t* a : {&t.intelligence, &t.endurance, &t.strength, &t.dexterity, &t.agility,
                     &t.smell, &t.hearing})
    *a = uint8_t(d3d6());
  t.reserved_168 = uint8_t(rnd(30) + 40);
  t.dodge = uint8_t(rnd(30) + 40);
  set_text(t.attack_name[0], "kick");
  t.attack_bonus[0] = 1;
  t.attack_kind[0] = 0;
  t.attack_chance[0] = uint8_t(rnd(30) + 30);
  t.size = uint8_t(rnd(40) + 60);
  t.speed = uint8_t(rnd(40) + 40);
  static constexpr const char* kGroups[] = {"SWORD", "DAGGER", "SPEAR", "AXE", "CLUB"};
  set_text(t.weapon_group[0], one_of(kGroups));
  t.weapon_skill[0] = uint8_t(rnd(30) + 30);
}

// Returns empty when the file cannot be opened or yields no bytes.
std::string random_person_name(char sex) {
  const char* path = sex == 'F' ? "eastf.dat" : "eastm.dat";
  int handle = pc::dos_open(path, pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return "";
  long size = pc::dos_filelength(handle);
  std::string bytes(size_t(size > 0 ? size : 0), '\0');
  int read = size > 0 ? pc::dos_read(handle, bytes.data(), unsigned(size)) : 0;
  pc::dos_close(handle);
  if (read <= 0) return "";
  bytes.resize(size_t(read));
  // A position well inside the file (anywhere in a list too short for that),
  // back to the start of its line, then up to the next carriage return.
  int s = int(bytes.size());
  // A 100-byte file gives a start from 5 to 94; a file of ten bytes or fewer may start anywhere.
  size_t at = s > 10 ? size_t(rnd(s - 10) + 5) : size_t(rnd(s));
  // A list with bare line feeds is read the same way.
  while (at > 0 && bytes[at - 1] != '\n') --at;
  size_t end = bytes.find_first_of("\r\n", at);
  std::string name = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
  // Names are cut to 15 characters.
  if (name.size() > 15) name.resize(15);
  return name;
}

// Tens of 1 to 3 and units of 1 to 8 give 11 to 38 without the nines. The face is redrawn while it
// equals the player's portrait.
int male_face() {
  int face;
  do face = (rnd(3) + 1) * 10 + rnd(8) + 1;
  while (face == player.portrait);
  return face;
}

// 19, 29 or 39, redrawn while equal to the player's portrait.
int female_face() {
  int face;
  do face = (rnd(3) + 1) * 10 + 9;
  while (face == player.portrait);
  return face;
}

int child_face() {
  static constexpr int kFaces[] = {26, 15, 34};
  int face;
  do face = kFaces[rnd(3)];
  while (face == player.portrait);
  return face;
}

// count is the number of attempts; an id of 0 from cultural_object adds nothing.
void set_items(int count, const char* category, const char* culture) {
  for (int i = 0; i < count; ++i) {
    int id = cultural_object(category, culture);
    if (id != 0) first_empty_item(id);
  }
}

// Returns at once when no worn slot is free; draws past the last free slot are dropped.
void set_armour_items(int count, const char* culture) {
  if (first_empty_worn() < 0) return;
  for (int i = 0; i < count; ++i) {
    int id = cultural_object("ARMOUR", culture);
    int slot = first_empty_worn();
    if (id != 0 && slot >= 0) t.worn[slot] = id;
  }
}

void add_clothing_by_name(const char* name) {
  int id = 0;
  // Up to 100 lookups until one returns a nonzero id. If none does, or no worn slot is free,
  // nothing is worn.
  for (int tries = 0; tries < 100 && id == 0; ++tries) id = find_object(std::string_view(name), 0);
  int slot = first_empty_worn();
  if (id != 0 && slot >= 0) t.worn[slot] = id;
}

void dress_male(int wealth) {
  add_clothing_by_name(rnd(2) == 0 ? "LINEN UNDERSHIRT" : "WOOLLEN UNDERSHIRT");
  add_clothing_by_name(rnd(2) == 1 ? "TROUSERS" : "LEGGINGS");
  if (rnd(2) == 0) {
    // Example: wealth 2 and a draw of 4 give 6, a tunic. 7 or more gives an overcoat, 5 a nettle
    // shirt, 3 or 4 wool, and below 3 linen.
    int w = wealth + rnd(8);
    const char* shirt = w > 6 ? "OVERCOAT" : w == 6 ? "TUNIC" : w == 5 ? "NETTLE SHIRT"
                        : w >= 3 ? "WOOLLEN SHIRT" : "LINEN SHIRT";
    add_clothing_by_name(shirt);
  }
  // rnd(5) is 0 to 4, so each piece comes one time in five at wealth 0, four in five at wealth 3,
  // and always from wealth 4.
  if (wealth >= rnd(5)) add_clothing_by_name(rnd(2) == 1 ? "SOCKS" : "FOOTRAGS");
  if (wealth >= rnd(5)) add_clothing_by_name("SHOES");
  if (wealth >= rnd(5)) add_clothing_by_name(rnd(2) == 1 ? "COWL" : "CAP");
  if (wealth >= rnd(5)) add_clothing_by_name("CLOAK");
  if (wealth >= rnd(5)) add_clothing_by_name(rnd(2) != 0 ? "MITTENS" : "BELT");
}

void dress_female(int wealth) {
  add_clothing_by_name(rnd(2) == 0 ? "LINEN UNDERGARMENT" : "WOOLLEN UNDERGARMENT");
  add_clothing_by_name(rnd(2) == 1 ? "WOOLLEN DRESS" : "LINEN DRESS");
  if (rnd(2) == 0) {
    static constexpr const char* kAprons[] = {"LINEN APRON", "WOOLLEN APRON", "NETTLE APRON"};
    add_clothing_by_name(one_of(kAprons));
  }
  if (wealth >= rnd(5)) add_clothing_by_name(rnd(2) == 1 ? "SOCKS" : "FOOTRAGS");
  if (wealth >= rnd(5)) add_clothing_by_name("SHOES");
  if (wealth >= rnd(5)) add_clothing_by_name(rnd(2) == 1 ? "WOOLLEN VEIL" : "LINEN VEIL");
  if (wealth >= rnd(5)) add_clothing_by_name(rnd(2) != 0 ? "MITTENS" : "BELT");
}

void give_exp_equipment() { set_items(rnd(3) + 1, "EXP_EQU", kCulture); }
void give_misc_equipment() { set_items(rnd(3) + 1, "MISC_EQU", kCulture); }

// A group goes into the first slot whose name is empty; with every slot named it is dropped.
void add_weapon_skill(const char* group, int level) {
  for (int i = 0; i < kWeaponGroups; ++i) {
    if (t.weapon_group[i][0] == 0) {
      set_text(t.weapon_group[i], group);
      t.weapon_skill[i] = uint8_t(level);
      return;
    }
  }
}

// A round trip through the file's record bytes, so the creature holds just what the file keeps.
Creature as_filed(const Creature& creature) {
  std::array<uint8_t, kCreatureRecordBytes> bytes{};
  write_creature_record(creature, bytes);
  return read_creature_record(bytes);
}

bool is_person_number(int number) { return is_person_species(species_of_number(number)); }

// A species that is neither person nor animal keeps the reset template. Hostility overrides the
// mode before saved_mode copies it, and t itself is replaced by the filed copy.
Creature build_creature(int n, std::string_view species, bool hostile) {
  if (is_person_species(species)) {
    build_person(species);
  } else if (const AnimalRow* row = animal_row(species)) {
    build_animal(*row);
  }
  if (hostile) t.mode = kModeHostile;
  if (t.body == kBodyHuman) set_knowledge();
  t.number = n;
  t.saved_mode = t.mode;
  t = as_filed(t);
  return t;
}

void generate_species(std::string_view name, std::vector<Creature>& creatures) {
  int first = species_first_number(name), last = species_last_number(name);
  // A species with no numbers makes nothing.
  if (last == 0) return;
  int hostile_sign = hostile_of_species(name);
  for (int n = first; n <= last; ++n) {
    reset_creature_template();
    // With a hostile sign, only the first two numbers of the range are hostile.
    creatures.push_back(build_creature(n, name, hostile_sign != 0 && n < first + 2));
  }
}

std::vector<Creature> generate_population() {
  std::vector<Creature> creatures;
  // People first, then animals, each in its table's order; the vector keeps that order.
  for (const char* species : kPeople) generate_species(species, creatures);
  for (const AnimalRow& row : kAnimals) generate_species(row.species, creatures);
  return creatures;
}

int create_creature_file(std::string_view directory) {
  draw_window(10, 100, 780, 180, "Awakening beings ...");
  out_text(20, 130, "Randomizing creature:", kTextYellowOutlined);
  std::string path = creature_file_path(directory);
  int handle = pc::dos_creat(path.c_str());
  // -1 when the file cannot be made, or when the filler is short or the close fails.
  if (handle < 0) return -1;
  // The filler: records no species owns are never read.
  std::vector<uint8_t> filler(size_t(kCreatureFileRecords) * kCreatureRecordBytes, 0);
  // The file is zero-filled to its full size first, so each record can be written at its own
  // position.
  int written = pc::dos_write(handle, filler.data(), unsigned(filler.size()));
  int closed = pc::dos_close(handle);
  if (written != int(filler.size()) || closed != 0) return -1;
  const std::vector<Creature> creatures = generate_population();
  for (const Creature& c : creatures) {
    // Each record goes to the slot of its number, and the progress line is drawn over the same
    // place each time.
    write_creature_file_record(path.c_str(), c.number, c);
    std::string line = "[#" + std::to_string(c.number) + "/485] " + field_text(c.shown_name) + " ";
    draw_field_text(20, 140, 250, line.c_str(), kTextWhite);
  }
  // Only the last creature made goes to the debug file.
  if (!creatures.empty()) write_debug_file(creatures.back());
  pc::dos_copy_file(path.c_str(), "DEFAULT.CRS");
  out_text(20, 180, "Ok!", kTextWhiteOutlined);
  return 0;
}

}  // namespace ndv
