// The message area (two 35-column lines at columns 44..78 of rows 23 and 24),
// the "More" prompt and the ten-line message history.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace classic {

struct MessageState {
  std::array<std::string, 11> history;  // lines 1..10, 10 the newest
  uint8_t review_pos = 10;              // the line the next recall shows
  // The last piece of a split message, when it went up without a wait: until a
  // key is read, the next message first shows it again and waits for Space, so
  // that no piece is lost under the next one.
  std::string unread_tail;
  uint16_t tail_key_head = 0;  // the keyboard ring's head when it went up
  bool recalling = false;      // a recalled message's number is on the hint line
  // The turn whose message the lines show, and the turn loop's count of
  // commands when it went up: a message stays until read, and no longer than
  // the turn after.
  int32_t lines_turn = 0;
  uint32_t lines_commands = 0;
};
extern MessageState messages;

// Shows a message; wait = true waits for Space after it. A text longer than the
// two lines goes up in pieces, each but the last waiting for Space; a last
// piece that does not wait stays until a key is read or the next message has
// waited for Space over it.
void put_message(const std::string& text, bool wait);
// Shows up to 70 laid-out characters and records the text in the history.
void write_message_lines(const std::string& text, bool wait);
// The Enter key of the turn loop: shows history line review_pos, its number on
// the panel's hint line, and steps back.
void recall_message();
// Any other key ends the walk back: the hint line is the panel's own again.
void end_recall();
void clear_message_history();
// At each turn's update: lines that show a message of a turn before this one,
// and that the player has given a command since, are blanked. Turns that pass
// without a command (rest, learning) keep them for him to read.
void age_message_lines();

// The laid-out form of an expanded text, as put_message shows it: messages of
// two 35-column lines, each with whether it waits (`caller_wait` for the last;
// every earlier one ends in ">" and waits).
struct LaidOutMessage {
  std::string text;
  bool wait;
};
std::vector<LaidOutMessage> lay_out_message(const std::string& expanded, bool caller_wait);

}  // namespace classic
