// The DSP seen through its ports: reset, version, the BLASTER text, the absent
// card, timing by the time constant, pause, and the ways a handler stops being
// called while the card plays on.
#include <optional>
#include <string>
#include <vector>

#include "platform/clock_internal.h"
#include "platform/pic.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;
using SoundBlasterTest = testing::MachineTest;

TEST_F(SoundBlasterTest, ResetAnswersAAAndVersionComesMajorThenMinor) {
  struct Case {
    uint16_t version;
    int major, minor;
  };
  for (Case c : {Case{0x0405, 4, 5}, Case{0x0105, 1, 5}}) {
    Config config = base_config();
    config.dsp_version = c.version;
    ASSERT_NO_FATAL_FAILURE(Reboot(config));
    EXPECT_EQ(inportb(kBase + 0x0E) & 0x80, 0) << "nothing to read before a reset";
    ASSERT_TRUE(dsp_reset());
    EXPECT_EQ(inportb(kBase + 0x0E) & 0x80, 0) << "AAh was the only byte";
    EXPECT_EQ(inportb(kBase + 0x0C) & 0x80, 0) << "never busy";
    dsp_write(0xE1);
    EXPECT_EQ(dsp_read(), c.major);
    EXPECT_EQ(dsp_read(), c.minor);
  }
}

TEST_F(SoundBlasterTest, UnknownCommandsAndTheirArgumentsAreIgnored) {
  ASSERT_TRUE(dsp_reset());
  for (uint8_t unknown : {0x01, 0x2A, 0x5F, 0xFE}) dsp_write(unknown);
  dsp_write(0x10);  // direct output: its argument must not be taken for a command
  dsp_write(0xE1);
  dsp_write(0xE1);  // one version request
  EXPECT_EQ(dsp_read(), 4);
  EXPECT_EQ(dsp_read(), 5);
  EXPECT_EQ(inportb(kBase + 0x0E) & 0x80, 0);
}

TEST_F(SoundBlasterTest, WithoutACardEveryPortAnswersFFAndResetFails) {
  struct Case {
    const char* what;
    std::optional<std::string> blaster;
    bool sound_card;
  };
  for (const Case& c : {Case{"BLASTER removed", std::nullopt, true},
                        Case{"card switched off", "A220 I5 D1", false},
                        Case{"no DMA field", "A220 I5", true}}) {
    Config config = base_config();
    config.blaster = c.blaster;
    config.sound_card = c.sound_card;
    ASSERT_NO_FATAL_FAILURE(Reboot(config));
    for (uint16_t offset = 0; offset <= 0x0F; ++offset)
      EXPECT_EQ(inportb(uint16_t(kBase + offset)), 0xFF) << c.what << " +" << offset;
    EXPECT_FALSE(dsp_reset()) << c.what;
  }
}

TEST_F(SoundBlasterTest, BlasterTextGivesPortIrqAndChannel) {
  struct Case {
    const char* text;
    std::optional<BlasterSettings> want;
  };
  const Case cases[] = {
      {"A220 I5 D1", BlasterSettings{0x220, 5, 1}},
      {"a240 i7 d3 h5 t6", BlasterSettings{0x240, 7, 3}},
      {"  I10   D0 A280 ", BlasterSettings{0x280, 10, 0}},
      {"A220 I7 D1 T3 A240", BlasterSettings{0x220, 7, 1}},  // the first A counts
      {"A220 I7", std::nullopt},
      {"A220 I2 D1", std::nullopt},   // IRQ 2 is the cascade
      {"A220 I5 D4", std::nullopt},   // no 16-bit channels on this controller
      {"A20 I5 D1", std::nullopt},    // on top of the machine's own chips
      {"AXYZ I5 D1", std::nullopt},
      {"A220 I5x D1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<BlasterSettings> got = parse_blaster_text(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(got->base_port, c.want->base_port) << c.text;
    EXPECT_EQ(got->irq, c.want->irq) << c.text;
    EXPECT_EQ(got->dma_channel, c.want->dma_channel) << c.text;
  }
}

// A card at 240h on IRQ 10 and DMA 3: the second controller's vector 72h, the
// cascade, and channel 3 with its page port 82h.
TEST_F(SoundBlasterTest, CardElsewhereInterruptsThroughTheSecondController) {
  Config config = base_config();
  config.blaster = "A240 I10 D3";
  ASSERT_NO_FATAL_FAILURE(Reboot(config));
  EXPECT_FALSE(dsp_reset(0x220));
  ASSERT_TRUE(dsp_reset(0x240));
  int calls = 0;
  set_vector(0x72, register_handler([&](Regs&) {
    ++calls;
    acknowledge(0x240, 10);
  }));
  pic_unmask(10);
  DosMemory buffer = allocate_dma_buffer();
  program_dma(3, buffer.address(), 16, false);
  dsp_write(0x40, 0x240);
  dsp_write(kTimeConstant22k, 0x240);
  dsp_write(0x14, 0x240);
  dsp_write(15, 0x240);
  dsp_write(0, 0x240);
  advance_ns(16 * kByteNs22k - 1);
  EXPECT_EQ(calls, 0);
  advance_ns(1);
  EXPECT_EQ(calls, 1);
}

// Plays 512-byte single-cycle blocks at 22222 Hz and counts the interrupts.
class BlockTimingTest : public testing::MachineTest {
 protected:
  void start_block() {
    program_dma(1, buffer_.address(), kBlockBytes, false);
    dsp_write(0x14);
    dsp_write(0xFF);
    dsp_write(0x01);
  }
  void SetUpCard() {
    ASSERT_TRUE(dsp_reset());
    buffer_ = allocate_dma_buffer();
    set_vector(0x0D, register_handler([this](Regs&) {
      ++calls_;
      acknowledge();
    }));
    pic_unmask(5);
    dsp_write(0x40);
    dsp_write(kTimeConstant22k);
  }
  DosMemory buffer_;
  int calls_ = 0;
};

TEST_F(BlockTimingTest, PauseHoldsTheBlockAndContinueResumesIt) {
  ASSERT_NO_FATAL_FAILURE(SetUpCard());
  start_block();
  advance_ns(10'000'000);
  dsp_write(0xD0);
  advance_ns(500'000'000);
  EXPECT_EQ(calls_, 0) << "paused";
  dsp_write(0xD4);
  advance_ns(kBlockNs22k - 10'000'000 - 1);
  EXPECT_EQ(calls_, 0);
  advance_ns(1);
  EXPECT_EQ(calls_, 1);
}

// A DMA transfer one byte short of the DSP's block: the DSP waits for a byte
// that never comes, so the block does not end and no interrupt is raised.
TEST_F(BlockTimingTest, ABlockLongerThanItsDmaTransferNeverEnds) {
  ASSERT_NO_FATAL_FAILURE(SetUpCard());
  program_dma(1, buffer_.address(), kBlockBytes - 1, false);
  dsp_write(0x14);
  dsp_write(0xFF);
  dsp_write(0x01);
  advance_ns(1'000'000'000);
  EXPECT_EQ(calls_, 0);
}

// Auto-initialise output with a handler that stops doing its part in one of
// three ways; the card keeps playing the buffer round and round regardless.
class HandlerStopsTest : public testing::MachineTest {
 protected:
  void Configure(Config& c) override { c.audio_path = (drive() / "stops.wav").string(); }
};

TEST_F(HandlerStopsTest, MaskedLineMissingEoiOrMissingAcknowledgeStopHandlerNotCard) {
  enum class Fault { kMaskedLine, kNoEndOfInterrupt, kNoAcknowledge };
  struct Case {
    const char* what;
    Fault fault;
    int calls_after_one_second;
  };
  for (const Case& c : {Case{"masked line", Fault::kMaskedLine, 0},
                        Case{"no EOI", Fault::kNoEndOfInterrupt, 1},
                        Case{"no DSP acknowledge", Fault::kNoAcknowledge, 1}}) {
    Config config = base_config();
    config.audio_path = (drive() / "stops.wav").string();
    ASSERT_NO_FATAL_FAILURE(Reboot(config));
    ASSERT_TRUE(dsp_reset());
    DosMemory buffer = allocate_dma_buffer();
    for (int i = 0; i < 1024; ++i) buffer.bytes()[i] = uint8_t(i < 512 ? 0x40 : 0xC0);
    int calls = 0;
    set_vector(0x0D, register_handler([&](Regs&) {
      ++calls;
      if (c.fault != Fault::kNoAcknowledge) inportb(kBase + 0x0E);
      if (c.fault != Fault::kNoEndOfInterrupt) outportb(0x20, 0x20);
    }));
    if (c.fault != Fault::kMaskedLine) pic_unmask(5);
    program_dma(1, buffer.address(), 1024, true);
    start_auto_init_output();
    advance_ns(1'000'000'000);
    EXPECT_EQ(calls, c.calls_after_one_second) << c.what;
    power_off();
    std::vector<int16_t> samples = wav_samples(drive() / "stops.wav");
    ASSERT_EQ(samples.size(), frames_in(1'000'000'000)) << c.what;
    // The last half second is still the buffer going round: halves of 40h and C0h.
    for (int64_t j = int64_t(samples.size()) / 2; j < int64_t(samples.size()); ++j) {
      uint8_t expected = (byte_at_frame(j, kByteNs22k) % 1024) < 512 ? 0x40 : 0xC0;
      ASSERT_EQ(samples[j], recorded(expected)) << c.what << " frame " << j;
    }
  }
}

}  // namespace
}  // namespace pc
