// Windows over the screen: the one saved box under a window, titled boxes, menu
// lines, the 42-column frames over the map area, yes/no answers and the help
// viewer over "NDV.DOC".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace classic {

// The frames over the map area are yellow on blue.
inline constexpr uint8_t kFrameColour = 0x1E;

void save_screen_box(int left, int top, int width, int height);
void restore_screen_box();
// Whether a window was drawn over the map area (columns 1..42, rows 1..25) and
// is not gone: the titled boxes and the wide frames cover it as they are drawn,
// a window drawn cell by cell says so with cover_map_area, restore_screen_box
// brings back the state of its save, and the map window uncovers it when it
// draws itself whole (give_back_map_window, map_window.h).
bool map_area_covered();
void cover_map_area();
void uncover_map_area();
// A single-line box, white on blue, with the title in its top line.
void draw_title_box(int left, int top, int width, int height, const std::string& title);
// One menu line at the cursor; the first character of text is its key.
void write_menu_line(const std::string& text);
// The bottom line under the map area (row 25, columns 1..42): the game's name
// and, on a level of the random adventure's dungeon, " Level: N ". The map
// window and every full-height window over it draw the same line, so a window
// that keeps only rows 1..24 under it leaves row 25 as it found it.
void draw_map_bottom_line();
// A full-height window over the map area (columns 1..42, rows 1..25) with its
// title and a black inside; the number of double lines before the title comes
// from the titles' table.
void draw_wide_frame(const std::string& title);
int double_lines_before(const std::string& title);
// Blanks the inside of that window (columns 2..41, rows 2..24) to black.
void clear_wide_frame_inside();
// The full-height window over the map area with a black interior; the screen
// under columns 1..42, rows 1..24 is saved first (restore_screen_box brings it back).
void open_wide_window(const std::string& title);
// Lines shown page by page in the wide frame (rows 3..23, 38 characters each),
// Space turning the page and Escape leaving; the screen under it comes back.
void show_frame_pages(const std::string& title, const std::vector<std::string>& lines);
// Reads keys until Y or N (either case), writes the capital letter, true for Y.
bool get_yes_no();
// The help viewer: the topic of "NDV.DOC" that holds `topic`, page by page.
void show_doc_topic(const std::string& topic);

}  // namespace classic
