// The object catalogue: every template of the game, built afresh for each new
// character (some prices and fish sizes are drawn at random) and written into
// both copies of "CONSTANT.OBJ".
#pragma once
#include <cstdint>
#include <string_view>

#include "ndv/items/object_record.h"

namespace ndv {


// Resets object_store.current_object for a new template; its class and glyph stay.
void clear_object();
// Builders of object_store.current_object.
void define_drink(const char* name, float weight, float value, int type, int glyph);
void define_food(const char* name, float weight, float value, int type, int glyph, int days);
void define_plant(const char* name, float weight, int extra, int glyph);

// Writes object_store.current_object as template `id` into "CONSTANT.OBJ" of the character
// directory and into the working "CONSTANT.OBJ" of the current directory; both
// files must exist. The full weight is first raised to the weight. 0, or -1 when
// a file cannot be opened or written.
int write_template(int id, std::string_view character_dir);

// Builds every template (ids 0 and 10..356) and writes each with write_template.
// 0, or -1 when a template could not be written.
int define_objects(std::string_view character_dir);

// The new-game catalogue: creates both "CONSTANT.OBJ" files with 400 cleared
// records, then define_objects. -1 when a file cannot be made or written (the
// caller reports "ERROR! Not enough diskspace?").
int create_catalogue(std::string_view character_dir);

}  // namespace ndv
