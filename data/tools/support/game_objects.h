// The names of the game's objects as the tools compare them with what a data
// file asks for: every template of the catalogue and every thing the crafts
// make (ndv/items/catalogue_names.h), upper-cased as the game upper-cases them
// (code page 437: ä and ö become Ä and Ö). Header only; the tools that check
// names against objects include it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/tools/support/datatool.h"
#include "ndv/base/text_case.h"
#include "ndv/items/catalogue_names.h"

namespace datatool {

// The catalogue's template names, upper-cased.
inline const std::vector<std::string>& template_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> upper;
    for (const std::string& n : ndv::catalogue_names()) upper.push_back(ndv::text_upper(n));
    return upper;
  }();
  return names;
}

// The templates and the things the crafts make, upper-cased.
inline const std::vector<std::string>& object_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> upper = template_names();
    for (const std::string& n : ndv::made_object_names()) upper.push_back(ndv::text_upper(n));
    return upper;
  }();
  return names;
}

// Whether an object of that upper-cased name is found by the game's search for
// a name that holds the words: the words stand in the name and end where the
// name or a word of it ends.
inline bool name_holds(std::string_view name, std::string_view words) {
  const size_t at = name.find(words);
  if (words.empty() || at == std::string_view::npos) return false;
  const size_t after = at + words.size();
  return after == name.size() || name[after] == ' ';
}

// The first of the names found by a plain name that is no kind of the thing
// the words name (its name does not end in them: FISTFUL OF TURNIP SEEDS for
// TURNIP, BIRCH-BARK CAP for BARK); empty when each is one.
inline std::string no_kind_of(const std::vector<std::string>& found, std::string_view words) {
  for (const std::string& name : found)
    if (!name.ends_with(words)) return name;
  return {};
}

}  // namespace datatool
