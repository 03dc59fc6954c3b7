// The overview of a world on the screen: every sheet as a small picture of
// coloured pixels, the start sheet marked, and the generator's progress.
#pragma once
#include <string>

namespace ndv {

// Draws one sheet on the overview: source 1 from the generator's terrain grid,
// source 2 from its group area at the offsets (0 or 48, 0 or 24). The sheet's
// letters are the sixth and fifth characters from the end of the path; with an
// empty path the generator's current sheet.
void draw_minimap(const std::string& sheet_path, int source, int x_offset, int y_offset);
// The palette index a terrain byte is drawn with on the overview.
int minimap_colour(int terrain);

// The screens of the world creation.
void show_world_creation_screen();
void show_world_progress(int blocks_done, int villages, int caves);
void show_poor_world_notice();
void mark_start_sheet(char column, char row);

}  // namespace ndv
