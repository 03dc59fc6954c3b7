// The lowest layer: random numbers, key codes, the keyboard buffer, DOS memory
// and files.
#include "ndv/interface/dos_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "ndv/base/random.h"
#include "ndv/interface/tests/graphics_fixture.h"

namespace ndv::testing {
namespace {

TEST(Random, ZeroAndOneAndTheRedrawRule) {
  seed_random(1234);
  int calls_before = std::rand();
  seed_random(1234);
  EXPECT_EQ(rnd(0), 0);
  EXPECT_EQ(std::rand(), calls_before) << "rnd(0) draws nothing";
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rnd(1), 0);

  // Against the library's own sequence: the first draw is thrown away and the
  // result is the first redraw that differs from it.
  for (int n : {2, 3, 6, 100}) {
    SCOPED_TRACE(n);
    seed_random(77);
    std::vector<int> results;
    for (int i = 0; i < 200; ++i) results.push_back(rnd(n));
    seed_random(77);
    for (int i = 0; i < 200; ++i) {
      int first = std::rand() % n, next = first;
      for (int redraws = 0; redraws < 10 && next == first; ++redraws) next = std::rand() % n;
      ASSERT_EQ(results[size_t(i)], next) << "draw " << i;
    }
  }
}

TEST(Random, TwoSidesComeUpAboutHalfTheTime) {
  seed_random(5);
  int ones = 0;
  for (int i = 0; i < 10000; ++i) ones += rnd(2);
  EXPECT_GT(ones, 4500);
  EXPECT_LT(ones, 5500);
}

using DosUtilsTest = GraphicsTest;

TEST_F(DosUtilsTest, KeyCodes) {
  struct Case {
    Key key;
    int code;
  } cases[] = {
      {{30, 'a'}, 'a'},          {{28, 13}, 13},
      {{1, 27}, 27},             {{14, 8}, 8},
      {{15, 9}, 9},              {{0x35, 0x94}, 148},  // a code page 437 letter
      {extended(30), 2000},      {extended(16), 2016},  // Alt+A, Alt+Q
      {extended(17), 2022},      {extended(50), 2012},  // Alt+W, Alt+M
      {extended(45), 2023},      {extended(21), 0},     // Alt+X, Alt+Y
      {extended(44), 0},         {extended(26), 0},     // Alt+Z, a scan code without a key code
      {extended(41), 0},         {extended(59), 1059},  // F1
      {extended(64), 1064},      {extended(71), 1071},  // F6, Home
      {extended(72), 1072},      {extended(80), 1080},
      {extended(81), 1081},      {extended(83), 1083},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(type_keys({c.key}));
    EXPECT_EQ(get_key(), c.code) << "scan " << int(c.key.scan) << " ascii " << int(c.key.ascii);
  }
}

TEST_F(DosUtilsTest, AKeyboardFlushDropsWhatWasTyped) {
  ASSERT_NO_FATAL_FAILURE(type_text("abc"));
  pc::keyboard_flush();
  EXPECT_EQ(pc::keyboard_count(), 0);
  ASSERT_NO_FATAL_FAILURE(type_text("d"));
  EXPECT_EQ(get_key(), 'd');
}

TEST_F(DosUtilsTest, AppendTextLineAddsALine) {
  append_text_line("LOG.TXT", "one");
  append_text_line("LOG.TXT", "two");
  EXPECT_EQ(read_file(drive() / "LOG.TXT"), "one\r\ntwo\r\n");
}

// Without the graphics mode, whose information blocks take memory too.
class DosMemoryTest : public pc::testing::MachineTest {};

TEST_F(DosMemoryTest, BlocksAreParagraphAlignedUsableAndFreed) {
  uint16_t a_sel = 0, b_sel = 0;
  uint32_t a = alloc_dos_memory(2048, &a_sel);
  uint32_t b = alloc_dos_paragraphs(32, &b_sel);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a_sel, 0);
  EXPECT_EQ(a % 16, 0u);
  // 2048 bytes take 129 paragraphs (bytes / 16 + 1), so b starts past them.
  EXPECT_GE(b, a + 129 * 16);
  pc::linear(a)[2063] = 0x5A;
  free_dos_memory(a_sel);
  free_dos_memory(b_sel);
  uint16_t c_sel = 0;
  EXPECT_EQ(alloc_dos_memory(2048, &c_sel), a) << "the freed block is handed out again";
  free_dos_memory(c_sel);
}

TEST_F(DosMemoryTest, ExhaustedMemoryGivesZeroAndNoSelector) {
  pc::dos_set_limit(64);
  uint16_t sel = 0xBEEF;
  EXPECT_EQ(alloc_dos_memory(2048, &sel), 0u);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(alloc_dos_paragraphs(2048, nullptr), 0u);
  EXPECT_NE(alloc_dos_paragraphs(1024, &sel), 0u);
}

TEST_F(DosUtilsTest, DirectoryDriveAndDiskSpace) {
  EXPECT_EQ(current_dir(), "C:\\");
  EXPECT_EQ(current_drive(), 'C');
  pc::DosDiskFree info;
  ASSERT_EQ(pc::dos_getdiskfree(3, &info), 0);
  double mb = double(info.bytes_per_sector) * info.sectors_per_cluster * info.avail_clusters / 1048576.0;
  EXPECT_EQ(free_disk_mb('C'), int(std::ceil(mb - 1e-9)));
  EXPECT_EQ(free_disk_mb('Q'), 0);
}

}  // namespace
}  // namespace ndv::testing
