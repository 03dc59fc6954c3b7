#include "ndv/base/character_dir.h"

namespace ndv {

std::string char_name;
std::string char_dir;

std::string character_file(const std::string& name) { return char_dir + "\\" + name; }

}  // namespace ndv
