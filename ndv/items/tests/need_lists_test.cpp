// The need lists: the list file's reader, the compatibility table and the
// requirement dialog over a small pack.
#include <fstream>
#include <map>
#include <set>
#include <random>

#include "ndv/items/drinks.h"
#include "ndv/base/text_lines.h"
#include "ndv/items/object_catalogue.h"
#include "platform/pc.h"
#include "ndv/items/inventory.h"
#include "ndv/items/tests/pack_fixture.h"

namespace ndv::testing {
namespace {

// Four lines a record: requirement, test class, result, accepted names.
constexpr const char* kCompatibility =
    "CUTTING WEAPON\n2\n2\nKNIFE*\n"
    "WATER\n13\n1\nSNOWBALL*\n"
    "RAW MEAT\n5\n1\nSMOKED HAM*\n"
    "MUSHROOM\n6\n1\n\n"
    "WOODEN STAKE\n1\n1\nWOODEN STAKE*\n"
    "ANIMAL SKIN\n1\n3\nSKIN*\n"
    "LEATHER\n20\n3\nLEATHER BLANKET*\n"
    "FIRE\n8\n2\nLANTERN*\n"
    "STONE\n0\n1\nSTONE*\n"
    "STONE\n1\n2\nPEBBLE*\n";

// Each test starts with kCompatibility written to its drive, where the need functions read it.
class NeedListTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    write_file(kCompatibilityFile, kCompatibility);
  }
  void write_file(const char* name, const std::string& text) {
    // Binary mode keeps each line ending as "\n" alone on every platform.
    std::ofstream(drive() / name, std::ios::binary) << text;
  }
  // Counts exact matches among the recent notes, so a repeated message can be checked.
  static int times_told(const std::string& note) {
    int n = 0;
    for (const auto& r : notebox_flags.recent) n += r == note;
    return n;
  }
  static void set_type(ObjectRecord& o, uint8_t type) { o.type = type; }
  // Counts free object records; a check that splits a stack and is aborted must give back as many
  // as it had.
  static int free_slots() {
    int n = 0;
    for (const auto& o : object_store.object_instances) n += o.object_class == kClassFree;
    return n;
  }
};

TEST_F(NeedListTest, SuffixesAreCutInTheirOrder) {
  struct Case {
    const char* line;
    const char* name;
    NeedKind kind;
    int count;
  } const cases[] = {
      {"LEATHER^", "LEATHER", kNeedMinPiece, 1},
      {"KNIFE-", "KNIFE", kNeedConsumed, 1},
      {"WOODEN STAKE*6", "WOODEN STAKE", kNeedCount, 6},
      {"SPRUCE TWIG*20", "SPRUCE TWIG", kNeedCount, 20},
      {"TWIG*3-", "TWIG", kNeedCount, 3},  // a count after the mark wins
      {"BARK^-", "BARK", kNeedMinPiece, 1},
      {"BARK-^", "BARK-", kNeedMinPiece, 1},
      {"ROPE*0", "ROPE*0", kNeedPlain, 1},
      {"ROPE*", "ROPE*", kNeedPlain, 1},
      {"*5", "", kNeedCount, 5},
  };
  for (const Case& c : cases) {
    const Requirement r = parse_requirement(c.line);
    EXPECT_EQ(r.name, c.name) << c.line;
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.count, c.count) << c.line;
  }
}

TEST_F(NeedListTest, TheReaderTakesTitleTopicAndRequirementsAndRefusesWhatDoesNotFit) {
  NeedList list;
  // The title is uppercased, a line starting with "?" gives the topic, and nothing after "*END*"
  // is read.
  write_file(kNeedFile, "build a fence\n?FENCE\nWOODEN STAKE*5\n*END*\nIGNORED\n");
  ASSERT_TRUE(read_need_list(kNeedFile, &list));
  EXPECT_EQ(list.title, "BUILD A FENCE");
  EXPECT_EQ(list.topic, "FENCE");
  ASSERT_EQ(list.size, 1);
  EXPECT_EQ(list.requirements[0].count, 5);
  // No end line: the reading stops at the end of the file.
  write_file(kNeedFile, "skis\nCUTTING WEAPON\nBLOCK OF WOOD");
  ASSERT_TRUE(read_need_list(kNeedFile, &list));
  EXPECT_EQ(list.size, 2);
  std::string ten = "ten things\n";
  for (int i = 0; i < 10; ++i) ten += "THING\n";
  // Each of these is refused: ten requirements, a 25-character name, and a 25-character topic.
  for (const std::string& text : {ten, std::string("long\nA NAME OF TWENTY-FIVE CHS\n"),
                                  std::string("topic\n?A TOPIC OF TWENTY-FIVE CH\nROPE\n")}) {
    write_file(kNeedFile, text + "*END*\n");
    EXPECT_FALSE(read_need_list(kNeedFile, &list)) << text;
    // Even a refused read leaves the size no larger than kMaxRequirements.
    EXPECT_LE(list.size, kMaxRequirements);
  }
  write_file(kNeedFile, ten + "*END*\n");
  // With an empty argument need_check reads the list file. The refusal comes back as -1 with a
  // note naming the uppercased title.
  EXPECT_EQ(need_check(""), -1);
  EXPECT_EQ(notebox_state.lastnote, "!TEN THINGS has too many requirements.");
}

TEST_F(NeedListTest, SetNeedCopiesTheBlockAndTellsOfAMissingHeader) {
  // SET_need copies the lines that follow the matching header, up to "*END*", into the list file.
  write_file(kNeededData, "CLUB NEEDS\nmake a club\nCUTTING WEAPON\n*END*\nSKIS NEED\nmake skis\nBLOCK OF WOOD*2\n*END*\n");
  SET_need("SKIS NEED");
  NeedList list;
  ASSERT_TRUE(read_need_list(kNeedFile, &list));
  EXPECT_EQ(list.title, "MAKE SKIS");
  ASSERT_EQ(list.size, 1);
  EXPECT_EQ(list.requirements[0].name, "BLOCK OF WOOD");
  SET_need("SKIS");  // the header is compared whole
  EXPECT_EQ(notebox_state.lastnote, "#bug in SET_need() function!");
  // When no header matches, the list file is left empty.
  EXPECT_EQ(std::filesystem::file_size(drive() / kNeedFile), 0u);
}

TEST_F(NeedListTest, CompatibilityByNameListTestClassAndFallback) {
  struct Case {
    const char* requirement;
    const char* name;
    uint8_t object_class, type;
    int16_t extra;
    uint8_t days, fur;
    const char* group;
    int forced, result;
  } const cases[] = {
      {"CUTTING WEAPON", "KNIFE", kClassTool, 0, 0, 0, 0, "", 1000, 2},
      {"CUTTING WEAPON", "IRON AXE", kClassWeapon, 0, 0, 0, 0, "AXE", 1000, 2},
      {"CUTTING WEAPON", "IRON AXE", kClassWeapon, 0, 0, 0, 0, "AXE", 1, 1},
      {"CUTTING WEAPON", "CLUB", kClassWeapon, 0, 0, 0, 0, "CLUB", 1000, 0},
      {"CUTTING WEAPON", "STICK", kClassWeapon, 0, 0, 0, 0, "", 1000, 0},
      {"WATER", "WATERSKIN", kClassContainer, 99, 0, 0, 0, "", 1000, 1},
      {"WATER", "WATERSKIN", kClassContainer, 100, 0, 0, 0, "", 1000, 0},
      {"RAW MEAT", "RAW ELK MEAT", kClassFood, 4, 0, 10, 0, "", 1000, 1},
      {"RAW MEAT", "RAW ELK MEAT", kClassFood, 4, 0, 255, 0, "", 1000, 0},
      {"MUSHROOM", "BOILED MUSHROOM", kClassFood, 0, 23, 10, 0, "", 1000, 1},
      {"MUSHROOM", "BOILED MUSHROOM", kClassFood, 0, 23, 255, 0, "", 1000, 0},
      {"FIRE", "TORCH", kClassTool, 14, 1, 0, 0, "", 1000, 2},
      {"FIRE", "TORCH", kClassTool, 14, 0, 0, 0, "", 1000, 0},
      {"LEATHER", "TANNED ELK-SKIN", kClassSkin, 0, 0, 0, 0, "", 1000, 3},
      {"LEATHER", "TANNED LYNX-SKIN", kClassSkin, 0, 0, 0, 1, "", 1000, 0},
      {"STONE", "GREY STONE", kClassValuable, 0, 0, 0, 0, "", 1000, 0},  // class 0 record skipped
      {"STONE", "PEBBLE", kClassValuable, 0, 0, 0, 0, "", 1000, 2},
      {"ROPE", "LONG ROPE", kClassTool, 0, 0, 0, 0, "", 1000, 1},  // no record: by the name
      {"ROPE", "CORD", kClassTool, 0, 0, 0, 0, "", 1000, 0},
  };
  for (const Case& c : cases) {
    object_store.current_object = cleared_object_record(c.object_class);
    object_store.current_object.type = c.type;
    object_store.current_object.extra = c.extra;
    object_store.current_object.days = c.days;
    object_store.current_object.cover[1] = c.fur;
    object_store.current_object.weight = 2.5f;
    record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, c.name);
    record_bytes::set_text(object_store.current_object.second_text, sizeof object_store.current_object.second_text, c.group);
    // The food fields are cleared so each case shows only what its own check wrote.
    need.food_weight = 0;
    need.food_poison = 0;
    EXPECT_EQ(need_compatible(c.requirement, c.name, c.forced), c.result) << c.requirement << " / " << c.name;
    // The food the check took leaves its poison code beside its weight.
    EXPECT_EQ(need.food_poison, c.result == 1 && std::string(c.requirement) == "MUSHROOM" ? 23 : 0) << c.name;
    if (c.result == 1 && std::string(c.requirement) == "RAW MEAT") {
      // The accepted raw meat's weight of 2.5 is kept as the food weight.
      EXPECT_EQ(need.food_weight, 2.5f);
    }
  }
}

TEST_F(NeedListTest, WaterBesideThePlayerMeetsWaterWithoutTheChooser) {
  // Terrain type 7 is water, and the square east of the player is set to it.
  terrain_state.terrain_types[7].flags = kTerrainWater;
  loaded_map.map_grid[player_position.player_y][player_position.player_x + 1] = 7;
  ASSERT_NO_FATAL_FAILURE(keys(" "));  // the closing more-prompt
  // The water beside the player meets WATER, so no key picks an object.
  EXPECT_EQ(need_check("fill\nWATER\n"), 1);
  EXPECT_TRUE(told(note("*eC")));
}

TEST_F(NeedListTest, EscapeAtTheThirdRequirementGivesBackAllItTook) {
  // Type 99 is the container type the WATER record accepts.
  const int32_t skin = carry("Waterskin", kClassContainer, 3.0f, 1, [](ObjectRecord& o) { o.type = 99; });
  const int32_t bread = carry("Rye bread", kClassFood, 2.0f, 1, [](ObjectRecord& o) { o.extra = 4; });
  object(skin).full_weight = 3.0f;
  // The whole player is copied so the pack's rows and counts can be compared byte for byte
  // afterwards.
  const Player before = player;
  const ObjectRecord skin_before = object(skin), bread_before = object(bread);
  const int slots_before = free_slots();
  // a and b answer WATER and BREAD, and the Escape comes at KNIFE.
  ASSERT_NO_FATAL_FAILURE(keys("ab"));
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(need_check("test\nWATER\nBREAD\nKNIFE\n"), -1);
  EXPECT_EQ(notebox_state.lastnote, "!Aborted!");
  EXPECT_EQ(std::memcmp(player.inventory_ids, before.inventory_ids, sizeof before.inventory_ids), 0);
  EXPECT_EQ(std::memcmp(player.inventory_counts, before.inventory_counts, sizeof before.inventory_counts), 0);
  EXPECT_EQ(object(skin).weight, skin_before.weight);
  EXPECT_EQ(object(bread).weight, bread_before.weight);
  EXPECT_EQ(object(bread).extra, bread_before.extra);
  // Whatever records the check took or split must be back, neither lost nor left free.
  EXPECT_EQ(free_slots(), slots_before);
}

// A bag cut from a stack in a full pack is laid down beside the player; an
// escape at the next requirement takes it back from the ground as well, so
// that nothing on the ground refers to the freed record of the cut bag.
TEST_F(NeedListTest, EscapeTakesBackWhatAFullPackLaidDown) {
  // A stack of two bags: taking one means splitting the stack.
  const int32_t salt = carry("Bag of salt", kClassFood, 1.0f, 2, [](ObjectRecord& o) { o.extra = 4; });
  while (row_of(0) != kNoRow) carry("Pebble", kClassValuable, 0.1f);
  const ThingList ground_before = thing_list;
  const int slots_before = free_slots();
  keys("a");
  type_keys({escape()});
  EXPECT_EQ(need_check("salted meat\nSALT\nRAW MEAT\n"), -1);
  // The split-off bag had no row, so it went to the ground.
  EXPECT_TRUE(told(":You put it down beside you.")) << "the cut bag did not fit the pack";
  EXPECT_EQ(notebox_state.lastnote, "!Aborted!");
  EXPECT_EQ(player.inventory_ids[row_of(salt)], salt);
  EXPECT_EQ(player.inventory_counts[row_of(salt)], 2);
  EXPECT_EQ(free_slots(), slots_before);
  // Each ground entry must match its earlier kind, id and count, so the bag laid down is gone
  // again.
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing &now = thing_list[size_t(i)], &was = ground_before[size_t(i)];
    EXPECT_TRUE(now.kind == was.kind && now.id == was.id && now.count == was.count) << "the ground as it was, entry " << i;
  }
  for (const Thing& t : thing_list)
    if (t.kind == kThingItem && is_instance_id(t.id)) {
      EXPECT_NE(object(t.id).object_class, kClassFree) << "a thing on the ground names a free record";
    }
}

TEST_F(NeedListTest, ACountRefusalRepeatsItsReasonAndACountTakesTheStack) {
  carry("Wooden stake", kClassTimber, 1.0f, 5);
  carry("Pebble", kClassValuable, 0.1f, 7);
  // The test expects both keys to be refused with the reason given twice, and Escape to end the
  // check.
  ASSERT_NO_FATAL_FAILURE(keys("ab"));
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(need_check("build a fence\nWOODEN STAKE*6\n"), -1);
  EXPECT_EQ(times_told("!You need 6 * WOODEN STAKE!"), 2);
  EXPECT_TRUE(told("+(1) You need WOODEN STAKE * 6."));
  // Five of five are taken whole.
  ASSERT_NO_FATAL_FAILURE(keys("a "));
  EXPECT_EQ(need_check("build a fence\nWOODEN STAKE*5\n"), 1);
  // A count equal to the stack takes all five stakes, so no row is left named "Wooden stake".
  EXPECT_EQ(need.amount, 5);
  for (int row = 0; row < kInventoryRows; ++row)
    if (pack_entry(row) == PackEntry::kInstance) {
      EXPECT_NE(name_of(player.inventory_ids[row]), "Wooden stake");
    }
}

TEST_F(NeedListTest, APieceTooSmallAndTooManyPiecesAreRefused) {
  carry("Tanned elk-skin", kClassSkin, 2.0f);
  // The 2.0 elk skin is smaller than the 5.0 minimum, so it is refused.
  need.min_weight = 5.0f;
  // The long hint fills the notebox: a key for more before the chooser.
  ASSERT_NO_FATAL_FAILURE(type_keys({{0x1e, 'a'}, {0x39, ' '}, escape()}));
  EXPECT_EQ(need_check("shirt\nLEATHER^\n"), -1);
  EXPECT_TRUE(told("!You need a bigger piece of LEATHER than this!"));
  need.min_weight = 1.5f;
  ASSERT_NO_FATAL_FAILURE(keys("a "));
  // The LEATHER record's result is 3, so need_check returns the row of the chosen piece and
  // records its weight and name.
  EXPECT_EQ(need_check("shirt\nLEATHER^\n"), need.special_row);
  EXPECT_EQ(need.piece_weight, 2.0f);
  EXPECT_EQ(need.piece_name, "TANNED ELK-SKIN");
  ASSERT_GE(need.special_row, 0);
  EXPECT_EQ(name_of(player.inventory_ids[need.special_row]), "Tanned elk-skin");
  // Raw meat is taken up to 20 pieces at a time.
  need.min_weight = 0;
  carry("Raw elk meat", kClassFood, 1.0f, 30, [](ObjectRecord& o) { o.type = 4; });
  // b picks the meat, 21 with Enter is refused because the limit is 20, 3 with Enter is taken, and
  // a space ends the check.
  ASSERT_NO_FATAL_FAILURE(keys("b21\r3\r "));
  EXPECT_EQ(need_check("cook\nRAW MEAT\n"), 1);
  EXPECT_TRUE(told("!You can select max.20 pieces of these at a time."));
  EXPECT_EQ(need.amount, 3);
  // The food weight is the chosen meat's own weight of 1.0.
  EXPECT_EQ(need.food_weight, 1.0f);
}

TEST_F(NeedListTest, TheSpecialObjectIsFollowedWhenTheRowsMove) {
  const int32_t knife = carry("Knife", kClassWeapon, 0.5f);
  const int32_t hide = carry("Elk-skin", kClassSkin, 8.0f);
  // The knife is consumed: its row empties and the pack closes up.
  ASSERT_NO_FATAL_FAILURE(keys("ba "));
  const int got = need_check("cure\nANIMAL SKIN\nKNIFE-\n");
  // The knife's row is gone, so the hide moved up, and the returned row follows it.
  EXPECT_EQ(row_of(knife), kNoRow);
  ASSERT_NE(row_of(hide), kNoRow);
  EXPECT_EQ(need.special_row, row_of(hide));
  EXPECT_EQ(got, row_of(hide));
  // A later list without a special object returns 1.
  carry("Pebble", kClassValuable, 0.1f);
  ASSERT_NO_FATAL_FAILURE(keys("b "));
  // STONE's record gives result 2, not 3, so no special row is kept and need_check returns 1.
  EXPECT_EQ(need_check("pile\nSTONE\n"), 1);
  EXPECT_EQ(need.special_row, -1);
  // A flask emptied by WATER after the hide was chosen moves the pack's rows:
  // the hide is still the one found.
  for (auto& id : player.inventory_ids) id = 0;
  for (auto& count : player.inventory_counts) count = 0;
  const int32_t flask = carry("Water flask", kClassContainer, 1.0f, 1, [](ObjectRecord& o) {
    o.type = 99;
    o.full_weight = 2.0f;
  });
  const int32_t elk = carry("Elk-skin", kClassSkin, 8.0f);
  const int hide_row = row_of(elk);
  ASSERT_NO_FATAL_FAILURE(keys("ba "));
  const int found = need_check("cure the skin\nANIMAL SKIN\nWATER\n");
  // The flask is used up after the hide is picked, so the hide changes rows, and the returned row
  // is its new one.
  EXPECT_EQ(found, row_of(elk));
  EXPECT_EQ(row_of(flask), kNoRow);
  EXPECT_NE(row_of(elk), hide_row);  // the rows did move
  EXPECT_EQ(need.special_row, row_of(elk));
}

// A player can hand in a list file: corrupted and cut copies of a good one are
// read without harm, and what is read stays within the working state.
TEST_F(NeedListTest, CorruptedListFilesAreReadSanely) {
  const std::string good =
      "make a shelter\n?SHELTER\nCUTTING WEAPON\nSLENDER TRUNK*3\nSPRUCE TWIG*20\nLEATHER^\nKNIFE-\n*END*\n";
  // A fixed seed makes each of the 3000 rounds repeat exactly on every run.
  std::mt19937 rng(2718);
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    // Each round applies 1 to 8 edits: overwrite one byte, insert 1 to 90 copies of one byte,
    // erase 1 to 10 bytes, or cut the text at a point.
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = char(rng() % 256); break;
        case 1: text.insert(at, std::string(1 + rng() % 90, char(rng() % 256))); break;
        case 2: text.erase(at, 1 + rng() % 10); break;
        default: text.resize(at); break;
      }
      // An empty text would make the next rng() % text.size() divide by zero.
      if (text.empty()) text = "x";
    }
    write_file(kNeedFile, text);
    NeedList list;
    const bool fits = read_need_list(kNeedFile, &list);
    // These bounds must hold whether or not the read succeeds; the topic is checked only on
    // success.
    ASSERT_LE(list.size, kMaxRequirements);
    ASSERT_LE(list.title.size(), 79u);
    for (int i = 0; i < list.size; ++i) {
      const Requirement& r = list.requirements[i];
      ASSERT_FALSE(r.name.empty());
      ASSERT_LE(r.name.size(), kRequirementNameLength);
      // Each count read must be between 1 and 99.
      ASSERT_GE(r.count, 1);
      ASSERT_LE(r.count, 99);
    }
    if (fits) { ASSERT_LE(list.topic.size(), kRequirementNameLength); }
  }
}

std::vector<std::string> game_lines(const char* file) {
  // A missing file gives an empty vector. std::getline splits on "\n" only, so any "\r" stays on
  // the line.
  std::ifstream in(std::filesystem::path(NDV_GAME_DIR) / file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The game's own lists: every header the menus ask for is there, every
// requirement in use has its record, and what the records and lists name is in
// the game.
TEST_F(NeedListTest, TheGameDataHoldsEveryListAndRecord) {
  const std::vector<std::string> needed = game_lines(kNeededData), compat = game_lines(kCompatibilityFile);
  ASSERT_FALSE(needed.empty());
  // The game's needed-data file is copied to the drive so SET_need reads the real blocks.
  std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / kNeededData, drive() / kNeededData);
  // Each record takes four lines, so a count that is not a multiple of 4 means a record is broken.
  ASSERT_EQ(compat.size() % 4, 0u);
  const char* headers[] = {"SESTA NEEDS", "STAFF NEEDS", "WOODEN STAKE NEEDS", "RAFT NEEDS", "CUP NEEDS",
                           "BOWL NEEDS", "MUG NEEDS", "BANDAGES NEED", "CORD NEEDS", "LEATHER ROPE NEEDS",
                           "SKI STICK NEEDS", "SKIS NEED", "SKIN NEEDS", "TORCH NEEDS", "CLUB NEEDS",
                           "LIGHT SPEAR NEEDS", "SHORTBOW NEEDS", "ARROW NEEDS", "JAVELIN NEEDS",
                           "STONE-AXE NEEDS", "K\x8EP\x8EL\x8ELAUTA NEEDS", "LOOP SNARE NEEDS",
                           "SMALL LEVER-TRAP", "BIG LEVER-TRAP"};
  std::set<std::string> records;
  std::map<std::string, int> result_of;
  // Record names come from the first line of each record and results from the third.
  for (size_t i = 0; i < compat.size(); i += 4) {
    records.insert(compat[i]);
    result_of.emplace(compat[i], std::atoi(compat[i + 2].c_str()));
  }
  // Each of these lists must have exactly one requirement whose record gives result 3, the piece
  // it is cut from.
  const std::set<std::string> cut_products = {"BANDAGES NEED", "CORD NEEDS", "LEATHER ROPE NEEDS", "SKIS NEED",
                                              "SKIN NEEDS"};
  // The names the game's code asks for in its own lists.
  std::set<std::string> in_use = {"CUTTING WEAPON", "SLENDER TRUNK", "SPRUCE TWIG", "WOODEN STAKE", "WATER",
                                  "ANIMAL SKIN", "TANNING MATERIAL", "SLENDER TREE TRUNK", "ROCK",
                                  "TYING EQUIPMENT", "CARCASS", "LEATHER", "FUR", "FIRE", "AXE", "BANDAGES",
                                  "SPLINT", "KNIFE", "POT", "RAW MEAT", "RAW FISH", "MUSHROOM", "TURNIP",
                                  "HEATED FIREPLACE", "EMPTY CONTAINER", "BREAD", "SALT", "TEA", "FLOUR",
                                  "ROASTED MEAT", "VEGETABLE OR FRUIT", "FISTFUL OF BERRIES", "FISTFUL OF PEAS"};
  for (const char* header : headers) {
    std::vector<std::string> block;
    SET_need(header);
    NeedList list;
    ASSERT_TRUE(read_need_list(kNeedFile, &list)) << header;
    ASSERT_GE(list.size, 1) << header;
    int specials = 0, wood_pieces = 0;
    for (int i = 0; i < list.size; ++i) {
      in_use.insert(list.requirements[i].name);
      // operator[] gives 0 for a name with no record, which never counts as 3.
      specials += result_of[list.requirements[i].name] == 3;
      wood_pieces += list.requirements[i].kind == kNeedMinPiece;
    }
    // A cut product has the one piece it is cut from; stakes are split from a
    // piece of wood weighed by the menu.
    if (cut_products.count(header)) {
      EXPECT_EQ(specials, 1) << header;
    }
    if (std::string(header) == "WOODEN STAKE NEEDS") {
      EXPECT_EQ(wood_pieces, 1);
    }
    if (!list.topic.empty()) {
      EXPECT_NE(topic_in_index(list.topic), 0) << list.topic;
    }
    EXPECT_NE(notebox_state.lastnote, "#bug in SET_need() function!") << header;
  }
  EXPECT_NE(topic_in_index("FENCE"), 0);  // the fence's list in the code
  // No line of the needed-data file may be longer than 78 characters.
  for (const std::string& line : needed) EXPECT_LE(line.size(), 78u) << line;
  for (const std::string& name : in_use) EXPECT_TRUE(records.count(name)) << name << " has no record";
  // Every accepted name is part of a template's name.
  ASSERT_NO_FATAL_FAILURE(open_catalogue());
  // The accepted names are the fourth line of each record. Each word ending in "*" is checked, and
  // text after the last "*" is not.
  for (size_t i = 3; i < compat.size(); i += 4) {
    size_t start = 0;
    for (size_t star = compat[i].find('*'); star != std::string::npos; start = star + 1, star = compat[i].find('*', start)) {
      const std::string word = compat[i].substr(start, star - start);
      // A dish of the cooking and the skin and fat of a carcass are made in play;
      // a word after "=" is a whole name.
      bool found = word == "ROASTED MEAT" || word == "-SKIN" || word == " FAT";
      for (const ObjectRecord& t : object_store.object_templates) {
        const std::string name = ascii_upper(field_text(t.name));
        // A word starting with "=" must equal a template's uppercased name; any other word must
        // appear somewhere in one.
        found = found || (word[0] == '=' ? name == word.substr(1) : name.find(word) != std::string::npos);
      }
      EXPECT_TRUE(found) << word << " names no object";
    }
  }
  // The built-in classes are not pre-empted by accepted names.
  for (const char* name : {"RAW MEAT", "MUSHROOM", "RAW FISH", "FIRE", "EMPTY CONTAINER", "WATER", "LEATHER", "FUR", "CUTTING WEAPON"})
    for (size_t i = 0; i < compat.size(); i += 4)
      if (compat[i] == name) {
        // These requirements are matched by their built-in tests, so their records must list no
        // accepted names that could match first.
        EXPECT_EQ(compat[i + 3], "") << name;
      }
}

}  // namespace
}  // namespace ndv::testing
