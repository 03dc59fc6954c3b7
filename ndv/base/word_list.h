// Word lists: several words in one text, each closed by "*" ("BOW*ARROW*").
#pragma once

namespace ndv {

// 1 when a word of a "*"-closed word list ("BOW*ARROW*") occurs in the text.
int star_list_match(const char* list, const char* text);

}  // namespace ndv
