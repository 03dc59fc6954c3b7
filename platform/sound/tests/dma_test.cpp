// The 8237 as a device sees it: bytes in order from page:address, count+1 of
// them, wrapping inside the 64 KiB page, reloading or masking at terminal count.
#include <vector>

#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/ports_internal.h"
#include "platform/sound/dma.h"
#include "platform/sound/tests/sound_test_driver.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using namespace sound_test;
using DmaTest = testing::MachineTest;

struct Fetched {
  std::vector<uint32_t> addresses;  // as marked in memory
  int terminal_at = -1;             // index of the byte that reached terminal count
  int refused_at = -1;              // first fetch the channel refused
};

// Memory holds the low byte of each address near the page edges; the fetch
// reads them back to show where each byte came from.
Fetched fetch(int channel, int n) {
  std::lock_guard lock(bus_mutex());
  Fetched f;
  for (int i = 0; i < n; ++i) {
    DmaByte b = dma_fetch(channel);
    if (!b.ok) {
      f.refused_at = i;
      break;
    }
    f.addresses.push_back(b.value);
    if (b.terminal_count && f.terminal_at < 0) f.terminal_at = i;
  }
  return f;
}

void mark(uint32_t from, uint32_t to) {
  for (uint32_t a = from; a < to; ++a) poke8(a, uint8_t(a));
}

TEST_F(DmaTest, AddressWrapsInsideItsPageAndATransferIsCountPlusOneBytes) {
  mark(0x2FFF0, 0x30010);
  mark(0x20000, 0x20010);
  poke8(0x30000, 0xEE);  // what a carry into the next page would read
  program_dma(1, 0x2FFF8, 12, false);
  Fetched f = fetch(1, 20);
  std::vector<uint32_t> want = {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
                                0x00, 0x01, 0x02, 0x03};
  EXPECT_EQ(f.addresses, want);
  EXPECT_EQ(f.terminal_at, 11);
  EXPECT_EQ(f.refused_at, 12) << "single-cycle: masked at terminal count";
  EXPECT_EQ(inportb(0x08) & 0x0F, 1 << 1) << "terminal count of channel 1";
  EXPECT_EQ(inportb(0x08) & 0x0F, 0) << "cleared by the read";
}

TEST_F(DmaTest, AutoInitialiseReloadsAddressAndCount) {
  mark(0x10000, 0x10010);
  program_dma(1, 0x10004, 3, true);
  Fetched f = fetch(1, 7);
  std::vector<uint32_t> want = {4, 5, 6, 4, 5, 6, 4};
  EXPECT_EQ(f.addresses, want);
  EXPECT_EQ(f.terminal_at, 2);
  EXPECT_EQ(f.refused_at, -1);
}

TEST_F(DmaTest, EachChannelUsesItsOwnPagePort) {
  for (int channel = 0; channel < 4; ++channel) {
    uint32_t address = uint32_t(channel + 3) << 16 | 0x1230;
    poke8(address, uint8_t(0xA0 + channel));
    program_dma(channel, address, 1, false);
    EXPECT_EQ(inportb(kPagePort[channel]), channel + 3);
    Fetched f = fetch(channel, 1);
    ASSERT_EQ(f.addresses.size(), 1u);
    EXPECT_EQ(f.addresses[0], 0xA0u + channel) << "channel " << channel;
  }
}

TEST_F(DmaTest, MaskedChannelsAndWriteTransfersGiveNothing) {
  poke8(0x20000, 0x11);
  program_dma(2, 0x20000, 4, false);
  outportb(0x0A, 4 + 2);
  EXPECT_EQ(fetch(2, 1).refused_at, 0) << "masked";
  outportb(0x0A, 2);
  EXPECT_EQ(fetch(2, 1).refused_at, -1) << "unmasked again";
  outportb(0x0B, 0x44 + 2);  // device to memory: not something to play
  EXPECT_EQ(fetch(2, 1).refused_at, 0);
}

TEST_F(DmaTest, FlipFlopOrdersLowThenHighOnReadBack) {
  program_dma(3, 0x51234, 0x200, false);
  outportb(0x0C, 0);
  EXPECT_EQ(inportb(0x06), 0x34);
  EXPECT_EQ(inportb(0x06), 0x12);
  EXPECT_EQ(inportb(0x07), 0xFF);
  EXPECT_EQ(inportb(0x07), 0x01);
  // A stray single access leaves the flip-flop on the high byte; a reset puts it right.
  inportb(0x06);
  outportb(0x0C, 0);
  EXPECT_EQ(inportb(0x06), 0x34);
}

}  // namespace
}  // namespace pc
