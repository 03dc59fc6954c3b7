// Conventional-memory blocks: addresses, selectors, and a refusal that the
// caller can see.
#include "ndv/interface/dos_utils.h"

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

class DosUtilsTest : public pc::testing::MachineTest {};

TEST_F(DosUtilsTest, BlocksAreParagraphAlignedUsableAndFreed) {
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

TEST_F(DosUtilsTest, ExhaustedMemoryGivesZeroAndNoSelector) {
  pc::dos_set_limit(64);
  uint16_t sel = 0xBEEF;
  EXPECT_EQ(alloc_dos_memory(2048, &sel), 0u);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(alloc_dos_paragraphs(2048, nullptr), 0u);
  EXPECT_NE(alloc_dos_paragraphs(1024, &sel), 0u);
}

}  // namespace
}  // namespace ndv
