// Record files at fault: the adventure's creature file as a player may hand it
// in, damaged (cut short anywhere or with bytes changed at random), each
// refused cleanly or read sanely: every whole record is played, byte for byte,
// and a file that ends inside a record is marked to be told; and the error
// stop's line for a file that cannot be read or written.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/record_file.h"
#include "classic/program/overlay_ops.h"
#include "classic/tests/quiet_session.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

class RecordFaultsTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    testing::start_quiet_session();
    cnf = CnfRecord{};
    cnf.game_path = cnf.creature_path = "C:\\";
    files = SessionFiles{};
    hero.adventure_base = "C:\\ADV";
  }
  void TearDown() override {
    record_close(files.creatures);
    MachineTest::TearDown();
  }

  static void write(const char* name, const std::vector<uint8_t>& bytes) {
    const int h = pc::dos_creat(name);
    if (!bytes.empty()) pc::dos_write(h, bytes.data(), unsigned(bytes.size()));
    pc::dos_close(h);
  }
  static std::vector<uint8_t> read_all(const char* name) {
    std::vector<uint8_t> bytes;
    const int h = pc::dos_open(name, pc::kOpenRead | pc::kOpenBinary);
    if (h < 0) return bytes;
    bytes.resize(size_t(pc::dos_filelength(h)));
    if (!bytes.empty()) pc::dos_read(h, bytes.data(), unsigned(bytes.size()));
    pc::dos_close(h);
    return bytes;
  }
};

// A good file of 12 creatures (record 0 and 11 of our own), then 400 damaged
// copies: cut at any length or with 1..8 bytes changed, or both.
TEST_F(RecordFaultsTest, DamagedCreatureFilesAreRefusedOrReadSanely) {
  constexpr size_t kRecords = 12;
  std::vector<uint8_t> good(kRecords * kCrdRecordBytes);
  for (size_t n = 0; n < kRecords; ++n) {
    CrdRecord c;
    c.name = "Creature " + std::to_string(n);
    c.glyph = "c";
    c.hit_points = c.max_hit_points = uint8_t(5 + n);
    c.speech = "Hello from " + std::to_string(n);
    encode_crd(c, good.data() + n * kCrdRecordBytes);
  }
  std::mt19937 gen(20261215);
  int loaded = 0, cut = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = good;
    const int how = int(gen() % 3);
    if (how != 1) bytes.resize(gen() % (bytes.size() + 1));
    if (how != 0)
      for (int i = 0, flips = 1 + int(gen() % 8); i < flips && !bytes.empty(); ++i)
        bytes[gen() % bytes.size()] = uint8_t(gen());
    write("ADV.CRD", bytes);
    record_close(files.creatures);
    const size_t whole = bytes.size() / kCrdRecordBytes;
    if (!ovl_load_creatures()) {
      EXPECT_EQ(whole, 0u) << "round " << round << ": a file with whole records is refused";
      continue;
    }
    ++loaded;
    ASSERT_GE(whole, 1u);
    EXPECT_EQ(files.creature_file_cut, bytes.size() % kCrdRecordBytes != 0) << "round " << round;
    cut += files.creature_file_cut;
    // Every whole record is played as it was, and nothing after them.
    const std::vector<uint8_t> work = read_all("NDVWORK.CRD");
    ASSERT_EQ(work.size(), whole * kCrdRecordBytes) << "round " << round;
    EXPECT_TRUE(std::equal(work.begin(), work.end(), bytes.begin())) << "round " << round;
    EXPECT_EQ(record_count(files.creatures), long(whole));
    for (int n = 1; size_t(n) < whole; ++n) {
      ASSERT_TRUE(load_crd_record(n)) << "round " << round << ", creature " << n;
      EXPECT_LE(current_creature.name.size(), 30u);
      EXPECT_LE(current_creature.speech.size(), 30u);
    }
  }
  EXPECT_GT(loaded, 150);
  EXPECT_GT(cut, 50);
}

// A file that cannot be read is named missing, short or damaged; one that
// cannot be written, as on a full disk, says the disk may be full.
TEST_F(RecordFaultsTest, TheErrorStopSaysWhyAFileFailed) {
  EXPECT_EQ(io_error_line("The level change cannot be written to", "C:\\LEVEL.MR$", IoFault::kWrite),
            "The level change cannot be written to C:\\LEVEL.MR$ - the disk may be full.");
  EXPECT_EQ(io_error_line("Record 3 cannot be read from", "C:\\ADV.CRD", IoFault::kRead),
            "Record 3 cannot be read from C:\\ADV.CRD - the file is missing, short or damaged.");
}

}  // namespace
}  // namespace classic
