/*
 * Builds "GENERAL.CHT", the partner's whole conversation script, in knowledge_state.script.
 * write_general_topics resets the state, reads EQU.DAT, the topic texts and the partner record
 * from TEMP.CRE, and reseeds the random generator. It then calls the general topic writers in a
 * fixed order, ending with additional_start_topic, and writes the script out in one piece.
 * additional_start_topic may offer a service, animals from "CHATTER.DAT" through animal_topic, or
 * a legend through legend_topic, which records its choice in "LAT.CHA".
 */
#include "ndv/talk/knowledge_writer.h"

#include <cstdlib>

#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/talk/general_topics.h"
#include "ndv/talk/region_knowledge.h"
#include "ndv/talk/topic_writer.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr const char* kScriptFile = "GENERAL.CHT";
constexpr const char* kPartnerFile = "TEMP.CRE";
constexpr const char* kEquipmentFile = "EQU.DAT";
constexpr const char* kAnimalsFile = "CHATTER.DAT";
constexpr const char* kLastLegendFile = "LAT.CHA";
// The legend told last when none was told yet.
constexpr const char* kNoLegendYet = "63";
constexpr int kProvisionLimit = 14;
constexpr int kAnimalLettersLimit = 19;
constexpr int kLegendLineLimit = 279;

struct AnimalPrice {
  char letter;
  const char* name;
  int price;
};
// The letters read from CHATTER.DAT map to these animals. Any other letter is ignored.
constexpr AnimalPrice kAnimalPrices[] = {
    {'F', "pig", 24}, {'H', "cattle", 96}, {'I', "bull", 120}, {'J', "sheep", 12}, {'P', "dog", 40}, {'R', "horse", 360},
};

// A legend kind's file name and how many legends of the kind there are.
struct LegendKind {
  const char* name;
  int count;
};
constexpr LegendKind kLegendKinds[] = {{"TALE", 8}, {"TIP", 7}, {"WAY", 5}};
// Draws of a new legend before the first that differs is taken without a draw.
constexpr int kLegendDraws = 1000;

// Reads only the first six of EQU.DAT's eight lines. A line that cannot be read leaves its value
// 0, and a missing file leaves knowledge_state unchanged.
void read_provisions() {
  KnowledgeState& k = knowledge_state;
  double reals[4] = {};
  int counts[2] = {};
  pc::DosFile* file = pc::dos_fopen(kEquipmentFile, "r");
  if (file == nullptr) return;
  std::string line;
  for (double& r : reals)
    if (read_text_line(file, kProvisionLimit, &line)) r = std::strtod(line.c_str(), nullptr);
  for (int& c : counts)
    if (read_text_line(file, kProvisionLimit, &line)) c = int(std::strtol(line.c_str(), nullptr, 10));
  pc::dos_fclose(file);
  k.player_food = reals[0];
  k.player_drink = reals[1];
  k.partner_food = reals[2];
  k.partner_drink = reals[3];
  k.partner_food_count = counts[0];
  k.partner_drink_count = counts[1];
}

// Draws a seed from the partner's name, so that each person's replies keep to
// their own sequence; a short name's missing letters count as 0.
void reseed_by_partner() {
  const int r = rnd(9999);
  const std::string name = field_text(scene_creatures.partner_record.personal_name);
  const unsigned second = name.size() > 1 ? static_cast<unsigned char>(name[1]) : 0;
  const unsigned third = name.size() > 2 ? static_cast<unsigned char>(name[2]) : 0;
  // For example, a name whose second and third bytes are 100 and 97 gives the seed 9700 + r.
  const unsigned seed = third * second + unsigned(r);
  seed_random(seed == 0 ? 1 : seed);  // 0 would ask the clock; the generator takes 0 as 1
}

std::string read_animal_letters() {
  std::string letters;
  if (pc::DosFile* file = pc::dos_fopen(kAnimalsFile, "r")) {
    read_text_line(file, kAnimalLettersLimit, &letters);
    pc::dos_fclose(file);
  }
  return letters;
}

std::string read_last_legend() {
  std::string last = kNoLegendYet;
  if (pc::DosFile* file = pc::dos_fopen(kLastLegendFile, "r")) {
    // An empty or unreadable file still yields the default.
    if (!read_text_line(file, 8, &last)) last = kNoLegendYet;
    pc::dos_fclose(file);
  }
  return last;
}

bool differs_wholly(const std::string& next, const std::string& last) {
  const char first = last.size() > 0 ? last[0] : 0, second = last.size() > 1 ? last[1] : 0;
  // Both the number digit and the kind digit must differ. For example, with last "31", "52"
  // differs wholly, but "32" and "51" do not. Every legend count is under 10, so next always has
  // two characters.
  return next[0] != first && next[1] != second;
}

}  // namespace

// Returns 1 and fills name and price for a known letter. Otherwise returns 0 and leaves both
// untouched.
int animal_of_letter(char letter, std::string* name, int* price) {
  for (const AnimalPrice& a : kAnimalPrices) {
    if (a.letter != letter) continue;
    *name = a.name;
    *price = a.price;
    return 1;
  }
  return 0;
}

void write_general_topics() {
  KnowledgeState& k = knowledge_state;
  // The script and animal list are rebuilt from empty on each call, and settlement_known is
  // cleared before the topics may set it.
  k.script.clear();
  k.animals_for_sale.clear();
  k.settlement_known = 0;
  read_provisions();
  load_topic_texts();
  // The old script is removed first. If the new file cannot be opened at the end, no GENERAL.CHT
  // remains.
  pc::dos_unlink(kScriptFile);
  read_creature_file_record(kPartnerFile, 0, scene_creatures.partner_record);
  reseed_by_partner();
  k.area_type = area_type_of_map();
  scan_sheet_grid();

  directions_topics();
  help_topics();
  small_talk_topics();
  spouse_topics();
  woman_topics();
  food_and_water_topics();
  command_topic();
  healer_topics();
  give_animal_topic();
  // Written last, after every general topic.
  additional_start_topic();

  pc::DosFile* file = pc::dos_fopen(kScriptFile, "w");
  if (file == nullptr) return;
  pc::dos_fwrite(k.script.data(), 1, k.script.size(), file);
  pc::dos_fclose(file);
}

void additional_start_topic() {
  KnowledgeState& k = knowledge_state;
  Creature& p = scene_creatures.partner_record;
  const std::string letters = read_animal_letters();
  add_topic_line("ADDITIONAL START");
  add_topic_line("*START*");
  bool offered = false;
  switch (p.relation) {
    case kRelationBard:
      write_topic_text(TopicText::kBardOffers);
      write_topic_text(TopicText::kAskToSing);
      add_topic_line(",SING FOR ME");
      offered = true;
      break;
    case kRelationMedicineMan:
      if (player_is_hurt()) {
        write_topic_texts(TopicText::kHealerSeesPain);
      }
      write_topic_text(TopicText::kAskToHeal);
      add_topic_line(",HEAL ME");
      offered = true;
      break;
    case kRelationForeignTrader:
      write_topic_texts(TopicText::kForeignTradeOffer);
      write_topic_text(TopicText::kAskToTrade);
      add_topic_line(",TRADE WITH ME");
      offered = true;
      break;
    default: break;
  }
  // A one-in-three draw decides the legend. Children and foreign traders never tell one.
  int draw = rnd(3);
  if (p.relation == kRelationChild || p.relation == kRelationForeignTrader) draw = 0;
  const bool tells_legend = p.attitude >= kAttitudeWary && draw == 1;
  // A legend counts as an offer, which keeps the animal offer away.
  if (tells_legend) offered = true;
  for (char letter : letters) {
    AnimalForSale animal;
    // At most 20 animals are kept, and unknown letters are dropped.
    if (k.animals_for_sale.size() < 20 && animal_of_letter(letter, &animal.name, &animal.price))
      k.animals_for_sale.push_back(animal);
  }
  // Animals are offered only on a one-in-five draw, and only when nothing else was offered.
  if (!k.animals_for_sale.empty() && rnd(5) == 0 && !offered) {
    write_topic_text(TopicText::kAnimalsOffered);
    write_topic_text(TopicText::kAskAnimals);
    add_topic_line(",ANIMAL");
  }
  add_topic_line("*END*");
  // The "ANIMAL" topic is always written, either as a purchase menu or as a plain refusal.
  if (!k.animals_for_sale.empty()) {
    animal_topic();
  } else {
    add_topic_line("ANIMAL");
    add_topic_line("*START*");
    write_topic_text(TopicText::kNoAnimals);
    add_topic_line("*END*");
  }
  // Spouses and party members never get a legend, even when the draw chose one.
  if (p.relation == kRelationSpouse || p.mode == kModePartyMember) return;
  if (tells_legend) legend_topic();
}

void animal_topic() {
  const KnowledgeState& k = knowledge_state;
  add_topic_line("ANIMAL");
  add_topic_line("*START*");
  write_topic_text(TopicText::kAnimalsAlright);
  for (const AnimalForSale& a : k.animals_for_sale) {
    write_topic_text(TopicText::kAskForAnimal, 0, a.name);
    add_topic_line("," + ascii_upper(a.name));
  }
  add_topic_line("*END*");
  for (const AnimalForSale& a : k.animals_for_sale) {
    const std::string name = ascii_upper(a.name);
    add_topic_line(name);
    add_topic_line("*START*");
    add_topic_line("&" + std::to_string(a.price));
    add_topic_line("%ANIMAL " + name);
    write_topic_texts(TopicText::kAnimalBought);
    add_topic_line("*END*");
  }
}

void legend_topic() {
  const std::string last = read_last_legend();
  int kind = 0, number = 1;
  std::string next;
  // Up to kLegendDraws random picks of a kind and a number, stopping at the first that differs
  // wholly from the last legend.
  for (int draws = 0; draws < kLegendDraws; ++draws) {
    kind = rnd(3);
    number = rnd(kLegendKinds[kind].count) + 1;
    next = std::to_string(number) + std::to_string(kind);
    if (differs_wholly(next, last)) break;
  }
  // Scans the kinds and numbers in order, taking the first pair that differs wholly from the last
  // legend.
  if (!differs_wholly(next, last)) {
    // Every draw met the last legend: the first of another number and kind.
    for (kind = 0; kind < 3; ++kind) {
      for (number = 1; number <= kLegendKinds[kind].count; ++number) {
        next = std::to_string(number) + std::to_string(kind);
        if (differs_wholly(next, last)) break;
      }
      if (differs_wholly(next, last)) break;
    }
  }
  // The choice is recorded before the legend file is opened, so it counts as told even if that
  // file is missing.
  if (pc::DosFile* file = pc::dos_fopen(kLastLegendFile, "w")) {
    write_text_line(file, next);
    pc::dos_fclose(file);
  }
  add_topic_line("ADVENTURE START");
  add_topic_line("*START*");
  write_topic_text(TopicText::kLegendLabel);
  add_topic_line("%ADV_INTRODUCED");
  // For example, kind 1 and number 4 read "TIP4.LEG".
  const std::string legend = std::string(kLegendKinds[kind].name) + std::to_string(number) + ".LEG";
  pc::DosFile* file = pc::dos_fopen(legend.c_str(), "r");
  if (file == nullptr) return;
  std::string line;
  while (read_text_line(file, kLegendLineLimit, &line)) add_topic_line(line);
  pc::dos_fclose(file);
}

}  // namespace ndv
