// The population generator: the creature file, its people and animals, and
// the name lists.
#include "ndv/creatures/population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

// Reads a host file whole into bytes through a stream buffer iterator; a file that cannot be
// opened yields an empty vector, so a missing file shows up as a size or content mismatch and not
// as an exception.
std::vector<uint8_t> host_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every test starts from the same generator inputs: the culture file and the two name lists copied
// onto the emulated drive, a HERO folder, a fixed seed, and the catalogue and templates built in
// that order. Each ASSERT here aborts SetUp, and the test body is then not run.
class Population : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* file : {"COMMON.cul", "eastm.dat", "eastf.dat"})
      fs::copy_file(fs::path(NDV_GAME_DIR) / file, drive() / file);
    ASSERT_EQ(pc::dos_mkdir("HERO"), 0);
    pc::reset_run_state();
    // The fixed seed makes the generated creature file the same on every run, so the exact values
    // checked below hold.
    seed_random(2024);
    ASSERT_EQ(create_catalogue("HERO"), 0);
    ASSERT_EQ(load_templates("HERO"), 0);
  }
  // The whole file, once per test that needs it.
  const std::vector<uint8_t>& generated() {
    // Generates CONSTANT.CRE on the first call only and keeps its bytes. Later calls to record()
    // reuse them, so one test can read many records without regenerating the file or drawing more
    // random numbers.
    if (file_.empty()) {
      EXPECT_EQ(create_creature_file("HERO"), 0);
      file_ = host_file(drive() / "HERO" / "CONSTANT.CRE");
    }
    return file_;
  }
  // Slices record n out of the cached file at byte n times kCreatureRecordBytes and decodes it. n
  // must lie within the records the file holds.
  Creature record(int n) {
    const std::vector<uint8_t>& f = generated();
    return read_creature_record(
        std::span<const uint8_t, kCreatureRecordBytes>(f.data() + size_t(n) * kCreatureRecordBytes,
                                                       kCreatureRecordBytes));
  }
  // Fixed-width name fields need not end in a zero, so strnlen stops at the width; a field filled
  // to the brim gives exactly width characters.
  static std::string text(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
  }

 private:
  std::vector<uint8_t> file_;
};

// 431000 bytes is 1000 records of 431 bytes. Only numbers 1 to 485 whose species is not "UnId!"
// are filled. Numbers inside that range with no species keep a zero body, as do record 0 and
// records past 485.
TEST_F(Population, FileOfThousandRecordsAndItsCopy) {
  const std::vector<uint8_t>& f = generated();
  ASSERT_EQ(f.size(), 431000u);
  EXPECT_EQ(host_file(drive() / "DEFAULT.CRS"), f);
  for (int n = 1; n <= 485; ++n) {
    bool owned = std::string(species_of_number(n)) != "UnId!";
    Creature c = record(n);
    if (!owned) {
      EXPECT_EQ(c.body, 0) << n;
      continue;
    }
    // The record number sits raw as a little-endian 16-bit value at bytes 148 and 149 of its
    // record; for n = 2 those are file bytes 1010 and 1011.
    EXPECT_EQ(f[size_t(n) * 431 + 148] | f[size_t(n) * 431 + 149] << 8, n);
    EXPECT_EQ(c.number, n);
    EXPECT_EQ(c.day_stamp, -1) << n;
    EXPECT_NE(c.body, 0) << n;
    EXPECT_EQ(c.saved_mode, c.mode) << n;
    EXPECT_NE(c.shown_name[0], 0) << n;
  }
  // Spot checks of empty records: 0 and 486 to 999 lie outside the filled range, while 351 and 360
  // are gaps inside it.
  for (int n : {0, 351, 360, 486, 999}) EXPECT_EQ(record(n).body, 0) << n;
  // The debug file tells of the last one, an arctic fox without items.
  std::vector<uint8_t> deb = host_file(drive() / "CRE.DEB");
  // The debug file keeps only the entry of the last creature written, with DOS line ends.
  EXPECT_EQ(std::string(deb.begin(), deb.end()),
            "---\r\nArctic fox\r\n    Items\r\n      Armours\r\n");
}

// These numbers are hostile in both the live and the saved mode, while their neighbours 323 and
// 153 stay idle. The 101 to 125 band is hostile as a whole, and 1 to 20 are traders.
TEST_F(Population, HostileIndividualsAndRoles) {
  for (int n : {321, 322, 368, 369, 380, 381, 391, 392, 434, 435, 466, 467, 151, 152}) {
    EXPECT_EQ(record(n).mode, kModeHostile) << n;
    EXPECT_EQ(record(n).saved_mode, kModeHostile) << n;
  }
  EXPECT_EQ(record(323).mode, kModeIdle);
  EXPECT_EQ(record(153).mode, kModeIdle);
  for (int n = 101; n <= 125; ++n) EXPECT_EQ(record(n).mode, kModeHostile) << n;
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(record(n).mode, kModeTrading) << n;
}

// Numbers 1 to 320 must all be human; the ASSERT stops the test at the first one that is not. Worn
// ids index templates and must be clothing, while carried ids are zero, a template id or above
// 320.
TEST_F(Population, People) {
  for (int n = 1; n <= 320; ++n) {
    Creature c = record(n);
    ASSERT_EQ(c.body, kBodyHuman) << n;
    std::string name = text(c.personal_name, sizeof c.personal_name);
    EXPECT_FALSE(name.empty()) << n;
    EXPECT_LE(c.knowledge, 5) << n;
    EXPECT_NE(c.worn[0], 0) << n << " goes dressed";
    EXPECT_GE(c.size, 60);
    EXPECT_EQ(text(c.cries[0], 10), "swear");
    EXPECT_EQ(std::memcmp(c.body_code, "g\xD9" "d\xDA" "e\xDA", 6), 0) << n;
    for (int32_t id : c.Item) EXPECT_TRUE(id == 0 || is_template_id(id) || id > 320) << n;
    for (int32_t id : c.worn) {
      if (id != 0) {
        EXPECT_EQ(object_store.object_templates[id].object_class, kClassClothing) << n;
      }
    }
  }
  // 126 to 150 are foreign traders with no knowledge, and 181 to 200 are soldiers whose three
  // extra weapon slots hold sword, dagger and axe.
  for (int n = 126; n <= 150; ++n) {
    Creature c = record(n);
    EXPECT_EQ(c.knowledge, 0) << n;
    EXPECT_EQ(c.relation, kRelationForeignTrader);
    EXPECT_EQ(text(c.shown_name, 40), "Foreign trader");
  }
  for (int n = 181; n <= 200; ++n) {
    Creature c = record(n);
    EXPECT_EQ(text(c.weapon_group[1], 12), "SWORD") << n;
    EXPECT_EQ(text(c.weapon_group[2], 12), "DAGGER") << n;
    EXPECT_EQ(text(c.weapon_group[3], 12), "AXE") << n;
    EXPECT_EQ(c.relation, kRelationSoldier);
  }
  for (int n = 36; n <= 50; ++n) {
    int face = record(n).face;
    EXPECT_TRUE(face == 19 || face == 29 || face == 39) << n;
  }
}

// Pins the hare's whole record. The pairs table holds each field next to its expected value, so a
// failure reports the index i of the wrong pair.
TEST_F(Population, TheHare) {
  Creature hare = record(413);
  EXPECT_EQ(text(hare.shown_name, 40), "Hare");
  EXPECT_EQ(hare.body, kBodyHare);
  EXPECT_EQ(hare.picture, 128);
  EXPECT_EQ(hare.relation, 0);
  EXPECT_EQ(hare.mode, 0);
  EXPECT_EQ(hare.face, 1);
  EXPECT_EQ(hare.personal_name[0], 0);
  const int fields[][2] = {
      {hare.temperament, 1}, {hare.courage, 1},  {hare.resolve, 3},   {hare.approach, 0},
      {hare.group_role, 1},  {hare.attitude, 3}, {hare.patience, 3},  {hare.activity, 3},
      {hare.reach, 3},       {hare.routine, 1},  {hare.predator, 0},  {hare.size, 3},
      {hare.intelligence, 0}, {hare.strength, 4}, {hare.endurance, 5}, {hare.dexterity, 0},
      {hare.agility, 9},     {hare.smell, 15},   {hare.hearing, 15},  {hare.speed, 60},
      {hare.dodge, 60},      {hare.attack_bonus[0], 0}, {hare.attack_kind[0], 3},
      {hare.attack_chance[0], 50}, {hare.skin_protection, 2}};
  for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(fields[i][0], fields[i][1]) << i;
  EXPECT_EQ(text(hare.cries[0], 10), "whimper");
  EXPECT_EQ(text(hare.cries[1], 10), "whimper");
  EXPECT_EQ(text(hare.attack_name[0], 12), "bite");
  EXPECT_EQ(hare.attack_name[1][0], 0);
  EXPECT_EQ(hare.attack_name[2][0], 0);
  // The six natural protection bytes, compared as raw bytes.
  const uint8_t hide[6] = {2, 1, 1, 2, 1, 2};
  EXPECT_EQ(std::memcmp(hare.protection, hide, 6), 0);
  EXPECT_EQ(hare.body_code[0], 0);
  EXPECT_EQ(hare.money, 0);
  EXPECT_EQ(hare.Item[0], 0);
  EXPECT_EQ(hare.worn[0], 0);
  EXPECT_EQ(hare.weapon_group[0][0], 0);

  // A few other kinds: the exceptions to the pictures, the snake's wings.
  EXPECT_EQ(record(441).picture, 140);
  EXPECT_EQ(record(485).picture, 90);
  EXPECT_EQ(record(476).picture, 89);
  Creature snake = record(428);
  EXPECT_EQ(std::memcmp(snake.body_code, "d\xDA" "e\xDA", 5), 0);
  Creature boar = record(326);
  // The boar's temperament is drawn, so only its range 3 to 5 is fixed; its attitude byte is 255.
  EXPECT_GE(boar.temperament, 3);
  EXPECT_LE(boar.temperament, 5);
  EXPECT_EQ(boar.attitude, 255);
  Creature fox = record(416);
  EXPECT_EQ(fox.patience, fox.attitude);
  EXPECT_EQ(text(record(322).attack_name[1], 12), "squeeze");
}

// 300 draws from each list must give names without line ends, and more than 60 distinct male
// names.
TEST_F(Population, NameLists) {
  std::set<std::string> names;
  for (int i = 0; i < 300; ++i) {
    std::string m = random_person_name('M'), f = random_person_name('F');
    ASSERT_FALSE(m.empty());
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(m.find_first_of("\r\n"), std::string::npos) << m;
    names.insert(m);
  }
  EXPECT_GT(names.size(), 60u);

  // A line longer than the field is cut; a list shorter than the offset works.
  std::ofstream(drive() / "eastf.dat", std::ios::binary) << "Averyveryverylongname\r\n";
  EXPECT_EQ(random_person_name('F'), "Averyveryverylo");
  // Bare LF line ends split names as CRLF does.
  std::ofstream(drive() / "eastm.dat", std::ios::binary) << "Alpha\nBeta\nGamma\nDelta\nEpsilon\n";
  for (int i = 0; i < 20; ++i) {
    std::string name = random_person_name('M');
    EXPECT_TRUE(name == "Alpha" || name == "Beta" || name == "Gamma" || name == "Delta" ||
                name == "Epsilon") << name;
  }
  // A one-name list with no line end still yields that name, and an empty list yields an empty
  // name.
  std::ofstream(drive() / "eastm.dat", std::ios::binary) << "Ro";
  EXPECT_EQ(random_person_name('M'), "Ro");
  std::ofstream(drive() / "eastm.dat", std::ios::binary) << "";
  EXPECT_EQ(random_person_name('M'), "");
  fs::remove(drive() / "eastm.dat");
  // With the male list deleted, a sex letter of 'X' gives an empty name.
  EXPECT_EQ(random_person_name('X'), "");
}

// With portrait 26, children get only faces 15 or 34. Male faces keep a tens digit of 1 to 3 and a
// units digit of 1 to 8, yet never 26, even though 26 fits that grid.
TEST_F(Population, FacesAvoidThePortrait) {
  player.portrait = 26;
  for (int i = 0; i < 200; ++i) {
    int child = child_face();
    EXPECT_TRUE(child == 15 || child == 34) << child;
    int male = male_face();
    EXPECT_NE(male, 26);
    EXPECT_TRUE(male % 10 >= 1 && male % 10 <= 8 && male / 10 >= 1 && male / 10 <= 3) << male;
  }
}

// The human base fills weapon slot 0. Three added skills take slots 1 to 3, and the fourth, SPEAR,
// finds no slot and is dropped without changing the others.
TEST_F(Population, WeaponSkillsAndSlots) {
  reset_creature_template();
  make_human_base();
  std::string base = text(scene_creatures.partner_record.weapon_group[0], 12);
  add_weapon_skill("SWORD", 70);
  add_weapon_skill("DAGGER", 60);
  add_weapon_skill("AXE", 50);
  add_weapon_skill("SPEAR", 40);  // no slot left
  EXPECT_EQ(text(scene_creatures.partner_record.weapon_group[0], 12), base);
  EXPECT_EQ(text(scene_creatures.partner_record.weapon_group[1], 12), "SWORD");
  EXPECT_EQ(scene_creatures.partner_record.weapon_skill[1], 70);
  EXPECT_EQ(text(scene_creatures.partner_record.weapon_group[3], 12), "AXE");

  // Twenty carried slots: further picks are lost.
  set_items(25, "FOREIGNEXTRA", "COMMON");
  for (int32_t id : scene_creatures.partner_record.Item) EXPECT_NE(id, 0);
  // Five worn slots: the rest of the clothing is lost.
  for (int i = 0; i < 8; ++i) add_clothing_by_name("CLOAK");
  set_armour_items(3, "COMMON");
  for (int32_t id : scene_creatures.partner_record.worn)
    EXPECT_NE(std::string(object_store.object_templates[id].name).find("cloak"), std::string::npos);
  // An unknown garment name is only exercised here; nothing is checked after it.
  add_clothing_by_name("NO SUCH GARMENT");
}

}  // namespace
}  // namespace ndv

namespace ndv {
namespace {

// Every picture the generated creatures show is drawn in the sprite bank.
TEST_F(Population, EveryPictureHasASprite) {
  // The bank holds 248 sprites of 360 bytes each. Picture p starts at byte (p - 1) * 360, so
  // picture 128 starts at 45720. A sprite counts as drawn when any of its bytes is not 255.
  std::vector<uint8_t> bank = host_file(fs::path(NDV_GAME_DIR) / "NDV.SPR");
  ASSERT_EQ(bank.size(), 248u * 360u);
  std::set<int> pictures;
  for (int n = 1; n <= 485; ++n)
    if (record(n).body != 0) pictures.insert(record(n).picture);
  // Of all the filled records, only 32 distinct pictures are used.
  EXPECT_EQ(pictures.size(), 32u);  // 12 roles of people, 20 of animals
  for (int picture : pictures) {
    ASSERT_GE(picture, 1);
    ASSERT_LE(picture, 248);
    auto first = bank.begin() + (picture - 1) * 360;
    EXPECT_TRUE(std::any_of(first, first + 360, [](uint8_t b) { return b != 255; }))
        << "sprite " << picture;
  }
}

}  // namespace
}  // namespace ndv
