// Help screens and reading: the key help, the "Read" command, and the map
// screen of a map read: a block of miniature world sheets on a scroll.
#pragma once
#include <string>

namespace ndv {

// The help section (key "?"): an introduction and two pages of the keys.
void help_screen();
void help_menu_text();
void help_page_movement();
void help_page_character();
// Reads a written work of the pack; a map shows its part of the world.
void read_command();
// Gives the map in object_store.current_object a title and a world sheet when it has none.
void map_title();
// A made-up place name.
std::string random_map_title();
// One file of the directory matching the pattern, picked at random; empty
// when none matches.
std::string random_file_name(const std::string& directory, const std::string& pattern);
// The map screen of the map in object_store.current_object.
void show_map();
// One world sheet in miniature, 2 x 2 pixels a cell, from (x, y), with the
// scale bar of `map_scale` (0 the world's, 1 the wilderness's, 2 a local map's).
// A `map_scale` below 0 is first set from the sheet's header line, so the
// first sheet of a map sets the scale of them all.
void draw_map_sheet(int x, int y, const std::string& file_name, int& map_scale);
// The scroll picture with its title.
void show_scroll(const std::string& title);

}  // namespace ndv
