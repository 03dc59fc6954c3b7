// The banked window at A0000h: where bytes land in video memory for each
// window granularity, and what a program that steps wrongly ends up drawing.
#include <cstring>
#include <vector>

#include "platform/machine_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"
#include "platform/video/tests/video_calls.h"
#include "platform/video/vesa_window.h"

namespace pc {
namespace {

using testing::set_vesa_mode_103;
using testing::set_window;

constexpr uint32_t kBank = 0x10000;
constexpr uint32_t kBanksInFrame = (kVisibleBytes + kBank - 1) / kBank;  // 8, the last one partial

uint8_t pattern(uint32_t offset) { return uint8_t(offset * 7 % 251 + 1); }

// Draws the whole 800x600 frame bank by bank as the game does: window A and B
// to bank * 64 / step, then plain writes into the window.
void draw_frame(int step_kb) {
  uint8_t* window = linear(addr::kGraphicsWindow);
  for (uint32_t bank = 0; bank < kBanksInFrame; ++bank) {
    uint16_t position = uint16_t(bank * 64 / uint32_t(step_kb));
    ASSERT_EQ(set_window(0, position), 0x004F);
    ASSERT_EQ(set_window(1, position), 0x004F);
    for (uint32_t i = 0; i < kBank && bank * kBank + i < kVisibleBytes; ++i) window[i] = pattern(bank * kBank + i);
  }
}

bool frame_matches_pattern() {
  const uint8_t* vram = vesa_vram();
  for (uint32_t i = 0; i < kVisibleBytes; ++i)
    if (vram[i] != pattern(i)) return false;
  return true;
}

class GranularityTest : public testing::MachineTest, public ::testing::WithParamInterface<int> {
 protected:
  void Configure(Config& c) override { c.vesa_granularity_kb = GetParam(); }
};

TEST_P(GranularityTest, ProgramUsingTheCardsStepDrawsTheFrameExactly) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  ASSERT_NO_FATAL_FAILURE(draw_frame(GetParam()));
  EXPECT_TRUE(frame_matches_pattern());
}

TEST_P(GranularityTest, WindowPositionIsCountedInGranularityUnits) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  const uint32_t step = uint32_t(GetParam()) * 1024;
  uint8_t* window = linear(addr::kGraphicsWindow);
  for (uint16_t position : {uint16_t(1), uint16_t(3), uint16_t(kVramBytes / step - 1)}) {
    ASSERT_EQ(set_window(0, position), 0x004F);
    window[0] = uint8_t(0x40 + position);
    window[100] = 0xEE;
  }
  set_window(0, 0);
  const uint8_t* vram = vesa_vram();
  for (uint16_t position : {uint16_t(1), uint16_t(3)}) {
    EXPECT_EQ(vram[position * step], uint8_t(0x40 + position)) << "position " << position;
  }
  EXPECT_EQ(vram[kVramBytes - step], uint8_t(0x40 + kVramBytes / step - 1));
}

INSTANTIATE_TEST_SUITE_P(Cards, GranularityTest, ::testing::Values(64, 16, 4));

class SmallGranularityTest : public testing::MachineTest {
 protected:
  void Configure(Config& c) override { c.vesa_granularity_kb = 4; }
};

// A program that takes the bank number as the window position on a 4 KiB card
// moves the window only 4 KiB a bank: each bank overwrites most of the one
// before, and the bottom of the screen stays black.
TEST_F(SmallGranularityTest, WrongStepGarblesThePicture) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  ASSERT_NO_FATAL_FAILURE(draw_frame(64));
  EXPECT_FALSE(frame_matches_pattern());
  const uint8_t* vram = vesa_vram();
  // Bank 1 landed at 4 KiB instead of 64 KiB.
  EXPECT_EQ(vram[4096], pattern(kBank));
  EXPECT_EQ(vram[kBank], pattern(6 * kBank + (kBank - 6 * 4096)))
      << "bank 6, drawn at 24 KiB, is the last to reach over offset 64 KiB";
  EXPECT_EQ(vram[kVisibleBytes - 1], 0);
}

using WindowTest = testing::MachineTest;

TEST_F(WindowTest, WritesSurviveSwitchingAwayAndBack) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  uint8_t* window = linear(addr::kGraphicsWindow);
  set_window(0, 2);
  std::memset(window, 0x22, kBank);
  set_window(0, 5);
  EXPECT_EQ(window[0], 0) << "a fresh bank shows its own video memory";
  window[10] = 0x55;
  set_window(0, 2);
  EXPECT_EQ(window[0], 0x22);
  EXPECT_EQ(window[kBank - 1], 0x22);
  set_window(0, 5);
  EXPECT_EQ(window[10], 0x55);
}

TEST_F(WindowTest, WindowBMovesTheSameMemoryAndReportsItsPosition) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  ASSERT_EQ(set_window(1, 3), 0x004F);
  linear(addr::kGraphicsWindow)[1] = 0x99;
  auto b = testing::video_bios({.ax = 0x4F05, .bx = 0x0101});
  EXPECT_EQ(uint16_t(b.eax), 0x004F);
  EXPECT_EQ(uint16_t(b.edx), 3);
  EXPECT_EQ(vesa_vram()[3 * kBank + 1], 0x99);
}

TEST_F(WindowTest, PositionPastVideoMemoryFailsAndKeepsTheWindow) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  set_window(0, 1);
  EXPECT_EQ(set_window(0, 16), 0x014F);    // 16 x 64 KiB is the end of 1 MiB
  EXPECT_EQ(set_window(2, 0), 0x014F);     // there is no window C
  auto a = testing::video_bios({.ax = 0x4F05, .bx = 0x0100});
  EXPECT_EQ(uint16_t(a.edx), 1);
}

TEST_F(WindowTest, ModeSetClearsVideoMemoryUnlessAskedToKeepIt) {
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  set_window(0, 4);
  linear(addr::kGraphicsWindow)[0] = 0x31;
  auto kept = testing::video_bios({.ax = 0x4F02, .bx = 0x8103});
  ASSERT_EQ(uint16_t(kept.eax), 0x004F);
  EXPECT_EQ(vesa_vram()[4 * kBank], 0x31);
  ASSERT_EQ(set_vesa_mode_103(), 0x004F);
  EXPECT_EQ(vesa_vram()[4 * kBank], 0);
}

}  // namespace
}  // namespace pc
