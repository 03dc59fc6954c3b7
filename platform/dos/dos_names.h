// How DOS compares file names: letters a..z are the same as A..Z, every other
// byte only matches itself. Header-only, so the archive tool stand-in (a plain
// host program) compares names the same way as the drive does.
#pragma once
#include <string_view>

namespace pc {

constexpr char dos_fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

constexpr bool dos_names_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (dos_fold(a[i]) != dos_fold(b[i])) return false;
  return true;
}

}  // namespace pc
