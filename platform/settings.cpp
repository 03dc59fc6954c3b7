// Strict readers of the NDV_ settings and the printable form of outside text.
#include "platform/settings.h"

#include <cctype>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos/dos_names.h"
#include "platform/sound/sound_blaster.h"

namespace pc {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exactly `width` decimal digits at `at`.
std::optional<int> digits(std::string_view text, size_t at, size_t width) {
  // A field that runs past the end fails; with at most four digits the value cannot overflow.
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + width; ++i) {
    if (!is_digit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is a leap year, 1900 and 2100 are not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // month must be 1 to 12; parse_clock_setting checks that before calling.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::tm> parse_clock_setting(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
  auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  // Example: "2023-02-29T10:00:00" fails because February 2023 has 28 days; "2024-02-29T10:00:00"
  // passes.
  if (*y < 1980 || *y > 2099 || *mo < 1 || *mo > 12 || *d < 1 || *d > days_in_month(*y, *mo) || *h > 23 ||
      *mi > 59 || *s > 59)
    return std::nullopt;
  std::tm t{};
  // std::tm counts years from 1900 and months from 0; the weekday, day of year and DST fields stay
  // zero.
  t.tm_year = *y - 1900;
  t.tm_mon = *mo - 1;
  t.tm_mday = *d;
  t.tm_hour = *h;
  t.tm_min = *mi;
  t.tm_sec = *s;
  return t;
}

std::optional<bool> parse_flag_setting(std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

std::optional<int> parse_granularity_setting(std::string_view text) {
  if (text == "4") return 4;
  if (text == "16") return 16;
  if (text == "64") return 64;
  return std::nullopt;
}

std::optional<uint16_t> parse_dsp_version_setting(std::string_view text) {
  // The size check rejects a one-digit minor: "4.5" fails, "4.05" passes.
  if (text.size() != 4 || text[1] != '.') return std::nullopt;
  auto major = digits(text, 0, 1), minor = digits(text, 2, 2);
  if (!major || !minor || *major < 1 || *major > 4) return std::nullopt;
  // Example: "3.02" gives 3 << 8 | 2 = 0x0302.
  return uint16_t(*major << 8 | *minor);
}

bool blaster_setting_ok(std::string_view text) {
  for (char c : text)
    if (c != ' ' && (c < 0x21 || c > 0x7E)) return false;
  const std::string upper = ascii_upper(text);
  for (size_t i = 0; i < upper.size();) {
    if (upper[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = upper.find(' ', i);
    if (end == std::string::npos) end = upper.size();
    // Each field is a letter followed by at least one letter or digit, so a lone letter such as
    // "A" fails.
    if (!std::isalpha(static_cast<unsigned char>(upper[i])) || end - i < 2) return false;
    for (size_t j = i + 1; j < end; ++j)
      if (!std::isalnum(static_cast<unsigned char>(upper[j]))) return false;
    i = end;
  }
  for (char letter : {'A', 'I', 'D'}) {
    size_t at = upper.find(letter);
    // Only the first occurrence is checked: in "XA1 A220 I5 D1" the first A is inside XA1, so the
    // text fails, since a game would read that A.
    if (at == std::string::npos || (at > 0 && upper[at - 1] != ' ')) return false;
  }
  // The field shape is right; the card's parser then decides whether the values are valid.
  return parse_blaster_text(text).has_value();
}

std::string printable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    Utf8Char ch = utf8_first(text);
    // A byte that does not start valid UTF-8 is taken alone, so the loop always advances.
    size_t length = ch.state == Utf8Char::kOk ? ch.length : 1;
    bool control = ch.state != Utf8Char::kOk || ch.code_point < 0x20 || ch.code_point == 0x7F ||
                   (ch.code_point >= 0x80 && ch.code_point < 0xA0);
    // Checked before the control test: a backslash is printable, but is doubled so that an escape
    // written by this function cannot be mistaken for text.
    if (text[0] == '\\') {
      out += "\\\\";
    } else if (control) {
      char hex[8];
      for (size_t i = 0; i < length; ++i) {
        // Every byte of a control character is escaped: U+0085 as \xC2\x85.
        std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(uint8_t(text[i])));
        out += hex;
      }
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace pc
