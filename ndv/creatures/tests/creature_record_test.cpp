// The 431-byte creature record, the field codes and the small accessors.
#include "ndv/creatures/creature.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

#include "ndv/shell/character_files.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

using RecordBytes = std::array<uint8_t, kCreatureRecordBytes>;

// Random bytes include float patterns that are not numbers, so an exact byte match means reading
// and writing keep every bit of every field as filed, with no field rounded or reset on the way.
TEST(CreatureRecord, EveryByteRoundTrips) {
  std::mt19937 gen(3);
  for (int round = 0; round < 20; ++round) {
    RecordBytes in;
    for (auto& b : in) b = uint8_t(gen());
    RecordBytes out{};
    write_creature_record(read_creature_record(in), out);
    EXPECT_EQ(in, out);
  }
}

// Records of random bytes, bounded as a load bounds a filed creature: its
// days and turns stay where their difference from the day counter fits, its
// counts and money where many more steps of one fit, every float a number.
TEST(CreatureRecord, ARandomFiledCreaturesNumbersFitTheGamesSums) {
  // A load must leave each stamp where the day counter plus or minus a million still fits in 32
  // bits, and each count where a thousand more steps fit. This is checked in 64-bit sums so that
  // the check itself cannot overflow.
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max(), kIntMin = std::numeric_limits<int32_t>::min();
  const auto fits = [&](int64_t value) { return value >= kIntMin && value <= kIntMax; };
  std::mt19937 gen(11);
  for (int round = 0; round < 300; ++round) {
    RecordBytes in;
    for (auto& b : in) b = uint8_t(gen());
    // Seed 11 over 300 rounds gives a fixed set of records, so a failure repeats. The printed
    // round tells which record broke a bound.
    Creature c = read_creature_record(in);
    bound_filed_creature(c);
    for (int32_t day : {c.day_stamp, c.milked_day, c.timer, c.turns_here})
      ASSERT_TRUE(fits(1000000 - int64_t(day)) && fits(int64_t(day) + 1000000)) << round;
    for (int32_t count : {c.visits, c.talks, c.adventure_score}) ASSERT_TRUE(fits(int64_t(count) + 1000)) << round;
    ASSERT_TRUE(std::isfinite(c.money) && std::isfinite(c.fatigue)) << round;
  }
}

// The expected offsets such as 71, 183 and 419 are not multiples of four, so the record is packed
// byte by byte, and multi-byte numbers are written low byte first.
TEST(CreatureRecord, UnalignedFieldsAtTheirOffsets) {
  Creature c{};
  c.adventure_score = 0x01020304;
  c.number = 485;
  c.fatigue = 1.5f;
  c.wielded = 50001;
  c.Item[19] = 0x11223344;
  c.worn[4] = 270;
  c.money = 2.0f;
  c.day_stamp = -1;
  c.talks = 9;
  std::strcpy(c.personal_name, "Kaarnu");
  std::strcpy(c.weapon_group[3], "AXE");
  c.weapon_skill[3] = 77;
  c.protection[5] = 4;
  RecordBytes b{};
  write_creature_record(c, b);
  // adventure_score 0x01020304 fills bytes 71 to 74: the low byte 4 lands at 71 and the high byte
  // 1 at 74.
  EXPECT_EQ(b[71], 4);
  EXPECT_EQ(b[74], 1);
  // number is two bytes at 148: 485 is 0x01E5, so 0xE5 goes to 148 and 0x01 to 149.
  EXPECT_EQ(b[148] | b[149] << 8, 485);
  EXPECT_EQ(b[184], 0x3F);  // 1.5f = 3FC00000
  // fatigue fills bytes 181 to 184 as 00 00 C0 3F, so 0xC0 sits one below the top byte.
  EXPECT_EQ(b[183], 0xC0);
  // wielded 50001 is 0xC351, and its low byte 0x51 starts at 291.
  EXPECT_EQ(b[291], 0x51);
  // Item holds four bytes per entry from 295, so Item[19] starts at 295 + 19 * 4 = 371 with its
  // low byte 0x44.
  EXPECT_EQ(b[295 + 76], 0x44);
  // worn holds four bytes per entry from 395: worn[4] starts at 411, and 270 is 0x010E, so its low
  // byte is 14.
  EXPECT_EQ(b[395 + 16], 14);
  // money 2.0f is 0x40000000 at 415 to 418, so only its top byte at 418 is 0x40.
  EXPECT_EQ(b[415 + 3], 0x40);
  // A day_stamp of -1 is stored as four 0xFF bytes.
  for (int i = 419; i < 423; ++i) EXPECT_EQ(b[i], 0xFF);
  EXPECT_EQ(b[427], 9);
  // Seven bytes compare the name together with its terminating zero.
  EXPECT_EQ(std::memcmp(&b[44], "Kaarnu", 7), 0);
  // weapon_group entries take 12 bytes each from 239, so entry 3 starts at 275. The four bytes
  // compared include the zero after "AXE".
  EXPECT_EQ(std::memcmp(&b[239 + 36], "AXE", 4), 0);
  EXPECT_EQ(b[290], 77);
  EXPECT_EQ(b[237], 4);
}

// Each field in slot 7 gets its own value, so a load that copies the wrong field fails the test. A
// nonzero body marks the slot as occupied.
class SceneCreatureSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::reset_run_state();
    Creature& c = scene_creatures.creature_table[7];
    c.body = 3;
    c.intelligence = 1, c.strength = 2, c.dexterity = 3, c.mode = 4, c.fight_state = 5;
    c.courage = 6, c.relation = 8, c.attitude = 9, c.saved_mode = 10, c.resolve = 11;
    c.size = 12, c.predator = 13, c.routine = 14;
    for (int k = 0; k < 6; ++k) c.protection[k] = uint8_t(100 + k);
  }
};

TEST_F(SceneCreatureSlots, SlotsIdsAndPartner) {
  // A slot can be named either as 1000 plus the slot or by the slot alone. Out-of-range values
  // such as 1100 and -1 give nullptr.
  EXPECT_EQ(creature_in_slot(1007), &scene_creatures.creature_table[7]);
  EXPECT_EQ(creature_in_slot(7), &scene_creatures.creature_table[7]);
  EXPECT_EQ(creature_in_slot(1100), nullptr);
  EXPECT_EQ(creature_in_slot(-1), nullptr);
  scene_creatures.creature_table[7].alert = 1;
  EXPECT_EQ(creature_alert_flag(7), 1);
  scene_creatures.creature_table[7].body = 0;
  // With body 0 the alert flag reads 0 even though alert is still set.
  EXPECT_EQ(creature_alert_flag(7), 0);
  scene_creatures.creature_table[7].body = 3;

  scene_creatures.partner_record = Creature{};
  scene_creatures.partner_record.size = 55;
  // A value of 100 is no creature id here. The call returns it unchanged and leaves partner_record
  // as it was, with size still 55.
  EXPECT_EQ(load_partner_from_slot(100), 100);
  EXPECT_EQ(scene_creatures.partner_record.size, 55);
  load_partner_by_id(1007);
  // Loading by id copies slot 7 into partner_record, and the fixture gave that slot size 12.
  EXPECT_EQ(scene_creatures.partner_record.size, 12);

  restore_saved_mode(7);
  EXPECT_EQ(scene_creatures.creature_table[7].mode, 10);
  set_fight_target(7, 42);
  EXPECT_EQ(scene_creatures.creature_table[7].target, 42);
  // Money is added, not set: 2.5 plus 1.0 gives 3.5.
  add_creature_money(7, 2.5f);
  add_creature_money(7, 1.0f);
  EXPECT_FLOAT_EQ(scene_creatures.creature_table[7].money, 3.5f);
}

TEST(CreatureWords, CryVerbForms) {
  struct Case {
    const char* word;
    int form;
    const char* verb;
  } cases[] = {{"growl", 0, "growl"},     {"growl", 1, "growls"},      {"growl", 2, "growling"},
               {"hiss", 1, "hisses"},     {"whimper", 2, "whimpering"}, {"snore", 2, "snoring"},
               {"bleat", 1, "bleats"}};
  // Form 0 is the bare word, form 1 adds s or es, and form 2 adds ing after dropping a final e.
  for (const Case& c : cases) EXPECT_EQ(cry_verb_form(c.word, c.form), c.verb);

  Creature& wolf = scene_creatures.creature_table[3];
  wolf = Creature{};
  std::strcpy(wolf.cries[0], "growl");
  std::strcpy(wolf.cries[1], "howl");
  EXPECT_EQ(creature_cry_verb(3, 0, 1), "growls");
  // Only cries 0 and 1 are filled, yet index 5 still yields "howl".
  EXPECT_EQ(creature_cry_verb(3, 5, 2), "howling");
  // Two calls keep both results.
  std::string first = creature_cry_verb(3, 0, 0), second = creature_cry_verb(3, 1, 0);
  EXPECT_EQ(first + second, "growlhowl");
}

TEST(CreatureWords, Articles) {
  EXPECT_EQ(with_article("Elk"), "an Elk");
  EXPECT_EQ(with_article("Wolf"), "a Wolf");
  EXPECT_EQ(with_article("\x8Elva"), "an \x8Elva");
  EXPECT_EQ(with_article("\x99ster"), "an \x99ster");
  EXPECT_EQ(with_article("elk"), "a elk");  // upper-case vowels only
}

class CreatureFile : public pc::testing::MachineTest {};

// Ten zero records are created first, so that record 8 falls inside the file when it is written.
TEST_F(CreatureFile, RecordsByNumberAndArticleFromFile) {
  pc::dos_mkdir("C:\\HERO");
  current_character.char_dir = "C:\\HERO";
  int h = pc::dos_creat("C:\\HERO\\CONSTANT.CRE");
  std::vector<uint8_t> zeros(10 * kCreatureRecordBytes);
  ASSERT_EQ(pc::dos_write(h, zeros.data(), unsigned(zeros.size())), int(zeros.size()));
  pc::dos_close(h);
  Creature elk{};
  std::strcpy(elk.shown_name, "Elk");
  elk.number = 8;
  ASSERT_EQ(write_creature_file_record("C:\\HERO\\CONSTANT.CRE", 8, elk), 0);
  // The article lookup reads record 8 from CONSTANT.CRE in char_dir and leaves it in
  // partner_record, as the next check shows.
  EXPECT_EQ(creature_kind_with_article(8), "an Elk");
  EXPECT_EQ(scene_creatures.partner_record.number, 8);

  // A reach past the legs, as a damaged or edited file gives it, is read as the legs.
  elk.reach = 9;
  ASSERT_EQ(write_creature_file_record("C:\\HERO\\CONSTANT.CRE", 7, elk), 0);
  Creature read{};
  ASSERT_EQ(read_creature_file_record("C:\\HERO\\CONSTANT.CRE", 7, read), 0);
  // Any reach above kReachLegsOnly is clamped on reading, while an in-range reach such as 2 is
  // kept as it is.
  EXPECT_EQ(read.reach, kReachLegsOnly);
  elk.reach = 2;
  ASSERT_EQ(write_creature_file_record("C:\\HERO\\CONSTANT.CRE", 7, elk), 0);
  ASSERT_EQ(read_creature_file_record("C:\\HERO\\CONSTANT.CRE", 7, read), 0);
  EXPECT_EQ(read.reach, 2);

  Creature c{};
  c.size = 9;
  // The file holds records 0 to 9, so record 10 is past its end. A failed read returns -1 and
  // leaves the target untouched, so size stays 9.
  EXPECT_EQ(read_creature_file_record("C:\\HERO\\CONSTANT.CRE", 10, c), -1);  // past the end
  EXPECT_EQ(read_creature_file_record("C:\\HERO\\NONE.CRE", 0, c), -1);
  EXPECT_EQ(c.size, 9);
  // Writing to a missing file fails instead of creating it.
  EXPECT_EQ(write_creature_file_record("C:\\HERO\\NONE.CRE", 0, c), -1);
  // char_dir is cleared so later tests do not find this directory set.
  current_character.char_dir.clear();
}

}  // namespace
}  // namespace ndv

namespace ndv {
namespace {

class CreatureFileMutation : public pc::testing::MachineTest {};

// Damaged and cut creature files: every record is read whole or refused, and
// what is read can be named and told without reading past its fields.
TEST_F(CreatureFileMutation, CorruptAndShortFilesAreReadSafely) {
  // Three well-formed records with cries and names are the base that each round damages.
  std::vector<uint8_t> good(3 * kCreatureRecordBytes);
  for (int n = 0; n < 3; ++n) {
    Creature c{};
    c.body = uint8_t(n + 1);
    std::strcpy(c.shown_name, "Wolf");
    std::strcpy(c.cries[0], "growl");
    std::strcpy(c.cries[1], "howl");
    c.number = n;
    c.day_stamp = -1;
    write_creature_record(c, std::span<uint8_t, kCreatureRecordBytes>(
                                 good.data() + size_t(n) * kCreatureRecordBytes, kCreatureRecordBytes));
  }
  std::mt19937 gen(12345);
  const auto path = drive() / "AREA.CRS";
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    // Each round overwrites up to 39 random bytes, and one round in three also cuts the file to a
    // random length from empty to whole.
    int flips = int(gen() % 40);
    for (int i = 0; i < flips; ++i) bytes[gen() % bytes.size()] = uint8_t(gen());
    if (gen() % 3 == 0) bytes.resize(gen() % (bytes.size() + 1));
    {
      // A new file each round (cutting an old one down makes some disks flush).
      std::filesystem::remove(path);
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // n runs to 3 while the file holds at most three records, so the fourth read must always be
    // refused.
    for (int n = 0; n < 4; ++n) {
      Creature c{};
      int result = read_creature_file_record("AREA.CRS", n, c);
      // A read must succeed exactly when the file holds all n+1 records in full, and a record that
      // is cut short must not be read in part.
      bool whole = bytes.size() >= size_t(n + 1) * kCreatureRecordBytes;
      ASSERT_EQ(result, whole ? 0 : -1) << round << "/" << n;
      if (result != 0) continue;
      ASSERT_LE(c.reach, kReachLegsOnly) << round << "/" << n;
      scene_creatures.creature_table[0] = c;
      // Whatever the damaged cries hold, a verb form stays within 13 bytes.
      std::string verb = creature_cry_verb(0, n % 2, n % 3);
      ASSERT_LE(verb.size(), 13u);
      // strnlen caps the name at its 40 bytes because damage may remove its terminator. The
      // article adds at most 3 bytes, hence the limit of 43.
      std::string named = with_article(std::string_view(c.shown_name, strnlen(c.shown_name, 40)));
      ASSERT_LE(named.size(), 43u);
    }
  }
}

}  // namespace
}  // namespace ndv
