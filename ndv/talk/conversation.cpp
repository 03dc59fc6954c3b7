#include "ndv/talk/conversation.h"

namespace ndv {

// Stand-in: the conversation with a creature, run from its topic scripts on
// the dialogue screen.
void talk_to_creature(int, int, int, int) {}


// Stand-in: a person next to the player is chosen and the conversation runs; until then nobody answers.
void chat_command() {}

}  // namespace ndv
