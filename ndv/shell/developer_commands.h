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
// Runs the developer command of the key: t a camp here, v a village here, M
// the month (1..12), c the creatures of the scene, l every thing, r rain and a
// ritual, f a feast day and a new settlement, p a turnip crop and the giant
// pikes, k kill, s spouse, j join the party (k, s, j on a chosen cell), 1 2 3
// the course features 1026, 1027, 1030, a the task accomplished, 5 task 25, 0
// the free game, e a random event, n the regional news, O object stress, w a
// wound and encounter draws, S see through, N a note, d three days on, o an
// object here, x a start scenario (1..11), T a trail here, m the morning
// checks, X clean the objects, W a new world.
void developer_command(int key);

}  // namespace ndv
