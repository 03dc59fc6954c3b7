// The species table and the encounter choosers.
#include "ndv/creatures/species.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ndv/base/random.h"

namespace ndv {
namespace {

bool is_person(int number) { return number >= 1 && number <= 320; }

TEST(Species, TableRangesAndLookups) {
  int previous_last = 0;
  for (const Species& s : species_table) {
    EXPECT_GT(s.first, previous_last) << s.name;
    EXPECT_GE(s.last - s.first + 1, 3) << s.name;
    previous_last = s.last;
  }
  EXPECT_EQ(species_first_number("BEAR"), 321);
  EXPECT_EQ(species_first_number("Bear"), 0);
  EXPECT_EQ(species_last_number("ARCTIC FOX"), 485);
  EXPECT_EQ(species_last_number("BARKEEPER"), 0);
  EXPECT_STREQ(species_of_number(355), "UnId!");
  EXPECT_STREQ(species_of_number(485), "ARCTIC FOX");
  EXPECT_STREQ(species_of_number(1), "SHOPKEEPER");
  EXPECT_STREQ(species_of_number(0), "UnId!");
}

TEST(Species, IndividualsOfASpecies) {
  seed_random(5);
  std::set<int> wolves, dogs, hostile_dogs;
  for (int i = 0; i < 300; ++i) {
    wolves.insert(hostile_of_species("WOLF"));
    dogs.insert(random_creature_of_species("DOG", 0));
    hostile_dogs.insert(random_creature_of_species("DOG", 1));
  }
  EXPECT_EQ(wolves, (std::set<int>{380, 381}));
  EXPECT_EQ(dogs, (std::set<int>{401, 402, 403}));
  EXPECT_EQ(hostile_dogs, (std::set<int>{401, 402}));
  EXPECT_EQ(hostile_of_species("HARE"), 0);
  EXPECT_EQ(hostile_of_species("NOBODY"), 0);
  EXPECT_EQ(random_creature_of_species("NOBODY", 0), 0);
}

TEST(Species, EncounterChoosers) {
  seed_random(8);
  int animals_in_mode_1 = 0;
  for (int i = 0; i < 5000; ++i) {
    int animal = random_encounter_creature(2);
    ASSERT_FALSE(is_person(animal)) << animal;
    ASSERT_STRNE(species_of_number(animal), "UnId!");
    int any = random_encounter_creature(1);
    ASSERT_STRNE(species_of_number(any), "UnId!");
    animals_in_mode_1 += !is_person(any);
  }
  // Of about 2150 animal draws, one in fifty stays an animal.
  EXPECT_GT(animals_in_mode_1, 15);
  EXPECT_LT(animals_in_mode_1, 90);

  int none = 0;
  for (int i = 0; i < 10000; ++i) {
    int n = random_dangerous_animal();
    if (n == 0) ++none;
    else ASSERT_STRNE(species_of_number(n), "UnId!");
  }
  EXPECT_NEAR(none, 4500, 300);

  for (int i = 0; i < 200; ++i) {
    std::string fur = species_of_number(random_small_fur_animal());
    EXPECT_TRUE(fur == "PINE-MARTEN" || fur == "POLECAT" || fur == "ERMINE" || fur == "WEASEL");
    std::string person = species_of_number(random_wilderness_person());
    EXPECT_TRUE(person == "MILITARY" || person == "ADVENTURER" || person == "WOODSMAN" ||
                person == "FOREIGN");
  }
}

// Draws that never fit the mode (a band with nobody, or only people when
// animals are asked for) give nobody after the limit instead of drawing on.
TEST(Species, AnEncounterThatNeverFitsGivesNobody) {
  // Each row is what one draw of the table takes: a d100 of 1 (nobody), or a
  // d100 of 21 with a MILITARY man's own draws (a person).
  struct Case { int mode; std::vector<int> one_draw; } cases[] = {{0, {0}}, {2, {0}}, {2, {20, 20, 0, 1}}};
  for (const Case& c : cases) {
    scripted_results.draws.clear();
    for (int i = 0; i < kEncounterDrawLimit; ++i)
      scripted_results.draws.insert(scripted_results.draws.end(), c.one_draw.begin(), c.one_draw.end());
    scripted_results.draws.push_back(99);
    EXPECT_EQ(random_encounter_creature(c.mode), 0) << c.mode << " " << c.one_draw.size();
    EXPECT_EQ(scripted_results.draws.size(), 1u) << c.mode << " " << c.one_draw.size();
  }
  // A fitting band still gives its creature on the first draw: a hare.
  scripted_results.draws.assign({40, 0, 1});
  EXPECT_STREQ(species_of_number(random_encounter_creature(2)), "HARE");
  scripted_results.draws.clear();
}

}  // namespace
}  // namespace ndv
