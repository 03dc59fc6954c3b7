// The player log: the character's journal of dated entries.
#pragma once
#include <string>

namespace ndv {

// The text of the last entry added.
extern std::string last_log_entry;

// Adds an entry for the current moment.
void add_log_entry(const std::string& text);

}  // namespace ndv
