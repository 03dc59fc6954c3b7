// The developer commands behind "+": only with the key sequence of the
// setting file "DEVKEYS.TXT" in the game folder, which the game does not ship;
// without the file "+" does nothing.
#pragma once
#include <string>

namespace ndv {

// The setting file of the developer commands.
constexpr const char* kDeveloperKeysFile = "DEVKEYS.TXT";

// The hidden key sequence from the setting file; empty when there is none.
std::string developer_key_sequence();
// Reads the hidden sequence key by key (the first wrong key ends silently),
// then one key that chooses the developer command.
void debug_keys();
// Runs the developer command of the key.
void developer_command(int key);

}  // namespace ndv
