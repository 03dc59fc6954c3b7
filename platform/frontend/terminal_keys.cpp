// Escape sequences of the common terminals (xterm and its kin, the Linux
// console, VT220 and rxvt): arrows and Home/End as ESC [ x or ESC O x, F1-F4
// as ESC O P..S, ESC [ 11~..15~ or the console's ESC [ [ A..E, F5-F10 as
// ESC [ 15~..21~, the editing keys as ESC [ n ~, Alt+letter as ESC letter.
// Modifier parameters (ESC [ 1;5A) are accepted and dropped.
#include "platform/frontend/terminal_keys.h"

#include <cctype>
#include <cstdint>

#include "platform/cp437.h"

namespace pc {
namespace {

constexpr char kEsc = 27;

TerminalKey key(KeyStroke stroke, size_t length) {
  return TerminalKey{TerminalKey::Status::kKey, stroke, length};
}
TerminalKey ignored(size_t length) { return TerminalKey{TerminalKey::Status::kIgnored, {}, length}; }
TerminalKey incomplete() { return TerminalKey{}; }

KeyStroke extended(uint8_t scan_code) { return KeyStroke{scan_code, 0}; }
KeyStroke function_key(int n) { return extended(uint8_t(scan::kF1 + n - 1)); }

// The final letter of ESC [ x and ESC O x; 0 for none.
uint8_t letter_key(char final) {
  switch (final) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    default: return 0;
  }
}

// ESC [ n ~ by its number; 0 for none.
uint8_t tilde_key(int n) {
  switch (n) {
    case 1: case 7: return scan::kHome;
    case 2: return scan::kIns;
    case 3: return scan::kDel;
    case 4: case 8: return scan::kEnd;
    case 5: return scan::kPgUp;
    case 6: return scan::kPgDn;
    case 11: case 12: case 13: case 14: case 15: return uint8_t(scan::kF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return uint8_t(scan::kF1 + 5 + n - 17);
    default: return 0;
  }
}

// ESC [ ...: parameters and intermediates up to a final byte 40h..7Eh.
TerminalKey decode_csi(std::string_view bytes) {
  if (bytes.size() < 3) return incomplete();
  if (bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (bytes.size() < 4) return incomplete();
    char c = bytes[3];
    if (c >= 'A' && c <= 'E') return key(function_key(c - 'A' + 1), 4);
    return ignored(4);
  }
  size_t i = 2;
  while (i < bytes.size() && (uint8_t(bytes[i]) < 0x40 || uint8_t(bytes[i]) > 0x7E)) {
    if (uint8_t(bytes[i]) < 0x20 || i > 16) return ignored(i);  // not a sequence after all
    ++i;
  }
  if (i == bytes.size()) return incomplete();
  std::string_view params = bytes.substr(2, i - 2);
  char final = bytes[i];
  size_t length = i + 1;
  int first = 0;
  for (char c : params) {
    if (c == ';') break;
    if (!std::isdigit(uint8_t(c))) return ignored(length);
    first = first * 10 + (c - '0');
    if (first > 999) return ignored(length);
  }
  if (final == '~') {
    uint8_t scan_code = tilde_key(first);
    return scan_code ? key(extended(scan_code), length) : ignored(length);
  }
  // xterm's F1-F4 with modifiers: ESC [ 1;2P
  if (final >= 'P' && final <= 'S') return key(function_key(final - 'P' + 1), length);
  uint8_t scan_code = letter_key(final);
  return scan_code ? key(extended(scan_code), length) : ignored(length);
}

TerminalKey decode_escape(std::string_view bytes, bool quiet) {
  if (bytes.size() == 1) return quiet ? key(key_for_char(kEsc), 1) : incomplete();
  char second = bytes[1];
  if (second == '[') {
    TerminalKey csi = decode_csi(bytes);
    // An unfinished sequence that stays unfinished was Escape typed alone.
    if (csi.status == TerminalKey::Status::kIncomplete && quiet) return key(key_for_char(kEsc), 1);
    return csi;
  }
  if (second == 'O') {
    if (bytes.size() == 2) return quiet ? key(key_alt_letter('O'), 2) : incomplete();
    char c = bytes[2];
    if (c >= 'P' && c <= 'S') return key(function_key(c - 'P' + 1), 3);
    if (uint8_t scan_code = letter_key(c)) return key(extended(scan_code), 3);
    return ignored(3);
  }
  if (std::isalpha(uint8_t(second))) return key(key_alt_letter(second), 2);
  return key(key_for_char(kEsc), 1);  // the next byte is a key of its own
}

// One UTF-8 character as its code page 437 byte.
TerminalKey decode_utf8(std::string_view bytes, bool quiet) {
  Utf8Char c = utf8_first(bytes);
  if (c.state == Utf8Char::kIncomplete) return quiet ? ignored(c.length) : incomplete();
  if (c.state == Utf8Char::kBroken) return ignored(c.length);
  int ch = cp437_from_unicode(uint32_t(c.code_point));
  if (ch < 0) return ignored(c.length);
  return key(key_for_char(uint8_t(ch)), c.length);
}

}  // namespace

TerminalKey decode_terminal_key(std::string_view bytes, bool quiet) {
  if (bytes.empty()) return incomplete();
  uint8_t b = uint8_t(bytes[0]);
  if (b == kEsc) return decode_escape(bytes, quiet);
  if (b >= 0x80) return decode_utf8(bytes, quiet);
  switch (b) {
    case '\r':
    case '\n':
      return key(key_for_char('\r'), 1);
    case 127:
    case 8:
      return key(key_for_char(8), 1);
    case 0:
      return ignored(1);
    default:
      break;
  }
  if (b <= 26 && b != '\t') {  // Ctrl+letter: the letter's key with the control code
    KeyStroke letter = key_for_char(uint8_t('a' + b - 1));
    return key(KeyStroke{letter.scan, b}, 1);
  }
  return key(key_for_char(b), 1);
}

}  // namespace pc
