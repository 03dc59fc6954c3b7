/*
 * Substring search of a text for any word of a "*"-closed list.
 */
#include "ndv/base/word_list.h"

#include <string_view>

namespace ndv {

int star_list_match(const char* list, const char* text) {
  std::string_view words(list), haystack(text);
  size_t start = 0;
  // Text after the last "*" is never tried; an empty word matches any text.
  for (size_t star = words.find('*'); star != std::string_view::npos;
       star = words.find('*', start)) {
    if (haystack.find(words.substr(start, star - start)) != std::string_view::npos) return 1;
    start = star + 1;
  }
  return 0;
}

}  // namespace ndv
