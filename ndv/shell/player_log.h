// The player log, the character's journal of dated entries ("PLAYER.LOG" in the
// character directory, newest first), its screen, and the item-name grammar.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ndv {

// The text of the last entry added.
extern std::string last_log_entry;

// Adds an entry for the current moment and place (kept only in last_log_entry
// while no character is loaded).
void add_log_entry(const std::string& text);
// Writes an entry in front of the log: the date line, the header with the time
// and region, the text (after its first "@" when it has one) broken after a
// blank past the 85th character of a line. False when it could not be written
// (the log stays as it was).
bool write_player_log(const std::string& map_name, int day, int month, int year, int hour, int minute,
                      const std::string& text);
// The log screen of the character directory, starting at the current date.
void show_player_log(const std::string& directory);

// The lines the log screen shows for a day: the lines after the day's date line
// up to the next date line of another day; repeated date lines and headers
// contained in the header just shown are left out. Only whole date lines
// ("day/month/year") end a day, never a "/" in an entry's text.
std::vector<std::string> log_lines_of_day(const std::vector<std::string>& log, int day, int month, int year);
// The log screen's keys on the shown date: Up the next day, Down the previous
// day, PgUp the next month, PgDn the previous month.
void step_log_date(int key, int* day, int* month, int* year);

// The name for a count: "Torch" -> "Torches", "Fistful of peas" -> "Fistfuls
// of peas"; a count of 0 or 1 leaves it.
std::string plural_name(int count, std::string_view name);
// The base word of an item name: the part before " of ", the name after
// "Empty ", else empty.
std::string item_base_name(std::string_view name);

}  // namespace ndv
