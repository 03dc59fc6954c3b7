// The player's death as the rules meet it, for a unit test that lets a blow,
// a fall or a pit kill him: while a RecordedDeaths lives, shell_calls.player_died
// keeps the cause and leaves the game as the death screen leaves it (the
// scene's things gone, the game over), without the screens and the ancestors'
// list. When it goes, the game is on again for the next test.
#pragma once

#include <string>
#include <vector>

#include "ndv/base/program_state.h"
#include "ndv/base/shell_calls.h"
#include "ndv/world/thing_list.h"

namespace ndv::testing {

class RecordedDeaths {
 public:
  RecordedDeaths() {
    causes().clear();
    shell_calls.player_died = record;
  }
  ~RecordedDeaths() { program_state.game_state = kPlaying; }
  RecordedDeaths(const RecordedDeaths&) = delete;
  RecordedDeaths& operator=(const RecordedDeaths&) = delete;

  // The causes of the deaths so far, in order.
  static std::vector<std::string>& causes() {
    static std::vector<std::string> told;
    return told;
  }
  // Another try in the same test: no death yet, the game on.
  static void again() {
    causes().clear();
    program_state.game_state = kPlaying;
  }

 private:
  static void record(const std::string& cause) {
    causes().push_back(cause);
    thing_list = ThingList{};
    program_state.game_state = kGameOver;
  }
};

}  // namespace ndv::testing
