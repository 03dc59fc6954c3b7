// Inhabited places: villages with houses, shops, a yard and a sauna;
// settlements inside a fence ring; war camps; new settled areas; dwelling
// places. They are put together from templates on the solid part of the
// generator buffer, filled with the people, animals and goods of the culture
// files, and saved as a map, an object file and a description.
#pragma once
#include <string>

namespace ndv {

// Empties the current template.
void clear_template();
// Template makers: each clears the template and writes its rows.
void template_house();  // one of two houses, by rnd(2)
void template_shop(int letter);
void template_shed();
void template_yard();
void template_fence(int type);  // 1 across, 2 down, 0 either by rnd(2)
void template_tree();
void template_birch_grove();
void template_spruce_patch();
void template_thicket_patch();
void template_pond();
void template_cellar();
void template_wide_hut();
void template_small_hut();

// Places the current template where every cell of it lands on solid ground:
// x >= 1 at (x, y) only, 0 near the centre first, -1 anywhere, -2 in a spiral
// round the centre. Nothing after 999 tries.
void place_template(int x, int y);
// A thing on a random cell holding the byte (inside the last placed template
// while the related flag is set); equal things other than creatures merge.
// Nothing after 10,000 draws or when the first 190 entries are taken.
void put_generated_thing(int cell, int kind, int id, int count);
// A thing at a given cell; merges as put_generated_thing does.
void add_gen_thing(int kind, int x, int y, int id, int count);
// Fifteen bushes and fifteen birches at random cells.
void scatter_bushes_and_birches();
// A shopkeeper and the goods of a shop of the type (2..12).
void stock_shop(int shop_type);
// least + rnd(most - least) creatures of a group of the culture on open ground.
void place_culture_creatures(int least, int most, const std::string& group);

void build_village();
void build_settlement();
void build_camp();
void build_new_settled_area();
void gen_dwelling();

// The description of a generated place from the region it lies in.
std::string generated_place_description(const std::string& place, const std::string& region);

// Writes the place built: its map and object file into the character
// directory, its description, and "DEBUG.DAT" and "DEBUG.MAP" beside the
// request.
void Save();

}  // namespace ndv
