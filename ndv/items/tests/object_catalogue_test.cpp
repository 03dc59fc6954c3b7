// The catalogue of a new character: both "CONSTANT.OBJ" files, every template
// with its values, and reading the catalogue and the object file back.
#include "ndv/items/object_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/catalogue_names.h"
#include "ndv/items/clothing_weapon_tables.h"
#include "ndv/items/hide_work.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

// Reads a whole host file into a byte vector through a pair of stream iterators; a file that
// cannot be opened reads as an empty vector, so the comparisons that use it fail instead of
// stopping the test.
std::vector<uint8_t> host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test starts on a fresh machine that has a character directory "HERO", a fixed seed, a newly
// created catalogue, and its templates loaded into object_store. The order matters: the directory
// must exist before create_catalogue, and the seed must be set before it so that the drawn values
// come out the same every run.
class CatalogueTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Clears templates and instances left by an earlier test, so each test sees only what this
    // SetUp builds.
    pc::reset_run_state();
    ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
    // The byte-for-byte digest test depends on this exact seed. Drawn values such as valuables,
    // fish and trunk qualities follow from it.
    seed_random(1234);
    ASSERT_EQ(create_catalogue("HERO"), 0);
    // Reads the character's own copy back into object_store.object_templates, which t() indexes.
    ASSERT_EQ(load_templates("HERO"), 0);
  }
  // Every id used in these tests lies below 400, the record count the file-size check expects.
  const ObjectRecord& t(int id) { return object_store.object_templates[id]; }
};

TEST_F(CatalogueTest, BothFilesHoldTheSame400Records) {
  auto own = host_file(drive() / "HERO" / "CONSTANT.OBJ");
  auto working = host_file(drive() / "CONSTANT.OBJ");
  // 400 records of 79 bytes each make 31,600 bytes.
  EXPECT_EQ(own.size(), 400u * 79u);
  // The working copy at the drive root must equal the character's own copy byte for byte.
  EXPECT_EQ(own, working);
  // Writing the loaded templates gives the file back byte for byte.
  ASSERT_EQ(write_template_file("COPY.OBJ"), 0);
  EXPECT_EQ(host_file(drive() / "COPY.OBJ"), own);
}

TEST_F(CatalogueTest, SampleTemplatesHaveTheirValues) {
  struct Case {
    int id;
    const char* name;
    int object_class, type, days, glyph;
    float value, weight, full;
    int quality, extra;
  };
  // The fields follow the order of Case: id, name, class, type, days, glyph, value, weight, full
  // weight, quality, extra. For example, rye bread (41) has value 0.25, weight 2 and extra 2.
  const Case cases[] = {
      {10, "Wooden tub of water", 3, 99, 0, 156, 18, 8, 8, 4, 0},
      {24, "Empty wooden mug", 3, 100, 0, 173, 0, 0, 1, 5, 0},
      {25, "Empty wooden cup", 3, 100, 0, 173, 6, 0, 2, 3, 0},
      {93, "Lamp oil Bottle", 3, 97, 0, 173, 3, 0.2f, 0.2f, 5, 0},
      {204, "Empty Skin", 3, 100, 0, 173, 10, 0, 5, 5, 0},
      {27, "Beef", 7, 0, 3, 145, 2, 1, 1, 5, 0},
      {41, "Rye bread", 7, 0, 14, 148, 0.25f, 2, 2, 5, 2},
      {46, "Bag of rye-flour", 7, 8, 254, 118, 30, 2, 2, 3, 7},
      {95, "Bag of Tea", 7, 98, 254, 118, 35, 0.25f, 0.25f, 3, 20},
      {118, "Hot meal", 7, 0, 2, 120, 1, 2.5f, 2.5f, 5, 0},
      {49, "Fistful of turnip seeds", 7, 29, 254, 112, 15, 0.6f, 0.6f, 3, 5},
      {50, "Apple", 7, 0, 18, 152, 0.08f, 0.2f, 0.2f, 4, 0},
      {54, "Solmop mushroom", 7, 0, 18, 115, 0.04f, 0.1f, 0.1f, 4, 21},
      {67, "Fistful of Peas", 7, 28, 120, 112, 0.08f, 0.2f, 0.2f, 4, 0},
      {70, "Laurm mushroom", 7, 0, 18, 110, 0.06f, 0.15f, 0.15f, 4, 25},
      {213, "Roach", 7, 18, 3, 121, 0.05f, 0.2f, 0.2f, 5, 0},
      {73, "Rope", 6, 9, 0, 165, 9, 1, 1, 5, 0},
      {94, "Torch", 6, 14, 150, 126, 9, 1, 1, 3, 0},
      {233, "\"K\x84p\x84l\x84lauta\"-Fox trap", 6, 12, 4, 213, 23, 3, 3, 5, 0},
      {242, "Raft", 9, 13, 0, 169, 15, 80, 80, 5, 0},
      {80, "Wrapped map", 4, 1, 0, 21, 12, 0.1f, 0.1f, 5, 0},
      {119, "Bandage", 2, 0, 0, 160, 0, 1, 1, 3, 0},
      {347, "Firewood", 8, 25, 0, 92, 0.1f, 1, 1, 5, 0},
      {353, "Tree trunk", 8, 20, 0, 41, 0, 150, 150, 0, 0},  // quality drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ObjectRecord& r = t(c.id);
    EXPECT_STREQ(r.name, c.name);
    EXPECT_EQ(r.object_class, c.object_class);
    EXPECT_EQ(r.type, c.type);
    EXPECT_EQ(r.days, c.days);
    EXPECT_EQ(r.glyph, c.glyph);
    EXPECT_FLOAT_EQ(r.value, c.value);
    EXPECT_FLOAT_EQ(r.weight, c.weight);
    EXPECT_FLOAT_EQ(r.full_weight, c.full);
    // A quality of 0 marks a value the seed draws, as for the tree trunk 353. That quality is
    // checked only by the 1..5 range loop below.
    if (c.quality) {
      EXPECT_EQ(r.quality, c.quality);
    }
    EXPECT_EQ(r.extra, c.extra);
  }
  // second_text names the group a template answers to. Turnip seeds (49) and template 66 share
  // "TURNIP", while 68 carries its own text.
  EXPECT_STREQ(t(49).second_text, "TURNIP");
  EXPECT_STREQ(t(66).second_text, "TURNIP");
  EXPECT_STREQ(t(68).second_text, "FISTFUL OF PEAS");
  // Outside garments, class_bytes and cover hold numbers whose use depends on the class. Here they
  // are pinned by value only.
  EXPECT_EQ((std::vector<int>{t(49).class_bytes[3], t(49).class_bytes[4], t(49).class_bytes[5],
                              t(49).cover[2]}),
            (std::vector<int>{2, 5, 10, 5}));
  EXPECT_EQ((std::vector<int>{t(62).class_bytes[3], t(62).class_bytes[4], t(62).class_bytes[5],
                              t(62).cover[2]}),
            (std::vector<int>{3, 6, 10, 0}));
  EXPECT_EQ((std::vector<int>{t(101).class_bytes[0], t(101).class_bytes[1], t(101).class_bytes[2]}),
            (std::vector<int>{2, 255, 1}));
  // The wrapped map has no group text, so its second_text is empty.
  EXPECT_STREQ(t(80).second_text, "");
  EXPECT_STREQ(t(200).second_text, "SHIELD");
  // The shield's class byte 1 holds kNoAttack, not a damage number.
  EXPECT_EQ(t(200).class_bytes[1], kNoAttack);
  EXPECT_STREQ(t(356).second_text, "AXE");
  EXPECT_EQ(t(356).class_bytes[0], 5);
  // Templates 348..355 get a quality from the seeded random source, so only the range 1..5 can be
  // fixed.
  for (int id = 348; id <= 355; ++id) {
    EXPECT_GE(t(id).quality, 1) << id;
    EXPECT_LE(t(id).quality, 5) << id;
  }
}

TEST_F(CatalogueTest, ValuablesFishAndRecordZero) {
  // Valuables 11..13 draw a value from 60 to 159 but always share class and glyph.
  for (int id : {11, 12, 13}) {
    EXPECT_GE(t(id).value, 60.0f);
    EXPECT_LE(t(id).value, 159.0f);
    EXPECT_EQ(t(id).object_class, kClassValuable);
    EXPECT_EQ(t(id).glyph, 119);
  }
  // Record 0 is an exact byte copy of record 11, the necklace.
  EXPECT_EQ(std::memcmp(&t(0), &t(11), sizeof(ObjectRecord)), 0);
  EXPECT_STREQ(t(0).name, "Necklace");
  struct Fish {
    int id;
    float low, high, value_per_pound;
  };
  // Each fish draws a whole-pound weight within [low, high], and its value is that weight times
  // the per-pound rate. For example, a salmon (218) of 4 lb is worth 4 × 1.5 = 6.
  for (Fish f : {Fish{212, 2, 6, 1.0f}, Fish{216, 2, 6, 1.5f}, Fish{217, 2, 4, 1.5f},
                 Fish{218, 2, 6, 1.5f}, Fish{219, 2, 3, 0.5f}, Fish{220, 2, 4, 1.5f}}) {
    SCOPED_TRACE(f.id);
    EXPECT_GE(t(f.id).weight, f.low);
    EXPECT_LE(t(f.id).weight, f.high);
    // Comparing the weight with its floor proves it is a whole number of pounds.
    EXPECT_EQ(t(f.id).weight, std::floor(t(f.id).weight));
    EXPECT_FLOAT_EQ(t(f.id).value, t(f.id).weight * f.value_per_pound);
    EXPECT_EQ(t(f.id).type, 18);
  }
  EXPECT_STREQ(t(218).name, "Salmon");
}

TEST_F(CatalogueTest, UndefinedIdsStayCleared) {
  // Ids with no definition keep the cleared record: a placeholder name, a placeholder second text
  // and quality 5.
  std::vector<int> cleared = {1, 9, 14, 22, 48, 63, 65};
  // 357..399 all lie after the last defined template, the axe at 356.
  for (int id = 357; id < 400; ++id) cleared.push_back(id);
  for (int id : cleared) {
    EXPECT_STREQ(t(id).name, "*unmatchablestring*") << id;
    EXPECT_STREQ(t(id).second_text, "tuntematon") << id;
    EXPECT_EQ(t(id).quality, 5) << id;
  }
}

TEST_F(CatalogueTest, EveryGarment) {
  // Garment row r lives at template 120 + r. Every garment has clothing class, type 0, quality 3,
  // and equal weight and full weight.
  for (int row = 0; row < kClothingRows; ++row) {
    const Garment& g = clothing_table[row];
    const ObjectRecord& r = t(120 + row);
    SCOPED_TRACE(g.name);
    EXPECT_STREQ(r.name, g.name);
    EXPECT_EQ(r.object_class, kClassClothing);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.glyph, g.glyph);
    EXPECT_FLOAT_EQ(r.value, float(g.value));
    EXPECT_FLOAT_EQ(r.weight, g.weight);
    EXPECT_FLOAT_EQ(r.full_weight, g.weight);
    EXPECT_EQ(r.quality, 3);
    // cover_mask and material_protection derive the cover bytes and six class bytes from the table
    // row. Because the test uses the same helpers, the spot values below are what guard the
    // helpers themselves.
    auto cover = cover_mask(g.coverage);
    EXPECT_EQ((std::array<uint8_t, 3>{r.cover[0], r.cover[1], r.cover[2]}), cover);
    auto protection = material_protection(g.material);
    EXPECT_EQ(std::memcmp(r.class_bytes, protection.data(), 6), 0);
  }
  // Spot values straight from the table of garments.
  EXPECT_STREQ(t(170).name, "Ring Shirt");
  // The ring shirt's coverage gives cover bytes 48, 30 and 0.
  EXPECT_EQ((std::vector<int>{t(170).cover[0], t(170).cover[1], t(170).cover[2]}),
            (std::vector<int>{48, 30, 0}));
  EXPECT_EQ((std::vector<int>(t(170).class_bytes, t(170).class_bytes + 6)),
            (std::vector<int>{3, 5, 3, 4, 2, 2}));
  EXPECT_STREQ(t(191).name, "Iron Greaves");
  EXPECT_EQ(t(191).cover[1], 128);
  EXPECT_EQ(t(191).class_bytes[1], 10);
}

TEST_F(CatalogueTest, EveryWeapon) {
  // A family is an inclusive id range with its expected group text, glyph and type.
  struct Family {
    int first, last;
    const char* group;
    int glyph, type;
  };
  // Id 294 falls between the spears and the bows; it is the net, which is checked separately as a
  // tool.
  const Family families[] = {{250, 259, "DAGGER", 123, 0}, {260, 268, "SWORD", 125, 0},
                             {269, 272, "CLUB", 126, 0},   {273, 278, "AXE", 149, 0},
                             {279, 282, "FLAIL", 92, 0},   {283, 293, "SPEAR", 95, 2},
                             {295, 301, "BOW", 146, 5}};
  for (const Family& f : families) {
    for (int id = f.first; id <= f.last; ++id) {
      // The weapon row is id − 250, except 278, which also reads row 25. So 275 (25 + 250) and 278
      // are both the "Handaxe" worth 50.
      int row = id == 278 ? 25 : id - 250;
      const Weapon& w = weapon_table[row];
      const ObjectRecord& r = t(id);
      SCOPED_TRACE(id);
      EXPECT_STREQ(r.name, w.name);
      EXPECT_EQ(r.object_class, kClassWeapon);
      EXPECT_EQ(r.type, f.type);
      EXPECT_EQ(r.glyph, f.glyph);
      EXPECT_FLOAT_EQ(r.value, float(w.value));
      EXPECT_FLOAT_EQ(r.weight, float(w.weight));
      EXPECT_FLOAT_EQ(r.full_weight, float(w.weight));
      // Bows have quality 9; every other family has 10.
      EXPECT_EQ(r.quality, std::string(f.group) == "BOW" ? 9 : 10);
      EXPECT_EQ((std::vector<int>{r.class_bytes[0], r.class_bytes[1], r.class_bytes[2]}),
                (std::vector<int>{w.blunt, w.edge, w.point}));
      // Crossbows sit in the BOW range yet carry "CROSSBOW". They are picked out by the "ross"
      // inside their name.
      bool crossbow = std::string(w.name).find("ross") != std::string::npos;
      EXPECT_STREQ(r.second_text, crossbow ? "CROSSBOW" : f.group);
    }
  }
  struct Throwing {
    int id, value;
  };
  // cover[2] is pinned per weapon. It is 0 for the first dagger, the first sword and the first
  // axe.
  for (Throwing c : {Throwing{250, 0}, Throwing{252, 2}, Throwing{273, 0}, Throwing{274, 3},
                     Throwing{260, 0}, Throwing{283, 1}, Throwing{285, 4}, Throwing{295, 6},
                     Throwing{296, 7}, Throwing{297, 8}, Throwing{298, 8}, Throwing{299, 5},
                     Throwing{301, 5}}) {
    EXPECT_EQ(t(c.id).cover[2], c.value) << c.id;
  }
  EXPECT_STREQ(t(252).name, "Throwing knife");
  // The throwing knife's class byte 1 holds 200.
  EXPECT_EQ(t(252).class_bytes[1], 200);
  EXPECT_STREQ(t(275).name, "Handaxe");
  EXPECT_STREQ(t(278).name, "Handaxe");
  EXPECT_FLOAT_EQ(t(275).value, 50);
  EXPECT_FLOAT_EQ(t(278).value, 50);
  EXPECT_STREQ(t(297).name, "Crossbow");
  EXPECT_STREQ(t(299).name, "Juniper bow");
  EXPECT_STREQ(t(265).name, "Njerpezil\x84is Scimitar");
  // The net is a tool.
  EXPECT_STREQ(t(294).name, "Net");
  EXPECT_EQ(t(294).object_class, kClassTool);
  EXPECT_EQ(t(294).type, 1);
  EXPECT_EQ(t(294).quality, 9);
  EXPECT_EQ(t(294).glyph, 35);
  EXPECT_STREQ(t(294).second_text, "NET");
  EXPECT_EQ((std::vector<int>{t(294).class_bytes[0], t(294).class_bytes[1], t(294).class_bytes[2]}),
            (std::vector<int>{2, 0, 0}));
  // Templates 302..310 are nine identical arrows, and all three of their damage bytes are zero.
  for (int id = 302; id <= 310; ++id) {
    EXPECT_STREQ(t(id).name, "Arrow");
    EXPECT_STREQ(t(id).second_text, "BOW");
    EXPECT_EQ(t(id).type, 6);
    EXPECT_EQ(t(id).glyph, 147);
    EXPECT_FLOAT_EQ(t(id).value, 0.2f);
    EXPECT_FLOAT_EQ(t(id).weight, 0.1f);
    EXPECT_EQ(t(id).class_bytes[0] | t(id).class_bytes[1] | t(id).class_bytes[2], 0);
  }
}

TEST_F(CatalogueTest, TheSameSeedMakesTheSameCatalogueAndAnotherDiffers) {
  auto first = host_file(drive() / "CONSTANT.OBJ");
  // Reseeding with the same seed and rebuilding writes a working copy identical to the first one.
  seed_random(1234);
  ASSERT_EQ(create_catalogue("HERO"), 0);
  EXPECT_EQ(host_file(drive() / "CONSTANT.OBJ"), first);
  // A different seed changes at least one drawn byte of the file.
  seed_random(99);
  ASSERT_EQ(create_catalogue("HERO"), 0);
  EXPECT_NE(host_file(drive() / "CONSTANT.OBJ"), first);
}

// Every template of every table, as a fixed seed builds it: the digest of the
// file catches a row or a column slipping when the tables are rearranged.
TEST_F(CatalogueTest, AFixedSeedBuildsTheCatalogueByteForByte) {
  uint64_t digest = 14695981039346656037ull;  // FNV-1a
  // Each byte is XORed in and then multiplied by the prime, so any changed or moved byte changes
  // the digest. The expected value holds only for seed 1234 from SetUp.
  for (uint8_t byte : host_file(drive() / "CONSTANT.OBJ")) digest = (digest ^ byte) * 1099511628211ull;
  EXPECT_EQ(digest, 8085784198014719988ull);
}

TEST_F(CatalogueTest, AMissingCharacterDirectoryIsRefused) {
  // A directory that does not exist makes catalogue creation return -1.
  EXPECT_EQ(create_catalogue("NOBODY"), -1);
  clear_object();
  // Writing a template into the same absent directory is refused with -1 as well.
  EXPECT_EQ(write_template(12, "NOBODY"), -1);
}

TEST_F(CatalogueTest, AMissingOrShortCatalogueIsReportedAndNotRead) {
  // A failed load returns -1 and posts a note containing "missing". It also clears the templates
  // that SetUp had loaded, so 0, 11 and 250 are back to the placeholder.
  EXPECT_EQ(load_templates("NOBODY"), -1);
  EXPECT_NE(notebox_state.lastnote.find("missing"), std::string::npos) << notebox_state.lastnote;
  for (int id : {0, 11, 250}) EXPECT_STREQ(object_store.object_templates[id].name, "*unmatchablestring*");

  // A catalogue cut in the middle of record 100 keeps records 0..99.
  auto whole = host_file(drive() / "CONSTANT.OBJ");
  {
    std::ofstream out(drive() / "HERO" / "CONSTANT.OBJ", std::ios::binary | std::ios::trunc);
    // 100 × 79 + 40 = 7,940 bytes: records 0..99 whole plus 40 bytes of record 100, whose fragment
    // is dropped.
    out.write(reinterpret_cast<const char*>(whole.data()), 100 * 79 + 40);
  }
  // A short file still fills the records it holds completely but reports -1 and "too short".
  EXPECT_EQ(load_templates("HERO"), -1);
  EXPECT_NE(notebox_state.lastnote.find("too short"), std::string::npos) << notebox_state.lastnote;
  // Record 11 lies within the first hundred records and is kept; records 100 and 250 stay cleared.
  EXPECT_STREQ(object_store.object_templates[11].name, "Necklace");
  EXPECT_STREQ(object_store.object_templates[100].name, "*unmatchablestring*");
  EXPECT_STREQ(object_store.object_templates[250].name, "*unmatchablestring*");
}

TEST_F(CatalogueTest, DamagedCataloguesAreReadSanely) {
  auto good = host_file(drive() / "CONSTANT.OBJ");
  // Runs 2000 rounds. Each round overwrites 1..40 random bytes, and about a third of rounds also
  // cut the file to any length from 0 to full.
  std::mt19937 gen(2024);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bad = good;
    int flips = 1 + int(gen() % 40);
    for (int i = 0; i < flips; ++i) bad[gen() % bad.size()] = uint8_t(gen());
    if (gen() % 3 == 0) bad.resize(gen() % (bad.size() + 1));
    {
      std::ofstream out(drive() / "HERO" / "CONSTANT.OBJ", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bad.data()), std::streamsize(bad.size()));
    }
    int result = load_templates("HERO");
    // Resizing never lengthens the file, so the size check is true only at full length. A
    // full-length file loads with 0 whatever its bytes; any shorter file gives -1.
    ASSERT_EQ(result, bad.size() >= good.size() ? 0 : -1) << "round " << round;
    for (const ObjectRecord& r : object_store.object_templates) {
      // After any load, every text field must end inside its array, so string functions on it stay
      // within bounds.
      ASSERT_LT(strnlen(r.name, sizeof r.name), sizeof r.name);
      ASSERT_LT(strnlen(r.second_text, sizeof r.second_text), sizeof r.second_text);
    }
    // The loaded catalogue is usable: finding and making objects go on.
    find_object(std::string_view("*RANDOM*"), 0);
    find_object(std::string_view("AXE"), 0);
  }
}

TEST_F(CatalogueTest, TheObjectFileRoundTripsAndAShortOneLeavesSlotsFree) {
  // The four instances take the first free slots in order, so the salmon (218) lands in slot 1.
  for (int id : {11, 218, 170, 297}) create_object(id);
  // Filling the last slot, 49899, shows that the file covers the whole instance table.
  object_store.object_instances[49899] = object_store.object_templates[233];
  ASSERT_EQ(write_object_file("HERO\\HERO.OBJ"), 0);
  auto image = host_file(drive() / "HERO" / "HERO.OBJ");
  // 49,900 × 79 = 3,942,100 bytes.
  EXPECT_EQ(image.size(), 49900u * 79u);
  // Overwriting every slot with template 5 means the read must restore each record, not merely
  // leave it alone.
  for (auto& o : object_store.object_instances) o = object_store.object_templates[5];
  ASSERT_EQ(read_object_file("HERO\\HERO.OBJ"), 0);
  // Writing again after the read must give back the same image.
  ASSERT_EQ(write_object_file("HERO\\AGAIN.OBJ"), 0);
  EXPECT_EQ(host_file(drive() / "HERO" / "AGAIN.OBJ"), image);

  // Ten records and a piece of the eleventh.
  {
    std::ofstream out(drive() / "HERO" / "HERO.OBJ", std::ios::binary | std::ios::trunc);
    // 10 × 79 + 5 = 795 bytes: ten whole records and a 5-byte piece of the eleventh.
    out.write(reinterpret_cast<const char*>(image.data()), 10 * 79 + 5);
  }
  // A short object file still reads with 0. Slots past the whole records are freed, and the
  // fragment is not used.
  ASSERT_EQ(read_object_file("HERO\\HERO.OBJ"), 0);
  EXPECT_STREQ(object_store.object_instances[1].name, "Salmon");
  EXPECT_EQ(object_store.object_instances[10].object_class, 0);
  EXPECT_EQ(object_store.object_instances[49899].object_class, 0);
  // A missing object file gives -1 and leaves every slot free, slot 0 included.
  EXPECT_EQ(read_object_file("HERO\\NOBODY.OBJ"), -1);
  EXPECT_EQ(object_store.object_instances[0].object_class, 0);
}

// Every group of the compatibility table that names what it accepts is tried
// with every name of the catalogue and the things the crafts make: a group
// meets only the kinds of objects it stands for, so no bottle is cut into
// cord and no mail shirt torn into bandages.
TEST_F(CatalogueTest, EachCompatibilityGroupAcceptsOnlyItsOwnKindsOfObjects) {
  // The test reads the table from the drive root, so the game's copy is placed there first.
  std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "compatib.dat", drive() / "compatib.dat");
  constexpr int kNotForced = 1000;
  // A record counts as soft when it is not clothing, when it lies before the garment templates (as
  // the made objects with id -1 do), or when its garment row has material 4 or lower.
  auto soft = [](const ObjectRecord& o, int id) {
    return o.object_class != kClassClothing || id < kFirstGarmentTemplate ||
           clothing_table[size_t(id - kFirstGarmentTemplate)].material <= 4;  // not ring, mail or iron
  };
  // Each group's allowed classes form a bitmask, so one group may accept several classes.
  constexpr int kWeapon = 1 << kClassWeapon, kClothing = 1 << kClassClothing, kContainer = 1 << kClassContainer,
                kSkin = 1 << kClassSkin, kTool = 1 << kClassTool, kFood = 1 << kClassFood,
                kTimber = 1 << kClassTimber;
  // What each group may meet: a garment of birch-bark is no bark.
  const std::map<std::string, int> kinds = {
      {"AXE", kWeapon},         {"KNIFE", kWeapon},           {"POT", kContainer},
      {"ANIMAL SKIN", kSkin},   {"CLOTH", kClothing | kSkin}, {"WOOD FOR SKIS", kTimber},
      {"BLOCK OF WOOD", kTimber}, {"BRANCH", kTimber},        {"BARK", kTimber},
      {"TREE TRUNK", kTimber},  {"SLENDER TRUNK", kTimber},   {"SLENDER TREE TRUNK", kTimber},
      {"SPRUCE TWIG", kTimber}, {"WOODEN STAKE", kTimber},    {"ROCK", kWeapon},
      {"CORD", kTool},          {"TYING EQUIPMENT", kTool},   {"TANNING MATERIAL", kTimber | kFood},
      {"BANDAGES", kClothing},  {"SPLINT", kWeapon | kTool | kTimber}, {"BREAD", kFood},
      {"ROASTED MEAT", kFood},  {"SALT", kFood},              {"TEA", kFood},
      {"FLOUR", kFood},         {"TURNIP", kFood},            {"VEGETABLE OR FRUIT", kFood},
      {"FISTFUL OF BERRIES", kFood}, {"FISTFUL OF PEAS", kFood},
  };
  // Besides the templates, the things the crafts make: an animal's hides, cuts
  // and fat, the dishes, and the drinks the recipes pour into a cup.
  std::vector<std::pair<int, ObjectRecord>> objects;
  // Every defined template is collected with its id; placeholder records are left out.
  for (int id = 0; id < kTemplateCount; ++id)
    if (std::strcmp(t(id).name, "*unmatchablestring*") != 0) objects.emplace_back(id, t(id));
  // Made names with the hide suffix become skin-class records and the rest food. The id -1 marks
  // records that are not templates.
  for (const std::string& name : made_object_names()) {
    const bool hide = name.find(kHideSuffix) != std::string::npos;
    ObjectRecord o = cleared_object_record(hide ? kClassSkin : kClassFood);
    std::snprintf(o.name, sizeof o.name, "%s", name.c_str());
    objects.emplace_back(-1, o);
  }
  // The two drinks are given container class, as a filled cup or pot.
  for (const char* drink : {"Wooden cup of Tea", "Pot of Fish soup"}) {
    ObjectRecord o = cleared_object_record(kClassContainer);
    std::snprintf(o.name, sizeof o.name, "%s", drink);
    objects.emplace_back(-1, o);
  }
  // The ones each group must still meet, and the ones it must not: no seed, dish
  // or slender trunk passes for what it was made of or grows into.
  const std::multimap<std::string, std::string> wanted = {
      {"ANIMAL SKIN", "ELK-SKIN"},  {"CLOTH", "LINEN SHIRT"},      {"CLOTH", "FUR LEGGINGS"},
      {"CLOTH", "ELK-SKIN"},        {"CLOTH", "LINEN TUNIC"},      {"CLOTH", "WOOLLEN TROUSERS"},
      {"CLOTH", "WOOLLEN DRESS"},   {"CLOTH", "NETTLE COWL"},      {"CLOTH", "WOOLLEN SOCKS"},
      {"CLOTH", "WOOLLEN MITTENS"}, {"CLOTH", "LINEN VEIL"},       {"TANNING MATERIAL", "BARK"},
      {"TANNING MATERIAL", "ELK FAT"}, {"SALT", "BAG OF SALT"},    {"TEA", "BAG OF TEA"},
      {"BANDAGES", "BANDAGE"},      {"TURNIP", "TURNIP"},          {"VEGETABLE OR FRUIT", "TURNIP"},
      {"TREE TRUNK", "TREE TRUNK"}, {"TREE TRUNK", "LOG"}};
  const std::set<std::pair<std::string, std::string>> refused = {
      {"BARK", "BIRCH-BARK CAP"},        {"TANNING MATERIAL", "BIRCH-BARK SHOES"},
      {"TURNIP", "FISTFUL OF TURNIP SEEDS"}, {"TURNIP", "TASTY BOILED TURNIP"},
      {"VEGETABLE OR FRUIT", "FISTFUL OF TURNIP SEEDS"}, {"TEA", "WOODEN CUP OF TEA"},
      {"TREE TRUNK", "SLENDER TREE TRUNK"}};
  // Every accepted pair is recorded here, so the wanted list can be checked after the whole table
  // is read.
  std::set<std::pair<std::string, std::string>> met;

  std::ifstream table(drive() / "compatib.dat", std::ios::binary);
  std::string group, test_class, result, words;
  int groups = 0;
  // Each group takes four lines: name, test class, result and word list. The loop stops at the
  // first incomplete group.
  while (std::getline(table, group) && std::getline(table, test_class) && std::getline(table, result) &&
         std::getline(table, words)) {
    // Groups with an empty word list are skipped and not counted.
    if (words.empty()) continue;
    ++groups;
    ASSERT_TRUE(kinds.count(group)) << group << " names what it accepts: say which kinds of objects it means";
    for (const auto& [id, record] : objects) {
      // need_compatible is handed the record through current_object, so the record is loaded there
      // before each call.
      object_store.current_object = record;
      const std::string name = ascii_upper(field_text(record.name));
      // A result of zero means the group does not accept this name.
      if (need_compatible(group, name, kNotForced) == 0) continue;
      met.insert({group, name});
      // An accepted object's class must be one the group's mask allows.
      EXPECT_TRUE(kinds.at(group) & (1 << record.object_class)) << group << " takes " << name;
      if (group == "CLOTH") { EXPECT_TRUE(soft(record, id)) << group << " takes " << name; }
      if (group == "SALT") { EXPECT_EQ(name, "BAG OF SALT") << group << " takes " << name; }
      EXPECT_FALSE(refused.count({group, name})) << group << " takes " << name;
    }
  }
  // The table must hold at least 25 groups with word lists.
  EXPECT_GE(groups, 25);
  for (const auto& [g, name] : wanted) EXPECT_TRUE(met.count({g, name})) << g << " should take " << name;
}

// The names the data tools check the data files against are the names the
// catalogue gives its templates, every one of them.
TEST_F(CatalogueTest, TheToolsKnowEveryNameOfTheCatalogue) {
  std::set<std::string> built;
  // Id 0 is left out because it repeats record 11; free-class placeholders are left out too.
  for (int id = 1; id < kTemplateCount; ++id)
    if (t(id).object_class != kClassFree) built.insert(field_text(t(id).name));
  const std::vector<std::string> listed = catalogue_names();
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), built);
  // Equal sizes prove that catalogue_names lists no name twice.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
}

}  // namespace
}  // namespace ndv
