#include "ndv/talk/barter.h"

namespace ndv {

BarterOffer barter_offer;

}  // namespace ndv
