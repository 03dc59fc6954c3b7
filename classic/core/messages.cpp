// put_message: the hero's sex word, word wrapping at 35 columns, the long-text
// split with ">", and the history that the Enter key walks back through.
#include "classic/core/messages.h"

#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

MessageState messages;
const pc::RunStateReset reset_messages("messages", messages);

namespace {

constexpr int kMessageColumn = 44;
constexpr int kLineWidth = 35;

void show_lines(const std::string& text) {
  for (int line = 0; line < kMessageLines; ++line) {
    pc::crt::gotoxy(kMessageColumn, kMessageRow + line);
    pc::crt::textbackground(pc::crt::kBlack);
    pc::crt::textcolor(pc::crt::kLightBlue);
    pc::crt::write(std::string(kLineWidth, ' '));
    pc::crt::gotoxy(kMessageColumn, kMessageRow + line);
    pc::crt::textcolor(pc::crt::kLightRed);
    if (text.size() > size_t(line * kLineWidth))
      pc::crt::write(text.substr(size_t(line * kLineWidth), kLineWidth));
  }
}

void wait_for_space() {
  while (read_plain_key() != ' ') {
  }
}

void more_and_wait() {
  pc::crt::gotoxy(kMessageColumn, 18);
  pc::crt::textbackground(pc::crt::kBlack);
  pc::crt::write(std::string(kLineWidth, ' '));
  pc::crt::gotoxy(kMessageColumn, 18);
  pc::crt::textbackground(pc::crt::kWhite);
  pc::crt::textcolor(pc::crt::kBlack);
  pc::crt::write("     -- More (Press Space) --    ");
  wait_for_space();
  pc::crt::textbackground(pc::crt::kBlack);
  // Read now: it leaves the lines, and the panel's hint line comes back.
  show_lines("");
  draw_hero_panel();
}

uint16_t keyboard_head() { return pc::peek16(pc::addr::kKeyboardHead); }

void note_lines_shown(int32_t turn) {
  messages.lines_turn = turn;
  messages.lines_commands = game.commands_read;
}

}  // namespace

void write_message_lines(const std::string& text, bool wait) {
  if (!text.empty()) {
    for (int i = 1; i <= 9; ++i) messages.history[size_t(i)] = messages.history[size_t(i + 1)];
    messages.history[10] = text;
  }
  show_lines(text);
  note_lines_shown(game.turn_count);
  if (wait) more_and_wait();
}

namespace {

// Takes the next line from `text` at `at`: the rest when it fits in 35
// columns; otherwise words up to column `room` (33, so that blanks are left
// between the words of a break, also in the message history), broken at the
// last blank before the next word; a first word of up to 34 characters stays
// whole, a longer one is cut at 34.
// The blanks at a break are the break itself: the next line starts at its word.
std::string take_line(const std::string& text, size_t& at, size_t room) {
  std::string line;
  if (text.size() - at <= size_t(kLineWidth)) {
    line = text.substr(at);
    at = text.size();
    return line;
  }
  size_t end = at + room;
  if (text[end] != ' ') {
    const size_t blank = text.rfind(' ', end - 1);
    const size_t next = text.find(' ', at);
    if (blank != std::string::npos && blank > at) end = blank;
    else end = next != std::string::npos && next - at < size_t(kLineWidth) ? next : at + kLineWidth - 1;
  }
  line = text.substr(at, end - at);
  at = end;
  while (at < text.size() && text[at] == ' ') ++at;
  return line;
}

}  // namespace

std::vector<LaidOutMessage> lay_out_message(const std::string& expanded, bool caller_wait) {
  // Two lines of 35 columns a message; a text that needs more lines goes on in
  // further messages, each but the last ending its second line in ">" and
  // waiting for Space, so that every word is shown.
  std::vector<LaidOutMessage> shown;
  size_t at = 0;
  do {
    std::string first = take_line(expanded, at, kLineWidth - 2);
    if (at >= expanded.size()) {
      shown.push_back({first, caller_wait});
      break;
    }
    first.resize(kLineWidth, ' ');
    std::string second = take_line(expanded, at, kLineWidth - 2);
    if (at >= expanded.size()) {
      shown.push_back({first + second, caller_wait});
      break;
    }
    second.resize(kLineWidth - 1, ' ');
    shown.push_back({first + second + ">", true});
  } while (at < expanded.size());
  return shown;
}

void put_message(const std::string& text, bool wait) {
  std::string expanded;
  for (char c : text) {
    if (c == '^') expanded += hero.sex == 1 ? "man" : "woman";
    else expanded += c;
  }
  // Every key read takes the ring's head on: while it stands where it stood,
  // the player has not had a key since the last piece went up.
  if (!messages.unread_tail.empty() && keyboard_head() == messages.tail_key_head) {
    show_lines(messages.unread_tail);
    more_and_wait();
  }
  messages.unread_tail.clear();
  const std::vector<LaidOutMessage> laid = lay_out_message(expanded, wait);
  for (const LaidOutMessage& m : laid) write_message_lines(m.text, m.wait);
  if (laid.size() > 1 && !wait) {
    messages.unread_tail = laid.back().text;
    messages.tail_key_head = keyboard_head();
  }
}

// The number of the line shown goes on the panel's hint line, never into the
// map's frame, and the hint comes back with the next other key.
void recall_message() {
  std::string hint = " Message " + std::to_string(messages.review_pos) + " of 10 - Enter: older";
  hint.resize(36, ' ');
  pc::crt::gotoxy(43, 18);
  pc::crt::textbackground(pc::crt::kBlack);
  pc::crt::textcolor(pc::crt::kYellow);
  pc::crt::write(hint);
  messages.recalling = true;
  show_lines(messages.history[messages.review_pos]);
  // Read as it is shown: it goes with the end of this turn.
  note_lines_shown(game.turn_count - 1);
  if (messages.review_pos > 1) --messages.review_pos;
}

void end_recall() {
  if (!messages.recalling) return;
  messages.recalling = false;
  draw_menu_hint();
}

void age_message_lines() {
  if (messages.lines_turn < game.turn_count && game.commands_read != messages.lines_commands) show_lines("");
}

void clear_message_history() {
  for (std::string& line : messages.history) line.clear();
  messages.review_pos = 10;
  messages.unread_tail.clear();
  messages.recalling = false;
}

}  // namespace classic
