// The case of the game's texts, in code page 437: the letters a..z and the
// Nordic ä, ö and å have their capitals (Ä, Ö, Å), so that "PYHÄKAARRE" is
// "Pyhäkaarre" in a sentence. The names of files and folders keep the case
// DOS gives them (pc::ascii_upper, letters a..z alone). Header only: the data
// tools compare their names as the game does.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ndv {

constexpr uint8_t kSmallAUmlaut437 = 0x84, kCapitalAUmlaut437 = 0x8E, kSmallARing437 = 0x86,
                  kCapitalARing437 = 0x8F, kSmallOUmlaut437 = 0x94, kCapitalOUmlaut437 = 0x99;

// A letter's capital; every other byte as it is.
constexpr char upper_letter(char c) {
  switch (static_cast<uint8_t>(c)) {
    case kSmallAUmlaut437: return char(kCapitalAUmlaut437);
    case kSmallOUmlaut437: return char(kCapitalOUmlaut437);
    case kSmallARing437: return char(kCapitalARing437);
    default: return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
}
// A capital's small letter; every other byte as it is.
constexpr char lower_letter(char c) {
  switch (static_cast<uint8_t>(c)) {
    case kCapitalAUmlaut437: return char(kSmallAUmlaut437);
    case kCapitalOUmlaut437: return char(kSmallOUmlaut437);
    case kCapitalARing437: return char(kSmallARing437);
    default: return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
}
constexpr bool is_small_letter(char c) { return upper_letter(c) != c; }

inline std::string text_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_letter(c);
  return out;
}
inline std::string text_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower_letter(c);
  return out;
}
// In small letters but the first: "Lake district" of "LAKE DISTRICT".
inline std::string name_case(std::string_view text) {
  std::string out = text_lower(text);
  if (!out.empty()) out[0] = upper_letter(out[0]);
  return out;
}

}  // namespace ndv
