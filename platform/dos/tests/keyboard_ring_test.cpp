// The BIOS keyboard ring as programs reach it: int 16h, the DOS console reads of
// int 21h, and the head and tail words in the BIOS data area, all on one ring.
#include <string>
#include <vector>

#include "platform/bios/keyboard_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"

namespace pc {
namespace {

using KeyboardRingTest = testing::MachineTest;

constexpr uint16_t kZeroFlag = 0x40;

Regs call(uint8_t number, uint16_t ax, uint16_t cx = 0) {
  Regs r;
  r.ax = ax;
  r.cx = cx;
  int86(number, r);
  return r;
}

TEST_F(KeyboardRingTest, FifteenKeysFitAndEveryReaderTakesFromTheSameRing) {
  for (int i = 0; i < 15; ++i)
    ASSERT_EQ(call(0x16, 0x0500, uint16_t(30 << 8 | ('a' + i))).al, 0) << "key " << i;
  EXPECT_EQ(call(0x16, 0x0500, 48 << 8 | 'x').al, 1) << "the sixteenth is refused";
  EXPECT_EQ(keyboard_count(), 15);

  Regs r = call(0x16, 0x0100);
  EXPECT_EQ(r.flags & kZeroFlag, 0);
  EXPECT_EQ(r.ax, 30 << 8 | 'a');
  EXPECT_EQ(call(0x16, 0x0000).ax, 30 << 8 | 'a') << "the test did not take it";
  EXPECT_EQ(call(0x21, 0x0700).al, 'b');
  EXPECT_EQ(call(0x21, 0x0B00).al, 0xFF);
  EXPECT_EQ(keyboard_count(), 13);

  // A program empties the ring the way DOS programs do: head := tail.
  poke16(addr::kKeyboardHead, peek16(addr::kKeyboardTail));
  EXPECT_EQ(keyboard_count(), 0);
  EXPECT_EQ(call(0x16, 0x0100).flags & kZeroFlag, kZeroFlag);

  // The emptied ring takes fifteen more, across its wrap.
  for (int i = 0; i < 15; ++i) ASSERT_EQ(call(0x16, 0x0500, uint16_t(i)).al, 0) << "key " << i;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(call(0x16, 0x0000).ax, i);
}

TEST_F(KeyboardRingTest, ConsoleReadsGiveExtendedKeysAsZeroAndTheirScanCode) {
  struct Case {
    KeyStroke stored;
    std::vector<int> codes;  // what int 21h AH=07h hands out, call by call
    int whole;               // what dos_read_key gives for the same key
  };
  const Case cases[] = {
      {{scan::kUp, 0}, {0, 72}, 1072},
      {{scan::kF10, 0}, {0, 68}, 1068},
      {key_alt_letter('x'), {0, 45}, 1045},
      {{scan::kPgDn, 0xE0}, {0, 81}, 1081},  // a grey key of the enhanced keyboard
      {{0, 0xE0}, {0xE0}, 0xE0},             // the character alpha, typed
      {key_for_char('q'), {'q'}, 'q'},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(keyboard_store(c.stored.scan, c.stored.ascii));
    for (int code : c.codes) EXPECT_EQ(call(0x21, 0x0700).al, code) << int(c.stored.scan);
    EXPECT_EQ(keyboard_count(), 0);
    ASSERT_TRUE(keyboard_store(c.stored.scan, c.stored.ascii));
    const int whole = dos_read_key();
    EXPECT_EQ(whole, c.whole) << int(c.stored.scan);
    EXPECT_EQ(is_extended_key(whole), c.codes.size() == 2);
    EXPECT_EQ(key_byte(whole), c.codes.back()) << "its own byte, the last the console hands out";
    EXPECT_FALSE(dos_kbhit()) << "read whole: no half of it waits";
  }
}

TEST_F(KeyboardRingTest, ReadWithEchoShowsCharactersButNotTheHalvesOfAnExtendedKey) {
  for (KeyStroke k : {KeyStroke{scan::kUp, 0}, key_for_char('q')}) ASSERT_TRUE(keyboard_store(k.scan, k.ascii));
  EXPECT_EQ(call(0x21, 0x0100).al, 0);
  EXPECT_EQ(call(0x21, 0x0100).al, scan::kUp);
  EXPECT_EQ(call(0x21, 0x0100).al, 'q');
  EXPECT_EQ(text_cells()[0], 'q') << "only the q was echoed, at the first cell";
  EXPECT_EQ(text_cursor().column, 2);
}

}  // namespace
}  // namespace pc
