// Making a new character.
#pragma once

namespace ndv {

// The character creation screens; a made character is left in char_name and
// the player record, with its files written.
void create_character(int mode);

}  // namespace ndv
