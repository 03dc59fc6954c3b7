// The species of the creature file: every species owns a fixed range of
// creature numbers, and the encounter choosers pick species by d100 bands.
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
extern const Species species_table[kSpeciesCount];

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
