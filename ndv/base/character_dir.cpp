#include "ndv/base/character_dir.h"

#include <cstring>
#include <string_view>

#include "ndv/base/text_lines.h"

namespace ndv {

CurrentCharacter current_character;

std::string character_file(const std::string& name) { return current_character.char_dir + "\\" + name; }

std::string upper_dir_name(const char* name) {
  constexpr size_t kDirNameLength = 8;  // as long as a DOS name may be
  return ascii_upper(std::string_view(name, strnlen(name, kDirNameLength)));
}

}  // namespace ndv
