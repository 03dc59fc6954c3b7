// Conversation: talking with the people of the scene.
#pragma once

namespace ndv {

// A conversation with the creature in the scene slot for a reason (1 a
// soldier's questioning, 10 a companion's morning talk).
void talk_to_creature(int slot, int reason, int item, int amount);

// The extended command "Talk to someone".
void chat_command();
}  // namespace ndv
