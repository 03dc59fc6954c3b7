// Making things: the Make menus with the game's own need lists, the piece a
// product is cut from, clothes that keep their leather's protection, and the
// keys that make the same again.
#include <algorithm>
#include <fstream>
#include <vector>

#include "ndv/base/record_bytes.h"
#include "ndv/items/crafting.h"
#include "ndv/items/inventory.h"
#include "ndv/items/making.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/tests/pack_fixture.h"

namespace ndv::testing {
namespace {

struct WorkDone {
  int minutes;
  std::string label;
};
std::vector<WorkDone> work;
int work_result = 1;

int record_work(int minutes, std::string_view label) {
  work.push_back({minutes, std::string(label)});
  return work_result;
}

class CraftingTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(NDV_GAME_DIR) / kNeededData, drive() / kNeededData);
    ASSERT_NO_FATAL_FAILURE(open_catalogue());
    work.clear();
    work_result = 1;
    shell_calls.spend_time = record_work;
  }
  // The rows holding objects of the name: their counts summed.
  static int carried(const std::string& name) {
    int n = 0;
    for (int row = 0; row < kInventoryRows; ++row)
      if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == name)
        n += player.inventory_counts[row];
    return n;
  }
  static int32_t carried_id(const std::string& name) {
    for (int row = 0; row < kInventoryRows; ++row)
      if (pack_entry(row) == PackEntry::kInstance && name_of(player.inventory_ids[row]) == name)
        return player.inventory_ids[row];
    return 0;
  }
  static int32_t knife() {
    return carry("Hunting knife", kClassWeapon, 0.5f, 1, [](ObjectRecord& o) {
      record_bytes::set_text(o.second_text, sizeof o.second_text, "DAGGER");
    });
  }
  void write_list(const std::string& text) { std::ofstream(drive() / kNeedFile) << text; }
};

TEST_F(CraftingTest, TenPoundsOfTrunkMakeThreeStakesThroughTheMenus) {
  knife();
  const int32_t trunk = carry("Slender tree trunk", kClassTimber, 10.0f);
  ASSERT_NO_FATAL_FAILURE(keys("13ab "));
  make_command();
  EXPECT_TRUE(told("+You made yourself 3 wooden stakes!"));
  EXPECT_EQ(carried("Wooden stake"), 3);
  EXPECT_EQ(row_of(trunk), kNoRow);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].minutes, 5);
  EXPECT_EQ(work[0].label, "MAKING WOODEN STAKE");
  EXPECT_EQ(make_state.repeat_keys, "13 ");
}

TEST_F(CraftingTest, ALeatherShirtTakesTheLeathersProtectionAndName) {
  knife();
  const int32_t leather = carry("Tanned elk-skin", kClassSkin, 10.0f, 1, [](ObjectRecord& o) {
    record_bytes::set_text(o.second_text, sizeof o.second_text, "elk");
    for (int i = 0; i < 6; ++i) o.class_bytes[i] = uint8_t(11 + i);
  });
  ASSERT_NO_FATAL_FAILURE(keys("53ab "));
  make_command();
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].minutes, 120);  // ten pounds at ten minutes a pound, and twenty
  const int32_t shirt = carried_id("Leather shirt {elk}");
  ASSERT_NE(shirt, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(object(shirt).class_bytes[i], 11 + i);
  // The shirt's seven pounds are cut off the piece; the rest comes back.
  EXPECT_EQ(row_of(leather), kNoRow);
  const int32_t rest = carried_id("Tanned elk-skin");
  ASSERT_NE(rest, 0);
  EXPECT_FLOAT_EQ(object(rest).weight, 3.0f);
  EXPECT_TRUE(told("+You made yourself a leather shirt!"));
  EXPECT_EQ(make_state.repeat_keys, "53");
}

TEST_F(CraftingTest, TheTrapMenuMakesAFoxTrapByItsOwnName) {
  carry("Iron axe", kClassWeapon, 3.0f, 1,
        [](ObjectRecord& o) { record_bytes::set_text(o.second_text, sizeof o.second_text, "AXE"); });
  carry("Block of wood", kClassTimber, 20.0f, 2);
  carry("Branch", kClassTimber, 0.2f, 4);
  // Blanks for the more-prompts of the traps' page, before the menu and before
  // the list; the blocks used up, the branches move up to b.
  ASSERT_NO_FATAL_FAILURE(keys("3 1 abb "));
  make_command();
  EXPECT_TRUE(told("+You made yourself a \"k\x84p\x84l\x84lauta\"-fox trap!"));
  const int32_t trap = carried_id("\"K\x84p\x84l\x84lauta\"-Fox trap");
  ASSERT_NE(trap, 0);
  EXPECT_EQ(object(trap).days, 4);  // the fox trap's kind
  EXPECT_EQ(carried("Branch"), 0);
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].minutes, 80);
  EXPECT_EQ(make_state.repeat_keys, "3 1 ");
}

TEST_F(CraftingTest, APieceTooSmallForTheGarmentMakesNothing) {
  knife();
  carry("Tanned elk-skin", kClassSkin, 0.5f);
  ASSERT_NO_FATAL_FAILURE(keys("51ab "));  // the hint fills the notebox before the chooser asks again
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  make_command();
  EXPECT_TRUE(told("!You need a bigger piece of LEATHER than this!"));
  EXPECT_TRUE(work.empty());
  EXPECT_EQ(carried("Tanned elk-skin"), 1);
}

TEST_F(CraftingTest, CutProductsTakeTheirWeightOffThePiece) {
  struct Case {
    const char* list;
    const char* product;
    const char* made;
    const char* piece;
    uint8_t piece_class;
    float weight;
    float left;  // 0: used up
  } const cases[] = {
      {"make skis\nWOOD FOR SKIS^\n", "SKIS", "Skis", "Block of wood", kClassTimber, 5.0f, 3.0f},
      {"make skis\nWOOD FOR SKIS^\n", "SKIS", "Skis", "Block of wood", kClassTimber, 2.0f, 0},
      {"cut a rope\nLEATHER^\n", "LEATHER ROPE", "Leather rope", "Tanned elk-skin", kClassSkin, 1.5f, 0.5f},
  };
  for (const Case& c : cases) {
    for (auto& id : player.inventory_ids) id = 0;
    for (auto& n : player.inventory_counts) n = 0;
    const int32_t piece = carry(c.piece, c.piece_class, c.weight);
    write_list(std::string(c.list) + "*END*\n");
    ASSERT_NO_FATAL_FAILURE(keys("a "));
    make_object(60, c.product);
    EXPECT_EQ(carried(c.made), 1) << c.product;
    EXPECT_EQ(row_of(piece), kNoRow) << c.product;
    const int32_t rest = carried_id(c.piece);
    if (c.left == 0) {
      EXPECT_EQ(rest, 0) << c.product << " " << c.weight;
    } else {
      ASSERT_NE(rest, 0) << c.product << " " << c.weight;
      EXPECT_FLOAT_EQ(object(rest).weight, c.left) << c.product;
    }
  }
}

TEST_F(CraftingTest, ACutProductWithNothingToCutFromIsRefusedBeforeTheWork) {
  carry("Pebble", kClassValuable, 0.1f);
  write_list("twist a cord\nPEBBLE\n*END*\n");
  ASSERT_NO_FATAL_FAILURE(keys("a "));
  make_object(45, "CORD");
  EXPECT_EQ(notebox_state.lastnote, "!You have nothing to cut the cord from!");
  EXPECT_TRUE(work.empty());
  EXPECT_EQ(carried("Cord"), 0);
}

TEST_F(CraftingTest, AListWhoseHeaderIsMissingMakesNothing) {
  knife();
  std::ofstream(drive() / kNeededData) << "CLUB NEEDS\nmake a club\nCUTTING WEAPON\n*END*\n";
  SET_need("SKIS NEED");
  make_object(60, "SKIS");
  EXPECT_EQ(notebox_state.lastnote, "!It is not known what this needs, so it can't be done.");
  EXPECT_TRUE(work.empty());
  EXPECT_EQ(carried("Skis"), 0);
  // No list file at all is refused alike.
  std::filesystem::remove(drive() / kNeedFile);
  EXPECT_EQ(need_check(""), -1);
  EXPECT_EQ(notebox_state.lastnote, "!It is not known what this needs, so it can't be done.");
}

TEST_F(CraftingTest, AComposedNameStaysInsideTheNameField) {
  carry("Tanned reindeer-skin", kClassSkin, 9.0f, 1, [](ObjectRecord& o) {
    record_bytes::set_text(o.second_text, sizeof o.second_text, "winter reindeer");
  });
  write_list("make leggings\nLEATHER^\n*END*\n");
  ASSERT_NO_FATAL_FAILURE(keys("a "));
  make_state.keep_properties = 1;
  make_object(30, "LEATHER LEGGINGS");
  // "Leather leggings {winter reindeer}" is 34 characters; the field keeps 29.
  EXPECT_EQ(carried("Leather leggings {winter r..}"), 1);
}

TEST_F(CraftingTest, TheMenusChooseTheWorkAndRememberTheirKeys) {
  struct Case {
    const char* keys;  // then Escape where the need list asks
    const char* repeat;
    int minutes, picture;
    const char* sound;
  } const cases[] = {
      {"65", "65", 0, 0, ""},               // a fur hood: no blank, the list checked first
      {"13", "13 ", 5, 109, "VUOLU"},       // a wooden stake
      {"14", "14 ", 50, 109, "TREECHOP"},   // a raft
      {"15", "15 ", 30, 108, "VUOLU"},      // a cup
      {"25", "25 ", 180, 0, ""},            // skis
      {"72", "72 ", 20, 108, "VUOLU"},      // a light spear
      {"73", "73 ", 207, 108, "VUOLU"},     // a shortbow: 200 and a draw below 50
      {"3 2 ", "3 2 ", 0, 0, ""},           // a loop snare: blanks for the traps' more-prompts
      {"3 s", "3 S", 0, 0, ""},             // the word on baits
  };
  carry("Pebble", kClassValuable, 0.1f);  // something for the chooser to offer
  for (const Case& c : cases) {
    make_state.repeat_keys.clear();
    ASSERT_NO_FATAL_FAILURE(keys(c.keys));
    if (c.repeat[2] != 'S') {
      ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
    }
    scripted_results.draws = {7};
    notebox_state.notebox_lines = 0;
    make_command();
    EXPECT_EQ(make_state.repeat_keys, c.repeat);
    EXPECT_EQ(make_state.minutes, c.minutes) << c.keys;
    EXPECT_EQ(make_state.status_picture, c.picture) << c.keys;
    EXPECT_EQ(make_state.sound, c.sound) << c.keys;
  }
  EXPECT_TRUE(work.empty());
}

// Every product of the menus is an object of the catalogue.
TEST_F(CraftingTest, EveryProductIsInTheCatalogue) {
  for (const char* name : {"SESTA", "STAFF", "WOODEN STAKE", "RAFT", "EMPTY WOODEN CUP", "EMPTY WOODEN BOWL",
                           "EMPTY WOODEN MUG", "BANDAGE", "CORD", "LEATHER ROPE", "SKI STICK", "SKIS", "EMPTY SKIN",
                           "TORCH", "CLUB", "LIGHT SPEAR", "SHORTBOW", "ARROW", "JAVELIN", "STONE-AXE", "LEATHER CAP",
                           "LEATHER BELT", "LEATHER SHIRT", "LEATHER LEGGINGS", "LEATHER SHOES", "FUR CAP",
                           "FUR SHIRT", "FUR MITTENS", "FUR LEGGINGS", "FUR HOOD", "FUR FOOTWEAR", "FUR CLOAK",
                           "\"K\x84p\x84l\x84lauta\"-Fox trap", "Loop snare", "Small lever-trap", "Big lever-trap"})
    EXPECT_NE(find_object(std::string_view(name), 1), 0) << name;
}

}  // namespace
}  // namespace ndv::testing
