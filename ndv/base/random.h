// The game's random numbers. Every random number of the game comes from rnd.
#pragma once
#include <deque>

namespace ndv {

// A random integer 0..n-1, drawn again (at most ten times) until it differs from
// a first draw; rnd(0) is 0 and draws nothing.
int rnd(int n);
// Seeds the generator; 0 takes a seed from the clock.
void seed_random(unsigned seed);

// Results a test lays down in advance: while a queue holds values, the next
// rnd draw (taken modulo n), skill check result (0..3) or dice sum comes from
// its front instead of the generator. Empty in a game.
struct ScriptedResults {
  std::deque<int> draws;
  std::deque<int> skill_rolls;
  std::deque<int> dice;
};
extern ScriptedResults scripted_results;
// Pops the front of a queue into value; false when the queue is empty.
bool take_scripted(std::deque<int>& queue, int& value);

}  // namespace ndv
