// The player log, the character's journal of dated entries ("PLAYER.LOG" in the
// character directory, newest first): every layer adds to it, the shell shows it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ndv {

// What the log keeps in memory. The start of a game may add an entry before
// the reset of a game runs, so the reset leaves it alone.
struct PlayerLog {
  // The text of the last entry added.
  std::string last_log_entry;
};
extern PlayerLog player_log;

// Adds an entry for the current moment and place (kept only in last_log_entry
// while no character is loaded).
void add_log_entry(const std::string& text);
// Writes an entry in front of the log: the date line, the header with the time
// and region, the text (after its first "@" when it has one) broken after a
// blank past the 85th character of a line. False when it could not be written
// (the log stays as it was).
bool write_player_log(const std::string& map_name, int day, int month, int year, int hour, int minute,
                      const std::string& text);
// A log date line, "day/month/year".
std::string date_line(int day, int month, int year);
// "digits/digits/digits" and nothing else.
bool is_date_line(std::string_view line);
// The lines of a text file, read as the bytes it holds, without their line
// ends; none when it cannot be read. `read`, when given, says whether it was
// read or is missing (false: it is there but cannot be read).
std::vector<std::string> read_log_lines(const std::string& path, bool* read = nullptr);

}  // namespace ndv
