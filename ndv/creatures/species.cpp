/*
 * Maps species names to their fixed ranges in species_table and draws random creatures from them.
 * Species are found by an exact, first-match name search. Each chooser turns a d100 roll into a
 * band and then picks a species, returning 0 when nobody comes. random_encounter_creature redraws
 * up to kEncounterDrawLimit times until a band fits the mode. random_dangerous_animal and
 * random_wilderness_person sit beside it and share random_creature_of_species for the final pick.
 */
#include "ndv/creatures/species.h"

#include "ndv/base/random.h"

namespace ndv {

namespace {

// A linear scan, so an exact upper-case name is required; any other spelling gives nullptr and 0
// to every caller.
const Species* find_species(std::string_view name) {
  for (const Species& s : species_table)
    if (name == s.name) return &s;
  return nullptr;
}

// d100 draws 1..100 from rnd(100)'s 0..99.
int d100() { return rnd(100) + 1; }

// The animal or person of a d100 band of the encounter table; 0 for none. A
// person is marked through *person.
int encounter_band(int d, bool* person) {
  *person = false;
  auto of = [](std::string_view name) { return random_creature_of_species(name, 0); };
  // Rolls 1..14, 62 and 89..100 bring nobody, and people come from 15..34 and 80..88. The rest
  // pick animals, some bands sharing species: wild boar and sow appear in both 58..59 and 60..61.
  // A roll of 47 picks one of the three canines evenly.
  if (d <= 14) return 0;
  if (d <= 34) {
    *person = true;
    return random_wilderness_person();
  }
  if (d <= 36) return of("FOX");
  if (d == 37) return of("ARCTIC FOX");
  if (d <= 42) return of("HARE");
  if (d <= 45) return of("SQUIRREL");
  if (d <= 48) {
    static constexpr const char* kCanines[] = {"WOLF", "WILD DOG", "DOG"};
    return of(kCanines[rnd(3)]);
  }
  if (d <= 51) return of("LYNX");
  if (d <= 53) return of("BEAR");
  if (d <= 55) {
    static constexpr const char* kDeer[] = {"STAG", "ELK", "REINDEER", "WILD REINDEER"};
    return of(kDeer[rnd(4)]);
  }
  if (d <= 57) return of(rnd(2) == 0 ? "CATTLE" : "BULL");
  if (d <= 59) {
    static constexpr const char* kFlock[] = {"SHEEP", "RAM", "WILD BOAR", "WILD SOW"};
    return of(kFlock[rnd(4)]);
  }
  if (d <= 61) {
    static constexpr const char* kSwine[] = {"WILD BOAR", "WILD SOW", "PIG"};
    return of(kSwine[rnd(3)]);
  }
  if (d == 62) return 0;
  if (d == 63) return of(rnd(2) == 0 ? "HORSE" : "WILD HORSE");
  if (d <= 66) return random_snake();
  if (d <= 69) return of("BEAVER");
  if (d <= 73) return random_black_grouse();
  if (d == 74) return of("GLUTTON");
  if (d <= 76) return of("BADGER");
  if (d <= 79) return random_small_fur_animal();
  if (d <= 88) {
    *person = true;
    return of("NJERPEZ");
  }
  return 0;
}

}  // namespace

int species_first_number(std::string_view name) {
  const Species* s = find_species(name);
  return s == nullptr ? 0 : s->first;
}

int species_last_number(std::string_view name) {
  const Species* s = find_species(name);
  return s == nullptr ? 0 : s->last;
}

int hostile_of_species(std::string_view name) {
  const Species* s = find_species(name);
  if (s == nullptr || s->dangerous == 0) return 0;
  // Gives first or first + 1; for WOLF that is 380 or 381.
  return s->first + rnd(2);
}

const char* species_of_number(int number) {
  // The first row whose range holds the number wins. Numbers in gaps, such as 351..360 between RAM
  // and BULL, or numbers outside 1..485, give "UnId!".
  for (const Species& s : species_table)
    if (number >= s.first && number <= s.last) return s.name;
  return "UnId!";
}

int random_creature_of_species(std::string_view name, int hostile) {
  const Species* s = find_species(name);
  if (s == nullptr) return 0;
  if (hostile != 0) return s->first + rnd(2);
  int span = s->last - s->first + 1;
  // Two draws that differ, the second kept; a range of one number has only it.
  if (span <= 1) return s->first;
  int first_draw = 0, second_draw = 0;
  do {
    first_draw = s->first + rnd(span);
    second_draw = s->first + rnd(span);
  } while (first_draw == second_draw);
  return second_draw;
}

int random_wilderness_person() {
  int d = d100();
  // Rolls split 33 military, 23 adventurer, 34 woodsman and 10 foreign out of 100.
  const char* name = d <= 33 ? "MILITARY" : d <= 56 ? "ADVENTURER" : d <= 90 ? "WOODSMAN" : "FOREIGN";
  return random_creature_of_species(name, 0);
}

int random_snake() { return random_creature_of_species("SNAKE", 0); }
int random_black_grouse() { return random_creature_of_species("BLACK GROUSE", 0); }

int random_small_fur_animal() {
  static constexpr const char* kFurs[] = {"PINE-MARTEN", "POLECAT", "ERMINE", "WEASEL"};
  return random_creature_of_species(kFurs[rnd(4)], 0);
}

int random_encounter_creature(int mode) {
  // A band with nobody, or a person when only animals will do, is drawn again,
  // but not forever: after the limit nobody comes.
  for (int draw = 0; draw < kEncounterDrawLimit; ++draw) {
    bool person = false;
    int result = encounter_band(d100(), &person);
    // In mode 1, a drawn animal is swapped for a wilderness person 49 times in 50. In mode 2, any
    // person is dropped so the loop draws again.
    if (mode == 1 && result != 0 && !person && rnd(50) != 0) {
      result = random_wilderness_person();
      person = true;
    }
    if (mode == 2 && person) result = 0;
    if (result != 0) return result;
  }
  return 0;
}

int random_dangerous_animal() {
  int d = d100();
  // Rolls 1..10 and 66..100 give 0 directly. Rolls 11..40 pick one of six animals evenly, with
  // rnd(6) of 5 giving a snake. Rolls 41..55 use the full encounter table, which can itself come
  // up empty.
  if (d >= 11 && d <= 40) {
    switch (rnd(6)) {
      case 0: return random_creature_of_species("LYNX", 0);
      case 1: return random_creature_of_species("BEAR", 0);
      case 2: return random_creature_of_species("WILD BOAR", 0);
      case 3: return random_creature_of_species("WOLF", 0);
      case 4: return random_creature_of_species("RAT", 0);
      default: return random_snake();
    }
  }
  if (d >= 41 && d <= 55) return random_encounter_creature(0);
  if (d >= 56 && d <= 65) return random_creature_of_species("NJERPEZ", 0);
  return 0;
}

}  // namespace ndv
