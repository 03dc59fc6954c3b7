#include "ndv/talk/conversation.h"

namespace ndv {

// The conversation engine comes with its scripts; until then nobody talks.
void talk_to_creature(int, int, int, int) {}

}  // namespace ndv
