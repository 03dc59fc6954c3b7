// The object database: the 400 templates of the catalogue, the 49,900 objects
// of the character's game, the four working records, and the ways to load,
// find, create and clean up objects.
//
// Object ids: 0 no object; 1..399 a template; 50000 + slot an instance.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ndv/items/object_record.h"

namespace ndv {

constexpr int kTemplateCount = 400;
constexpr int kInstanceCount = 49900;
constexpr int32_t kFirstInstanceId = 50000;
// Row or index meaning "none".
constexpr int kNoRow = 1000;

// The catalogue's templates, the character's objects and the working records.
// The start of a game loads them from the character's files, so the reset of a
// game leaves them alone.
struct ObjectStore {
  ObjectRecord object_templates[kTemplateCount]{};
  ObjectRecord object_instances[kInstanceCount]{};
  // The working records: nearly every object operation loads current_object;
  // same_object compares it with compare_object; spend_time keeps it in
  // saved_object; new objects are built in new_object.
  ObjectRecord current_object{};
  ObjectRecord compare_object{};
  ObjectRecord saved_object{};
  ObjectRecord new_object{};
};
extern ObjectStore object_store;

inline bool is_template_id(int32_t id) { return id >= 1 && id < kTemplateCount; }
inline bool is_instance_id(int32_t id) {
  return id >= kFirstInstanceId && id < kFirstInstanceId + kInstanceCount;
}

// The object catalogue "CONSTANT.OBJ" of a folder ("" for the current folder).
std::string catalogue_path(std::string_view dir);

// Reads the 400 templates from "CONSTANT.OBJ" in the directory (the current
// directory when `dir` is empty). Returns 0, or -1 after a note when the file is
// missing or short; templates the file does not hold whole are left cleared.
int load_templates(std::string_view dir);

// Copies template `id` into object_store.new_object; 0 does nothing. Returns id.
int copy_template(int32_t id);
// Loads object_store.current_object: 0 from object_store.new_object (returns 0); a template through
// object_store.new_object; an instance from its slot. Returns the id; an id that is no object
// loads an empty record and returns 0.
int32_t AnyObj(int32_t id);
// The same with object_store.compare_object as the destination.
int32_t load_compare_object(int32_t id);
// 1 when object_store.current_object and object_store.compare_object are equal enough to stack: name,
// second text, class, type, byte 52, glyph, value, flags, the 16-bit value,
// quality, weight and full weight.
int same_object();

// A new instance copied from a template, from object_store.new_object (id 0), or the
// instance id itself when given one. 0 when no slot could be found or the id is
// no object (past the instances, say).
int32_t create_object(int32_t id);
// Frees 5,000 randomly chosen instance slots that nothing in memory refers to.
void maintain_objects();

// A template whose upper-cased name holds the query ending at a word end (exact
// 0) or equals it (exact 1), chosen at random among the matches; "*RANDOM*" any
// named template. 0 when nothing matches. This form upper-cases `name` in place.
int find_object(char* name, int exact);
int find_object(std::string_view name, int exact);
// Whether the template's upper-cased name is the whole of `name` (upper case),
// and the first template (from 1) so named, 0 for none. Both draw nothing and
// leave current_object as it is.
bool template_has_name(int id, std::string_view name);
int template_named(std::string_view name);

// Flags of an instance slot.
int test_object_flag(int slot, uint8_t mask);
void set_object_flag(int slot, uint8_t mask);
void clear_object_flag(int slot, uint8_t mask);

// The whole tables as files, for the character's files: the templates as
// "CONSTANT.OBJ", the instances as the character's object file. 0 or -1.
int write_template_file(const char* path);
// Any table of records as a file, in one write.
int write_record_file(const char* path, const ObjectRecord* table, int count);
int write_object_file(const char* path);
// Reads the object file; slots the file does not hold whole become free.
// 0, or -1 when the file cannot be opened (the instances are then all free).
int read_object_file(const char* path);

}  // namespace ndv
