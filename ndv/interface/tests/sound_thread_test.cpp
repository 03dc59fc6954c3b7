// The mixer as the window runs it: a second thread stands in for the host's
// audio callback, pulls the sound and runs the card's interrupt handler, while
// the main thread plays, stops, fades and switches banks and turns the sound
// off and on. Built with -DNDV_TSAN=ON (tools/tsan-check.sh) this is the race
// check of the voice protocol; in a plain build it checks that sound flows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ndv/interface/tests/sound_test_support.h"
#include "platform/audio.h"

namespace ndv {
namespace {

using namespace sound_test;
constexpr int kFramesPerPull = 256;
constexpr int kPulls = 150;  // about 1.7 s of sound, some 75 blocks
constexpr auto kPullPause = std::chrono::milliseconds(4);

class SoundThreadTest : public SoundTest {};

TEST_F(SoundThreadTest, GameChangesVoicesWhileTheAudioThreadMixes) {
  write_fixture_libraries(drive(), 3000);
  ASSERT_EQ(sound_init(), 1);
  pc::audio_set_host_pull(true);
  std::atomic<bool> done{false};
  std::vector<int16_t> heard;
  std::thread host_audio([&] {
    std::vector<int16_t> chunk(kFramesPerPull);
    for (int i = 0; i < kPulls; ++i) {
      pc::audio_pull(chunk.data(), kFramesPerPull);
      heard.insert(heard.end(), chunk.begin(), chunk.end());
      std::this_thread::sleep_for(kPullPause);
    }
    done = true;
  });

  const char* const names[] = {"HOWL", "FIRE", "DOOROPEN", "BIRD0", "HOWL2", "YELP", "KLING", "SWING", "FOREST"};
  int starts = 0;
  for (int i = 0; !done; ++i) {
    const char* name = names[i % std::size(names)];
    play_sound(name, i % 3 == 0 ? kPlayLooped : kPlayOnce);
    starts += sound_playing();
    if (i % 5 == 4) stop_all_sounds();
    if (i % 7 == 6) forget_last_sound();
    if (i % 17 == 16) fade_out_sounds(0);
    if (i % 300 == 299) {  // a restart costs the two blocks of silence it starts with
      sound_off();
      sound_on();
    }
    pc::poll();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  host_audio.join();
  pc::audio_set_host_pull(false);

  EXPECT_GT(starts, 0);
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  size_t loud = 0;
  for (int16_t f : heard) loud += f != 0;
  EXPECT_GT(loud, heard.size() / 4) << "the mix reached the card";
}

}  // namespace
}  // namespace ndv
