// The card driven the way the game's driver drives it: reset, version, time
// constant, a DPMI buffer, DMA, block size, auto-initialise output and an IRQ 5
// handler that refills the half just played; the record must hold exactly what
// the handler wrote, in order, each byte once.
#include <cstdlib>
#include <vector>

#include "platform/clock_internal.h"
#include "platform/sound/speaker.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;

// A sequence in which a lost, repeated or swapped byte shows.
uint8_t pattern(int64_t n) { return uint8_t((n * 37 + n / 251) ^ 0x55); }

class SoundProgramTest : public testing::MachineTest {
 protected:
  void Configure(Config& c) override { c.audio_path = (drive() / "sound.wav").string(); }
};

struct DoubleBuffer {
  DosMemory buffer;
  int half = 0;          // the half that plays next
  int64_t written = 0;   // pattern bytes put into the buffer so far
  int calls = 0;

  void fill(int which) {
    for (int i = 0; i < kBlockBytes; ++i) buffer.bytes()[which * kBlockBytes + i] = pattern(written++);
  }
};

TEST_F(SoundProgramTest, AutoInitialiseHandlerRefillsEachBlockAndTheRecordHoldsItsBytes) {
  ASSERT_TRUE(dsp_reset());
  dsp_write(0xE1);
  EXPECT_EQ(dsp_read(), 4);
  EXPECT_EQ(dsp_read(), 5);

  DoubleBuffer db;
  db.buffer = allocate_dma_buffer();
  ASSERT_LE((db.buffer.address() & 0xFFFF) + 1024, 0x10000u);
  db.fill(0);
  db.fill(1);

  set_vector(0x0D, register_handler([&db](Regs&) {
    ++db.calls;
    db.fill(db.half);
    db.half ^= 1;
    acknowledge();
  }));
  disable();
  outportb(0x21, uint8_t(inportb(0x21) | 1 << 5));
  pic_unmask(5);
  enable();

  program_dma(1, db.buffer.address(), 1024, true);
  start_auto_init_output();

  // Block ends come every 512 * 45 us = 23.04 ms, the first one exactly then.
  advance_ns(kBlockNs22k - 1);
  EXPECT_EQ(db.calls, 0);
  advance_ns(1);
  EXPECT_EQ(db.calls, 1);
  advance_ns(1'000'000'000 - kBlockNs22k);
  EXPECT_EQ(db.calls, 43);

  power_off();  // closes the record with its final sizes
  std::vector<int16_t> samples = wav_samples(drive() / "sound.wav");
  ASSERT_EQ(samples.size(), frames_in(1'000'000'000)) << "one second of frames";
  // At the game's rate frame j is the card's byte j: none lost, none repeated.
  std::vector<int16_t> expected;
  for (int64_t j = 0; j < int64_t(samples.size()); ++j) expected.push_back(recorded(pattern(j)));
  EXPECT_EQ(samples, expected);
  // Byte for byte, header included.
  EXPECT_EQ(read_bytes(drive() / "sound.wav"), expected_wav(expected));
}

// DSP 1.05 has no auto-initialise: the driver restarts a single-cycle transfer of
// one half from its handler, then fills that half. The card fetches each byte as
// it plays it, so the bytes written after the restart command are the ones heard.
TEST_F(SoundProgramTest, SingleCycleOnDsp105GivesOneInterruptAndStopsUntilRestarted) {
  Config c = base_config();
  c.audio_path = (drive() / "single.wav").string();
  c.dsp_version = 0x0105;
  ASSERT_NO_FATAL_FAILURE(Reboot(c));
  ASSERT_TRUE(dsp_reset());
  dsp_write(0xE1);
  EXPECT_EQ(dsp_read(), 1);
  EXPECT_EQ(dsp_read(), 5);

  DosMemory buffer = allocate_dma_buffer();
  std::memset(buffer.bytes().data(), 0x90, 512);
  int calls = 0;
  bool restart = false;
  set_vector(0x0D, register_handler([&](Regs&) {
    ++calls;
    if (restart) {
      program_dma(1, buffer.address(), 512, false);
      dsp_write(0x14);
      dsp_write(0xFF);
      dsp_write(0x01);
      std::memset(buffer.bytes().data(), 0xB0, 512);  // after the command: still in time
    }
    acknowledge();
  }));
  pic_unmask(5);

  // 1Ch needs DSP 2.00: ignored here, nothing plays and nothing interrupts.
  program_dma(1, buffer.address(), 512, false);
  dsp_write(0x40);
  dsp_write(kTimeConstant22k);
  dsp_write(0xD1);
  dsp_write(0x1C);
  advance_ns(100'000'000);
  EXPECT_EQ(calls, 0);

  const Nanos start = now_ns();
  dsp_write(0x14);
  dsp_write(0xFF);
  dsp_write(0x01);
  advance_ns(1'000'000'000);
  EXPECT_EQ(calls, 1) << "one interrupt at the end of the block, then silence";

  const Nanos restart_at = now_ns();
  restart = true;
  program_dma(1, buffer.address(), 512, false);
  dsp_write(0x14);
  dsp_write(0xFF);
  dsp_write(0x01);
  advance_ns(kBlockNs22k);
  EXPECT_EQ(calls, 2);
  advance_ns(kBlockNs22k);
  EXPECT_EQ(calls, 3) << "the handler's restart keeps the card going";
  restart = false;
  const Nanos end = now_ns();
  advance_ns(kBlockNs22k * 3);
  EXPECT_EQ(calls, 4);

  power_off();
  std::vector<int16_t> samples = wav_samples(drive() / "single.wav");
  auto frame_of = [](Nanos t) { return size_t(t / kFrameNs) + 1; };
  ASSERT_GT(samples.size(), frame_of(end) + 2 * 512);
  EXPECT_EQ(samples[frame_of(start)], recorded(0x90));
  EXPECT_EQ(samples[frame_of(start + kBlockNs22k) + 2], 0) << "stopped after its block";
  EXPECT_EQ(samples[frame_of(restart_at) + 2], recorded(0x90));
  EXPECT_EQ(samples[frame_of(restart_at + kBlockNs22k) + 2], recorded(0xB0))
      << "bytes written after the restart command are heard";
  EXPECT_EQ(samples[frame_of(end + kBlockNs22k) + 2], 0);
}

// The DOS exit ends the process at once; the record must still be complete.
TEST_F(SoundProgramTest, RecordIsCompleteWhenTheProgramEndsThroughExit) {
  const auto path = drive() / "exit.wav";
  EXPECT_EXIT(
      {
        Config c = base_config();
        c.audio_path = path.string();
        power_off();
        if (!boot(c)) std::_Exit(99);
        speaker_sound(441);
        delay_ms(100);
        exit_program(7);
      },
      ::testing::ExitedWithCode(7), "");
  std::vector<int16_t> samples = wav_samples(path);
  ASSERT_EQ(samples.size(), frames_in(100'000'000));
  EXPECT_NE(samples[10], 0);
}

}  // namespace
}  // namespace pc
