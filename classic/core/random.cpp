// A linear congruential generator, the multiplier of the Pascal run-time.
#include "classic/core/random.h"

#include "platform/pc.h"

namespace classic {
// One seed shared by every draw: each draw steps it to seed*134775813+1 modulo 2^32, and randomize
// replaces it from the time of day.
RandomState random_state;
const pc::RunStateReset reset_random_state("random_state", random_state);

void set_random_seed(uint32_t seed) { random_state.seed = seed; }
uint32_t random_seed() { return random_state.seed; }

void randomize() {
  std::tm t = pc::wall_clock();
  // Seconds of the day times 100 plus the hundredths, at most 8639999.
  set_random_seed(uint32_t(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) * 100 + pc::centiseconds() % 100);
}

int random_below(int n) {
  if (n <= 0) return 0;
  random_state.seed = random_state.seed * 134775813u + 1u;
  // The high 32 bits of seed*n: seed 2^31 with n 6 gives 3.
  return int((uint64_t(random_state.seed) * uint32_t(n)) >> 32);
}

}  // namespace classic
