// The VESA information calls, mode sets and the switch back to text mode.
#include <cstring>

#include "platform/memory_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"
#include "platform/video/tests/video_calls.h"
#include "platform/video/text_screen.h"

namespace pc {
namespace {

using testing::video_bios;

// Reads a far pointer stored offset first and segment second. 1234h:0010h becomes 12350h.
uint32_t far_linear(uint32_t at) { return uint32_t(peek16(at + 2)) * 16 + peek16(at); }

class VbeTest : public testing::MachineTest {
 protected:
  // Allocates a 256-byte conventional-memory block for the VBE calls. The 0xCC fill lets a test
  // tell untouched bytes from written ones.
  void SetUp() override {
    testing::MachineTest::SetUp();
    info_ = DosMemory(256);
    ASSERT_TRUE(info_);
    segment_ = info_.segment();
    std::memset(linear(block()), 0xCC, 256);
  }
  uint32_t block() const { return info_.address(); }
  DosMemory info_;
  uint16_t segment_ = 0;
};

TEST_F(VbeTest, ControllerInformationSaysVesaAndListsMode103) {
  // ES:DI points at the block, which starts at offset 0 of the allocated segment.
  auto r = video_bios({.ax = 0x4F00, .di = 0, .es = segment_});
  EXPECT_EQ(uint16_t(r.eax), 0x004F);
  EXPECT_EQ(std::memcmp(linear(block()), "VESA", 4), 0);
  // The version word at offset 4 must be at least 1.2.
  EXPECT_GE(peek16(block() + 4), 0x0102);
  EXPECT_EQ(peek16(block() + 18), 16) << "1 MiB in 64 KiB blocks";
  // The mode list's far pointer sits at offset 14, and the list ends with FFFFh.
  uint32_t modes = far_linear(block() + 14);
  EXPECT_EQ(peek16(modes), 0x103);
  EXPECT_EQ(peek16(modes + 2), 0xFFFF);
  // The OEM string's far pointer sits at offset 6.
  const char* oem = reinterpret_cast<const char*>(linear(far_linear(block() + 6)));
  EXPECT_GT(std::strlen(oem), 0u);
}

class FailingVbeTest : public VbeTest {
 protected:
  void Configure(Config& c) override { c.vesa_info_fails = true; }
};

TEST_F(FailingVbeTest, ControllerInformationFailsAndLeavesTheBlock) {
  auto r = video_bios({.ax = 0x4F00, .di = 0, .es = segment_});
  EXPECT_NE(uint16_t(r.eax), 0x004F);
  // A failed call leaves the block untouched, so its first byte is still 0xCC.
  EXPECT_EQ(peek8(block()), 0xCC);
  // The card still works: only the information call fails.
  EXPECT_EQ(testing::set_vesa_mode_103(), 0x004F);
}

class ModeInfoTest : public VbeTest, public ::testing::WithParamInterface<int> {
 protected:
  // Each instance configures the card with one granularity from the list below.
  void Configure(Config& c) override { c.vesa_granularity_kb = GetParam(); }
};

TEST_P(ModeInfoTest, Mode103DescribesAn800x600x256WindowedScreen) {
  auto r = video_bios({.ax = 0x4F01, .cx = 0x103, .di = 0, .es = segment_});
  ASSERT_EQ(uint16_t(r.eax), 0x004F);
  EXPECT_EQ(peek16(block() + 0) & 0x19, 0x19) << "supported, colour, graphics";
  EXPECT_EQ(peek8(block() + 2) & 0x07, 0x07) << "window A present, readable, writable";
  // Granularity in KiB at offset 4 matches the configured card.
  EXPECT_EQ(peek16(block() + 4), GetParam());
  // Window size in KiB at offset 6, window A's segment at offset 8, bytes per scan line at offset
  // 16, width at 18, height at 20 and bits per pixel at 25.
  EXPECT_EQ(peek16(block() + 6), 64);
  EXPECT_EQ(peek16(block() + 8), 0xA000);
  EXPECT_EQ(peek16(block() + 16), 800);
  EXPECT_EQ(peek16(block() + 18), 800);
  EXPECT_EQ(peek16(block() + 20), 600);
  EXPECT_EQ(peek8(block() + 25), 8);
}

INSTANTIATE_TEST_SUITE_P(Cards, ModeInfoTest, ::testing::Values(64, 16, 4));

TEST_F(VbeTest, ModesTheCardLacksAreRefused) {
  auto info = video_bios({.ax = 0x4F01, .cx = 0x101, .di = 0, .es = segment_});
  EXPECT_NE(uint16_t(info.eax), 0x004F);
  EXPECT_EQ(peek8(block()), 0xCC);
  // 101h and 105h are other resolutions, and 4103h is 103h with bit 14 set, which asks for the
  // linear frame buffer. After each refusal the mode stays text.
  for (uint16_t mode : {uint16_t(0x101), uint16_t(0x105), uint16_t(0x4103)}) {
    auto set = video_bios({.ax = 0x4F02, .bx = mode});
    EXPECT_NE(uint16_t(set.eax), 0x004F) << std::hex << mode;
    EXPECT_EQ(video_mode(), VideoMode::kText80x25);
  }
}

TEST_F(VbeTest, ModeSetsSwitchBetweenGraphicsAndText) {
  ASSERT_EQ(testing::set_vesa_mode_103(), 0x004F);
  EXPECT_EQ(video_mode(), VideoMode::kVesa800x600);
  // AX=4F03h returns the current mode number in BX.
  EXPECT_EQ(uint16_t(video_bios({.ax = 0x4F03}).ebx), 0x103);

  poke8(addr::kColourText, 'x');
  video_bios({.ax = 0x0003});
  EXPECT_EQ(video_mode(), VideoMode::kText80x25);
  // Setting mode 03h blanks the text cells to a space with attribute 07h.
  EXPECT_EQ(peek8(addr::kColourText), ' ');
  EXPECT_EQ(peek8(addr::kColourText + 1), 0x07);

  // Bit 7 of the mode number keeps what text memory holds.
  testing::set_vesa_mode_103();
  poke8(addr::kColourText, 'y');
  video_bios({.ax = 0x0083});
  EXPECT_EQ(video_mode(), VideoMode::kText80x25);
  EXPECT_EQ(peek8(addr::kColourText), 'y');
}

}  // namespace
}  // namespace pc
