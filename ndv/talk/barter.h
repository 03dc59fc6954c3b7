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

}  // namespace ndv
