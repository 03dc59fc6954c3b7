#include "ndv/creatures/population.h"

#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/cultural_objects.h"
#include "platform/pc.h"

namespace ndv {

namespace {

namespace rb = record_bytes;

Creature& t = partner_record;  // the template every individual is built in
std::string creature_dir;      // where save_creature_record writes

constexpr const char* kCulture = "COMMON";

void set_text(char* field, size_t width, std::string_view text) {
  rb::set_text(field, width, std::string(text).c_str());
}
#define SET_TEXT(field, text) set_text(field, sizeof(field), text)

int d3d6() { return rnd(6) + rnd(6) + rnd(6) + 3; }
bool chance(int p) { return rnd(100) < p; }

// ---- Animals ------------------------------------------------------------------

struct Attack {
  const char* name;
  uint8_t bonus, kind, chance;
};

struct AnimalRow {
  const char* species;
  const char* shown;
  uint8_t body, picture;
  uint8_t temperament, temperament_rnd;
  uint8_t courage, resolve, approach, group_role;
  uint8_t attitude, attitude_rnd;
  int patience;  // -1: the same draw as the attitude
  uint8_t activity, reach, fur, predator, size;
  uint8_t attributes[7];  // intelligence, strength, endurance, dexterity, agility, smell, hearing
  uint8_t speed, dodge;
  const char* cries[2];
  Attack attacks[3];
  uint8_t protection[6];
  uint8_t skin;
};

constexpr int kSame = -1;

#define HIDE(a, b, c, d, e, f) {a, b, c, d, e, f}
const AnimalRow kAnimals[] = {
    {"BEAR", "Bear", 4, 130, 4, 0, 5, 1, 1, 1, 2, 0, 3, 0, 0, 1, 1, 136, {0, 20, 18, 12, 12, 17, 12}, 60, 60,
     {"roar", "snort"}, {{"paw", 6, 0, 65}, {"squeeze", 10, 1, 30}, {"bite", 6, 3, 45}}, HIDE(4, 2, 3, 4, 2, 4), 4},
    {"HORSE", "Horse", 17, 143, 2, 0, 3, 3, 0, 1, 3, 0, 3, 1, 0, 0, 0, 170, {0, 20, 16, 0, 9, 19, 19}, 75, 75,
     {"guffaw", "guffaw"}, {{"hoof", 5, 0, 40}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"WILD HORSE", "Wild horse", 17, 143, 3, 0, 3, 3, 0, 1, 3, 0, 3, 1, 0, 0, 0, 170, {0, 20, 16, 0, 9, 19, 19}, 75, 75,
     {"guffaw", "guffaw"}, {{"hoof", 5, 0, 40}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"LYNX", "Lynx", 12, 138, 4, 0, 5, 3, 2, 1, 2, 0, kSame, 3, 0, 1, 1, 25, {0, 18, 12, 0, 18, 19, 17}, 80, 80,
     {"snarl", "meow"}, {{"bite", 7, 3, 75}, {"claw", 5, 3, 70}, {"claw", 5, 0, 70}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"WOLF", "Wolf", 3, 129, 3, 0, 4, 2, 1, 3, 2, 0, kSame, 0, 0, 1, 1, 25, {0, 14, 13, 0, 14, 20, 19}, 65, 70,
     {"growl", "howl"}, {{"bite", 7, 3, 80}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"WILD DOG", "Wild dog", 15, 141, 5, 0, 5, 2, 3, 1, 3, 0, kSame, 1, 2, 0, 1, 22, {0, 12, 13, 0, 14, 19, 18}, 65, 70,
     {"growl", "bark"}, {{"bite", 5, 3, 70}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"DOG", "Dog", 15, 141, 2, 0, 4, 2, 3, 1, 3, 0, kSame, 1, 2, 0, 1, 22, {0, 12, 13, 0, 14, 19, 18}, 65, 70,
     {"growl", "bark"}, {{"bite", 5, 3, 70}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"RAT", "Rat", 13, 139, 3, 0, 4, 3, 2, 1, 2, 3, kSame, 4, 3, 0, 0, 1, {0, 4, 5, 0, 12, 14, 14}, 60, 60,
     {"squeak", "squeak"}, {{"bite", 1, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"SQUIRREL", "Squirrel", 13, 139, 3, 0, 1, 3, 2, 1, 2, 3, kSame, 4, 3, 1, 0, 1, {0, 4, 4, 0, 18, 14, 14}, 70, 60,
     {"squeak", "squeak"}, {{"bite", 1, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"ERMINE", "Ermine", 23, 139, 3, 0, 3, 3, 2, 1, 2, 3, kSame, 0, 3, 1, 1, 1, {0, 5, 6, 0, 14, 14, 14}, 75, 70,
     {"whimper", "squeak"}, {{"bite", 2, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"WEASEL", "Weasel", 23, 139, 3, 0, 3, 3, 2, 1, 2, 3, kSame, 0, 3, 1, 1, 1, {0, 5, 6, 0, 14, 14, 14}, 75, 70,
     {"whimper", "squeak"}, {{"bite", 2, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"PINE-MARTEN", "Pine-marten", 23, 139, 3, 0, 4, 3, 2, 1, 2, 3, kSame, 0, 3, 1, 1, 2, {0, 6, 7, 0, 16, 14, 14}, 75, 70,
     {"snort", "whimper"}, {{"bite", 2, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"POLECAT", "Polecat", 23, 139, 3, 0, 4, 3, 2, 1, 2, 3, kSame, 0, 3, 1, 1, 2, {0, 6, 7, 0, 16, 14, 14}, 75, 70,
     {"snort", "whimper"}, {{"bite", 2, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"BADGER", "Badger", 22, 89, 3, 0, 3, 2, 0, 1, 1, 4, kSame, 3, 0, 1, 1, 14, {0, 9, 10, 0, 10, 16, 15}, 75, 60,
     {"snort", "snuffle"}, {{"claw", 3, 3, 70}}, HIDE(3, 2, 2, 3, 2, 3), 4},
    {"GLUTTON", "Glutton", 20, 142, 3, 0, 4, 2, 0, 1, 1, 4, kSame, 3, 0, 1, 1, 14, {0, 12, 14, 0, 13, 17, 16}, 75, 75,
     {"snort", "snuffle"}, {{"claw", 3, 3, 70}}, HIDE(3, 2, 2, 3, 2, 3), 4},
    {"HARE", "Hare", 2, 128, 1, 0, 1, 3, 0, 1, 3, 0, 3, 3, 3, 1, 0, 3, {0, 4, 5, 0, 9, 15, 15}, 60, 60,
     {"whimper", "whimper"}, {{"bite", 0, 3, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"FOX", "Fox", 18, 144, 3, 0, 3, 2, 0, 1, 1, 4, kSame, 3, 2, 1, 1, 3, {0, 8, 10, 0, 13, 19, 18}, 80, 70,
     {"yelp", "yelp"}, {{"bite", 3, 3, 60}}, HIDE(2, 2, 1, 2, 1, 3), 3},
    {"ARCTIC FOX", "Arctic fox", 18, 90, 3, 0, 3, 3, 0, 1, 1, 4, kSame, 3, 2, 1, 1, 3, {0, 7, 10, 0, 13, 19, 18}, 80, 70,
     {"yelp", "yelp"}, {{"bite", 3, 3, 60}}, HIDE(2, 2, 1, 2, 1, 3), 3},
    {"BLACK GROUSE", "Black grouse", 21, 96, 3, 0, 1, 3, 0, 1, 3, 0, 3, 3, 0, 0, 0, 2, {0, 3, 5, 0, 6, 10, 16}, 30, 20,
     {"quack", "coo"}, {{"beak", 0, 4, 50}}, HIDE(2, 1, 1, 2, 1, 2), 2},
    {"WILD BOAR", "Wild boar", 5, 131, 3, 3, 4, 2, 2, 1, 255, 0, 255, 2, 2, 0, 0, 38, {0, 16, 16, 0, 7, 19, 12}, 75, 50,
     {"grunt", "grunt"}, {{"tusk", 5, 4, 50}}, HIDE(4, 1, 3, 3, 1, 3), 0},
    {"WILD SOW", "Wild sow", 5, 131, 3, 0, 3, 1, 2, 2, 255, 0, 255, 2, 2, 0, 0, 38, {0, 16, 16, 0, 7, 19, 12}, 75, 50,
     {"grunt", "grunt"}, {{"tusk", 5, 4, 50}}, HIDE(4, 1, 3, 3, 1, 3), 0},
    {"PIG", "Pig", 5, 131, 2, 0, 4, 1, 2, 2, 255, 0, 255, 2, 2, 0, 0, 38, {0, 16, 16, 0, 7, 19, 12}, 75, 50,
     {"grunt", "grunt"}, {{"tusk", 5, 4, 50}}, HIDE(4, 1, 3, 3, 1, 3), 0},
    {"BEAVER", "Beaver", 19, 132, 3, 0, 3, 3, 2, 3, 2, 3, kSame, 4, 3, 1, 0, 12, {0, 9, 8, 0, 11, 14, 14}, 50, 50,
     {"whimper", "gnaw"}, {{"bite", 2, 3, 50}}, HIDE(3, 2, 2, 2, 2, 3), 3},
    {"CATTLE", "Cattle", 7, 133, 2, 0, 3, 3, 2, 2, 3, 0, 3, 1, 0, 0, 0, 170, {0, 24, 18, 0, 7, 16, 12}, 60, 35,
     {"bellow", "bellow"}, {{"horn", 5, 0, 40}, {"hoof", 7, 0, 35}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"BULL", "Bull", 8, 134, 2, 0, 4, 3, 2, 1, 3, 0, 3, 1, 0, 0, 0, 170, {0, 24, 18, 0, 7, 16, 12}, 60, 35,
     {"bellow", "bellow"}, {{"horn", 5, 0, 40}, {"hoof", 7, 0, 35}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"SHEEP", "Sheep", 9, 135, 2, 0, 3, 3, 2, 2, 4, 0, 4, 1, 2, 1, 0, 38, {0, 14, 15, 0, 17, 14, 14}, 80, 40,
     {"bleat", "bleat"}, {{"hoof", 3, 0, 35}}, HIDE(5, 1, 4, 4, 1, 3), 3},
    {"RAM", "Ram", 9, 135, 2, 0, 5, 3, 2, 1, 4, 0, 4, 1, 2, 1, 0, 38, {0, 14, 15, 0, 17, 14, 14}, 80, 40,
     {"bleat", "bleat"}, {{"hoof", 3, 0, 35}, {"horn", 6, 0, 75}}, HIDE(5, 1, 4, 4, 1, 3), 3},
    {"STAG", "Stag", 10, 136, 3, 0, 3, 3, 0, 1, 3, 0, 3, 3, 0, 1, 0, 170, {0, 17, 13, 0, 9, 14, 18}, 70, 45,
     {"bawl", "cough"}, {{"hoof", 3, 0, 60}, {"antler", 4, 0, 70}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"ELK", "Elk", 10, 136, 3, 0, 2, 3, 0, 1, 3, 0, 3, 3, 0, 1, 0, 170, {0, 17, 13, 0, 9, 14, 18}, 70, 45,
     {"bawl", "cough"}, {{"hoof", 3, 0, 60}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"REINDEER", "Reindeer", 10, 140, 3, 0, 3, 3, 0, 3, 3, 0, 3, 3, 0, 1, 0, 170, {0, 17, 13, 0, 9, 14, 18}, 70, 45,
     {"bawl", "cough"}, {{"hoof", 3, 0, 60}, {"antler", 3, 0, 60}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"WILD REINDEER", "Wild Reindeer", 10, 140, 3, 0, 4, 3, 0, 3, 3, 0, 3, 3, 0, 1, 0, 170, {0, 17, 13, 0, 9, 14, 18}, 70, 45,
     {"bawl", "cough"}, {{"hoof", 3, 0, 60}, {"antler", 3, 0, 60}}, HIDE(4, 1, 3, 3, 1, 3), 3},
    {"SNAKE", "Snake", 11, 137, 3, 0, 3, 3, 0, 1, 1, 4, kSame, 1, 3, 0, 0, 1, {0, 16, 12, 0, 10, 14, 14}, 30, 50,
     {"hiss", "hiss"}, {{"bite", 1, 3, 35}}, HIDE(2, 0, 1, 2, 0, 2), 2},
};
#undef HIDE
static_assert(sizeof kAnimals / sizeof kAnimals[0] == 32);  // 31 kinds and the snake

const AnimalRow* animal_row(std::string_view species) {
  for (const AnimalRow& row : kAnimals)
    if (species == row.species) return &row;
  return nullptr;
}

void build_animal(const AnimalRow& row) {
  t.body = row.body;
  set_creature_picture();
  t.picture = row.picture;
  t.mode = kModeIdle;
  t.relation = kRelationNone;
  t.face = 1;
  SET_TEXT(t.shown_name, row.shown);
  t.temperament = uint8_t(row.temperament + (row.temperament_rnd ? rnd(row.temperament_rnd) : 0));
  t.courage = row.courage;
  t.resolve = row.resolve;
  t.approach = row.approach;
  t.group_role = row.group_role;
  t.attitude = uint8_t(row.attitude + (row.attitude_rnd ? rnd(row.attitude_rnd) : 0));
  t.patience = row.patience == kSame ? t.attitude : uint8_t(row.patience);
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
  for (int i = 0; i < 2; ++i) SET_TEXT(t.cries[i], row.cries[i]);
  for (int i = 0; i < 3; ++i) {
    const Attack& a = row.attacks[i];
    SET_TEXT(t.attack_name[i], a.name == nullptr ? "" : a.name);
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

bool is_person_species(std::string_view s) {
  static constexpr std::string_view kPeople[] = {
      "SHOPKEEPER", "CHILD",    "WOMAN",      "PEASANT",  "BEGGAR",       "BARD",   "NJERPEZ",
      "FOREIGN",    "OUTLAW",   "MILITARY",   "ADVENTURER", "WOODSMAN", "MEDICINE MAN"};
  for (std::string_view p : kPeople)
    if (s == p) return true;
  return false;
}

template <size_t N>
const char* one_of(const char* const (&names)[N]) {
  return names[rnd(int(N))];
}

void first_empty_item(int32_t id) {
  for (int i = 0; i < kCreatureItems; ++i) {
    if (t.Item[i] == 0) {
      t.Item[i] = id;
      t.item_count[i] = 1;
      return;
    }
  }
}

int first_empty_worn() {
  for (int i = 0; i < kCreatureWorn; ++i)
    if (t.worn[i] == 0) return i;
  return -1;
}

enum class Kit { kShopkeeper, kSoldier, kForeignTrader, kPeasant, kChild, kWoman, kBeggar,
                 kWanderer, kOutlaw, kLearned };

void armour(int n) { set_armour_items(n, kCulture); }
void items(int n, const char* category) { set_items(n, category, kCulture); }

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

void build_person(std::string_view s) {
  make_human_base();
  auto role = [](const char* shown, uint8_t relation, uint8_t picture) {
    SET_TEXT(t.shown_name, shown);
    t.relation = relation;
    t.picture = picture;
  };
  if (s == "SHOPKEEPER") {
    role("Craftsman", kRelationNone, 11);
    t.attitude = 4, t.patience = 4, t.mode = kModeTrading, t.activity = 4;
    give_kit(Kit::kShopkeeper);
  } else if (s == "CHILD") {
    static constexpr const char* kNames[] = {"Child", "Young rascal", "Kid", "Young boy"};
    role(one_of(kNames), kRelationChild, 25);
    t.face = uint8_t(child_face());
    t.attitude = 4, t.patience = 4, t.size = 60, t.courage = 1;
    give_kit(Kit::kChild);
  } else if (s == "WOMAN") {
    static constexpr const char* kNames[] = {"Housewife", "Woman", "Maiden"};
    role(one_of(kNames), kRelationWoman, 27);
    t.face = uint8_t(female_face());
    t.attitude = 4, t.patience = 4, t.courage = 1;
    SET_TEXT(t.personal_name, random_person_name('F'));
    give_kit(Kit::kWoman);
  } else if (s == "NJERPEZ") {
    role("Njerpez warrior", kRelationNone, 48);
    t.courage = 5, t.mode = kModeHostile;
    items(1, "SWORD");
    give_kit(Kit::kOutlaw);
    add_weapon_skill("SWORD", rnd(40) + 60);
    add_weapon_skill("CLUB", rnd(40) + 60);
    add_weapon_skill("DAGGER", rnd(40) + 60);
  } else if (s == "MILITARY") {
    role("Elder tribesman", kRelationSoldier, 3);
    t.patience = 4, t.courage = 5, t.resolve = 1, t.approach = 3;
    give_kit(Kit::kSoldier);
    add_weapon_skill("SWORD", rnd(50) + 50);
    add_weapon_skill("DAGGER", rnd(50) + 50);
    add_weapon_skill("AXE", rnd(50) + 50);
    add_weapon_skill("SPEAR", rnd(50) + 50);
  } else if (s == "FOREIGN") {
    role("Foreign trader", kRelationForeignTrader, 24);
    t.patience = uint8_t(rnd(4) + 1);
    t.attitude = uint8_t(rnd(4) + 1);
    t.group_role = 3, t.courage = 5, t.resolve = 1, t.approach = 3;
    static constexpr const char* kFirst[] = {"Bevis", "Born", "Bruna", "Dago", "Ever",
                                             "Fara",  "Ful",  "Ger",   "Gil",  "Hal"};
    static constexpr const char* kEnding[] = {"ald",  "bald", "bert", "brand", "frey",
                                              "mond", "mot",  "ric",  "ward",  "win"};
    std::string name = one_of(kFirst);
    name += one_of(kEnding);
    SET_TEXT(t.personal_name, name);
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
    t.activity = 4;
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
    t.attitude = 4, t.patience = 4;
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
  if (length > 5) k = uint8_t(k + length - 8);
  if (t.relation == kRelationForeignTrader) k = 0;
  if (t.relation == kRelationOutlaw || t.relation == kRelationAdventurer) k = uint8_t(k - rnd(4));
  if (k > 200) k = 0;
  if (k >= 5) k = 5;
  t.knowledge = k;
}

std::string template_name(int32_t id) {
  if (!is_template_id(id)) return "";
  const ObjectRecord& o = object_templates[id];
  return field_text(o.name);
}

void write_debug_file() {
  // Removed first, then made anew: cutting a full file down and rewriting it
  // 485 times makes some hosts' disks flush on every close.
  pc::dos_unlink("CRE.DEB");
  pc::DosFile* file = pc::dos_fopen("CRE.DEB", "w");
  if (file == nullptr) return;
  std::string text = "---\n" + field_text(t.shown_name) + "\n    Items\n";
  for (int i = 0; i < kCreatureItems; ++i) {
    if (t.Item[i] == 0) continue;
    text += std::to_string(t.Item[i]) + " * " + std::to_string(t.item_count[i]) + " = " +
            template_name(t.Item[i]) + "\n";
  }
  text += "      Armours\n";
  for (int32_t id : t.worn) {
    if (id == 0) continue;
    text += std::to_string(id) + "\n" + template_name(id) + "\n";
  }
  pc::dos_fputs(text.c_str(), file);
  pc::dos_fclose(file);
}

std::string creature_file_path() { return creature_dir + "\\CONSTANT.CRE"; }

}  // namespace

void reset_creature_template() {
  t = Creature{};
  t.face = 1;
  t.activity = 1;
  t.day_stamp = -1;
  t.size = 3;
  t.smell = 14;
  t.hearing = 14;
  t.attitude = 3;
  t.patience = 3;
  t.speed = 60;
  t.courage = 4;
  t.resolve = 1;
  t.approach = 1;
  t.temperament = 2;
  t.group_role = 1;
  SET_TEXT(t.cries[0], "whimper");
  SET_TEXT(t.cries[1], "mumble");
  SET_TEXT(t.attack_name[0], "kick");
  t.attack_bonus[0] = 1;
  t.attack_kind[0] = 0;
  t.attack_chance[0] = uint8_t(30 + rnd(30));
  // The tail and both wings: parts a person does not have.
  const char parts[] = {'g', char(217), 'd', char(218), 'e', char(218)};
  std::memcpy(t.body_code, parts, sizeof parts);
}

void make_human_base() {
  t.body = kBodyHuman;
  t.face = uint8_t(male_face());
  t.temperament = 2;
  t.resolve = uint8_t(rnd(3) + 1);
  t.approach = uint8_t(rnd(4));
  t.courage = uint8_t(rnd(5) + 1);
  t.attitude = uint8_t(rnd(5));
  if (t.attitude == 0) t.attitude = uint8_t(rnd(5));
  t.patience = uint8_t(rnd(5));
  t.relation = kRelationNone;
  t.reach = 0;
  t.activity = 1;
  SET_TEXT(t.talk_name, "");
  SET_TEXT(t.personal_name, random_person_name('M'));
  SET_TEXT(t.shown_name, "");
  SET_TEXT(t.cries[0], "swear");
  SET_TEXT(t.cries[1], "sing");
  for (uint8_t* a : {&t.intelligence, &t.endurance, &t.strength, &t.dexterity, &t.agility,
                     &t.smell, &t.hearing})
    *a = uint8_t(d3d6());
  t.reserved_168 = uint8_t(rnd(30) + 40);
  t.dodge = uint8_t(rnd(30) + 40);
  SET_TEXT(t.attack_name[0], "kick");
  t.attack_bonus[0] = 1;
  t.attack_kind[0] = 0;
  t.attack_chance[0] = uint8_t(rnd(30) + 30);
  t.size = uint8_t(rnd(40) + 60);
  t.speed = uint8_t(rnd(40) + 40);
  static constexpr const char* kGroups[] = {"SWORD", "DAGGER", "SPEAR", "AXE", "CLUB"};
  SET_TEXT(t.weapon_group[0], one_of(kGroups));
  t.weapon_skill[0] = uint8_t(rnd(30) + 30);
}

void set_creature_picture() {
  switch (t.body) {
    case 2: t.picture = 128; break;
    case 3: t.picture = 129; break;
    case 4: t.picture = 130; break;
    case 5: t.picture = 131; break;
    case 7: t.picture = 133; break;
    case 8: t.picture = 134; break;
    case 9: t.picture = 135; break;
    case 10: t.picture = 136; break;
    case 11: t.picture = 137; break;
    case 12: t.picture = 138; break;
    case 13: case 23: t.picture = 139; break;
    case 14: t.picture = 140; break;
    case 15: t.picture = 141; break;
    case 17: t.picture = 143; break;
    case 18: t.picture = 144; break;
    case 19: t.picture = 132; break;
    case 20: t.picture = 142; break;
    case 21: t.picture = 96; break;
    case 22: t.picture = 89; break;
    default: break;
  }
}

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
  size_t at = s > 10 ? size_t(rnd(s - 10) + 5) : size_t(rnd(s));
  // A list with bare line feeds is read the same way.
  while (at > 0 && bytes[at - 1] != '\n') --at;
  size_t end = bytes.find_first_of("\r\n", at);
  std::string name = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
  if (name.size() > 15) name.resize(15);
  return name;
}

int male_face() {
  int face;
  do face = (rnd(3) + 1) * 10 + rnd(8) + 1;
  while (face == player.portrait);
  return face;
}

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

void set_items(int count, const char* category, const char* culture) {
  for (int i = 0; i < count; ++i) {
    int id = cultural_object(category, culture);
    if (id != 0) first_empty_item(id);
  }
}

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
  for (int tries = 0; tries < 100 && id == 0; ++tries) id = find_object(std::string_view(name), 0);
  int slot = first_empty_worn();
  if (id != 0 && slot >= 0) t.worn[slot] = id;
}

void dress_male(int wealth) {
  add_clothing_by_name(rnd(2) == 0 ? "LINEN UNDERSHIRT" : "WOOLLEN UNDERSHIRT");
  add_clothing_by_name(rnd(2) == 1 ? "TROUSERS" : "LEGGINGS");
  if (rnd(2) == 0) {
    int w = wealth + rnd(8);
    const char* shirt = w > 6 ? "OVERCOAT" : w == 6 ? "TUNIC" : w == 5 ? "NETTLE SHIRT"
                        : w >= 3 ? "WOOLLEN SHIRT" : "LINEN SHIRT";
    add_clothing_by_name(shirt);
  }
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

void add_weapon_skill(const char* group, int level) {
  for (int i = 0; i < kWeaponGroups; ++i) {
    if (t.weapon_group[i][0] == 0) {
      SET_TEXT(t.weapon_group[i], group);
      t.weapon_skill[i] = uint8_t(level);
      return;
    }
  }
}

void save_creature_record(int n) {
  t.saved_mode = t.mode;
  std::string path = creature_file_path();
  write_creature_file_record(path.c_str(), n, t);
  read_creature_file_record(path.c_str(), n, t);
  write_debug_file();
  std::string line = "[#" + std::to_string(n) + "/485] " +
                     field_text(t.shown_name) + " ";
  draw_field_text(20, 140, 250, line.c_str(), 15);
}

void build_creature(int n, std::string_view species, bool hostile) {
  if (is_person_species(species)) {
    build_person(species);
  } else if (const AnimalRow* row = animal_row(species)) {
    build_animal(*row);
  }
  if (hostile) t.mode = kModeHostile;
  if (t.body == kBodyHuman) set_knowledge();
  t.number = n;
  save_creature_record(n);
}

void generate_species(std::string_view name) {
  int first = species_first_number(name), last = species_last_number(name);
  if (last == 0) return;
  int hostile_sign = hostile_of_species(name);
  for (int n = first; n <= last; ++n) {
    reset_creature_template();
    build_creature(n, name, hostile_sign != 0 && n < first + 2);
  }
}

void generate_all_species() {
  static constexpr const char* kOrder[] = {
      "SHOPKEEPER", "BARKEEPER",   "INNKEEPER",  "MILITARY",      "CHILD",        "WOMAN",
      "BEGGAR",     "BARD",        "NJERPEZ",    "PEASANT",       "OUTLAW",       "FOREIGN",
      "ADVENTURER", "WOODSMAN",    "MEDICINE MAN", "DOG",         "BEAR",         "WILD BOAR",
      "WILD SOW",   "BEAVER",      "STAG",       "ELK",           "LYNX",         "RAT",
      "SHEEP",      "RAM",         "WOLF",       "PIG",           "WILD DOG",     "SQUIRREL",
      "SNAKE",      "HARE",        "FOX",        "CATTLE",        "BULL",         "WILD HORSE",
      "HORSE",      "REINDEER",    "WILD REINDEER", "GLUTTON",    "BLACK GROUSE", "ERMINE",
      "WEASEL",     "PINE-MARTEN", "POLECAT",    "BADGER",        "ARCTIC FOX"};
  for (const char* species : kOrder) generate_species(species);
}

int create_creature_file(std::string_view directory) {
  draw_window(10, 100, 780, 180, "Awakening beings ...");
  out_text(20, 130, "Randomizing creature:", 1014);
  creature_dir = std::string(directory);
  std::string path = creature_file_path();
  int handle = pc::dos_creat(path.c_str());
  if (handle < 0) return -1;
  // The filler: records no species owns are never read.
  std::vector<uint8_t> filler(size_t(kCreatureFileRecords) * kCreatureRecordBytes, 0);
  int written = pc::dos_write(handle, filler.data(), unsigned(filler.size()));
  int closed = pc::dos_close(handle);
  if (written != int(filler.size()) || closed != 0) return -1;
  generate_all_species();
  copy_file(path.c_str(), "DEFAULT.CRS");
  out_text(20, 180, "Ok!", 1015);
  return 0;
}

}  // namespace ndv
