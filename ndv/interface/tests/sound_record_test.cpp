// A whole sound through the machine: sound_init and play_sound with the built
// libraries, recorded headless (NDV_AUDIO's WAV, one frame per card byte); the
// record must hold the sample, mixed at the default volume, right after the
// request and for exactly its length.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "ndv/interface/sound_system.h"
#include "ndv/interface/tests/sound_test_support.h"

namespace ndv {
namespace {

using namespace sound_test;
namespace fs = std::filesystem;

constexpr pc::Nanos kFrameNs = 45'000;  // one card byte at time constant 211
constexpr int64_t kBlockFrames = 512;

class SoundRecordTest : public SoundTest {
 protected:
  void Configure(pc::Config& c) override { c.audio_path = (drive() / "out.wav").string(); }

  std::vector<int16_t> recorded() {
    const std::string bytes = pc::testing::read_file(drive() / "out.wav");
    std::vector<int16_t> frames(bytes.size() < 44 ? 0 : (bytes.size() - 44) / 2);
    if (!frames.empty()) std::memcpy(frames.data(), bytes.data() + 44, frames.size() * 2);
    return frames;
  }
};

TEST_F(SoundRecordTest, EveryNamePlaysAtOnceAndWholeIntoTheRecord) {
  for (int bank = 0; bank < kSoundBanks; ++bank)
    fs::copy_file(fs::path(NDV_GAME_DIR) / sound_library_name(bank), drive() / sound_library_name(bank));
  ASSERT_EQ(sound_init(), 1);
  pc::delay_ms(100);

  struct Request {
    const char* name;
    int64_t at_frame = 0;
    std::vector<int16_t> expected;  // the sample as the card plays it
  };
  // Every name of the table, each bank in turn (a bank switch stops nothing
  // here: each sound has played out before the next is asked for).
  std::vector<Request> requests;
  for (const SoundEntry& row : sound_table) requests.push_back(Request{row.name, 0, {}});
  for (Request& r : requests) {
    r.at_frame = pc::now_ns() / kFrameNs;
    play_sound(r.name, kPlayOnce);
    const BankSound* sound = nullptr;
    for (int id = 0; id < sound_banks.resident_bank.count; ++id)
      if (std::strcmp(sound_banks.resident_bank.sounds[id].name, r.name) == 0) sound = &sound_banks.resident_bank.sounds[id];
    ASSERT_TRUE(sound && sound->sample) << r.name;
    // Volume 255 at mixing level 128: level 31.
    for (uint32_t i = 0; i < sound->sample->length; ++i) {
      const int sum = mixer.volume_table[31][sound->sample->data[i]];
      r.expected.push_back(int16_t((mixer.clip_table[(sum >> 5) + kClipOffset] - 128) * 256));
    }
    // Its length and the two blocks ahead of it, at 45 us a byte.
    pc::delay_ms(uint32_t((r.expected.size() + 3 * kBlockFrames) * 45 / 1000 + 1));
    ASSERT_EQ(sound_playing(), 0) << r.name << " has played out";
  }
  sound_shutdown();
  pc::power_off();

  const std::vector<int16_t> frames = recorded();
  for (const Request& r : requests) {
    SCOPED_TRACE(r.name);
    const int64_t n = int64_t(r.expected.size());
    // The next interrupt mixes it into the half that plays after the current one.
    int64_t found = -1;
    for (int64_t start = r.at_frame; start <= r.at_frame + 2 * kBlockFrames && found < 0; ++start) {
      if (start + n > int64_t(frames.size())) break;
      if (std::equal(r.expected.begin(), r.expected.end(), frames.begin() + start)) found = start;
    }
    ASSERT_GE(found, 0) << "not in the record within two blocks of the request";
    EXPECT_EQ(frames[size_t(found - 1)], 0) << "silence before";
    EXPECT_EQ(frames[size_t(found + n)], 0) << "silence after: the whole sample, once";
  }
}

}  // namespace
}  // namespace ndv
