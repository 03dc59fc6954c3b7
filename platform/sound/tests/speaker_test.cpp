// PIT channel 2 and port 61h: tones recorded with their start, length and
// frequency, heard in the record only while gate and data are both set.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/clock_internal.h"
#include "platform/ports_internal.h"
#include "platform/sound/speaker.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;

class SpeakerTest : public testing::MachineTest {
 protected:
  void Configure(Config& c) override { c.audio_path = (drive() / "speaker.wav").string(); }
};

// As a program sets the speaker's pitch: channel 2, low then high byte, square wave.
void set_pitch(uint16_t count) {
  outportb(0x43, 0xB6);
  outportb(0x42, uint8_t(count));
  outportb(0x42, uint8_t(count >> 8));
}

void speaker_bits(uint8_t bits) { outportb(0x61, uint8_t((inportb(0x61) & ~3) | bits)); }

constexpr Nanos kMs = kNanosPerMs;

TEST_F(SpeakerTest, PortToneIsRecordedWithStartLengthAndFrequency) {
  delay_ms(10);
  set_pitch(1193);
  speaker_bits(3);
  delay_ms(100);
  set_pitch(2386);  // a new pitch while sounding starts a new tone
  delay_ms(50);
  speaker_bits(0);
  delay_ms(20);
  std::vector<Tone> tones = speaker_tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].start_ns, 10 * kMs);
  EXPECT_EQ(tones[0].length_ns, 100 * kMs);
  EXPECT_DOUBLE_EQ(tones[0].frequency_hz, 1193182.0 / 1193);
  EXPECT_EQ(tones[1].start_ns, 110 * kMs);
  EXPECT_EQ(tones[1].length_ns, 50 * kMs);
  EXPECT_DOUBLE_EQ(tones[1].frequency_hz, 1193182.0 / 2386);
  clear_speaker_tones();
  EXPECT_TRUE(speaker_tones().empty());
}

TEST_F(SpeakerTest, OnlyGateAndDataTogetherSound) {
  set_pitch(0);  // count 0 is 65536: 18.2 Hz
  struct Case {
    uint8_t bits;
    bool sounds;
  };
  for (Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}}) {
    clear_speaker_tones();
    speaker_bits(c.bits);
    delay_ms(5);
    speaker_bits(0);
    std::vector<Tone> tones = speaker_tones();
    EXPECT_EQ(tones.size(), c.sounds ? 1u : 0u) << int(c.bits);
    if (c.sounds && !tones.empty()) {
      EXPECT_DOUBLE_EQ(tones[0].frequency_hz, 1193182.0 / 65536);
    }
  }
  // Switched on and off at the same moment: nothing was heard.
  clear_speaker_tones();
  speaker_bits(3);
  speaker_bits(0);
  EXPECT_TRUE(speaker_tones().empty());
}

TEST_F(SpeakerTest, Port61ReadsBackItsBitsWithRefreshAndTimerOutput) {
  speaker_bits(1);
  uint8_t a = inportb(0x61);
  uint8_t b = inportb(0x61);
  EXPECT_EQ(a & 0x0F, 1);
  EXPECT_NE(a & 0x10, b & 0x10) << "refresh toggles";
  // A 1 kHz square wave: high for the first half millisecond, low for the second.
  set_pitch(1193);
  EXPECT_NE(inportb(0x61) & 0x20, 0);
  advance_ns(700'000);
  EXPECT_EQ(inportb(0x61) & 0x20, 0);
}

// The run-time's sound(): any frequency from 1 Hz to 32 kHz.
TEST_F(SpeakerTest, ExtremeFrequenciesAreRecordedExactly) {
  for (uint32_t hz : {1u, 19u, 32000u}) {
    clear_speaker_tones();
    Nanos start = now_ns();
    speaker_sound(hz);
    delay_ms(100);
    speaker_nosound();
    std::vector<Tone> tones = speaker_tones();
    ASSERT_EQ(tones.size(), 1u) << hz;
    EXPECT_EQ(tones[0].start_ns, start);
    EXPECT_EQ(tones[0].length_ns, 100 * kMs);
    EXPECT_DOUBLE_EQ(tones[0].frequency_hz, double(hz));
  }
}

TEST_F(SpeakerTest, TonesAppearInTheRecord) {
  delay_ms(50);
  speaker_sound(400);  // nine periods are exactly 500 frames (22.5 ms)
  delay_ms(100);
  speaker_sound(32000);  // far above what 22222 frames a second can carry
  delay_ms(100);
  speaker_nosound();
  delay_ms(50);
  power_off();
  std::vector<int16_t> s = wav_samples(drive() / "speaker.wav");
  ASSERT_EQ(s.size(), frames_in(300 * kMs));
  auto frame = [](int ms) { return size_t(ms * kMs / kFrameNs); };  // the frame holding that moment
  for (size_t j = 0; j < frame(50); ++j) ASSERT_EQ(s[j], 0) << j;
  // 400 Hz: about 28 frames up, 28 down, the same again 500 frames on.
  size_t first = frame(50) + 1;
  EXPECT_GT(s[first + 5], 1000);
  EXPECT_LT(s[first + 30], -1000);
  for (size_t j = first; j + 500 < frame(150); ++j) ASSERT_NEAR(s[j], s[j + 500], 1) << j;
  int loudest_ultrasound = 0;
  for (size_t j = frame(150) + 1; j < frame(250); ++j)
    loudest_ultrasound = std::max(loudest_ultrasound, std::abs(int(s[j])));
  EXPECT_LT(loudest_ultrasound, 1000) << "a 32 kHz tone is no loud alias";
  for (size_t j = frame(250) + 1; j < s.size(); ++j) ASSERT_EQ(s[j], 0) << j;
}

}  // namespace
}  // namespace pc
