// The barkeeper and the whore, reached through the normal talk of a chat.
#pragma once

namespace classic {

// The barkeeper's greeting and questions; true when the hero wants to chat on.
bool barkeeper_talk();
// The barkeeper's menu of food and drink.
void bar_order(int creature);
void order_food();
void order_drink();
// The whore's offer and, when paid, her service.
void whore_offer();
void whore_service(int creature);

}  // namespace classic
