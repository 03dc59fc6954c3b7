#include "ndv/shell/character_files.h"

namespace ndv {

std::string char_name;
std::string char_dir;

}  // namespace ndv
