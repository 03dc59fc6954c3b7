/*
 * Builds one journal entry (a date line, a header with the time and region, then the wrapped text)
 * and writes it in front of the log's existing lines by replacing the whole file. Before reading,
 * any aside file is recovered, and a log that exists but cannot be opened is never written over.
 * add_log_entry always keeps the text in memory and writes it only while a character directory is
 * set.
 */
#include "ndv/base/player_log_file.h"

#include <cstdio>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// A line break goes in after the first blank once more than this many characters have been written
// since the last break, so a line may run past 85 characters until a blank comes.
constexpr int kBreakAfter = 85;

}  // namespace

std::string date_line(int day, int month, int year) {
  char text[40];
  std::snprintf(text, sizeof text, "%d/%d/%d", day, month, year);
  return text;
}

// "digits/digits/digits" and nothing else.
bool is_date_line(std::string_view line) {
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

std::vector<std::string> read_log_lines(const std::string& path, bool* read) {
  std::vector<std::string> lines;
  // The journal is rewritten whole from what is read here: it is read as the
  // bytes it holds, so that a stray end-of-file byte cuts nothing off.
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "rb");
  // A missing file counts as read, meaning an empty log; false means the file is there but cannot
  // be opened.
  if (read) *read = file != nullptr || !pc::dos_exists(path.c_str());
  if (!file) return lines;
  char buffer[512];
  std::string line;
  while (pc::dos_fgets(buffer, sizeof buffer, file)) {
    // fgets can return a long line in pieces of at most 511 bytes, so pieces are joined until a
    // line feed ends the line.
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  // A last line with no line feed is still kept.
  if (!line.empty()) lines.push_back(line);
  pc::dos_fclose(file);
  return lines;
}

bool write_player_log(const std::string& map_name, int day, int month, int year, int hour, int minute,
                      const std::string& text) {
  const std::string log = character_file("PLAYER.LOG");
  std::string entry = date_line(day, month, year) + "\n";
  char header[160];
  std::snprintf(header, sizeof header, "<Log entry at time %02d:%02d>.Region: %s", hour, minute,
                get_map_description(map_name, "REGION NAME").c_str());
  entry += header;
  entry += "\n";
  const size_t at = text.find('@');
  const std::string body = at == std::string::npos ? text : text.substr(at + 1);
  int since_break = 0;
  for (char c : body) {
    entry += c;
    ++since_break;
    // Counting the blank itself, a blank at character 86 or later ends the line, so the break
    // falls after the blank.
    if (c == ' ' && since_break > kBreakAfter) {
      entry += '\n';
      since_break = 0;
    }
  }
  entry += '\n';

  pc::recover_aside_file(log);
  bool read = false;
  const std::vector<std::string> kept = read_log_lines(log, &read);
  if (!read) return false;  // a journal that cannot be read is never written over
  return pc::replace_file_whole(log, [&](const std::string& to) {
    pc::DosFile* out = pc::dos_fopen(to.c_str(), "wb");  // lines end in a bare line feed
    if (!out) return false;
    bool ok = pc::dos_fputs(entry.c_str(), out) >= 0;
    // The write comes before `&& ok`, so every kept line is still written after an earlier
    // failure; the new entry goes first, giving newest-first order.
    for (const std::string& line : kept) ok = pc::dos_fputs((line + "\n").c_str(), out) >= 0 && ok;
    return pc::dos_fclose(out) == 0 && ok;
  });
}

PlayerLog player_log;

void add_log_entry(const std::string& text) {
  player_log.last_log_entry = text;
  if (current_character.char_dir.empty()) return;
  write_player_log(player.map_name, player.day, player.month, player.year, player.hour, player.minute, text);
}

}  // namespace ndv
