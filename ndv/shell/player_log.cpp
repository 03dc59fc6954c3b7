/*
 * Keeps the character's journal, newest entry first, and shows it one day at a time.
 * write_player_log builds an entry (date line, header with time and region, wrapped text), writes
 * it followed by every old line into the work file "PLAYER.LO2", and then has that file take the
 * log's place; add_log_entry feeds it the player's current date and map. The log screen reads the
 * whole log once, and log_lines_of_day picks out the shown day's lines; step_log_date moves the
 * date on a 30-day-month calendar. plural_name and item_base_name reshape item names around " of
 * ".
 */
#include "ndv/shell/player_log.h"

#include <cctype>
#include <cstdio>

#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/map_descriptions.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// A newline follows the first blank that comes after more than 85 characters of the current line;
// a blank at character 86 ends the line.
constexpr int kBreakAfter = 85;

// Numbers without zero padding, such as "5/3/12"; log_lines_of_day finds a day only by an exact
// match with this form.
std::string date_line(int day, int month, int year) {
  char text[40];
  std::snprintf(text, sizeof text, "%d/%d/%d", day, month, year);
  return text;
}

// "digits/digits/digits" and nothing else.
bool is_date_line(std::string_view line) {
  // Each "/" needs a digit right before it and at most two are taken. "3/12/5" passes, while
  // "3//5", "/3/5" and "3/12/5/" fail.
  int slashes = 0;
  bool digit_before = false;
  for (char c : line) {
    if (c >= '0' && c <= '9') {
      digit_before = true;
    } else if (c == '/' && digit_before && slashes < 2) {
      ++slashes;
      digit_before = false;
    } else {
      return false;
    }
  }
  return slashes == 2 && digit_before;
}

// fgets gives at most 511 characters at a time, so the pieces are joined until a line feed
// arrives. The LF and any CR before it are stripped, and a last line without a newline is still
// kept. A missing file gives no lines.
std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (!file) return lines;
  char buffer[512];
  std::string line;
  while (pc::dos_fgets(buffer, sizeof buffer, file)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  pc::dos_fclose(file);
  return lines;
}

}  // namespace

bool write_player_log(const std::string& map_name, int day, int month, int year, int hour, int minute,
                      const std::string& text) {
  const std::string log = character_file("PLAYER.LOG");
  const std::string work = character_file("PLAYER.LO2");
  std::string entry = date_line(day, month, year) + "\n";
  char header[160];
  std::snprintf(header, sizeof header, "<Log entry at time %02d:%02d>.Region: %s", hour, minute,
                get_map_description(map_name, "REGION NAME").c_str());
  entry += header;
  entry += "\n";
  // Only the text after the first "@" is logged, so "x@Found a key" becomes "Found a key"; text
  // without "@" is logged whole.
  const size_t at = text.find('@');
  const std::string body = at == std::string::npos ? text : text.substr(at + 1);
  int since_break = 0;
  for (char c : body) {
    entry += c;
    ++since_break;
    if (c == ' ' && since_break > kBreakAfter) {
      entry += '\n';
      since_break = 0;
    }
  }
  entry += '\n';

  recover_file(log);
  pc::DosFile* out = pc::dos_fopen(work.c_str(), "wb");  // lines end in a bare line feed
  if (!out) return false;
  bool ok = pc::dos_fputs(entry.c_str(), out) >= 0;
  // The new entry is written first and then every old line after it, which keeps the log newest
  // first. fputs comes before "&& ok", so every line is still written after a failure, and ok
  // records whether any write failed.
  for (const std::string& line : read_lines(log)) ok = pc::dos_fputs((line + "\n").c_str(), out) >= 0 && ok;
  ok = pc::dos_fclose(out) == 0 && ok;
  if (!ok) {
    // On any failure the work file is removed and the log itself is not touched.
    pc::dos_unlink(work.c_str());
    return false;
  }
  return replace_file(work, log);
}

std::string last_log_entry;

void add_log_entry(const std::string& text) {
  // Kept even when no character directory is set; only then is the entry not written.
  last_log_entry = text;
  if (char_dir.empty()) return;
  write_player_log(player.map_name, player.day, player.month, player.year, player.hour, player.minute, text);
}

std::vector<std::string> log_lines_of_day(const std::vector<std::string>& log, int day, int month, int year) {
  std::vector<std::string> shown;
  const std::string date = date_line(day, month, year);
  size_t i = 0;
  while (i < log.size() && log[i] != date) ++i;
  if (i == log.size()) return shown;
  std::string last_header;
  for (++i; i < log.size(); ++i) {
    const std::string& line = log[i];
    // Each entry carries its own date line, so the same day's entries are separated by repeated
    // date lines. These are skipped, and only a different date ends the day.
    if (is_date_line(line)) {
      if (line != date) break;
      continue;
    }
    // A line with "<" and no "+" or "#" is a header. It is left out when it is contained in the
    // header shown last, such as the same time and region repeated.
    if (line.find('<') != std::string::npos && line.find('+') == std::string::npos &&
        line.find('#') == std::string::npos) {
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
  // Months have 30 days: Up on day 30 of month 4 gives day 1 of month 5, and Down on day 1 of
  // month 1 of year 5 gives day 30 of month 12 of year 4.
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
  // The log is read once on entry, and the screen starts at the player's current date.
  int day = player.day, month = player.month, year = player.year;
  const std::vector<std::string> log = read_lines(directory + "\\PLAYER.LOG");
  for (;;) {
    std::snprintf(text, sizeof text, "Player's log * Date: %s%d / %s%d / %d (Day/Month/Year)", day < 10 ? "0" : "",
                  day, month < 10 ? "0" : "", month, year);
    draw_window(5, 5, 790, 550, text);
    int y = 25;
    for (const std::string& line : log_lines_of_day(log, day, month, year)) {
      // Past y 500 the page waits for a key, then the window is redrawn and listing goes on from
      // the top.
      if (y > 500) {
        draw_key_button(10, 530, "Press any key to see next page.");
        get_key();
        draw_window(5, 5, 790, 550, text);
        y = 25;
      }
      if (line.find('+') != std::string::npos) {
        out_text(10, y, line.c_str(), 82);
      } else if (line.find('#') != std::string::npos) {
        out_text(10, y, line.c_str(), 206);
      } else if (line.find('<') != std::string::npos) {
        // Headers are drawn as key buttons with 5 extra pixels above and below.
        y += 5;
        draw_key_button(8, y, line.c_str());
        y += 5;
      } else {
        out_text(10, y, line.c_str(), 255);
      }
      y = snap_to_line(y + 12);
    }
    const int key = get_key();
    if (key == 27) break;
    // Keys other than the four date keys change nothing and just redraw the same day.
    step_log_date(key, &day, &month, &year);
  }
  restore_screen_copy(1);
}

// A count of 0, 1 or less leaves the name as it is. Without " of ", "es" goes after a final s or h
// ("Glass" becomes "Glasses"), and "s" goes anywhere else.
std::string plural_name(int count, std::string_view name) {
  std::string result(name);
  if (count <= 1) return result;
  const size_t of = name.find(" of ");
  if (of == std::string_view::npos) {
    const char last = result.empty() ? 0 : result.back();
    result += (last == 's' || last == 'h') ? "es" : "s";
    return result;
  }
  // The "s" goes onto the word before " of ": "Flask of oil" becomes "Flasks of oil".
  return std::string(name.substr(0, of)) + "s" + std::string(name.substr(of));
}

// "Flask of water" gives "Flask". A name with "Empty" gives its text from the seventh character
// on, and a name of six characters or fewer gives an empty string.
std::string item_base_name(std::string_view name) {
  const size_t of = name.find(" of ");
  if (of != std::string_view::npos) return std::string(name.substr(0, of));
  const size_t empty = name.find("Empty");
  if (empty != std::string_view::npos) return name.size() > 6 ? std::string(name.substr(6)) : std::string();
  return std::string();
}

}  // namespace ndv
