// How DOS compares file names: letters a..z are the same as A..Z, every other
// byte only matches itself; which names a component may have, and which are
// devices. The archive tool stand-in (a plain host program) builds this file
// and cp437.cpp in too, so that it judges names the same way as the drive does.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace pc {

constexpr size_t kDosMaxComponent = 63;

constexpr char dos_fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// An upper-case copy, as DOS makes one of a name: letters a..z only, every
// other byte as it is. The one upper-casing of names of files and devices and
// of the words the machine reads, in the games, the platform and the data
// tools; a game's texts in code page 437 have a case of their own.
inline std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = dos_fold(c);
  return out;
}
// Its lower-case counterpart: letters A..Z only, every other byte as it is.
inline std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// The folder part of a DOS path, up to its last "\" or ":" with it ("C:\NDV\"
// of "C:\NDV\X.NVS"), "" for a name alone; and the name after it ("X.NVS").
inline std::string dos_folder_part(std::string_view path) {
  const size_t cut = path.find_last_of("\\:");
  return std::string(cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1));
}
inline std::string dos_name_part(std::string_view path) {
  const size_t cut = path.find_last_of("\\:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

constexpr bool dos_names_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (dos_fold(a[i]) != dos_fold(b[i])) return false;
  return true;
}

// A component (code page 437 bytes) the drive accepts: 1 to kDosMaxComponent
// bytes, no control characters, none of " * : < > ? | \ /, not starting with
// a dot or a blank. (The drive drops one trailing dot before it asks.)
inline bool dos_component_valid(std::string_view part) {
  if (part.empty() || part.size() > kDosMaxComponent) return false;
  if (part[0] == '.' || part[0] == ' ') return false;
  for (char c : part) {
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch < 0x20 || ch == 0x7F) return false;
    if (std::strchr("\"*:<>?|\\/", ch)) return false;
  }
  return true;
}

// NUL, CON, AUX, PRN, COM1-COM4 and LPT1-LPT3, any case, with any extension
// ("con.txt" is CON): the names that open a device instead of a file.
constexpr bool dos_is_device_name(std::string_view part) {
  std::string_view base = part.substr(0, part.find('.'));
  constexpr const char* kDevices[] = {"NUL",  "CON",  "AUX",  "PRN",  "COM1", "COM2",
                                      "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
  for (const char* device : kDevices)
    if (dos_names_equal(base, device)) return true;
  return false;
}

// The DOS form (code page 437) of a host entry name; false when the entry has
// no valid DOS name here (hidden, too long, characters DOS cannot show).
bool dos_name_from_host(std::string_view host_name, std::string* dos_name);

}  // namespace pc
