// What the partner knows of the region: the sheets around the player's world
// sheet and what lies on them, the way to the nearest lake, cave or
// settlement, the region's name and the craftsmen of a village; and the
// replies by which he tells how well he knows the region.
#pragma once
#include <string>

#include "ndv/talk/topic_writer.h"

namespace ndv {

// What nearest_grid_feature looks for.
enum GridFeature { kFeatureSettlement = 1, kFeatureWater = 2, kFeatureCave = 3, kFeatureHiddenCave = 4 };

// The world sheet the sheet grid's cell names: the current world sheet's name
// with its column letter moved by dx and its row letter by dy; "" when the
// name has no such letters or the moved name is no plain file name.
std::string moved_sheet_name(int dx, int dy);
// What lies on one sheet file; a missing file leaves the cell empty.
void read_sheet_features(const std::string& path, SheetCell* cell);
// Fills the sheet grid from the sheet files around the player's world sheet.
void scan_sheet_grid();
// The kind of place the player is in, by the description of the current map.
int area_type_of_map();
// The nearest cell holding the feature, searched in growing squares around
// the centre, each row by row: 1 and knowledge_state.nearest_cell, or 0.
int nearest_grid_feature(int feature);

// The way from the player's sheet to the grid cell, as the partner knows it.
void add_directions(int gx, int gy);
// The way to the nearest cell holding the feature; the don't-know reply when
// the grid holds none.
void add_directions_to(int feature);
// How well the partner knows the region.
void add_familiarity();
void add_dont_know();
// Whether people live around here.
void add_settlements_reply();
// The name of the region the player is in.
void add_region_name_reply();
// The craftsmen's shops of the village on the current map.
int village_trading_topic();

}  // namespace ndv
