// Object groups and culture files: the draws, the file format, and the game's
// own "COMMON.cul" checked against the catalogue and the species table.
#include "ndv/items/cultural_objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ndv/base/random.h"
#include "ndv/creatures/species.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

class CulturalObjects : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
    seed_random(77);
    ASSERT_EQ(create_catalogue("HERO"), 0);
    ASSERT_EQ(load_templates("HERO"), 0);
  }
  void write_culture(const char* name, const std::string& text) {
    std::ofstream(drive() / name, std::ios::binary) << text;
  }
  static std::string name_of(int id) { return object_store.object_templates[id].name; }
};

TEST_F(CulturalObjects, ObjectGroups) {
  EXPECT_EQ(objfromgroup(""), 0);
  EXPECT_EQ(objfromgroup("ARROW"), 0);
  EXPECT_EQ(objfromgroup("dagger"), 0);
  std::map<std::string, int> axes;
  for (int i = 0; i < 6000; ++i) {
    int axe = objfromgroup("AXE");
    if (axe != 0) ++axes[name_of(axe)];
  }
  EXPECT_NEAR(axes["Handaxe"], 2000, 200);
  EXPECT_NEAR(axes["Sickle"], 1000, 150);
  EXPECT_EQ(name_of(objfromgroup("LEXIGRAPHER")), "Wrapped map");
  // "FRUIT" wants the whole name: a turnip, never the turnip seeds.
  for (int i = 0; i < 50; ++i) {
    std::string fruit = name_of(objfromgroup("FRUIT"));
    EXPECT_TRUE(fruit == "Turnip" || fruit == "Fistful of Peas") << fruit;
  }
  // The Nordic letters of a name are upper-cased like any other.
  EXPECT_STREQ(object_store.object_templates[find_object(std::string_view("NJERPEZIL\x8EIS SCIMITAR"), 0)].name,
               "Njerpezil\x84is Scimitar");
}

TEST_F(CulturalObjects, CultureFileFormat) {
  write_culture("TEST.CUL",
                "*FOODSTUFF AND FOOD*\r\n"
                "12#.   :01-50\r\n"
                "34#.   :40-99\r\n"
                "*ANIMAL*\r\n"
                "HARE@.  :01-99\r\n"
                "*LOW*\r\n"
                "7#.  :01-10\r\n"
                "no range here\r\n"
                "*NAMED*\r\n"
                "TURNIP!.  :01-99\r\n"
                "*GROUP*\r\n"
                "FUR.  :01-99\r\n"
                "*EMPTY*\r\n"
                ".  :01-99\r\n"
                "*NODOT*\r\n"
                "NODOT  :01-99\r\n"
                "*CUT*\r\n"
                "9#.  :01-99");
  int twelve = 0;
  for (int i = 0; i < 300; ++i) {
    int v = cultural_object("FOOD", "TEST");
    ASSERT_TRUE(v == 12 || v == 34) << v;
    twelve += v == 12;  // the first line holding the draw wins: 1..50
  }
  EXPECT_NEAR(twelve, 150, 35);
  for (int i = 0; i < 50; ++i) {
    int hare = cultural_object("ANIMAL", "TEST");
    EXPECT_TRUE(hare >= 413 && hare <= 415) << hare;
    // A draw above 10 runs on into the groups after "LOW".
    int low = cultural_object("LOW", "TEST");
    EXPECT_TRUE(low == 7 || name_of(low) == "Turnip" || name_of(low) == "Fistful of turnip seeds")
        << low;
    std::string fur = name_of(cultural_object("GROUP", "TEST"));
    EXPECT_EQ(fur.rfind("Fur ", 0), 0u) << fur;
  }
  EXPECT_EQ(cultural_object("EMPTY", "TEST"), 0);
  EXPECT_EQ(cultural_object("NODOT", "TEST"), 0);
  EXPECT_EQ(cultural_object("CUT", "TEST"), 0);  // the file ends inside its only line
  EXPECT_EQ(cultural_object("MISSING", "TEST"), 0);
  EXPECT_EQ(cultural_object("FOOD", "NONE"), 0);
  EXPECT_EQ(cultural_object("FOOD", "..\\TEST"), 0);
  EXPECT_EQ(cultural_object("FOOD", "C:TEST"), 0);
}

// "NAME!" finds every template whose name holds the words, "=NAME!" the one of
// that whole name: the turnip, never its seeds.
TEST_F(CulturalObjects, ANamedObjectIsFoundByItsWholeNameAfterEquals) {
  write_culture("TEST.CUL", "*WHOLE*\r\n=TURNIP!.  :01-99\r\n*HOLDS*\r\nTURNIP!.  :01-99\r\n*NONE*\r\n=TURN!.  :01-99\r\n");
  std::map<std::string, int> holds;
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(name_of(cultural_object("WHOLE", "TEST")), "Turnip");
    ++holds[name_of(cultural_object("HOLDS", "TEST"))];
    EXPECT_EQ(cultural_object("NONE", "TEST"), 0);
  }
  EXPECT_GT(holds["Turnip"], 0);
  EXPECT_GT(holds["Fistful of turnip seeds"], 0);
}

// Every value of the game's culture file resolves, as its kind says, for every
// object its group can give.
TEST_F(CulturalObjects, CommonCultureResolves) {
  fs::copy_file(fs::path(NDV_GAME_DIR) / "COMMON.cul", drive() / "COMMON.cul");
  std::ifstream in(drive() / "COMMON.cul", std::ios::binary);
  std::string line;
  std::map<std::string, int> values_per_group;
  std::string group;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '*') {
      group = line.substr(1, line.find('*', 1) - 1);
      continue;
    }
    ++values_per_group[group];
    std::string value = line.substr(0, line.find('.'));
    char marker = value.back();
    std::string name = value.substr(0, value.size() - 1);
    if (marker == '@') {
      EXPECT_NE(species_first_number(name), 0) << group << ": " << value;
    } else if (marker == '!') {
      const bool whole = name[0] == '=';
      EXPECT_NE(find_object(whole ? name.substr(1) : name, whole ? 1 : 0), 0) << group << ": " << value;
    } else if (marker == '#') {
      EXPECT_EQ(std::to_string(std::atoi(name.c_str())), name) << group << ": " << value;
    } else {
      std::span<const char* const> objects = object_group_names(value);
      EXPECT_FALSE(objects.empty()) << group << ": " << value;
      for (const char* object : objects)
        EXPECT_NE(find_object(std::string_view(object), value == "FRUIT" ? 1 : 0), 0) << group << ": " << object;
    }
  }
  const char* asked[] = {"WEAPON",    "ARMOUR",    "CLOTH",     "FOOD",      "POTION",
                         "WRITTEN WORK", "WRITTEN", "OUTDOOR_TRASH", "VILLAGER", "XVILLAGER",
                         "YVILLAGER", "ZVILLAGER", "ANIMAL",    "VDENSITY",
                         "SWORD",     "DAGGER",    "BOW",       "EXP_EQU",   "MISC_EQU",
                         "FOREIGNEXTRA"};
  for (const char* g : asked) {
    for (int i = 0; i < 40; ++i) EXPECT_NE(cultural_object(g, "COMMON"), 0) << g;
  }
  // A building of kind 0 is a house; every other value is a shop kind.
  for (int i = 0; i < 40; ++i) {
    int b = cultural_object("VBUILDING", "COMMON");
    EXPECT_TRUE(b == 0 || (b >= 2 && b <= 7) || b == 9 || b == 10 || b == 12) << b;
  }
  // The villagers are people, the yard animals animals.
  for (int i = 0; i < 40; ++i) {
    EXPECT_LE(cultural_object("VILLAGER", "COMMON"), 320);
    EXPECT_GT(cultural_object("ANIMAL", "COMMON"), 320);
    int d = cultural_object("VDENSITY", "COMMON");
    EXPECT_TRUE(d >= 8 && d <= 16) << d;
  }
}

}  // namespace
}  // namespace ndv
