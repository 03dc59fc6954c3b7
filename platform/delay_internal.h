// The main program's delay as the real-time front ends see it: work that can
// wait (a picture a key test asked for) is left out of a delay it would make
// longer, for a program's short delays are the lengths of its tones.
#pragma once
#include "platform/clock.h"

namespace pc {

// While the main program's delay runs in real time: the machine time it ends
// at; 0 outside one, and on any other thread.
Nanos delay_end_ns();

}  // namespace pc
