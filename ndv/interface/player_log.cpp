#include "ndv/interface/player_log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <span>

#include "ndv/base/player.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The widest text the log's window holds from x 10, inside its frame.
constexpr size_t kLogColumns = 97;
// The lowest line a page starts; a line further down goes on the next page.
constexpr int kLastLineY = 500;

bool is_entry_header(const std::string& line) {
  return line.find('<') != std::string::npos && line.find('+') == std::string::npos &&
         line.find('#') == std::string::npos;
}

int log_line_colour(const std::string& line) {
  if (line.find('+') != std::string::npos) return kTextLightGreen;
  if (line.find('#') != std::string::npos) return 206;
  return kTextUi;
}

}  // namespace

std::vector<std::string> log_lines_of_day(const std::vector<std::string>& log, int day, int month, int year) {
  std::vector<std::string> shown;
  const std::string date = date_line(day, month, year);
  size_t i = 0;
  while (i < log.size() && log[i] != date) ++i;
  if (i == log.size()) return shown;
  std::string last_header;
  for (++i; i < log.size(); ++i) {
    const std::string& line = log[i];
    if (is_date_line(line)) {
      if (line != date) break;
      continue;
    }
    if (is_entry_header(line)) {
      if (!last_header.empty() && last_header.find(line) != std::string::npos) continue;
      last_header = line;
    }
    shown.push_back(line);
  }
  return shown;
}

void step_log_date(int key, int* day, int* month, int* year) {
  if (key == kKeyUp) ++*day;
  if (key == kKeyPgUp) ++*month;
  if (key == kKeyDown) --*day;
  if (key == kKeyPgDn) --*month;
  if (*day > 30) {
    *day = 1;
    ++*month;
  }
  if (*day < 1) {
    *day = 30;
    --*month;
    if (*month < 1) {
      *month = 12;
      if (--*year < 1) *year = 1;
    }
  }
  if (*month > 12) {
    *month = 1;
    ++*year;
  }
  if (*month < 1) {
    *month = 12;
    if (--*year < 1) *year = 16;
  }
}

std::vector<std::string> log_screen_rows(const std::string& line) {
  std::vector<std::string> rows;
  std::string_view rest(line);
  while (rest.size() > kLogColumns) {
    size_t cut = rest.rfind(' ', kLogColumns);
    if (cut == std::string_view::npos || cut == 0) cut = kLogColumns;
    rows.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  rows.emplace_back(rest);
  return rows;
}

void show_player_log(const std::string& directory) {
  save_screen_and_palette();
  clear_screen();
  draw_screen_frame();
  char text[120];
  std::snprintf(text, sizeof text, "<%c>.Next day", 24);
  draw_key_button(10, 560, text);
  std::snprintf(text, sizeof text, "<%c>.Previous day", 25);
  draw_key_button(10, 570, text);
  draw_key_button(200, 560, "<PGUP>.Next month");
  draw_key_button(200, 570, "<PGDN>.Previous month");
  draw_key_button(400, 560, "<ESC>.Exit");
  int day = player.day, month = player.month, year = player.year;
  const std::vector<std::string> log = read_log_lines(directory + "\\PLAYER.LOG");
  for (;;) {
    std::snprintf(text, sizeof text, "Player's log * Date: %s%d / %s%d / %d (Day/Month/Year)", day < 10 ? "0" : "",
                  day, month < 10 ? "0" : "", month, year);
    draw_window(5, 5, 790, 550, text);
    int y = 25;
    const auto next_page = [&] {
      draw_key_button(10, 530, "Press any key to see next page.");
      get_key();
      draw_window(5, 5, 790, 550, text);
      y = 25;
    };
    const std::vector<std::string> lines = log_lines_of_day(log, day, month, year);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (is_entry_header(line)) {
        // A header goes with its entry's first line: to the next page when
        // that line would not fit under it.
        if (y > kLastLineY || (i + 1 < lines.size() && next_text_line(y + 10) > kLastLineY)) next_page();
        y += 5;
        draw_key_button(8, y, line.c_str());
        y = next_text_line(y + 5);
        continue;
      }
      for (const std::string& row : log_screen_rows(line)) {
        if (y > kLastLineY) next_page();
        out_text(10, y, row.c_str(), log_line_colour(line));
        y = next_text_line(y);
      }
    }
    const int key = get_key();
    if (key == kKeyEscape) break;
    step_log_date(key, &day, &month, &year);
  }
  restore_screen_copy(1);
}

namespace {

// Things counted by the piece or the portion whose plural is the word itself.
constexpr std::array<std::string_view, 5> kSameInPlural = {"fish", "deer", "sheep", "salmon", "trout"};
// Things that are a mass, never one: no plural and no article.
constexpr std::array<std::string_view, 7> kMass = {"beef", "mutton", "pork", "veal", "porridge", "firewood", "bark"};

bool ends_with(std::string_view word, std::string_view end) {
  return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

// The words of a name that take the plural: the part before " of " (a
// "Fistful" of peas) or before a composed name's " {...}", else all of it.
size_t head_length(std::string_view name) {
  const size_t of = name.find(" of ");
  if (of != std::string_view::npos) return of;
  const size_t braces = name.find(" {");
  return braces != std::string_view::npos ? braces : name.size();
}

// The last word of the head, in lower case.
std::string last_word(std::string_view head) {
  const size_t blank = head.find_last_of(' ');
  return text_lower(blank == std::string_view::npos ? head : head.substr(blank + 1));
}

bool in(std::string_view word, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// A word already in the plural: "leggings", "skis", "Iron Greaves" (but not a "glass").
bool already_plural(std::string_view word) { return ends_with(word, "s") && !ends_with(word, "ss"); }

bool is_vowel(char c) { return std::string_view("aeiou").find(char(std::tolower(static_cast<unsigned char>(c)))) != std::string_view::npos; }

// The plural of a head: its last word as English makes it. An upper-case
// ending ("BAG OF SALT") takes a plain "s".
std::string plural_head(std::string_view head) {
  std::string result(head);
  if (result.empty() || !is_small_letter(result.back())) return result + "s";
  const std::string word = last_word(head);
  if (in(word, kSameInPlural) || in(word, kMass) || already_plural(word)) return result;
  if (ends_with(word, "ss") || ends_with(word, "sh") || ends_with(word, "ch") || ends_with(word, "x") ||
      ends_with(word, "z"))
    return result + "es";
  if (word.size() >= 2 && word.back() == 'y' && !is_vowel(word[word.size() - 2])) {
    result.pop_back();
    return result + "ies";
  }
  if (ends_with(word, "fe")) {  // a knife
    result.resize(result.size() - 2);
    return result + "ves";
  }
  if (ends_with(word, "lf") || ends_with(word, "af")) {  // a wolf, a loaf
    result.pop_back();
    return result + "ves";
  }
  return result + "s";
}

}  // namespace

std::string plural_name(int count, std::string_view name) {
  if (count <= 1) return std::string(name);
  const size_t head = head_length(name);
  return plural_head(name.substr(0, head)) + std::string(name.substr(head));
}

std::string item_with_article(std::string_view name) {
  const std::string word = last_word(name.substr(0, head_length(name)));
  if (word.empty() || in(word, kMass) || already_plural(word)) return std::string(name);
  const size_t first = name.find_first_not_of("\"'");
  const bool vowel = first != std::string_view::npos && is_vowel(name[first]);
  return (vowel ? "an " : "a ") + std::string(name);
}

std::string item_base_name(std::string_view name) {
  const size_t of = name.find(" of ");
  if (of != std::string_view::npos) return std::string(name.substr(0, of));
  const size_t empty = name.find("Empty");
  if (empty != std::string_view::npos) return name.size() > 6 ? std::string(name.substr(6)) : std::string();
  return std::string();
}

}  // namespace ndv
