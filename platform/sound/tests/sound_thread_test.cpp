// The host-audio path: a second thread stands in for the host's audio callback
// and pulls the stream, running the card's interrupt handler itself, while the
// main thread changes a table that the handler reads, between disable() and
// enable() as a program guards such a change. Built with -DNDV_TSAN=ON this is
// the race check of the path; in a plain build it checks the handler's view.
#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/interrupts.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;
using SoundThreadTest = testing::MachineTest;

constexpr int kFramesPerPull = 256;
constexpr int kPulls = 120;  // about 1.4 s of sound, some 60 blocks
constexpr auto kPullPause = std::chrono::milliseconds(5);

TEST_F(SoundThreadTest, HandlerOnTheAudioThreadNeverSeesAHalfChangedTable) {
  ASSERT_TRUE(dsp_reset());
  DmaBuffer buffer = allocate_dma_buffer();
  std::memset(buffer.bytes, 0x80, 1024);

  // Shared with the handler: written only with interrupts off.
  std::array<int, 8> table{};
  int half = 0;
  int calls = 0;
  int torn = 0;
  set_vector(0x0D, register_handler([&](Regs&) {
    ++calls;
    for (int v : table)
      if (v != table[0]) ++torn;
    std::memset(buffer.bytes + half * kBlockBytes, 0x81 + table[0] % 100, kBlockBytes);
    half ^= 1;
    acknowledge();
  }));
  unmask_irq(5);
  program_dma(1, buffer.address, 1024, true);
  start_auto_init_output();

  audio_set_host_pull(true);
  std::atomic<bool> done{false};
  std::vector<int16_t> heard;
  std::thread host_audio([&] {
    std::vector<int16_t> chunk(kFramesPerPull);
    for (int i = 0; i < kPulls; ++i) {
      audio_pull(chunk.data(), kFramesPerPull);
      heard.insert(heard.end(), chunk.begin(), chunk.end());
      std::this_thread::sleep_for(kPullPause);
    }
    done = true;
  });

  for (int generation = 1; !done; ++generation) {
    disable();
    for (int& v : table) v = generation;
    enable();
    poll();  // delivers an interrupt that came while ours were off
    std::this_thread::yield();
  }
  host_audio.join();
  audio_set_host_pull(false);

  EXPECT_EQ(torn, 0);
  // 30720 frames are 30720 card bytes: 60 blocks of 512.
  EXPECT_GE(calls, 58);
  EXPECT_LE(calls, 61);
  // After the two blocks that were in the buffer at the start, every frame is
  // something the handler wrote.
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  for (size_t j = 1024; j < heard.size(); ++j) ASSERT_GT(heard[j], 0) << j;
}

// World generation computes for a second without a single poll: the card's
// interrupts must still be served, on the audio thread, with no gap.
TEST_F(SoundThreadTest, SoundGoesOnWhileTheMainThreadComputesWithoutPolling) {
  ASSERT_TRUE(dsp_reset());
  DmaBuffer buffer = allocate_dma_buffer();
  std::memset(buffer.bytes, 0x80, 1024);
  std::atomic<int> calls{0};
  int half = 0;
  set_vector(0x0D, register_handler([&](Regs&) {
    ++calls;
    std::memset(buffer.bytes + half * kBlockBytes, 0xC0, kBlockBytes);
    half ^= 1;
    acknowledge();
  }));
  unmask_irq(5);
  program_dma(1, buffer.address, 1024, true);
  start_auto_init_output();

  audio_set_host_pull(true);
  std::atomic<bool> done{false};
  std::vector<int16_t> heard;
  std::thread host_audio([&] {
    std::vector<int16_t> chunk(kFramesPerPull);
    for (int i = 0; i < kPulls; ++i) {
      audio_pull(chunk.data(), kFramesPerPull);
      heard.insert(heard.end(), chunk.begin(), chunk.end());
      std::this_thread::sleep_for(kPullPause);
    }
    done = true;
  });
  volatile uint64_t work = 0;
  while (!done) work = work + 1;  // no platform call at all
  host_audio.join();
  audio_set_host_pull(false);

  EXPECT_GE(calls.load(), 58);
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  for (size_t j = 1024; j < heard.size(); ++j) ASSERT_EQ(heard[j], recorded(0xC0)) << j;
}

}  // namespace
}  // namespace pc
