#include "ndv/talk/barter.h"

namespace ndv {

BarterOffer barter_offer;

// Stand-in: the player chooses goods of his pack worth the price and hands them over; until then every deal is refused.
int barter(float) { return 0; }
// Stand-in: the partner and the player pick goods of each other's and exchange them; until then nothing changes hands.
void trade_items() {}
// Stand-in: the partner names who has the thing asked for and where; until then nobody knows.
void where_to_get() {}

}  // namespace ndv
