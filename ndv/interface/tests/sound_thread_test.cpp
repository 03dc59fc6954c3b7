// The mixer as the window runs it: another thread pulls the sound and runs the
// card's interrupt handler, while the main thread plays, stops, fades and
// switches banks and turns the sound off and on. The thread is the test's own
// stand-in for the host's audio callback, or the machine's (NDV_SOUND_THREAD).
// Built with -DNDV_TSAN=ON (tools/tsan-check.sh) this is the race check of the
// voice protocol; in a plain build it checks that sound flows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "ndv/interface/sound_system.h"
#include "ndv/interface/tests/sound_test_support.h"
#include "platform/audio.h"

namespace ndv {
namespace {

using namespace sound_test;
constexpr int kFramesPerPull = 256;
constexpr int kPulls = 150;  // about 1.7 s of sound, some 75 blocks
constexpr auto kPullPause = std::chrono::milliseconds(4);

class SoundThreadTest : public SoundTest {
 protected:
  // The game's side: every call that changes what the handler reads, over and
  // over until `done`. Returns how often a sound was found playing.
  int play_with_the_voices(const std::atomic<bool>& done) {
    const char* const names[] = {"HOWL", "FIRE", "DOOROPEN", "BIRD0", "HOWL2", "YELP", "KLING", "SWING", "FOREST"};
    int playing = 0;
    for (int i = 0; !done; ++i) {
      play_sound(names[i % std::size(names)], i % 3 == 0 ? kPlayLooped : kPlayOnce);
      playing += sound_playing();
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
    return playing;
  }

  static size_t loud_frames(const std::vector<int16_t>& frames) {
    size_t loud = 0;
    for (int16_t f : frames) loud += f != 0;
    return loud;
  }
};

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
  const int starts = play_with_the_voices(done);
  host_audio.join();
  pc::audio_set_host_pull(false);

  EXPECT_GT(starts, 0);
  ASSERT_EQ(heard.size(), size_t(kFramesPerPull) * kPulls);
  EXPECT_GT(loud_frames(heard), heard.size() / 4) << "the mix reached the card";
}

class MachineSoundThreadTest : public SoundThreadTest {
 protected:
  void Configure(pc::Config& c) override {
    c.sound_thread = true;
    c.audio_path = (drive() / "out.wav").string();
  }
};

TEST_F(MachineSoundThreadTest, GameChangesVoicesWhileTheMachinesSoundThreadMixes) {
  write_fixture_libraries(drive(), 3000);
  ASSERT_EQ(sound_init(), 1);
  std::atomic<bool> done{false};
  std::thread timer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    done = true;
  });
  const int starts = play_with_the_voices(done);
  timer.join();
  sound_shutdown();
  pc::power_off();  // stops the sound thread and closes the record

  EXPECT_GT(starts, 0);
  const std::string wav = pc::testing::read_file(drive() / "out.wav");
  ASSERT_GT(wav.size(), 44u);
  std::vector<int16_t> frames((wav.size() - 44) / 2);
  std::memcpy(frames.data(), wav.data() + 44, frames.size() * 2);
  EXPECT_GT(frames.size(), 22222u) << "a second and more of sound in real time";
  EXPECT_GT(loud_frames(frames), frames.size() / 4) << "the mix reached the card";
}

}  // namespace
}  // namespace ndv
