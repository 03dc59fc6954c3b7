// The player log's screen, and the item-name grammar; the log file itself is
// written by base/player_log_file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ndv/base/player_log_file.h"

namespace ndv {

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
// A line of the log as its window shows it: in rows that fit inside the
// window, broken at the last blank that fits, or where the row is full when
// no blank does.
std::vector<std::string> log_screen_rows(const std::string& line);

// The name for a count: "Torch" -> "Torches", "Fistful of peas" -> "Fistfuls
// of peas", "Knife" -> "Knives"; a name already plural ("Fur leggings"), a
// fish and a mass ("Firewood") stay as they are; a count of 0 or 1 leaves it.
std::string plural_name(int count, std::string_view name);
// The name with its indefinite article: "a staff", "an axe"; a name already
// plural or a mass ("firewood") takes none.
std::string item_with_article(std::string_view name);
// The base word of an item name: the part before " of ", the name after
// "Empty ", else empty.
std::string item_base_name(std::string_view name);

}  // namespace ndv
