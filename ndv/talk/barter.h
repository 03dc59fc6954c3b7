// Barter: what the player offers to buy and what the trader answered.
#pragma once
#include <string>

namespace ndv {

// The offer handed to a conversation of reason 15 (goods taken from someone's
// ground) and its outcome.
struct BarterOffer {
  std::string offer_text;   // "that Knife", "those 3 Arrows"
  float offer_price = 0;
  int offer_result = 0;     // 1 when the trader agreed to sell
};
extern BarterOffer barter_offer;

// The player pays for the value with goods: 1 agreed and paid, 0 refused, -1
// the player quit trading.
int barter(float price);
// The partner's and the player's goods change hands.
void trade_items();
// The partner tells where the thing asked for can be had.
void where_to_get();

}  // namespace ndv
