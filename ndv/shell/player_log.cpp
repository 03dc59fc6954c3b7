#include "ndv/shell/player_log.h"

namespace ndv {

std::string last_log_entry;

// The journal file comes with the log screen; until then the entry is kept.
void add_log_entry(const std::string& text) { last_log_entry = text; }

}  // namespace ndv
