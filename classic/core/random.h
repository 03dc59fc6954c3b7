// classic's random numbers, in the manner of the Pascal run-time: a generator
// that commands reseed from the clock immediately before they draw.
#pragma once
#include <cstdint>

namespace classic {

// Seeds from the clock (the hundredths and the time of day).
void randomize();
void set_random_seed(uint32_t seed);
uint32_t random_seed();
// The generator's state: the seed the next draw steps from.
struct RandomState {
  uint32_t seed = 1;
};
extern RandomState random_state;
// 0..n-1; 0 when n is 0 or less.
int random_below(int n);
// A die: 1..n.
inline int roll(int n) { return 1 + random_below(n); }

}  // namespace classic
