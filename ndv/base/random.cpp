/*
 * rnd takes its result from the scripted queue while it holds values, and otherwise from
 * std::rand, redrawing up to ten times for a value that differs from the first draw.
 */
#include "ndv/base/random.h"

#include <cstdlib>

#include "platform/pc.h"

namespace ndv {

ScriptedResults scripted_results;

bool take_scripted(std::deque<int>& queue, int& value) {
  if (queue.empty()) return false;
  value = queue.front();
  queue.pop_front();
  return true;
}

int rnd(int n) {
  if (n == 0) return 0;
  // A scripted value is wrapped into 0..n-1 for positive n: with v = -1 and n = 6, the result is
  // 5.
  if (int v = 0; take_scripted(scripted_results.draws, v)) return n > 0 ? ((v % n) + n) % n : v;
  int first = std::rand() % n;
  int next = first;
  for (int redraws = 0; redraws < 10; ++redraws) {
    next = std::rand() % n;
    if (next != first) return next;
  }
  return next;
}

void seed_random(unsigned seed) {
  if (seed == 0) {
    std::tm now = pc::wall_clock();
    seed = unsigned(now.tm_sec * (now.tm_min + 69));
  }
  std::srand(seed);
}

}  // namespace ndv
