// Barter: the partner names goods of the player's pack worth a price and asks
// for them; the partner's own goods offered for trade; where a thing can be
// had; and the offer for goods the player took from someone's ground.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ndv/base/player.h"

namespace ndv {

// The offer handed to a conversation of reason 15 (goods taken from someone's
// ground) and its outcome, and the goods of the barter under way.
struct BarterOffer {
  std::string offer_text;   // "that Knife", "those 3 Arrows"
  float offer_price = 0;
  int offer_result = 0;     // 1 accepted, 0 refused, -1 quit trading
  // How many of each pack row the offer asks for (0: not part of it).
  std::array<uint8_t, kInventoryRows> deal_quantities{};
};
extern BarterOffer barter_offer;

// The player pays for the value with goods: 1 agreed and paid, 0 refused, -1
// the player quit trading.
int barter(float price);
// Picks goods for the price, first of the first kind, then of the second (a
// kind is an object class, 0 any); 1 when they cover the price.
int make_offer(float price, int first_kind, int second_kind);
// Picks random rows of the pack that are not yet offered, of the kind (5: only
// tanned furs), never anything wielded or worn, until their value reaches the
// price, `most` picks are made or 1000 tries are spent; the value picked.
float pick_goods(float price, int kind, int most);
// The partner says the offer.
void list_offer();
// The offered goods go to the partner, all of them; false, after the partner
// says so, when he cannot take them all: nothing moves then.
bool hand_over_goods();
// The partner offers his own goods for trade.
void trade_items();
// The partner tells who among his people has the thing asked for.
void where_to_get();

}  // namespace ndv
