// What a creature is called: the game-info topic of its kind.
#include "ndv/creatures/creature_names.h"

#include <gtest/gtest.h>

namespace ndv {
namespace {

TEST(SpeciesInfoTopic, FirstKeyInOrder) {
  struct Case {
    const char* name;
    const char* topic;
  } cases[] = {{"Arctic fox", "FOX"},       {"Njerpez warrior", "NJERPEZIT"}, {"Old bear", "BEAR"},
               {"Wild reindeer", "WILD REINDEER"}, {"Pine-marten", "PINE-MARTEN"}, {"Merchant", ""}};
  for (const Case& c : cases) EXPECT_EQ(species_info_topic(c.name), c.topic) << c.name;
}

}  // namespace
}  // namespace ndv
