// The examples of platform/README.md run on a booted headless machine: what
// the page shows game code doing works as the page says.
#include "readme_examples.inc"

#include <gtest/gtest.h>

#include "platform/tests/test_machine.h"

namespace {

using ReadmeExamples = pc::testing::MachineTest;

void type(uint8_t scan, uint8_t ascii) {
  pc::Regs r;
  r.ah = 0x05;
  r.ch = scan;
  r.cl = ascii;
  pc::int86(0x16, r);
}

TEST_F(ReadmeExamples, FilesFoldersAndErrors) {
  EXPECT_TRUE(readme::make_folder("SAVES"));
  EXPECT_TRUE(readme::make_folder("SAVES")) << "already there";
  EXPECT_TRUE(readme::append_line("SAVES\\LOG.TXT", "first"));
  EXPECT_TRUE(readme::append_line("SAVES\\LOG.TXT", "second"));
  std::string bytes;
  ASSERT_TRUE(readme::read_whole_file("SAVES\\LOG.TXT", &bytes));
  EXPECT_EQ(bytes, "first\r\nsecond\r\n");
  EXPECT_FALSE(readme::read_whole_file("NOTHERE.TXT", &bytes));
  EXPECT_EQ(pc::dos_last_error(), pc::kDosFileNotFound);
}

TEST_F(ReadmeExamples, KeysAndTheConsole) {
  type(pc::scan::kUp, 0);
  type(0x1E, 'a');
  type(pc::scan::kF1, 0);
  type(pc::scan::kEsc, 27);
  EXPECT_TRUE(readme::key_waiting());
  EXPECT_EQ(pc::dos_read_key(), 1000 + pc::scan::kUp);
  EXPECT_EQ(readme::read_answer(), readme::Answer::kOther);  // the a
  EXPECT_EQ(readme::read_answer(), readme::Answer::kHelp);
  EXPECT_EQ(readme::read_answer(), readme::Answer::kStop);
  type(pc::scan::kEsc, 27);
  EXPECT_FALSE(readme::ask_enter_or_escape());
  EXPECT_EQ(pc::crt::screen_char(1, 1), 'P');
}

TEST_F(ReadmeExamples, MemoryAndTheVideoBios) {
  EXPECT_EQ(readme::vesa_granularity_kb(), 64);
  EXPECT_TRUE(readme::fill_first_bank(7));
  EXPECT_EQ(pc::linear(pc::addr::kGraphicsWindow)[0x1234], 7);
  pc::DosMemory buffer = readme::make_dma_buffer();
  ASSERT_TRUE(buffer);
  EXPECT_LE((buffer.address() & 0xFFFF) + buffer.size(), 0x10000u);
}

TEST_F(ReadmeExamples, HandlersAndTime) {
  const pc::FarPtr before = pc::get_vector(0x1C);
  readme::g_ticks = 0;
  readme::count_ticks_for_a_second();
  EXPECT_GE(readme::g_ticks.load(), 18);
  EXPECT_EQ(pc::get_vector(0x1C), before);
  {
    pc::InterruptHook hook = readme::start_sound_interrupt();
    EXPECT_EQ(pc::inportb(0x21) & 0x20, 0) << "IRQ 5 unmasked";
    EXPECT_NE(pc::get_vector(0x0D), before);
  }
  uint32_t t = pc::bios_ticks();
  readme::wait_for_tick();
  EXPECT_EQ(pc::bios_ticks(), t + 1);
  EXPECT_EQ(readme::clock_text(), "08:00");
}

}  // namespace
