// Damaged copies of a good file, for the tests that hand a reader what a
// damaged disk or a player might: the bytes cut short at every length, then
// copies with one to three bytes changed at random (seeded, so a failure
// names the same copy every time).
#pragma once
#include <random>
#include <string>
#include <vector>

namespace classic::testing {

inline std::vector<std::string> damaged_copies(const std::string& good, unsigned seed, int changed = 200) {
  std::vector<std::string> out;
  for (size_t cut = 0; cut < good.size(); ++cut) out.push_back(good.substr(0, cut));
  std::mt19937 rng(seed);
  for (int i = 0; i < changed; ++i) {
    std::string copy = good;
    for (int flips = 1 + int(rng() % 3); flips > 0; --flips) copy[rng() % copy.size()] = char(rng() % 256);
    out.push_back(copy);
  }
  return out;
}

}  // namespace classic::testing
