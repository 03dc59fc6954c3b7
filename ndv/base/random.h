// The game's random numbers. Every random number of the game comes from rnd.
#pragma once

namespace ndv {

// A random integer 0..n-1, drawn again (at most ten times) until it differs from
// a first draw; rnd(0) is 0 and draws nothing.
int rnd(int n);
// Seeds the generator; 0 takes a seed from the clock.
void seed_random(unsigned seed);

}  // namespace ndv
