#include "ndv/creatures/needs.h"

#include "ndv/shell/player.h"

namespace ndv {

// The needs come with the condition rules; until then they change nothing.
void check_needs() {}
void check_phobia(int) {}
// Until the unconscious loop comes, the player comes to at once.
void lie_unconscious() {
  if (player.posture == 4) player.posture = 0;
}

}  // namespace ndv
