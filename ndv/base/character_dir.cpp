#include "ndv/base/character_dir.h"

namespace ndv {

CurrentCharacter current_character;

std::string character_file(const std::string& name) { return current_character.char_dir + "\\" + name; }

}  // namespace ndv
