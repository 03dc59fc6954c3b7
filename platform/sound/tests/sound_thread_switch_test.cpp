// NDV_SOUND_THREAD: headless, the sound card's interrupt handler runs on a
// thread of its own, as on the host's audio thread in the window, so a
// program's sound code meets the window's threading in a headless run (and
// under ThreadSanitizer with -DNDV_TSAN=ON). Without it, on the program's.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/interrupts.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;

class SoundThreadSwitch : public testing::MachineTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Configure(Config& c) override { c.sound_thread = GetParam(); }
};

TEST_P(SoundThreadSwitch, TheCardsHandlerRunsWhereTheSwitchSays) {
  const std::thread::id program = std::this_thread::get_id();
  // Shared with the handler: changed by the program only with interrupts off.
  std::array<int, 8> table{};
  int torn = 0;
  std::atomic<int> calls{0}, elsewhere{0};
  ASSERT_TRUE(dsp_reset());
  DosMemory buffer = allocate_dma_buffer();
  uint8_t* bytes = buffer.bytes().data();
  int half = 0;
  set_vector(0x0D, register_handler([&](Regs&) {
    for (int v : table)
      if (v != table[0]) ++torn;
    std::memset(bytes + half * kBlockBytes, 0x90, kBlockBytes);
    half ^= 1;
    if (std::this_thread::get_id() != program) ++elsewhere;
    ++calls;
    acknowledge();
  }));
  pic_unmask(5);
  program_dma(1, buffer.address(), 1024, true);
  start_auto_init_output();

  // The program works and waits; with the thread, the sound goes at the pace
  // of the host's clock. Bounded, so a fault fails instead of hanging.
  for (int generation = 1; calls < 6 && generation < 5000; ++generation) {
    disable();
    for (int& v : table) v = generation;
    enable();
    delay_ms(1);
    if (GetParam()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  EXPECT_GE(calls.load(), 6);
  EXPECT_EQ(torn, 0);
  if (GetParam()) EXPECT_GT(elsewhere.load(), 0) << "the handler ran on the sound thread";
  else EXPECT_EQ(elsewhere.load(), 0) << "without the switch, on the program's thread";
}

INSTANTIATE_TEST_SUITE_P(Headless, SoundThreadSwitch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OwnThread" : "ProgramThread";
                         });

TEST(SoundThreadSetting, IsZeroOrOne) {
  ::setenv("NDV_SOUND_THREAD", "1", 1);
  EXPECT_TRUE(config_from_env(FrontendKind::kHeadless, "test").sound_thread);
  ::setenv("NDV_SOUND_THREAD", "0", 1);
  EXPECT_FALSE(config_from_env(FrontendKind::kHeadless, "test").sound_thread);
  ::unsetenv("NDV_SOUND_THREAD");
  EXPECT_FALSE(config_from_env(FrontendKind::kHeadless, "test").sound_thread);
  EXPECT_EXIT(
      {
        ::setenv("NDV_SOUND_THREAD", "yes", 1);
        config_from_env(FrontendKind::kHeadless, "test");
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "NDV_SOUND_THREAD=yes");
}

}  // namespace
}  // namespace pc
