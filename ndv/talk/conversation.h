// Conversation: talking with the people of the scene.
#pragma once
#include <cstdint>

namespace ndv {

// A conversation with the creature in the scene slot for a reason (1 a
// soldier's questioning, 10 a companion's morning talk).
void talk_to_creature(int slot, int reason, int item, int amount);

// The player takes count objects of the id from a trader's ground: the trader is
// asked for his price in a conversation; 1 when he agrees to sell.
int trade_offer(int count, int32_t id);

// The extended command "Talk to someone".
void chat_command();
}  // namespace ndv
