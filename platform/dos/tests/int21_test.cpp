// The int 21h register interface: date and time from the machine's clock, file
// calls, vectors, the version and keyboard line input.
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/clock_internal.h"
#include "platform/dos/dos_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using testing::read_file;
using testing::write_file;

class Int21Test : public testing::MachineTest {
 protected:
  void Configure(Config& c) override { c.clock_start = "2024-02-28T23:59:58"; }

  static constexpr uint16_t kSeg = 0x2000;  // the test's buffers in conventional memory
  Regs call(uint16_t ax, Regs r = Regs()) {
    r.ax = ax;
    int86(0x21, r);
    return r;
  }
  void put_string(uint16_t offset, const char* text) {
    std::memcpy(real_ptr(kSeg, offset), text, std::strlen(text) + 1);
  }
  // int 21h AH=40h: writes `text` to `handle` from a buffer at kSeg:0100h.
  Regs write_text(uint16_t handle, const char* text) {
    put_string(0x100, text);
    Regs r;
    r.bx = handle;
    r.cx = uint16_t(std::strlen(text));
    r.ds = kSeg;
    r.dx = 0x100;
    return call(0x4000, r);
  }
};

TEST_F(Int21Test, DateAndTimeComeFromTheVirtualClock) {
  Regs r = call(0x2A00);
  EXPECT_EQ(r.cx, 2024);
  EXPECT_EQ(r.dh, 2);
  EXPECT_EQ(r.dl, 28);
  EXPECT_EQ(r.al, 3) << "a Wednesday";
  delay_ms(3'250);  // over midnight into the leap day
  r = call(0x2C00);
  EXPECT_EQ(r.ch, 0);
  EXPECT_EQ(r.cl, 0);
  EXPECT_EQ(r.dh, 1);
  EXPECT_EQ(r.dl, 25);
  r = call(0x2A00);
  EXPECT_EQ(r.dh, 2);
  EXPECT_EQ(r.dl, 29);
}

TEST_F(Int21Test, SettingDateAndTimeMovesTheWallClockOnly) {
  Regs r;
  r.cx = 1995;
  r.dh = 6;
  r.dl = 15;
  EXPECT_EQ(call(0x2B00, r).al, 0);
  r = Regs();
  r.ch = 12;
  r.cl = 30;
  r.dh = 0;
  EXPECT_EQ(call(0x2D00, r).al, 0);
  std::tm t = wall_clock();
  EXPECT_EQ(t.tm_year, 95);
  EXPECT_EQ(t.tm_mon, 5);
  EXPECT_EQ(t.tm_mday, 15);
  EXPECT_EQ(t.tm_hour, 12);
  EXPECT_EQ(t.tm_min, 30);
  struct Bad {
    uint16_t ax, cx, dx;
  };
  for (Bad bad : {Bad{0x2B00, 2023, 0x021D}, Bad{0x2B00, 1979, 0x0101}, Bad{0x2B00, 2000, 0x0D01},
                  Bad{0x2D00, 0x1800, 0}, Bad{0x2D00, 0x0C3C, 0}}) {
    r = Regs();
    r.cx = bad.cx;
    r.dx = bad.dx;
    EXPECT_EQ(call(bad.ax, r).al, 0xFF) << std::hex << bad.ax << " " << bad.cx << " " << bad.dx;
  }
  EXPECT_EQ(wall_clock().tm_year, 95) << "refused settings change nothing";
}

TEST_F(Int21Test, VersionIsSixTwentyTwo) {
  Regs r = call(0x3000);
  EXPECT_EQ(r.al, 6);
  EXPECT_EQ(r.ah, 22);
}

TEST_F(Int21Test, FileCallsThroughRegisters) {
  put_string(0, "SAVE.DAT");
  Regs r;
  r.ds = kSeg;
  r.dx = 0;
  r = call(0x3C00, r);
  ASSERT_FALSE(r.carry());
  uint16_t handle = r.ax;
  r = write_text(handle, "AB\nCD");
  EXPECT_EQ(r.ax, 5);
  r = Regs();
  r.bx = handle;
  r.cx = 0xFFFF;
  r.dx = 0xFFFE;  // -2 from the end
  r = call(0x4202, r);
  EXPECT_EQ(r.dx << 16 | r.ax, 3);
  r = Regs();
  r.bx = handle;
  r.cx = 0;  // writing nothing cuts the file here
  r = call(0x4000, r);
  EXPECT_FALSE(r.carry());
  r = Regs();
  r.bx = handle;
  call(0x3E00, r);
  EXPECT_EQ(read_file(drive() / "SAVE.DAT"), "AB\n") << "raw bytes: no CR added";

  // Rename takes the new name from ES:DI, and a flat pointer may stand for DS:DX.
  put_string(0x200, "save.bak");
  char old_name[] = "save.dat";
  r = Regs();
  r.ptr = old_name;
  r.es = kSeg;
  r.di = 0x200;
  r = call(0x5600, r);
  ASSERT_FALSE(r.carry()) << r.ax;
  EXPECT_EQ(read_file(drive() / "save.bak"), "AB\n");

  r = Regs();
  r.ptr = old_name;
  r = call(0x3D00, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, kDosFileNotFound);
  r = Regs();
  r.bx = 77;
  r = call(0x3E00, r);
  EXPECT_EQ(r.ax, kDosInvalidHandle);

  // A name that runs off the end of the first megabyte is refused, not overread.
  std::memset(linear(0xFFFF0), 'A', 16);
  r = Regs();
  r.ds = 0xFFFF;
  r.dx = 0;
  r = call(0x3D00, r);
  EXPECT_TRUE(r.carry());
}

// DOS positions are 32 bits: a seek that would pass 4 GiB fails, leaves the
// position where it was, and a write cannot make the file longer.
TEST_F(Int21Test, SeeksStayInsideTheThirtyTwoBitRange) {
  put_string(0, "BIG.DAT");
  Regs r;
  r.ds = kSeg;
  r = call(0x3C00, r);
  ASSERT_FALSE(r.carry());
  uint16_t handle = r.ax;
  auto seek = [&](uint8_t origin, uint32_t offset) {
    Regs s;
    s.bx = handle;
    s.cx = uint16_t(offset >> 16);
    s.dx = uint16_t(offset);
    return call(uint16_t(0x4200 | origin), s);
  };
  auto position = [&](const Regs& s) { return uint32_t(s.dx) << 16 | s.ax; };
  r = seek(kDosSeekSet, 0xFFFFFFF0u);
  ASSERT_FALSE(r.carry());
  EXPECT_EQ(position(r), 0xFFFFFFF0u);
  r = seek(kDosSeekCur, 0x7FFFFFFF);  // would be 6 GiB
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, kDosInvalidFunction);
  r = seek(kDosSeekCur, 0x10);  // exactly 4 GiB: one past the last position
  EXPECT_TRUE(r.carry());
  r = seek(kDosSeekCur, 0);
  EXPECT_EQ(position(r), 0xFFFFFFF0u) << "a failed seek keeps the position";
  r = seek(kDosSeekCur, 0x0F);
  ASSERT_FALSE(r.carry());
  EXPECT_EQ(position(r), 0xFFFFFFFFu);

  // A file holds at most 4 GiB less one byte: one byte before the last
  // position still fits, the second not.
  r = seek(kDosSeekCur, 0xFFFFFFFFu);  // -1
  ASSERT_FALSE(r.carry());
  r = write_text(handle, "xy");
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(r.ax, 1);
  EXPECT_EQ(std::filesystem::file_size(drive() / "BIG.DAT"), 0xFFFFFFFFu);
  r = seek(kDosSeekEnd, 0);
  EXPECT_EQ(position(r), 0xFFFFFFFFu);
  r = seek(kDosSeekEnd, 1);
  EXPECT_TRUE(r.carry());
  r = seek(kDosSeekSet, 0);
  r = seek(kDosSeekCur, 0xFFFFFFFFu);  // -1 from the start
  EXPECT_TRUE(r.carry());

  // The run-time's lseek takes the same range.
  EXPECT_EQ(dos_lseek(handle, 0x100000000L, kDosSeekSet), -1);
  EXPECT_EQ(dos_last_error(), kDosInvalidFunction);
  EXPECT_EQ(dos_lseek(handle, 5, kDosSeekSet), 5);
  EXPECT_EQ(dos_lseek(handle, 0xFFFFFFFFL, kDosSeekCur), -1);
  EXPECT_EQ(dos_tell(handle), 5);
  EXPECT_EQ(dos_chsize(handle, 0x100000000L), -1);
  dos_close(handle);
}

TEST_F(Int21Test, FoldersThroughRegisters) {
  put_string(0, "WORLD");
  Regs r;
  r.ds = kSeg;
  r = call(0x3900, r);
  ASSERT_FALSE(r.carry());
  r = Regs();
  r.ds = kSeg;
  r = call(0x3B00, r);
  ASSERT_FALSE(r.carry());
  r = Regs();
  r.dl = 0;
  r.ds = kSeg;
  r.si = 0x100;
  r = call(0x4700, r);
  ASSERT_FALSE(r.carry());
  EXPECT_STREQ(reinterpret_cast<const char*>(real_ptr(kSeg, 0x100)), "WORLD");
  EXPECT_EQ(call(0x1900).al, 2) << "drive C:";
}

TEST_F(Int21Test, VectorsSetAndGet) {
  Regs r;
  r.al = 0x65;
  r.ds = 0x1234;
  r.dx = 0x5678;
  call(0x2565, r);
  r = call(0x3565);
  EXPECT_EQ(r.es, 0x1234);
  EXPECT_EQ(r.bx, 0x5678);
}

TEST_F(Int21Test, LineInputEditsAndHandleZeroGivesLines) {
  for (char c : std::string("abx\bd\r")) keyboard_store(key_for_char(uint8_t(c)).scan, uint8_t(c));
  uint8_t* buffer = real_ptr(kSeg, 0);
  buffer[0] = 10;
  Regs r;
  r.ds = kSeg;
  call(0x0A00, r);
  EXPECT_EQ(buffer[1], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 2), 4), "abd\r");

  for (char c : std::string("hi\r")) keyboard_store(key_for_char(uint8_t(c)).scan, uint8_t(c));
  char line[16];
  EXPECT_EQ(dos_read(kStdIn, line, sizeof line), 3);
  EXPECT_EQ(std::string(line, 3), "hi\n");
}

TEST_F(Int21Test, MemoryBlocksCanBeHadAndGivenBack) {
  Regs r;
  r.bx = 0x100;
  r = call(0x4800, r);
  ASSERT_FALSE(r.carry());
  uint16_t segment = r.ax;
  r = Regs();
  r.es = segment;
  EXPECT_FALSE(call(0x4900, r).carry());
  EXPECT_TRUE(call(0x4900, r).carry()) << "freed twice";
  r = Regs();
  r.bx = 0xFFFF;
  EXPECT_TRUE(call(0x4800, r).carry());
}

}  // namespace
}  // namespace pc
