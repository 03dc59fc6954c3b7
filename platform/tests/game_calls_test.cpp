// The calls game code makes through "platform/pc.h", one for each job:
// real-mode interrupts, conventional memory, keys, interrupt hooks and the
// interrupt controllers.
#include <set>
#include <vector>

#include "platform/pc.h"
#include "platform/pic.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using GameCallsTest = testing::MachineTest;

// The request is VBE function 4F01h (mode information) for mode 103h. ES names the DosMemory
// block's segment, so the BIOS writes its answer into info's own bytes, where the test reads it
// back.
TEST_F(GameCallsTest, RealModeInterruptPassesRegistersAndABuffer) {
  DosMemory info(256);
  ASSERT_TRUE(info);
  std::optional<RealModeCall> r =
      real_mode_interrupt(0x10, {.ax = 0x4F01, .cx = 0x103, .es = info.segment(), .ds = info.segment()});
  ASSERT_TRUE(r);
  // Only AX is compared: 004Fh is the VBE answer for a supported function that succeeded, and the
  // upper half of EAX is not part of it.
  EXPECT_EQ(uint16_t(r->eax), 0x004F);
  // XResolution is the little-endian word at bytes 18 and 19 of the mode information, so for mode
  // 103h it reads 800.
  EXPECT_EQ(info.bytes()[18] | info.bytes()[19] << 8, 800) << "XResolution of mode 103h";
  // 4F02h sets mode 103h, and 4F03h then reports the current mode in BX, which proves the set took
  // hold.
  r = real_mode_interrupt(0x10, {.ax = 0x4F02, .bx = 0x103});
  ASSERT_TRUE(r);
  EXPECT_EQ(uint16_t(r->eax), 0x004F);
  EXPECT_EQ(uint16_t(real_mode_interrupt(0x10, {.ax = 0x4F03})->ebx), 0x103);
}

// real_mode_interrupt goes through the vector of interrupt 31h. A null far pointer there makes it
// give an empty optional instead of an answer.
TEST_F(GameCallsTest, RealModeInterruptFailsWhenNoDpmiHostAnswers) {
  FarPtr dpmi = get_vector(0x31);
  set_vector(0x31, FarPtr{});
  EXPECT_FALSE(real_mode_interrupt(0x11, {}));
  // The saved vector is put back, so the second call succeeds and the machine is left as it was
  // found.
  set_vector(0x31, dpmi);
  EXPECT_TRUE(real_mode_interrupt(0x11, {}));
}

// What DPMI 0100h could give now, in paragraphs (it answers a refusal with it in BX).
uint16_t largest_free() {
  Regs r;
  r.ax = 0x0100;
  // FFFFh paragraphs is about 1 MiB, more than conventional memory holds, so the request is always
  // refused and BX carries the largest block left.
  r.bx = 0xFFFF;
  int86(0x31, r);
  return r.bx;
}

TEST_F(GameCallsTest, DosMemoryOwnsItsBlockUntilItEnds) {
  const uint16_t before = largest_free();
  {
    DosMemory block(1000);
    ASSERT_TRUE(block);
    // 1000 bytes round up to 63 paragraphs: 63 × 16 = 1008.
    EXPECT_EQ(block.size(), 1008u) << "whole paragraphs";
    EXPECT_EQ(block.address(), block.segment() * 16u);
    EXPECT_EQ(block.bytes().data(), linear(block.address()));
    EXPECT_NE(block.selector(), 0);
    // The move hands the block to `moved` and leaves `block` empty, so the block is freed only
    // once, when `moved` ends.
    DosMemory moved = std::move(block);
    EXPECT_FALSE(block);
    EXPECT_TRUE(moved);
    EXPECT_LT(largest_free(), before);
  }
  EXPECT_EQ(largest_free(), before) << "freed when its owner ended";
  EXPECT_FALSE(DosMemory(0));
  // 0x100000 bytes is a whole megabyte, beyond conventional memory.
  EXPECT_FALSE(DosMemory(0x100000)) << "more than conventional memory";
  // 0x10001 is one byte more than the 64 KiB a DMA page holds.
  EXPECT_FALSE(DosMemory(0x10001, DosMemory::Placement::kWithinDmaPage)) << "more than a DMA page";
}

// A block kept past its machine's power-off is forgotten, never freed in the
// machine booted after it, where its selector may name another block.
TEST_F(GameCallsTest, DosMemoryOutlivingItsMachineLeavesTheNextOneAlone) {
  DosMemory old_block(4096);
  ASSERT_TRUE(old_block);
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
  DosMemory block(4096);
  ASSERT_TRUE(block);
  const uint16_t free_now = largest_free();
  // The old selector may now name a block of this machine, so releasing it must only drop the
  // handle. The unchanged largest_free shows nothing was freed.
  old_block.release();
  EXPECT_FALSE(old_block);
  EXPECT_EQ(largest_free(), free_now) << "the new machine's blocks are as they were";
  DosMemory next(4096);
  // `next` landing elsewhere shows that `block` is still held.
  EXPECT_NE(next.address(), block.address());
}

TEST_F(GameCallsTest, DmaBuffersNeverCrossA64KiBPage) {
  // Fillers of every size in a page's worth of paragraphs push the buffer's
  // block across every position near a page boundary.
  for (uint32_t filler_paragraphs = 1; filler_paragraphs < 0x1000; filler_paragraphs += 7) {
    // Each filler is 7 paragraphs longer than the last and ends with its iteration, after the
    // buffer, so every iteration starts from the same free memory.
    DosMemory filler(filler_paragraphs * 16);
    ASSERT_TRUE(filler);
    DosMemory buffer(4096, DosMemory::Placement::kWithinDmaPage);
    ASSERT_TRUE(buffer);
    ASSERT_EQ(buffer.size(), 4096u);
    // The buffer's offset within its page plus its size may reach 0x10000 but not pass it. For
    // example, 0xF000 + 0x1000 fits, while 0xF010 + 0x1000 would cross the page.
    ASSERT_LE((buffer.address() & 0xFFFF) + buffer.size(), 0x10000u) << filler_paragraphs;
    ASSERT_EQ(buffer.address() % 16, 0u);
  }
}

void type(uint8_t scan, uint8_t ascii) {
  Regs r;
  // INT 16h AH=05h puts a keystroke into the BIOS keyboard buffer, with the scan code in CH and
  // the ASCII code in CL.
  r.ah = 0x05;
  r.ch = scan;
  r.cl = ascii;
  int86(0x16, r);
}

TEST_F(GameCallsTest, KeysComeAsKeyStrokes) {
  EXPECT_FALSE(keyboard_peek());
  type(0x1E, 'a');
  type(scan::kUp, 0);
  ASSERT_EQ(keyboard_peek(), (KeyStroke{0x1E, 'a'}));
  EXPECT_EQ(keyboard_count(), 2);
  EXPECT_EQ(keyboard_read(), (KeyStroke{0x1E, 'a'}));
  // An extended key has ASCII 0, so its word is just the scan code in the high byte.
  EXPECT_EQ(keyboard_read().word(), scan::kUp << 8);
  type(scan::kUp, 0);
  EXPECT_TRUE(dos_kbhit());
  // dos_getch gives an extended key in two reads: 0 first, then the scan code.
  EXPECT_EQ(dos_getch(), 0);
  EXPECT_EQ(dos_getch(), scan::kUp);
}

int g_hook_calls = 0;
InterruptHook g_first, g_second;

void first_handler(Regs& r) {
  // Each call appends one decimal digit, so g_hook_calls records the order in which the handlers
  // ran.
  g_hook_calls = g_hook_calls * 10 + 1;
  g_first.chain(r);
}
void second_handler(Regs& r) {
  g_hook_calls = g_hook_calls * 10 + 2;
  g_second.chain(r);
}
void plain_handler(Regs& r) { r.ax = 0x1234; }

TEST_F(GameCallsTest, HooksChainToThePreviousVectorAndRestoreItWhenTheyEnd) {
  // plain_handler sits at the bottom of the chain, so its AX value shows the chain reached it.
  set_vector(0x60, plain_handler);
  const FarPtr original = get_vector(0x60);
  g_hook_calls = 0;
  g_first = InterruptHook(0x60, first_handler);
  g_second = InterruptHook(0x60, second_handler);
  EXPECT_EQ(g_first.previous(), original);
  // The second hook's previous vector is the first hook's address, not the original handler.
  EXPECT_NE(g_second.previous(), original);
  Regs r;
  int86(0x60, r);
  // 0 × 10 + 2 = 2, then 2 × 10 + 1 = 21.
  EXPECT_EQ(g_hook_calls, 21) << "the last hook first, then down the chain";
  EXPECT_EQ(r.ax, 0x1234) << "the original handler at the end of the chain";
  // The hooks end in the reverse order of their installation, so each one puts back the vector it
  // found.
  g_second.remove();
  g_first = InterruptHook();  // ends the first hook
  EXPECT_EQ(get_vector(0x60), original);
  EXPECT_FALSE(g_first.active());
}

int g_ticks = 0;
void count_tick() { ++g_ticks; }

TEST_F(GameCallsTest, AHookEndsWithItsScope) {
  const FarPtr before = get_vector(0x1C);
  g_ticks = 0;
  {
    InterruptHook tick(0x1C, count_tick);
    EXPECT_NE(get_vector(0x1C), before);
    // At about 18.2 ticks a second, one second gives at least 18 calls.
    delay_ms(1000);
    EXPECT_GE(g_ticks, 18);
  }
  EXPECT_EQ(get_vector(0x1C), before);
  int seen = g_ticks;
  delay_ms(200);
  // With the vector restored, count_tick no longer runs.
  EXPECT_EQ(g_ticks, seen);
}

int g_irq10_calls = 0;
void irq10_handler() {
  ++g_irq10_calls;
  // IRQ 10 is on the second controller. Without this end of interrupt, that line stays blocked and
  // the later raises would not arrive.
  pic_end_of_interrupt(10);
}

TEST_F(GameCallsTest, PicCallsUnmaskAndEndAnInterruptOnEitherController) {
  // IRQs 0 to 7 map to vectors 08h + n, and IRQs 8 to 15 to 70h + (n − 8). So IRQ 5 maps to 0Dh
  // and IRQ 10 to 72h.
  EXPECT_EQ(pic_vector(5), 0x0D);
  EXPECT_EQ(pic_vector(10), 0x72);
  InterruptHook hook(pic_vector(10), irq10_handler);
  pic_unmask(10);
  EXPECT_EQ(inportb(0xA1) & 0x04, 0) << "line 2 of the second controller";
  EXPECT_EQ(inportb(0x21) & 0x04, 0) << "the cascade";
  g_irq10_calls = 0;
  for (int i = 0; i < 3; ++i) {
    raise_irq(10);
    // The delay lets the machine deliver each raised interrupt before the next one is raised.
    delay_ms(1);
  }
  EXPECT_EQ(g_irq10_calls, 3) << "each end of interrupt lets the next one in";
  pic_mask(10);
  EXPECT_NE(inportb(0xA1) & 0x04, 0);
  raise_irq(10);
  delay_ms(1);
  EXPECT_EQ(g_irq10_calls, 3);
}

}  // namespace
}  // namespace pc
