// DOS function calls (int 21h): decodes the registers and calls the typed DOS
// services; also installs and removes the DOS side of the machine.
//
// Buffers and names: DS:DX (DS:SI for 47h) in conventional memory, or, when the
// caller gives a flat pointer in Regs::ptr, that pointer in place of it. The
// new name of 56h is always at ES:DI. A DTA set through Regs::ptr comes back
// from 2Fh in Regs::ptr (ES:BX = 0:0). Every conventional-memory buffer is
// checked against the end of the first megabyte.
//
// AH  00-0C console   0E select drive   19 current drive   1A/2F DTA
// AH  25/35 vectors   2A-2D date/time   30 version         36 free space
// AH  39/3A/3B/47 folders   3C-43 files   44 device info   48/49/4A memory
// AH  4B exec   4C exit   4D return code   4E/4F search   56 rename   5B create new
#include <cstring>
#include <map>
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/clock_internal.h"
#include "platform/devices.h"
#include "platform/dos/dos_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

// Bit 6 of the FLAGS word, which function 06h sets when no key is waiting and clears when it
// returns one.
constexpr uint16_t kZeroFlag = 0x40;
// Function 30h reports these as AL = major and AH = minor.
constexpr uint8_t kDosMajor = 6, kDosMinor = 22;
constexpr uint8_t kOemMicrosoft = 0xFF;
constexpr uint8_t kLastDrive = 3;  // A:, B: and C: as far as select-drive tells
constexpr uint8_t kDateTimeRefused = 0xFF;
constexpr int kInvalidBlock = 9;  // DOS error: memory block address invalid
// DOS's own default disk transfer area, in the free bytes below the first
// block DPMI hands out.
constexpr FarPtr kDefaultDta{0x0080, 0x0050};
// Bytes a search result takes in the DTA; fill_dta clears all of them, and 1Ah takes a
// conventional-memory DTA only if this many bytes fit below the end of memory.
constexpr uint32_t kDtaSize = 43;
// Size of the 47h buffer; it must also hold the terminating zero, so a folder path of 64
// characters is refused.
constexpr uint32_t kCwdBufferSize = 64;
// Upper bound on a 09h string, so text with no '$' stops after 64 KiB, flat or not.
constexpr uint32_t kMaxDollarString = 0x10000;

// DTA layout of a directory search.
constexpr uint32_t kDtaSearchId = 1;  // in the reserved bytes
// Offsets in the DTA where fill_dta puts the attribute, time, date, size and name. The name runs
// from 0x1E to 0x29, so byte 0x2A, the last of the 43, stays zero as its terminator.
constexpr uint32_t kDtaAttrib = 0x15, kDtaTime = 0x16, kDtaDate = 0x18, kDtaFileSize = 0x1A, kDtaName = 0x1E;
constexpr int kDtaNameMax = 12;       // "FILENAME.EXT"

// When set, it takes the place of g_dta in dta() until 1Ah sets a conventional-memory DTA.
uint8_t* g_dta_host = nullptr;  // a flat DTA set through Regs::ptr
FarPtr g_dta = kDefaultDta;
// 49h finds the selector here by ES; a segment not in the map, or freed already, fails with
// kInvalidBlock.
std::map<uint16_t, uint16_t> g_dos_block_selectors;  // segment -> DPMI selector of AH=48h blocks

void succeed(Regs& r) { r.set_carry(false); }
// DOS convention: the error code goes in AX and the carry flag is set.
void fail(Regs& r, int code) {
  r.ax = uint16_t(code);
  r.set_carry(true);
}
// Changes only the zero-flag bit and keeps the other flags.
void set_zero_flag(Regs& r, bool on) { r.flags = uint16_t(on ? r.flags | kZeroFlag : r.flags & ~kZeroFlag); }

// A buffer of `size` bytes at seg:off, or nullptr when it would run past 1 MiB.
uint8_t* real_buffer(uint16_t segment, uint16_t offset, uint32_t size) {
  // Linear address of segment:offset, e.g. 1234h:0010h gives 12350h; the whole buffer, not just
  // its start, must fit.
  uint32_t at = uint32_t(segment) * 16 + offset;
  return at + size <= kMemorySize ? linear(at) : nullptr;
}

uint8_t* buffer_dx(Regs& r, uint32_t size) {
  // With a flat pointer, `size` is not consulted.
  return r.ptr ? static_cast<uint8_t*>(r.ptr) : real_buffer(r.ds, r.dx, size);
}

// A zero-terminated name; false when it has no end within the allowed length.
bool read_name(const Regs& r, uint16_t segment, uint16_t offset, bool flat_allowed, std::string* out) {
  out->clear();
  // Only names at DS:DX may come through Regs::ptr; the new name of 56h passes false.
  if (flat_allowed && r.ptr) {
    const char* p = static_cast<const char*>(r.ptr);
    // Looks at one byte past the limit, so a name with no zero within kDosMaxPath + 1 bytes fails.
    size_t n = strnlen(p, kDosMaxPath + 1);
    if (n > kDosMaxPath) return false;
    out->assign(p, n);
    return true;
  }
  uint32_t at = uint32_t(segment) * 16 + offset;
  // Accepts a zero found at index kDosMaxPath or earlier; running past that or off the end of
  // memory returns false.
  for (uint32_t i = 0; i <= kDosMaxPath && at + i < kMemorySize; ++i) {
    char c = char(peek8(at + i));
    if (!c) return true;
    *out += c;
  }
  return false;
}

bool name_dx(Regs& r, std::string* out) { return read_name(r, r.ds, r.dx, true, out); }

// Handle calls: -1 means the code is in dos_last_error().
void answer_handle_call(Regs& r, long result) {
  // Otherwise AX gets the handle or byte count, truncated to 16 bits.
  if (result < 0) fail(r, dos_last_error());
  else {
    r.ax = uint16_t(result);
    succeed(r);
  }
}
void answer_code(Regs& r, int code) {
  if (code) fail(r, code);
  else succeed(r);
}

uint8_t* dta() { return g_dta_host ? g_dta_host : linear(g_dta.linear()); }

void fill_dta(const DosFindData& f) {
  uint8_t* d = dta();
  // Clearing first leaves the name zero-terminated when shorter than 12 characters, and zeroes
  // every unused reserved byte.
  std::memset(d, 0, kDtaSize);
  d[0] = 3;  // drive C:, as DOS keeps it
  // The search id kept here is what 4Fh reads back to continue the search.
  std::memcpy(d + kDtaSearchId, &f.search, sizeof f.search);
  d[kDtaAttrib] = f.attrib;
  std::memcpy(d + kDtaTime, &f.wr_time, 2);
  std::memcpy(d + kDtaDate, &f.wr_date, 2);
  std::memcpy(d + kDtaFileSize, &f.size, 4);
  std::memcpy(d + kDtaName, f.name, std::min<size_t>(std::strlen(f.name), kDtaNameMax));
}

bool valid_date(int year, int month, int day) {
  // February is listed with 29 days so the range check lets 29 February through; the leap test
  // below decides it.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
    return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // E.g. 2023-02-29 passes the table (29 <= 29) but is refused: month 2, day over 28, 2023 not
  // leap. 2000 is leap through the 400 rule.
  return month != 2 || day <= 28 || leap;
}

void console_call(Regs& r) {
  switch (r.ah) {
    case 0x01: r.al = uint8_t(dos_getche()); break;
    case 0x02: dos_putch(r.dl); r.al = r.dl; break;
    case 0x06:
      // DL = FFh asks for input without waiting; any other DL is written out.
      if (r.dl != 0xFF) {
        dos_putch(r.dl);
        r.al = r.dl;
      } else if (dos_kbhit()) {
        r.al = uint8_t(dos_getch());
        set_zero_flag(r, false);
      } else {
        r.al = 0;
        set_zero_flag(r, true);
      }
      break;
    case 0x07:
    case 0x08: r.al = uint8_t(dos_getch()); break;
    case 0x09: {
      uint32_t at = uint32_t(r.ds) * 16 + r.dx;
      const char* flat = static_cast<const char*>(r.ptr);
      for (uint32_t i = 0; i < kMaxDollarString; ++i) {
        // Only a conventional-memory string is stopped by the end of memory; a flat one is bounded
        // by kMaxDollarString alone.
        if (!flat && at + i >= kMemorySize) break;
        char c = flat ? flat[i] : char(peek8(at + i));
        if (c == '$') break;
        dos_putch(c);
      }
      r.al = '$';
      break;
    }
    case 0x0A: {
      // buffer[0] is the capacity, buffer[1] receives the count, text starts at buffer[2].
      uint8_t* buffer = r.ptr ? static_cast<uint8_t*>(r.ptr) : real_buffer(r.ds, r.dx, 2);
      if (!buffer || buffer[0] == 0) break;
      // Rechecks now that the capacity is known. E.g. capacity 10: up to 9 characters are read and
      // the CR lands at buffer[11], inside the 12 bytes checked.
      if (!r.ptr && !real_buffer(r.ds, r.dx, 2u + buffer[0])) break;
      int n = dos_read_line(reinterpret_cast<char*>(buffer + 2), buffer[0] - 1);
      buffer[1] = uint8_t(n);
      buffer[2 + n] = '\r';
      break;
    }
    case 0x0B: r.al = dos_kbhit() ? 0xFF : 0x00; break;
  }
}

void date_time_call(Regs& r) {
  std::tm now = wall_clock();
  switch (r.ah) {
    case 0x2A:
      r.al = uint8_t(now.tm_wday);
      r.cx = uint16_t(now.tm_year + 1900);
      r.dh = uint8_t(now.tm_mon + 1);
      r.dl = uint8_t(now.tm_mday);
      break;
    case 0x2B:
      if (!valid_date(r.cx, r.dh, r.dl)) {
        r.al = kDateTimeRefused;
        break;
      }
      now.tm_year = r.cx - 1900;
      now.tm_mon = r.dh - 1;
      now.tm_mday = r.dl;
      set_wall_clock(now);
      r.al = 0;
      break;
    case 0x2C:
      r.ch = uint8_t(now.tm_hour);
      r.cl = uint8_t(now.tm_min);
      r.dh = uint8_t(now.tm_sec);
      // Hundredths come from the centisecond counter, not from the wall clock.
      r.dl = uint8_t(centiseconds() % 100);
      break;
    case 0x2D:
      // DL is only range-checked; the seconds set are whole.
      if (r.ch > 23 || r.cl > 59 || r.dh > 59 || r.dl > 99) {
        r.al = kDateTimeRefused;
        break;
      }
      now.tm_hour = r.ch;
      now.tm_min = r.cl;
      now.tm_sec = r.dh;
      set_wall_clock(now);
      r.al = 0;
      break;
  }
}

void file_call(Regs& r) {
  std::string name;
  // Only these calls take a name at DS:DX (for 56h, the old name); an unreadable name fails before
  // anything is touched.
  bool named = r.ah == 0x3C || r.ah == 0x3D || r.ah == 0x41 || r.ah == 0x43 || r.ah == 0x56 || r.ah == 0x5B;
  if (named && !name_dx(r, &name)) return fail(r, kDosPathNotFound);
  switch (r.ah) {
    case 0x3C: {
      int handle = dos_creat(name.c_str(), kOpenBinary);
      // The read-only attribute is applied after creation, and only when it succeeded; other bits
      // of CX are not applied.
      if (handle >= 0 && (r.cx & kAttrReadOnly)) dos_setfileattr(name.c_str(), kAttrReadOnly);
      return answer_handle_call(r, handle);
    }
    case 0x3D:
      // An access value with every bit of the mask set is refused.
      if ((r.al & kOpenAccessMask) == kOpenAccessMask) return fail(r, kDosInvalidAccess);
      return answer_handle_call(r, dos_open(name.c_str(), (r.al & kOpenAccessMask) | kOpenBinary));
    case 0x5B:
      return answer_handle_call(
          r, dos_open(name.c_str(), kOpenReadWrite | kOpenCreate | kOpenExclusive | kOpenBinary));
    case 0x3E: return answer_handle_call(r, dos_close(r.bx));
    case 0x68: return answer_handle_call(r, dos_commit(r.bx));
    case 0x3F:
    case 0x40: {
      uint8_t* buffer = buffer_dx(r, r.cx);
      if (!buffer) return fail(r, kDosAccessDenied);
      return answer_handle_call(r, r.ah == 0x3F ? dos_read_raw(r.bx, buffer, r.cx)
                                                : dos_write_raw(r.bx, buffer, r.cx));
    }
    case 0x41: return answer_handle_call(r, dos_unlink(name.c_str()));
    case 0x42: {
      // CX:DX form one 32-bit offset: unsigned from the start, signed otherwise, so CX = FFFFh, DX
      // = FFFEh from the current place moves back 2.
      uint32_t raw = uint32_t(r.cx) << 16 | r.dx;
      long offset = r.al == kDosSeekSet ? long(raw) : long(int32_t(raw));
      long at = dos_lseek(r.bx, offset, r.al);
      if (at < 0) return fail(r, dos_last_error());
      r.ax = uint16_t(at);
      // The new position returns split across DX:AX.
      r.dx = uint16_t(uint32_t(at) >> 16);
      return succeed(r);
    }
    case 0x43: {
      if (r.al == 0x00) {
        unsigned attributes = 0;
        int err = dos_getfileattr(name.c_str(), &attributes);
        if (!err) r.cx = uint16_t(attributes);
        return answer_code(r, err);
      }
      if (r.al == 0x01) return answer_code(r, dos_setfileattr(name.c_str(), r.cx));
      return fail(r, kDosInvalidFunction);
    }
    case 0x44: {
      // Setting device information only validates the handle; nothing changes.
      if (r.al == 0x01) return answer_code(r, dos_device_info(r.bx) < 0 ? kDosInvalidHandle : 0);
      if (r.al != 0x00) return fail(r, kDosInvalidFunction);
      int info = dos_device_info(r.bx);
      if (info < 0) return fail(r, kDosInvalidHandle);
      r.dx = uint16_t(info);
      return succeed(r);
    }
    case 0x56: {
      std::string new_name;
      if (!read_name(r, r.es, r.di, false, &new_name)) return fail(r, kDosPathNotFound);
      return answer_handle_call(r, dos_rename(name.c_str(), new_name.c_str()));
    }
  }
}

void folder_call(Regs& r) {
  std::string name;
  switch (r.ah) {
    case 0x39:
    case 0x3A:
    case 0x3B:
      if (!name_dx(r, &name)) return fail(r, kDosPathNotFound);
      return answer_code(r, r.ah == 0x39   ? dos_mkdir(name.c_str())
                            : r.ah == 0x3A ? dos_rmdir(name.c_str())
                                           : dos_chdir(name.c_str()));
    case 0x47: {
      // DL is 0 for the current drive or 1-based, so only C: is answered.
      if (r.dl != 0 && r.dl != kDosDriveC + 1) return fail(r, kDosInvalidDrive);
      uint8_t* out = r.ptr ? static_cast<uint8_t*>(r.ptr) : real_buffer(r.ds, r.si, kCwdBufferSize);
      std::string cwd = dos_current_dir().substr(3);  // without "C:\"
      if (!out || cwd.size() >= kCwdBufferSize) return fail(r, kDosPathNotFound);
      std::memcpy(out, cwd.c_str(), cwd.size() + 1);
      return succeed(r);
    }
    case 0x4E: {
      if (!name_dx(r, &name)) return fail(r, kDosPathNotFound);
      DosFindData found;
      int err = dos_findfirst(name.c_str(), r.cx, &found, kDtaNameMax);
      if (!err) fill_dta(found);
      return answer_code(r, err);
    }
    case 0x4F: {
      DosFindData found;
      // The search continues from the id stored in whichever DTA is current now.
      std::memcpy(&found.search, dta() + kDtaSearchId, sizeof found.search);
      int err = dos_findnext(&found);
      if (!err) fill_dta(found);
      return answer_code(r, err);
    }
  }
}

void memory_call(Regs& r) {
  switch (r.ah) {
    case 0x48: {
      DosBlock block = dos_alloc(r.bx);
      if (!block.selector) {
        // On failure BX reports the largest free block, capped to 16 bits.
        r.bx = uint16_t(std::min<uint32_t>(dos_largest_free(), 0xFFFF));
        return fail(r, kDosInsufficientMemory);
      }
      // Recorded so 49h can turn the segment the caller holds back into the selector dos_free
      // needs.
      g_dos_block_selectors[block.segment] = block.selector;
      r.ax = block.segment;
      return succeed(r);
    }
    case 0x49: {
      auto it = g_dos_block_selectors.find(r.es);
      if (it == g_dos_block_selectors.end() || !dos_free(it->second)) return fail(r, kInvalidBlock);
      g_dos_block_selectors.erase(it);
      return succeed(r);
    }
    // Resizing is never granted; BX = 0 tells the caller none is available.
    default:  // 4Ah: blocks keep their size
      r.bx = 0;
      return fail(r, kDosInsufficientMemory);
  }
}

void exec_call(Regs& r) {
  // Only load-and-execute (AL = 0) is supported.
  if (r.al != 0x00) return fail(r, kDosInvalidFunction);
  std::string program;
  if (!name_dx(r, &program)) return fail(r, kDosFileNotFound);
  const uint8_t* block = real_buffer(r.es, r.bx, 6);
  if (!block) return fail(r, kDosInvalidFunction);
  // Bytes 2 to 5 of the parameter block are the far pointer to the command tail, offset first.
  uint16_t tail_offset = uint16_t(block[2] | block[3] << 8);
  uint16_t tail_segment = uint16_t(block[4] | block[5] << 8);
  const uint8_t* tail = real_buffer(tail_segment, tail_offset, 1);
  std::string args;
  // The tail is a length byte followed by the text; the length is trusted only if it fits in
  // memory and is cut to 127. A tail out of range leaves the arguments empty.
  if (tail && real_buffer(tail_segment, tail_offset, 1u + tail[0]))
    args.assign(reinterpret_cast<const char*>(tail + 1), std::min<size_t>(tail[0], 127));
  int code = 0;
  // The child's code stored in `code` is not used here; only dos_spawn's result sets carry and AX.
  answer_code(r, dos_spawn(program.c_str(), args.c_str(), &code));
}

void dos_int21(Regs& r) {
  switch (r.ah) {
    case 0x01: case 0x02: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0B:
      return console_call(r);
    case 0x0C:
      // The keyboard is flushed for every 0Ch call; the input function in AL runs afterwards with
      // AH overwritten by it.
      keyboard_flush();
      if (r.al == 0x01 || r.al == 0x06 || r.al == 0x07 || r.al == 0x08 || r.al == 0x0A) {
        r.ah = r.al;
        console_call(r);
      }
      return;
    // The drive in DL is not used; AL always reports the same last drive.
    case 0x0E: r.al = kLastDrive; return;
    case 0x19: r.al = uint8_t(dos_current_drive()); return;
    case 0x1A:
      if (r.ptr) {
        g_dta_host = static_cast<uint8_t*>(r.ptr);
      } else if (real_buffer(r.ds, r.dx, kDtaSize)) {
        g_dta_host = nullptr;
        g_dta = FarPtr{r.dx, r.ds};
      }
      return;
    case 0x2F:
      // A flat DTA is returned in Regs::ptr, with ES:BX zero.
      r.es = g_dta_host ? 0 : g_dta.segment;
      r.bx = g_dta_host ? 0 : g_dta.offset;
      r.ptr = g_dta_host;
      return;
    case 0x25: set_vector(r.al, FarPtr{r.dx, r.ds}); return;
    case 0x35: {
      FarPtr v = get_vector(r.al);
      r.es = v.segment;
      r.bx = v.offset;
      return;
    }
    case 0x2A: case 0x2B: case 0x2C: case 0x2D: return date_time_call(r);
    case 0x30:
      r.al = kDosMajor;
      r.ah = kDosMinor;
      r.bh = kOemMicrosoft;
      r.bl = 0;
      r.cx = 0;
      return;
    case 0x36: {
      DosDiskFree free;
      if (dos_getdiskfree(r.dl, &free) != kDosOk) {
        // AX = FFFFh is how 36h reports failure; BX, CX and DX are left as they were.
        r.ax = 0xFFFF;
        return;
      }
      r.ax = free.sectors_per_cluster;
      r.bx = free.avail_clusters;
      r.cx = free.bytes_per_sector;
      r.dx = free.total_clusters;
      return;
    }
    case 0x39: case 0x3A: case 0x3B: case 0x47: case 0x4E: case 0x4F: return folder_call(r);
    case 0x3C: case 0x3D: case 0x3E: case 0x3F: case 0x40: case 0x41: case 0x42: case 0x43:
    case 0x44: case 0x56: case 0x5B: case 0x68:
      return file_call(r);
    case 0x48: case 0x49: case 0x4A: return memory_call(r);
    case 0x4B: return exec_call(r);
    case 0x4C: exit_program(r.al);
    case 0x4D: r.ax = dos_child_return_code(); return;
    default: return fail(r, kDosInvalidFunction);
  }
}

}  // namespace

void install_dos(const Config& config) {
  // The drive and the other DOS state are reset before the vector is set, so the handler never
  // runs on old state.
  drive_reset(config.drive_c);
  set_disk_flushes(config.frontend != FrontendKind::kHeadless);
  files_reset();
  streams_reset();
  directory_reset();
  environment_reset(config);
  exec_reset();
  g_dta_host = nullptr;
  g_dta = kDefaultDta;
  g_dos_block_selectors.clear();
  set_vector(0x21, dos_int21);
}

void remove_dos() {
  // Streams close first, so their buffered bytes are written through handles that
  // files_close_everything has not yet closed.
  streams_close_everything();
  files_close_everything();
  directory_reset();
}

}  // namespace pc
