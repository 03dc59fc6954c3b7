// DOS file-name patterns with "*" and "?", shared by the directory search and the
// archive tool stand-in (which is a plain host program, hence header-only).
//
// Letters compare without regard to case. A pattern with no dot is matched
// against the whole name, so "*" matches every name. A pattern with a dot
// matches the part before the name's last dot and the part after it separately,
// and a name without a dot has an empty extension, so "*.*" matches every name
// too, "*." only names without an extension and "*.TXT" only ".TXT" files.
// "?" stands for one character, or for none at the end of a part ("FOO?.C"
// matches "FOO.C", as on DOS, where names were padded with blanks).
#pragma once
#include <string_view>

#include "platform/dos/dos_names.h"

namespace pc {

namespace wildcard_detail {

// One part (base or extension) against its pattern; '*' takes any run.
constexpr bool match_part(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || dos_fold(pattern[p]) == dos_fold(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

constexpr void split_last_dot(std::string_view s, std::string_view* base, std::string_view* ext) {
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    *base = s;
    *ext = {};
  } else {
    *base = s.substr(0, dot);
    *ext = s.substr(dot + 1);
  }
}

}  // namespace wildcard_detail

constexpr bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
  using namespace wildcard_detail;
  if (pattern.find('.') == std::string_view::npos) return match_part(pattern, name);
  std::string_view pbase, pext, nbase, next;
  split_last_dot(pattern, &pbase, &pext);
  split_last_dot(name, &nbase, &next);
  return match_part(pbase, nbase) && match_part(pext, next);
}

}  // namespace pc
