// Shops and theft: the price of a bundle of arrows and the reward for leaving
// goods that could have been taken unseen (pick_up_cmd is declared in places.h).
#pragma once

namespace classic {

// The price of a whole bundle: 5 gold for 30 arrows or more, 3 for 10..29, 1 below.
long arrows_price(long count);
// Honesty and honour + 10 each (255 from 240 on) when the hero could have stolen.
void virtue_bonus();

}  // namespace classic
