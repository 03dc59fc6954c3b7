#include "ndv/items/cultural_objects.h"

#include <cctype>
#include <cstring>
#include <string>

#include "ndv/base/random.h"
#include "ndv/creatures/species.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {

namespace {

struct ObjectGroup {
  const char* name;
  std::span<const char* const> objects;
};

// Names are in code page 437 (\x8E is Ä).
constexpr const char* kDagger[] = {"DAGGER", "KNIFE", "THROWING KNIFE", "SMALL KNIFE",
                                   "BROAD KNIFE", "HUNTING KNIFE", "FISHER'S KNIFE",
                                   "KAUMOLAIS KNIFE", "NORTHERN KNIFE", "SKRAMASAKSI"};
constexpr const char* kSword[] = {"RAPIER", "SHORTSWORD", "SCIMITAR", "BROADSWORD", "FALCHION",
                                  "NJERPEZIL\x8EIS SCIMITAR", "ESTOC", "BASTARD SWORD",
                                  "BATTLESWORD"};
constexpr const char* kClub[] = {"CLUB", "MACE", "MORNINGSTAR", "MAUL"};
constexpr const char* kAxe[] = {"SICKLE", "THROWING AXE", "HANDAXE", "HANDAXE", "WARHAMMER",
                                "BATTLEAXE"};
constexpr const char* kFlail[] = {"SMALL FLAIL", "GRAINFLAIL", "BALL & CHAIN", "WARFLAIL"};
constexpr const char* kSpear[] = {"JAVELIN", "STAFF", "SPEAR", "TRIDENT", "SMALL TRIDENT",
                                  "KAUMOLAIS SPEAR", "WIDE TRIDENT", "HARD STAFF",
                                  "NORTHERN SPEAR", "ANGO"};
constexpr const char* kBow[] = {"SHORTBOW", "LONGBOW", "CROSSBOW", "JUNIPER BOW", "NORTHERN BOW",
                                "HEAVY CROSSBOW", "HUNTING BOW"};
constexpr const char* kShield[] = {"ROUNDSHIELD", "BUCKLER"};
constexpr const char* kCloth[] = {"HOOD", "VEST", "SHIRT", "TUNIC", "CLOAK",
                                  "TROUSERS", "LEGGINGS", "CAP", "UNDERSHIRT", "FOOTRAGS"};
constexpr const char* kLeather[] = {"LEATHER CAP", "LEATHER BELT", "LEATHER SHIRT",
                                    "LEATHER LEGGINGS", "LEATHER SHOES", "LACED LEATHER SHOES"};
constexpr const char* kFur[] = {"FUR CAP", "FUR SHIRT", "FUR MITTENS", "FUR LEGGINGS",
                                "FUR HOOD", "FUR FOOTWEAR", "FUR CLOAK"};
constexpr const char* kRing[] = {"RING HALFHELM", "SHORT RING COWL", "LONG RING COWL",
                                 "RING SHIRT", "SHORT RING HAUBERK", "LONG RING HAUBERK",
                                 "RING LEGGINGS", "RING GAUNTLETS"};
constexpr const char* kMail[] = {"SHORT MAIL COWL", "LONG MAIL COWL", "MAIL HABERGEON",
                                 "SHORT MAIL HAUBERK", "LONG MAIL HAUBERK", "MAIL LEGGINGS",
                                 "MAIL MITTENS"};
constexpr const char* kIron[] = {"IRON HALFHELM", "IRON GREAT HELM", "IRON BREASTPLATE",
                                 "IRON CUIRASS", "IRON AILETTES", "IRON REREBRACES",
                                 "IRON COUDES", "IRON VAMBRACES", "IRON KNEECOPS",
                                 "IRON GREAVES"};
constexpr const char* kFruit[] = {"FISTFUL OF PEAS", "TURNIP"};
constexpr const char* kBerry[] = {"BLACK CURRANT", "STRAWBERRIES", "BLUEBERRIES",
                                  "TUOMI BERRIES", "ROWAN BERRIES", "RASPBERRIES",
                                  "WERM BERRIES", "FISTFUL OF PEAS"};
constexpr const char* kMushroom[] = {"SOLMOP", "MONNOG", "SELIMIR", "BOLETUS",
                                     "LOMBOK", "MOAHA", "CIAME", "LAURM"};
constexpr const char* kFish[] = {"SMOKED FISH", "SALTED FISH", "PERCH", "ROACH",
                                 "PIKE", "BREAM", "PIKE-PERCH", "TROUT",
                                 "SALMON", "BURBOT", "LAVARET"};
constexpr const char* kMeat[] = {"BEEF", "CHICKEN CUT", "DUCK CUT", "EGG", "GOAT CUT",
                                 "WILD REINDEER CUT", "HAM", "HORSE CUT", "LAMB CUT", "MUTTON",
                                 "PORK", "HARE CUT", "ELK CUT", "VEAL"};
constexpr const char* kGrain[] = {"RYE BREAD", "WHEAT BREAD", "PORRIDGE"};
constexpr const char* kInnDrink[] = {"WOODEN MUG OF BEER", "WOODEN MUG OF WATER",
                                     "WOODEN MUG OF MILK", "WOODEN MUG OF MEAD"};
constexpr const char* kHidework[] = {"LEATHER BELT", "LACED LEATHER SHOES", "HUNTING HORN",
                                     "EMPTY SKIN", "FUR HOOD", "FUR FOOTWEAR"};
constexpr const char* kLexigrapher[] = {"WRAPPED MAP"};
constexpr const char* kShipwright[] = {"NET", "PUNT", "SESTA", "ROPE", "FISHING ROD", "CORD"};

constexpr ObjectGroup kGroups[] = {
    {"DAGGER", kDagger},     {"SWORD", kSword},         {"CLUB", kClub},
    {"AXE", kAxe},           {"FLAIL", kFlail},         {"SPEAR", kSpear},
    {"BOW", kBow},           {"SHIELD", kShield},       {"CLOTH", kCloth},
    {"LEATHER", kLeather},   {"FUR", kFur},             {"RING", kRing},
    {"MAIL", kMail},         {"IRON", kIron},           {"FRUIT", kFruit},
    {"BERRY", kBerry},       {"MUSHROOM", kMushroom},   {"FISH", kFish},
    {"MEAT", kMeat},         {"GRAIN", kGrain},         {"INN DRINK", kInnDrink},
    {"HIDEWORK", kHidework}, {"LEXIGRAPHER", kLexigrapher}, {"SHIPWRIGHT", kShipwright},
};

constexpr int kCultureLineLimit = 80;

// A culture name becomes a file name of the game directory: letters, digits and
// '_', at most eight, so that no name reaches outside it.
bool safe_culture_name(std::string_view culture) {
  if (culture.empty() || culture.size() > 8) return false;
  for (char c : culture)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The two decimal characters at a position of the line, -1 when they are not.
int two_digits(const std::string& line, size_t at) {
  if (at + 1 >= line.size()) return -1;
  unsigned char a = line[at], b = line[at + 1];
  if (!std::isdigit(a) || !std::isdigit(b)) return -1;
  return (a - '0') * 10 + (b - '0');
}

// Reads one line of at most kCultureLineLimit characters; false at the end of
// the file. *complete tells whether the line ended with a line end.
bool read_line(pc::DosFile* file, std::string* line, bool* complete) {
  char buffer[kCultureLineLimit + 1];
  if (pc::dos_fgets(buffer, sizeof buffer, file) == nullptr) return false;
  *line = buffer;
  *complete = !line->empty() && line->back() == '\n';
  if (*complete) line->pop_back();
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

int value_of_entry(const std::string& line) {
  size_t dot = line.find('.');
  if (dot == std::string::npos) {
    pc::dos_fprintf(pc::dos_stdout(), "\n\r!error in cultural object: '.' not found in %s.\n\r",
                    line.c_str());
    return 0;
  }
  std::string value = line.substr(0, dot);
  if (value.empty()) return 0;
  char marker = value.back();
  std::string name = value.substr(0, value.size() - 1);
  switch (marker) {
    case '@': return random_creature_of_species(name, 0);
    case '!': return find_object(name, 0);
    case '#': return std::atoi(name.c_str());
    default: return objfromgroup(value);
  }
}

}  // namespace

std::span<const char* const> object_group_names(std::string_view group) {
  for (const ObjectGroup& g : kGroups)
    if (group == g.name) return g.objects;
  return {};
}

int objfromgroup(std::string_view group) {
  if (group.empty()) return 0;
  std::span<const char* const> names = object_group_names(group);
  if (names.empty()) return 0;
  const char* name = names.size() == 1 ? names[0] : names[size_t(rnd(int(names.size())))];
  return find_object(std::string_view(name), group == "FRUIT" ? 1 : 0);
}

int cultural_object(std::string_view group, std::string_view culture) {
  if (!safe_culture_name(culture) || group.empty()) return 0;
  std::string path = std::string(culture) + ".cul";
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (file == nullptr) return 0;
  std::string line;
  bool complete = false;
  bool in_group = false;
  while (!in_group && read_line(file, &line, &complete))
    in_group = !line.empty() && line[0] == '*' && line.find(group) != std::string::npos;
  if (!in_group) {
    pc::dos_fclose(file);
    return 0;
  }
  int p = rnd(100);
  while (p == 0) p = rnd(100);
  // The first line whose range holds the draw; the search runs on past the
  // group's end. A last line cut off by the end of the file is not taken.
  bool found = false;
  while (!found && read_line(file, &line, &complete)) {
    if (!complete && pc::dos_feof(file)) break;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    int lower = two_digits(line, colon + 1), upper = two_digits(line, colon + 4);
    found = lower >= 0 && upper >= 0 && lower <= p && p <= upper;
  }
  pc::dos_fclose(file);
  return found ? value_of_entry(line) : 0;
}

}  // namespace ndv
