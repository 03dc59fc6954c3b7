// The run state of the places: the chat under way (its talk record, the last
// reply and line, the chat option the dealings hand on), the chat window's
// cursor, the pick-up's theft mark, the gambling house's playmarks and the
// last described cell.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "classic/core/act_record.h"

namespace classic {

struct PlacesState {
  ActRecord act;            // the partner's talk record, read afresh for each chat
  bool act_loaded = false;  // false: the talk file or its record was missing
  std::string talk_reply;   // the creature's next reply
  std::string talk_line;    // the hero's typed line, in upper case
  int chat_option = 0;      // the chat option still to run (5 lead .. 1 normal talk)
  bool forced_talk = false; // an arrest has just made the partner talk
  int chat_column = 2, chat_row = 2;  // the cursor in the chat window (columns 2..41, rows 2..23)
  bool steal_chance_mark = false;     // goods could have been taken unseen
  uint16_t playmarks = 0;             // while the hero is in the gambling house
  // The last described cell: its terrain and the names of the things on it.
  std::string cell_terrain_text;
  std::array<std::string, 39> cell_thing_list;
  int cell_things = 0;
  // The hero has dealt with the town gate he stands on (paid, ridden through or
  // said goodbye): he is asked again only once he has left it and comes back.
  bool gate_dealt_with = false;
  // The cell whose place (stairs, an altar, a gate, a temple, a confessional,
  // a door) the turn loop dealt with last, and the turn it did: each acts when
  // the hero comes to it and again after each turn he stays (the stairs are
  // taken after a turn's wait), never again on a key that spends no time.
  struct Spot {
    std::string level;
    uint8_t region_x = 0, region_y = 0, page_col = 0, page_row = 0, x = 0, y = 0;
    int32_t turn = 0;
    bool operator==(const Spot&) const = default;
  };
  std::optional<Spot> place_dealt_with;
};
extern PlacesState place_state;

}  // namespace classic
