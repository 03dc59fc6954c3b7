// The character sheet of the C key.
#pragma once
#include <string>
#include <vector>

namespace classic {

// The C key: the sheet in the wide frame, page by page; it takes no time.
void ovl_command_c();
// The lines of the character sheet.
std::vector<std::string> character_sheet_lines();

}  // namespace classic
