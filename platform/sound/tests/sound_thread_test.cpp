// The host-audio path: a second thread stands in for the host's audio callback
// and pulls the stream, running the card's interrupt handler itself, while the
// main thread changes a table that the handler reads, between disable() and
// enable() as a program guards such a change. Built with -DNDV_TSAN=ON this is
// the race check of the path; in a plain build it checks the handler's view.
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/interrupts_internal.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;
constexpr int kFramesPerPull = 256;
constexpr int kPulls = 120;  // about 1.4 s of sound, some 60 blocks
constexpr auto kPullPause = std::chrono::milliseconds(5);

class SoundThreadTest : public testing::MachineTest {
 protected:
  // Starts the card in auto-initialised mode with a handler that counts its
  // calls and lets `fill` write the half that has just been played.
  void start_card(std::function<void(uint8_t* half_bytes)> fill) {
    ASSERT_TRUE(dsp_reset());
    buffer_ = allocate_dma_buffer();
    std::memset(buffer_.bytes().data(), 0x80, 1024);
    fill_ = std::move(fill);
    set_vector(0x0D, register_handler([this](Regs&) {
      ++calls_;
      fill_(buffer_.bytes().data() + half_ * kBlockBytes);
      half_ ^= 1;
      acknowledge();
    }));
    pic_unmask(5);
    program_dma(1, buffer_.address(), 1024, true);
    start_auto_init_output();
  }

  // A second thread pulls the stream as the host's audio callback would while
  // the main thread runs `main_work` until the pulls are done.
  std::vector<int16_t> pull_while(const std::function<void(const std::atomic<bool>& done)>& main_work) {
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
    main_work(done);
    host_audio.join();
    audio_set_host_pull(false);
    return heard;
  }

  DosMemory buffer_;
  std::function<void(uint8_t*)> fill_;
  int half_ = 0;
  std::atomic<int> calls_{0};
};

TEST_F(SoundThreadTest, HandlerOnTheAudioThreadNeverSeesAHalfChangedTable) {
  // Shared with the handler: written only with interrupts off.
  std::array<int, 8> table{};
  int torn = 0;
  ASSERT_NO_FATAL_FAILURE(start_card([&](uint8_t* half_bytes) {
    for (int v : table)
      if (v != table[0]) ++torn;
    std::memset(half_bytes, 0x81 + table[0] % 100, kBlockBytes);
  }));
  std::vector<int16_t> heard = pull_while([&](const std::atomic<bool>& done) {
    for (int generation = 1; !done; ++generation) {
      disable();
      for (int& v : table) v = generation;
      enable();
      poll();  // delivers an interrupt that came while ours were off
      std::this_thread::yield();
    }
  });

  EXPECT_EQ(torn, 0);
  // 30720 frames are 30720 card bytes: 60 blocks of 512. A request that comes
  // while the main thread has interrupts off waits in the 8259; when a busy host
  // keeps the main thread off the processor there for longer than a block, the
  // next request of the same line merges with it, as on a real PC, so only the
  // upper bound is exact.
  EXPECT_GT(calls_.load(), 0);
  EXPECT_LE(calls_.load(), 61);
  // After the two blocks that were in the buffer at the start, every frame is
  // something the handler wrote.
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  for (size_t j = 1024; j < heard.size(); ++j) ASSERT_GT(heard[j], 0) << j;
}

// World generation computes for a second without a single poll: the card's
// interrupts must still be served, on the audio thread, with no gap.
TEST_F(SoundThreadTest, SoundGoesOnWhileTheMainThreadComputesWithoutPolling) {
  ASSERT_NO_FATAL_FAILURE(start_card([](uint8_t* half_bytes) { std::memset(half_bytes, 0xC0, kBlockBytes); }));
  std::vector<int16_t> heard = pull_while([](const std::atomic<bool>& done) {
    volatile uint64_t work = 0;
    while (!done) work = work + 1;  // no platform call at all
  });

  EXPECT_GE(calls_.load(), 58);
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  for (size_t j = 1024; j < heard.size(); ++j) ASSERT_EQ(heard[j], recorded(0xC0)) << j;
}

// A program that waits (a fade, a pause) lets machine time pass while the
// audio thread reads it for every pull.
TEST_F(SoundThreadTest, MainThreadDelaysWhileTheAudioThreadPulls) {
  ASSERT_NO_FATAL_FAILURE(start_card([](uint8_t* half_bytes) { std::memset(half_bytes, 0xA0, kBlockBytes); }));
  Nanos start = now_ns();
  std::vector<int16_t> heard = pull_while([](const std::atomic<bool>& done) {
    while (!done) {
      delay_ms(3);
      std::this_thread::yield();
    }
  });

  EXPECT_GT(now_ns(), start);
  // A handler kept waiting by a busy host may miss a block; the sound goes on.
  EXPECT_GT(calls_.load(), 0);
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  for (size_t j = 1024; j < heard.size(); ++j) ASSERT_EQ(heard[j], recorded(0xA0)) << j;
}

}  // namespace
}  // namespace pc
