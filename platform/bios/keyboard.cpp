// BIOS keyboard ring, int 16h, and the DOS console reads.
#include "platform/bios/keyboard_internal.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

// Head and tail hold offsets from the BIOS data area at 400h, so the ring's bounds are kept in
// that form too: 16 two-byte slots from 1Eh up to, not including, 3Eh.
constexpr uint16_t kRingStart = addr::kKeyboardRing - 0x400;   // 1Eh
constexpr uint16_t kRingEnd = addr::kKeyboardRingEnd - 0x400;  // 3Eh

// -1 means nothing waits; only dos_getch sets it, and keyboard_flush and install_keyboard_services
// clear it.
int g_pending_scan = -1;  // second half of an extended key for dos_getch

uint16_t head() { return peek16(addr::kKeyboardHead); }
uint16_t tail() { return peek16(addr::kKeyboardTail); }
// Steps one two-byte slot and wraps at the end, e.g. 3Ch -> 3Eh -> 1Eh.
uint16_t next(uint16_t offset) {
  offset = uint16_t(offset + 2);
  return offset >= kRingEnd ? kRingStart : offset;
}
// A program may have written anything into head and tail; keep them on the ring.
uint16_t sane(uint16_t offset) {
  // Any offset off the ring or odd falls back to the ring's start.
  if (offset < kRingStart || offset >= kRingEnd || (offset & 1)) return kRingStart;
  return offset;
}

bool ring_empty() { return sane(head()) == sane(tail()); }

// Lets the front end put a key in while the ring is empty.
void ask_frontend(bool blocking) {
  // The front end is asked only while the ring is empty and a machine is booted; poll() runs
  // either way.
  if (ring_empty() && booted()) frontend().want_key(blocking);
  poll();
}

std::optional<KeyStroke> key_at_head() {
  if (ring_empty()) return std::nullopt;
  // Each slot holds the scan code in its high byte and the ASCII code in its low byte.
  uint16_t key = peek16(0x400 + sane(head()));
  return KeyStroke{uint8_t(key >> 8), uint8_t(key)};
}

void bios_int16(Regs& r) {
  switch (r.ah) {
    case 0x00:
    case 0x10:
      r.ax = keyboard_read().word();
      return;
    case 0x01:
    case 0x11:
      if (std::optional<KeyStroke> key = keyboard_peek()) {
        r.ax = key->word();
        // ZF is bit 6 (40h) of the flags; with no key, AX is left as it came.
        r.flags = uint16_t(r.flags & ~0x40);  // ZF clear: a key is there
      } else {
        r.flags = uint16_t(r.flags | 0x40);
      }
      return;
    case 0x05:
      // AL 0 when stored, 1 when the ring was full.
      r.al = keyboard_store(r.ch, r.cl) ? 0 : 1;
      return;
    default:
      // Other functions leave every register as it came.
      return;
  }
}

struct NamedKey {
  const char* name;
  uint8_t scan, ascii;
};
constexpr NamedKey kNamedKeys[] = {
    {"Enter", scan::kEnter, 13}, {"Esc", scan::kEsc, 27},    {"Space", scan::kSpace, ' '},
    {"Tab", scan::kTab, 9},      {"Backspace", scan::kBackspace, 8},
    {"Up", scan::kUp, 0},        {"Down", scan::kDown, 0},   {"Left", scan::kLeft, 0},
    {"Right", scan::kRight, 0},  {"Home", scan::kHome, 0},   {"End", scan::kEnd, 0},
    {"PgUp", scan::kPgUp, 0},    {"PgDn", scan::kPgDn, 0},   {"Ins", scan::kIns, 0},
    {"Del", scan::kDel, 0},
};

// Scan codes of the letter keys, A..Z.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

// One slot always stays empty: when the slot after the tail is the head, the ring counts as full
// and the key is refused, so at most 15 keys wait.
bool keyboard_store(uint8_t scan_code, uint8_t ascii) {
  uint16_t t = sane(tail());
  uint16_t n = next(t);
  if (n == sane(head())) return false;
  poke16(0x400 + t, uint16_t(scan_code << 8 | ascii));
  poke16(addr::kKeyboardTail, n);
  return true;
}

std::optional<KeyStroke> keyboard_peek() {
  ask_frontend(false);
  return key_at_head();
}

// Like keyboard_peek, but the empty ring asks the front end through want_key_idle instead of
// want_key.
std::optional<KeyStroke> keyboard_idle_peek() {
  if (ring_empty() && booted()) frontend().want_key_idle();
  poll();
  return key_at_head();
}

// Asks the front end, blocking, until a key is in the ring, then takes the head slot and moves the
// head on.
KeyStroke keyboard_read() {
  while (ring_empty()) ask_frontend(true);
  uint16_t h = sane(head());
  uint16_t key = peek16(0x400 + h);
  poke16(addr::kKeyboardHead, next(h));
  return KeyStroke{uint8_t(key >> 8), uint8_t(key)};
}

void keyboard_flush() {
  // Drops every waiting key by moving the head onto the tail.
  poke16(addr::kKeyboardHead, tail());
  g_pending_scan = -1;
}

int keyboard_count() {
  int h = sane(head()), t = sane(tail());
  // Worked case: head 3Ah, tail 22h gives (22h - 3Ah + 20h) % 20h = 8 bytes, so 4 keys (slots 3Ah,
  // 3Ch, 1Eh, 20h).
  return ((t - h + (kRingEnd - kRingStart)) % (kRingEnd - kRingStart)) / 2;
}

// An extended key comes in two calls, as DOS gives it: 0 first, then its scan code on the next
// call.
int dos_getch() {
  if (g_pending_scan >= 0) {
    int s = g_pending_scan;
    g_pending_scan = -1;
    return s;
  }
  KeyStroke key = keyboard_read();
  uint8_t ascii = key.ascii, scan_code = key.scan;
  // E0h marks a grey extended key only together with a scan code; alone it is
  // the character 224 (alpha), typed like any other.
  if (ascii == 0 || (ascii == 0xE0 && scan_code != 0)) {
    g_pending_scan = scan_code;
    return 0;
  }
  return ascii;
}

bool dos_kbhit() { return g_pending_scan >= 0 || keyboard_peek().has_value(); }

bool dos_scan_code_pending() { return g_pending_scan >= 0; }

bool key_by_name(std::string_view name, KeyStroke* key) {
  for (const NamedKey& k : kNamedKeys) {
    if (name == k.name) {
      *key = KeyStroke{k.scan, k.ascii};
      return true;
    }
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = std::atoi(std::string(name.substr(1)).c_str());
    // The number must read back exactly as written, so "F01" and "F1x" are refused; F1..F10 map to
    // consecutive scan codes.
    if (n >= 1 && n <= 10 && std::to_string(n) == name.substr(1)) {
      *key = KeyStroke{uint8_t(scan::kF1 + n - 1), 0};
      return true;
    }
  }
  // Only "Alt-" followed by one capital letter.
  if (name.size() == 5 && name.substr(0, 4) == "Alt-" && std::isupper(uint8_t(name[4]))) {
    *key = key_alt_letter(name[4]);
    return true;
  }
  return false;
}

KeyStroke key_alt_letter(char letter) {
  int i = std::toupper(uint8_t(letter)) - 'A';
  // Anything but a letter gives a default KeyStroke.
  if (i < 0 || i >= 26) return {};
  return KeyStroke{kLetterScan[i], 0};
}

KeyStroke key_for_char(uint8_t ch) {
  static const char kRow1[] = "1234567890-=";  // scan 2..13
  static const char kRow1Shift[] = "!@#$%^&*()_+";
  // ASCII letters only, whatever the C locale says about bytes above 7Fh.
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
    return KeyStroke{kLetterScan[(ch | 0x20) - 'a'], ch};
  // The `ch` test keeps byte 0 from matching the string's terminating NUL in strchr.
  if (const char* p = std::strchr(kRow1, ch); p && ch) return KeyStroke{uint8_t(2 + (p - kRow1)), ch};
  if (const char* p = std::strchr(kRow1Shift, ch); p && ch)
    return KeyStroke{uint8_t(2 + (p - kRow1Shift)), ch};
  switch (ch) {
    case 13: return {scan::kEnter, 13};
    case 27: return {scan::kEsc, 27};
    case 8: return {scan::kBackspace, 8};
    case 9: return {scan::kTab, 9};
    case ' ': return {scan::kSpace, ' '};
    case '[': case '{': return {26, ch};
    case ']': case '}': return {27, ch};
    case ';': case ':': return {39, ch};
    case '\'': case '"': return {40, ch};
    case '`': case '~': return {41, ch};
    case '\\': case '|': return {43, ch};
    case ',': case '<': return {51, ch};
    case '.': case '>': return {52, ch};
    case '/': case '?': return {53, ch};
    // Characters with no key here keep their byte with scan code 0.
    default: return {0, ch};
  }
}

void install_keyboard_services() {
  // An empty ring: head and tail both at the start.
  poke16(addr::kKeyboardHead, kRingStart);
  poke16(addr::kKeyboardTail, kRingStart);
  g_pending_scan = -1;
  set_vector(0x16, bios_int16);
}

void install_keyboard(const Config&) { install_keyboard_services(); }
void remove_keyboard() {}

}  // namespace pc
