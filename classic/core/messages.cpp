// put_message: the hero's sex word, word wrapping at 35 columns, the long-text
// split with ">", and the history that the Enter key walks back through.
#include "classic/core/messages.h"

#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "platform/pc.h"

namespace classic {

MessageState messages;

namespace {

constexpr int kMessageColumn = 44;
constexpr int kLineWidth = 35;

void show_lines(const std::string& text) {
  for (int line = 0; line < 2; ++line) {
    pc::crt::gotoxy(kMessageColumn, 23 + line);
    pc::crt::textbackground(pc::crt::kBlack);
    pc::crt::textcolor(pc::crt::kLightBlue);
    pc::crt::write(std::string(kLineWidth, ' '));
    pc::crt::gotoxy(kMessageColumn, 23 + line);
    pc::crt::textcolor(pc::crt::kLightRed);
    if (text.size() > size_t(line * kLineWidth))
      pc::crt::write(text.substr(size_t(line * kLineWidth), kLineWidth));
  }
}

void wait_for_space() {
  while (pc::dos_getch() != ' ') {
  }
}

}  // namespace

void write_message_lines(const std::string& text, bool wait) {
  if (!text.empty()) {
    for (int i = 1; i <= 9; ++i) messages.history[size_t(i)] = messages.history[size_t(i + 1)];
    messages.history[10] = text;
  }
  show_lines(text);
  if (wait) {
    pc::crt::gotoxy(kMessageColumn, 18);
    pc::crt::textbackground(pc::crt::kBlack);
    pc::crt::write(std::string(kLineWidth, ' '));
    pc::crt::gotoxy(kMessageColumn, 18);
    pc::crt::textbackground(pc::crt::kWhite);
    pc::crt::textcolor(pc::crt::kBlack);
    pc::crt::write("     -- More (Press Space) --    ");
    wait_for_space();
    pc::crt::textbackground(pc::crt::kBlack);
    draw_hero_panel();
  }
}

std::vector<LaidOutMessage> lay_out_message(const std::string& expanded, bool caller_wait) {
  // Mark the line breaks: a blank becomes a break when the next word would run
  // past the current line.
  std::string marked = expanded;
  int lines = 1;
  for (size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] != ' ') continue;
    size_t next = marked.find(' ', i + 1);
    size_t j = next == std::string::npos ? marked.size() : next + 1;  // 1-based position
    if (j > size_t(34 * lines)) {
      marked[i] = '\n';
      ++lines;
    }
  }
  // The first two breaks pad their line to 35 columns; later ones are a blank.
  std::string text;
  int breaks = 0;
  for (char c : marked) {
    if (c != '\n') {
      text += c;
      continue;
    }
    ++breaks;
    if (breaks <= 2) {
      size_t target = size_t(breaks * kLineWidth);
      if (text.size() < target) text.append(target - text.size(), ' ');
    } else {
      text += ' ';
    }
  }
  if (text.size() > 69) {
    std::string rest = text.substr(69);
    size_t first = rest.find_first_not_of(' ');
    rest = first == std::string::npos ? "" : rest.substr(first);
    text = text.substr(0, 69) + rest;
    if (text.size() > 69) {
      std::string tail;
      for (size_t i = 69; i < text.size(); ++i)
        if (!(text[i] == ' ' && !tail.empty() && tail.back() == ' ')) tail += text[i];
      text = text.substr(0, 69) + tail;
    }
  }
  if (text.size() > 70)
    return {{text.substr(0, 69) + ">", true}, {text.substr(69, 70), caller_wait}};
  return {{text, caller_wait}};
}

void put_message(const std::string& text, bool wait) {
  std::string expanded;
  for (char c : text) {
    if (c == '^') expanded += hero.sex == 1 ? "man" : "woman";
    else expanded += c;
  }
  for (const LaidOutMessage& m : lay_out_message(expanded, wait)) write_message_lines(m.text, m.wait);
}

void recall_message() {
  pc::crt::gotoxy(1, 1);
  pc::crt::write(std::to_string(messages.review_pos));
  show_lines(messages.history[messages.review_pos]);
  if (messages.review_pos > 1) --messages.review_pos;
}

void clear_message_history() {
  for (std::string& line : messages.history) line.clear();
  messages.review_pos = 10;
}

void not_available_yet() {
  put_message("You cannot do that yet in this land.", true);
  game.time_passes = false;
}

}  // namespace classic
