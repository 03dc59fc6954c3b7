// The species of the creature file: every species owns a fixed range of
// creature numbers, and the encounter choosers pick species by d100 bands.
// The table is plain data, which the data tools read too.
#pragma once
#include <cstdint>
#include <string_view>

namespace ndv {

struct Species {
  char name[30];  // upper case
  int16_t first;
  int16_t last;
  int16_t dangerous;
};

constexpr int kSpeciesCount = 45;
// The order of the rows and their numbers are fixed: the creature file is built
// from them and stored maps refer to creature numbers.
inline constexpr Species species_table[kSpeciesCount] = {
    {"SHOPKEEPER", 1, 20, 0},      {"CHILD", 21, 35, 0},          {"WOMAN", 36, 50, 0},
    {"PEASANT", 51, 70, 0},        {"BEGGAR", 71, 80, 0},         {"BARD", 81, 100, 0},
    {"NJERPEZ", 101, 125, 1},      {"FOREIGN", 126, 150, 0},      {"OUTLAW", 151, 180, 1},
    {"MILITARY", 181, 200, 0},     {"ADVENTURER", 201, 240, 0},   {"WOODSMAN", 241, 280, 0},
    {"MEDICINE MAN", 281, 320, 0}, {"BEAR", 321, 325, 1},         {"WILD BOAR", 326, 330, 0},
    {"WILD SOW", 331, 335, 0},     {"PIG", 336, 340, 0},          {"SHEEP", 341, 345, 0},
    {"RAM", 346, 350, 0},          {"BULL", 361, 364, 0},         {"CATTLE", 365, 367, 0},
    {"LYNX", 368, 379, 1},         {"WOLF", 380, 390, 1},         {"WILD DOG", 391, 400, 1},
    {"DOG", 401, 403, 0},          {"STAG", 404, 406, 0},         {"ELK", 407, 409, 0},
    {"SQUIRREL", 410, 412, 0},     {"HARE", 413, 415, 0},         {"FOX", 416, 418, 0},
    {"HORSE", 419, 421, 0},        {"WILD HORSE", 422, 424, 0},   {"RAT", 425, 427, 0},
    {"SNAKE", 428, 430, 0},        {"BEAVER", 431, 433, 0},       {"GLUTTON", 434, 440, 1},
    {"REINDEER", 441, 443, 0},     {"WILD REINDEER", 444, 450, 0}, {"BLACK GROUSE", 451, 455, 0},
    {"ERMINE", 456, 460, 0},       {"WEASEL", 461, 465, 0},       {"POLECAT", 466, 470, 1},
    {"PINE-MARTEN", 471, 475, 0},  {"BADGER", 476, 480, 0},       {"ARCTIC FOX", 481, 485, 0},
};

// The row's numbers, 0 when no row has exactly that name.
int species_first_number(std::string_view name);
int species_last_number(std::string_view name);
// A dangerous species' first number plus rnd(2) (one of its two hostile
// individuals); 0 for a harmless species or an unknown name.
int hostile_of_species(std::string_view name);
// The name of the species that owns a creature number, "UnId!" when none.
const char* species_of_number(int number);
// One individual of a species: one of the two hostile ones when hostile is not
// 0, otherwise any of its range; 0 for an unknown name.
int random_creature_of_species(std::string_view name, int hostile);

// Encounter choosers; mode 0 any, 1 mostly people, 2 animals only.
// random_encounter_creature draws the encounter table at most
// kEncounterDrawLimit times and gives 0 (nobody) when no draw fits the mode.
inline constexpr int kEncounterDrawLimit = 200;
int random_encounter_creature(int mode);
int random_dangerous_animal();
int random_wilderness_person();
int random_snake();
int random_black_grouse();
int random_small_fur_animal();

}  // namespace ndv
