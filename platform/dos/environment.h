// The DOS environment the programs see: COMSPEC, PATH, PROMPT and BLASTER (when
// a sound card is configured). Names are upper case and found without regard to
// case, as DOS keeps them.
#pragma once
#include <string>

namespace pc {

constexpr const char* kComspecDosName = "C:\\COMMAND.COM";

// The value, or nullptr when the variable is not set. The pointer stays good
// until the variable is changed.
const char* dos_getenv(const char* name);
// Sets a variable; an empty or null value removes it. 0, or -1 for a bad name.
int dos_setenv(const char* name, const char* value);

}  // namespace pc
