// Mixer arithmetic and the voice table: volume and clip tables, mixing level,
// one-shot and looping voices, eight voices at full scale.
#include "ndv/interface/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "ndv/interface/tests/sound_test_support.h"

namespace ndv {
namespace {

using namespace sound_test;

// Shares the sound fixture; the tests below drive the mixer's tables and voice slots directly, and
// each mix fills a 512-entry accumulator.
class MixerTest : public SoundTest {};

// A volume entry is the signed byte times the level times 32, over 63: at level 63, 0x7F gives 127
// * 32 = 4064 and 0x80 gives -4096; at level 31, 0x01 gives 992 / 63, cut to 15.
TEST_F(MixerTest, VolumeClipAndLevelTables) {
  build_clip_table();
  struct Entry {
    int level, byte, value;
  };
  // Integer division rounds toward zero: 62 * -128 * 32 / 63 = -4030.98.
  for (Entry e : {Entry{63, 0x7F, 4064}, Entry{63, 0x80, -4096}, Entry{0, 0x7F, 0}, Entry{31, 0x01, 15},
                  Entry{31, 0xFF, -15}, Entry{1, 0x7F, 64}, Entry{62, 0x80, -4030}})
    EXPECT_EQ(mixer.volume_table[e.level][e.byte], e.value) << e.level << " " << e.byte;
  struct Clip {
    int sum, out;
  };
  // The clip table turns a signed sum into an unsigned sample centred on 128 and holds it at 0 and
  // 255: -127 gives 1, and 127 and above give 255.
  for (Clip c : {Clip{-1024, 0}, Clip{-128, 0}, Clip{-127, 1}, Clip{0, 128}, Clip{127, 255}, Clip{128, 255},
                 Clip{1023, 255}})
    EXPECT_EQ(mixer.clip_table[c.sum + kClipOffset], c.out) << c.sum;
  struct Level {
    int mixing, volume, level;
  };
  // The voice level scales the mixing volume times the voice volume onto 0..63 and drops the
  // fraction: 128 x 255 gives 31, and 255 x 4 falls to 0.
  for (Level l : {Level{128, 255, 31}, Level{255, 255, 63}, Level{255, 4, 0}, Level{32, 255, 7}, Level{0, 255, 0}}) {
    set_mix_volume(l.mixing);
    EXPECT_EQ(voice_level(l.volume), l.level) << l.mixing << " x " << l.volume;
  }
}

TEST_F(MixerTest, FullScaleBytesClipButNeverWrap) {
  ASSERT_EQ(sound_init(), 1) << "the card and a DMA buffer";
  set_mix_volume(255);
  std::vector<uint8_t> loud(512, 0x7F);
  SampleRecord sample{loud.data(), 512};
  // One voice at full level puts 4064 in each accumulator entry. fill_half_buffer divides by 32
  // (4064 / 32 = 127) and clips, so the first byte of half 0 is 255.
  ASSERT_EQ(start_voice(&sample, 0, 255, false), 1);
  mix_all_voices();
  EXPECT_EQ(mixer.accumulator[0], 4064);
  sound_card.half = 0;
  fill_half_buffer();
  EXPECT_EQ(pc::linear(mixer.half_address[0])[0], 255);

  // The 512-byte sample ended in the first mix, so voice 0 is rewound to sound again with the
  // seven new voices: 8 x 4064 = 32512.
  for (int v = 1; v < kVoices; ++v) ASSERT_EQ(start_voice(&sample, v, 255, false), 1);
  mixer.voices[0].position = 0;
  mixer.voices[0].finished = 0;
  mix_all_voices();
  EXPECT_EQ(mixer.accumulator[511], 32512);
  sound_card.half = 1;
  fill_half_buffer();
  EXPECT_EQ(pc::linear(mixer.half_address[1])[511], 255) << "32512 / 32 = 1016 still clips to 255";
}

TEST_F(MixerTest, OneShotEndsInsideTheBlockAndLoopsWrap) {
  set_mix_volume(255);
  std::vector<uint8_t> bytes(600, 0x01);
  SampleRecord once{bytes.data(), 600};
  std::vector<uint8_t> short_loop(100, 0x02);
  SampleRecord loop{short_loop.data(), 100};

  // Byte 0x01 at full level adds 32. Starting at 400 of 600 leaves 200 bytes, so only entries
  // 0..199 get it.
  ASSERT_EQ(start_voice(&once, 0, 255, false), 1);
  mixer.voices[0].position = 400;
  mix_all_voices();
  EXPECT_EQ(mixer.accumulator[199], 32);
  EXPECT_EQ(mixer.accumulator[200], 0) << "the rest of the block is left to the others";
  EXPECT_EQ(mixer.voices[0].finished, 1);
  EXPECT_EQ(mixer.voices[0].position, 600);
  // Each mix starts from a cleared accumulator, so this second mix shows that the finished voice
  // adds nothing.
  mix_all_voices();
  EXPECT_EQ(mixer.accumulator[0], 0) << "a finished voice adds nothing more";
  reap_finished_voices();
  EXPECT_EQ(mixer.busy[0], 0);
  EXPECT_EQ(mixer.active_voices, 0);

  // The second argument is the sound id, not the slot. The loop takes voice 0, the lowest free
  // one, and after 512 bytes its position wraps to 12.
  ASSERT_EQ(start_voice(&loop, 1, 255, true), 1);
  mix_all_voices();
  for (int i : {0, 99, 100, 511}) EXPECT_EQ(mixer.accumulator[i], 64) << i;
  EXPECT_EQ(mixer.voices[0].position, 512 % 100);
  EXPECT_EQ(mixer.voices[0].finished, 0);
}

TEST_F(MixerTest, VoiceTableStartsStopsAndRefusesANinth) {
  std::vector<uint8_t> bytes(10, 0x10);
  SampleRecord sample{bytes.data(), 10};
  SampleRecord empty{bytes.data(), 0};
  // A null or zero-length sample is refused with 0.
  EXPECT_EQ(start_voice(&empty, 0, 255, false), 0);
  EXPECT_EQ(start_voice(nullptr, 0, 255, false), 0);
  // Voices fill in order with ids 0, 1, 2 repeating. The volume 300 is held at 255, as voices[0]
  // shows.
  for (int v = 0; v < kVoices; ++v) ASSERT_EQ(start_voice(&sample, v % 3, 300, v % 2), 1);
  EXPECT_EQ(start_voice(&sample, 7, 255, false), 0) << "a ninth sound";
  EXPECT_EQ(mixer.active_voices, 8);
  EXPECT_EQ(mixer.voices[0].volume, 255);
  EXPECT_EQ(sound_id_playing(1), 1);
  stop_sound_id(1);  // voices 1, 4, 7
  EXPECT_EQ(sound_id_playing(1), 0);
  EXPECT_EQ(mixer.active_voices, 5);
  // Freed slots are marked with id -1 and position -1.
  EXPECT_EQ(mixer.voices[4].id, -1);
  EXPECT_EQ(mixer.voices[4].position, -1);
  ASSERT_EQ(start_voice(&sample, 9, 255, false), 1);
  EXPECT_EQ(mixer.voices[1].id, 9) << "the lowest free voice";
}

}  // namespace
}  // namespace ndv
