/*
 * Wraps DOS and DPMI services in plain C++ calls: conventional-memory blocks through interrupt
 * 31h, the current directory, free disk space, file listing, and whole-block file reads and
 * writes. get_key reads one key through the platform layer. It hands F10 to the f10 call in the
 * shared key_calls table and passes every other extended key through extended_key_code, which uses
 * alt_letter for the Alt letter row.
 */
#include "ndv/interface/dos_utils.h"

#include <cmath>
#include <cstring>

#include "platform/pc.h"

namespace ndv {

KeyCalls key_calls;

namespace {

constexpr uint16_t kDpmiAllocDos = 0x0100;
constexpr uint16_t kDpmiFreeDos = 0x0101;
constexpr size_t kCurrentDirBytes = 200;

// DPMI function 0100h returns the block's real-mode segment in AX and its selector in DX; segment
// times 16 is the linear address, e.g. 0x9000 gives 0x90000. A set carry flag gives 0 and selector
// 0.
uint32_t dpmi_alloc(uint16_t paragraphs, uint16_t* selector) {
  pc::Regs r;
  r.ax = kDpmiAllocDos;
  r.bx = paragraphs;
  pc::int86(0x31, r);
  if (r.carry()) {
    if (selector) *selector = 0;
    return 0;
  }
  if (selector) *selector = r.dx;
  return uint32_t(r.ax) * 16;
}

// Letters of the Alt row as their scan codes give them; 0 where no letter
// below Y has that scan code (Y is 21, Z is 44).
int alt_letter(int scan) {
  // The index is the scan code less 16: scan 16 is Q, 30 is A, 44 is Z and 50 is M. The dots fill
  // scan codes that carry no letter.
  static constexpr char kRows[] = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
  if (scan < 16 || scan > 50) return -1;
  char letter = kRows[scan - 16];
  if (letter == '.' || letter == 'Y' || letter == 'Z') return -1;
  return letter - 'A';
}

}  // namespace

uint32_t alloc_dos_memory(uint32_t bytes, uint16_t* selector) {
  // A whole multiple of 16 gets a spare paragraph: 32 bytes asks for 3, where alloc_dos_paragraphs
  // asks for 2. More than 0xFFFF paragraphs cannot be asked for in BX.
  uint32_t paragraphs = bytes / 16 + 1;
  if (paragraphs > 0xFFFF) {
    *selector = 0;
    return 0;
  }
  return dpmi_alloc(uint16_t(paragraphs), selector);
}

void free_dos_memory(uint16_t selector) {
  pc::Regs r;
  r.ax = kDpmiFreeDos;
  r.dx = selector;
  pc::int86(0x31, r);
}

uint32_t alloc_dos_paragraphs(uint32_t bytes, uint16_t* selector) {
  uint32_t paragraphs = (bytes + 15) / 16;
  if (paragraphs > 0xFFFF) return 0;
  return dpmi_alloc(uint16_t(paragraphs), selector);
}

std::string current_dir() {
  char buffer[kCurrentDirBytes];
  if (!pc::dos_getcwd(buffer, sizeof buffer)) buffer[0] = '\0';
  return buffer;
}

// When the directory cannot be asked, the empty string yields its terminating '\0'.
char current_drive() { return current_dir()[0]; }

int free_disk_mb(char drive_letter) {
  pc::DosDiskFree info;
  // 'A' (65) becomes drive 1 and 'C' drive 3. For example, 512-byte sectors, 8 per cluster and
  // 1000 free clusters make 3.9 MB, which is reported as 4.
  if (pc::dos_getdiskfree(drive_letter - 64, &info) != 0) return 0;
  float mb = float(info.bytes_per_sector) / 1024.0f * float(info.sectors_per_cluster) *
             float(info.avail_clusters) / 1024.0f;
  return int(std::ceil(mb));
}

int extended_key_code(int scan) {
  int letter = alt_letter(scan);
  if (letter >= 0) return kAltKey + letter;
  if (scan == 21 || scan == 44) return 0;  // Alt+Y, Alt+Z
  // The non-letter scan codes inside the letter rows also read as 0.
  if ((scan >= 26 && scan <= 29) || (scan >= 39 && scan <= 44)) return 0;
  return pc::extended_key(scan);
}

int get_key() {
  const int key = pc::dos_read_key();
  if (!pc::is_extended_key(key)) return key;
  if (key == pc::extended_key(pc::scan::kF10)) {
    key_calls.f10();
    return 0;
  }
  return extended_key_code(pc::key_byte(key));
}

std::vector<std::string> files_in(const std::string& dir, const char* pattern) {
  std::vector<std::string> names;
  pc::DosFindData found;
  // With attribute 0 the search finds plain files. The loop ends at the first nonzero return, so a
  // pattern that finds nothing gives an empty list.
  for (int r = pc::dos_findfirst((dir + "\\" + pattern).c_str(), 0, &found); r == 0; r = pc::dos_findnext(&found))
    names.push_back(found.name);
  return names;
}

void append_text_line(const char* file, const char* text) {
  pc::DosFile* f = pc::dos_fopen(file, "a");
  if (!f) return;
  pc::dos_fputs(text, f);
  pc::dos_fputc('\n', f);
  pc::dos_fclose(f);
}

bool write_file_blocks(const char* file, const void* first, uint32_t first_bytes, const void* second,
                       uint32_t second_bytes) {
  int h = pc::dos_open(file, pc::kOpenWrite | pc::kOpenCreate | pc::kOpenTruncate | pc::kOpenBinary);
  if (h < 0) return false;
  bool ok = pc::dos_write(h, first, first_bytes) == int(first_bytes);
  // The second block is written only after the first went through whole, and a failed close also
  // counts as a failure.
  if (ok && second_bytes) ok = pc::dos_write(h, second, second_bytes) == int(second_bytes);
  if (pc::dos_close(h) != 0) ok = false;
  return ok;
}

bool read_file_blocks(const char* file, void* first, uint32_t first_bytes, void* second, uint32_t second_bytes) {
  int h = pc::dos_open(file, pc::kOpenRead | pc::kOpenBinary);
  if (h < 0) return false;
  bool ok = pc::dos_read(h, first, first_bytes) == int(first_bytes);
  if (ok && second_bytes) ok = pc::dos_read(h, second, second_bytes) == int(second_bytes);
  pc::dos_close(h);
  return ok;
}


void stuff_keyboard(std::string_view text) {
  for (char c : text) {
    pc::Regs r;
    r.ah = 0x05;
    r.ch = uint8_t(c);
    r.cl = uint8_t(c);
    pc::int86(0x16, r);
  }
}

}  // namespace ndv
