// The DAC ports, the int 10h palette block and the frame through the DAC.
#include <vector>

#include "platform/memory_internal.h"
#include "platform/ports_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"
#include "platform/video/tests/video_calls.h"
#include "platform/video/vga_dac.h"
#include "platform/video/vesa_window.h"

namespace pc {
namespace {

using DacTest = testing::MachineTest;

// One DAC entry: red, green and blue written in that order to 3C9h.
void write_rgb(uint8_t r, uint8_t g, uint8_t b) {
  outportb(0x3C9, r);
  outportb(0x3C9, g);
  outportb(0x3C9, b);
}

TEST_F(DacTest, WriteIndexWrapsFrom255To0) {
  outportb(0x3C8, 255);
  write_rgb(1, 2, 3);
  write_rgb(4, 5, 6);
  EXPECT_EQ(dac_colour(255).b, 3);
  EXPECT_EQ(dac_colour(0).r, 4);
  EXPECT_EQ(dac_colour(0).b, 6);
  // Starting at 255, two entries wrap the write index through 0 to 1.
  EXPECT_EQ(inportb(0x3C8), 1);
}

TEST_F(DacTest, WritesWithNoIndexSetStartAt0AndWrap) {
  // A whole palette and one more entry: the 257th lands on entry 0 again.
  for (int i = 0; i < 256; ++i) write_rgb(uint8_t(i & 63), 0, 0);
  write_rgb(50, 51, 52);
  EXPECT_EQ(dac_colour(0).r, 50);
  EXPECT_EQ(dac_colour(0).g, 51);
  EXPECT_EQ(dac_colour(1).r, 1);
  // Entry 255 got 255 & 63 = 63, because the 257th write did not disturb it.
  EXPECT_EQ(dac_colour(255).r, 63);
}

TEST_F(DacTest, ComponentsKeepSixBits) {
  outportb(0x3C8, 9);
  // 0xFF keeps 0x3F and 0x40 becomes 0: only the low six bits of each component are stored.
  write_rgb(0xFF, 0x40, 0x3F);
  EXPECT_EQ(dac_colour(9).r, 0x3F);
  EXPECT_EQ(dac_colour(9).g, 0x00);
  EXPECT_EQ(dac_colour(9).b, 0x3F);
}

TEST_F(DacTest, ReadBlockThroughTheBiosGivesWhatThePortsWrote) {
  outportb(0x3C8, 0);
  for (int i = 0; i < 256; ++i) write_rgb(uint8_t(i % 64), uint8_t((i / 4) % 64), uint8_t(63 - i % 64));
  DosMemory table(768);
  ASSERT_TRUE(table);
  uint16_t segment = table.segment();
  // AX=1017h reads CX DAC entries from entry BX into ES:DX, 3 bytes per entry. 256 entries need
  // the 768 bytes allocated above.
  testing::video_bios({.ax = 0x1017, .bx = 0, .cx = 256, .dx = 0, .es = segment});
  const uint8_t* buffer = real_ptr(segment, 0);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(buffer[3 * i], i % 64) << i;
    ASSERT_EQ(buffer[3 * i + 1], (i / 4) % 64) << i;
    ASSERT_EQ(buffer[3 * i + 2], 63 - i % 64) << i;
  }
  // A part of the table from the middle.
  std::fill_n(real_ptr(segment, 0), 768, 0xEE);
  testing::video_bios({.ax = 0x1017, .bx = 100, .cx = 2, .dx = 0, .es = segment});
  EXPECT_EQ(buffer[0], 100 % 64);
  EXPECT_EQ(buffer[3], 101 % 64);
  EXPECT_EQ(buffer[6], 0xEE) << "no more than CX entries";
}

TEST_F(DacTest, ReadPortsFollowTheReadIndexAndWrap) {
  outportb(0x3C8, 255);
  write_rgb(10, 20, 30);
  write_rgb(11, 21, 31);
  outportb(0x3C7, 255);
  // After a read index is set, 3C7h reads back 3, the DAC's read state.
  EXPECT_EQ(inportb(0x3C7), 0x03);
  std::vector<uint8_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(inportb(0x3C9));
  // Six reads give entries 255 and 0 in turn, because the read index wraps.
  EXPECT_EQ(got, (std::vector<uint8_t>{10, 20, 30, 11, 21, 31}));
}

TEST_F(DacTest, FrameShowsSixBitLevelsStretchedTo255) {
  ASSERT_EQ(testing::set_vesa_mode_103(), 0x004F);
  outportb(0x3C8, 7);
  write_rgb(63, 42, 1);
  write_rgb(0, 21, 32);
  uint8_t* window = linear(addr::kGraphicsWindow);
  window[0] = 7;
  window[801] = 8;  // x 1, y 1
  std::vector<uint32_t> frame(size_t(kFrameWidth) * kFrameHeight);
  render_frame(frame.data());
  // Each 6-bit level becomes level * 255 / 63: 63 gives FFh, 42 gives AAh and 1 gives 04h.
  EXPECT_EQ(frame[0], 0xFFFFAA04u);
  // Green 21 * 255 / 63 is exactly 85, which is 55h.
  EXPECT_EQ(frame[801], 0xFF005581u);  // 32 * 255 / 63 rounds down to 129
  EXPECT_EQ(frame[kFrameWidth * kFrameHeight - 1], 0xFF000000u) << "entry 0 of the power-on palette is black";
}

}  // namespace
}  // namespace pc
