#include "ndv/items/object_database.h"

#include <cstring>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/text_case.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/set_aside_rows.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

ObjectStore object_store;
// Every game loads its character's templates and objects.
const pc::RunStateReset reset_object_store("object_store", object_store);

namespace {

constexpr int kMaintenanceFrees = 5000;
// The first free slot must lie below this, or the maintenance runs first.
constexpr int kMaintenanceSlot = 49896;

// Reads up to `count` records from a file into `table`; returns the number of
// whole records read, or -1 when the file cannot be opened.
int read_records(const char* path, ObjectRecord* table, int count) {
  int handle = pc::dos_open(path, pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return -1;
  std::vector<uint8_t> image(size_t(count) * kObjectRecordBytes);
  size_t filled = 0;
  while (filled < image.size()) {
    int got = pc::dos_read(handle, image.data() + filled, unsigned(image.size() - filled));
    if (got <= 0) break;
    filled += size_t(got);
  }
  pc::dos_close(handle);
  int whole = int(filled / kObjectRecordBytes);
  for (int i = 0; i < whole; ++i) {
    table[i] = read_object_record(std::span<const uint8_t, kObjectRecordBytes>(
        image.data() + size_t(i) * kObjectRecordBytes, kObjectRecordBytes));
    bound_object_record(table[i]);
    // A damaged file may lack the terminating zeros; the texts always end in their field.
    table[i].name[sizeof table[i].name - 1] = 0;
    table[i].second_text[sizeof table[i].second_text - 1] = 0;
  }
  return whole;
}

// A free slot that no row set aside names: such a slot waits for its own
// object to read again.
int first_free_slot() {
  for (int s = 0; s < kInstanceCount; ++s)
    if (object_store.object_instances[s].object_class == kClassFree && !set_aside_rows.names(kFirstInstanceId + s))
      return s;
  return -1;
}

void upper_case(char* text) {
  for (; *text; ++text) *text = upper_letter(*text);
}

// The name as a text, never reading past its field.
std::string name_of(const ObjectRecord& record) {
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

bool random_candidate(int index) {
  std::string name = name_of(object_store.object_templates[index]);
  return index != 0 && !name.empty() && name.find('*') == std::string::npos;
}

bool name_matches(const ObjectRecord& record, std::string_view query, int exact) {
  // A template never defined (class 0, "*UNMATCHABLESTRING*") is no object.
  if (record.object_class == kClassFree) return false;
  // The generators ask for names many times a map: no copy on the heap.
  char upper[sizeof record.name];
  size_t length = strnlen(record.name, sizeof record.name);
  for (size_t i = 0; i < length; ++i) upper[i] = upper_letter(record.name[i]);
  std::string_view name(upper, length);
  if (exact == 1) return name == query;
  size_t at = name.find(query);
  if (at == std::string::npos) return false;
  size_t after = at + query.size();
  return after == name.size() || name[after] == ' ';
}

}  // namespace

std::string catalogue_path(std::string_view dir) {
  if (dir.empty()) return "CONSTANT.OBJ";
  return std::string(dir) + "\\CONSTANT.OBJ";
}

int load_templates(std::string_view dir) {
  std::string path = catalogue_path(dir);
  int read = read_records(path.c_str(), object_store.object_templates, kTemplateCount);
  for (int i = read < 0 ? 0 : read; i < kTemplateCount; ++i)
    object_store.object_templates[i] = cleared_object_record();
  object_store.current_object = object_store.object_templates[kTemplateCount - 1];
  if (read == kTemplateCount) return 0;
  print_note(read < 0 ? "!The object catalogue " + path + " is missing."
                      : "!The object catalogue " + path + " is damaged: too short.");
  return -1;
}

int copy_template(int32_t id) {
  if (is_template_id(id)) object_store.new_object = object_store.object_templates[id];
  return id;
}

namespace {

// The three cases of AnyObj and load_compare_object.
int32_t load_object_into(ObjectRecord& destination, int32_t id) {
  if (id == 0) {
    destination = object_store.new_object;
    return 0;
  }
  if (is_template_id(id)) {
    copy_template(id);
    destination = object_store.new_object;
    return id;
  }
  if (is_instance_id(id)) {
    destination = object_store.object_instances[id - kFirstInstanceId];
    return id;
  }
  // Not an object (a creature id, a stray value): an empty record, never a read
  // outside the tables.
  destination = ObjectRecord{};
  return 0;
}

}  // namespace

int32_t AnyObj(int32_t id) { return load_object_into(object_store.current_object, id); }

int32_t load_compare_object(int32_t id) { return load_object_into(object_store.compare_object, id); }

int same_object() {
  const ObjectRecord& a = object_store.current_object;
  const ObjectRecord& b = object_store.compare_object;
  bool same = std::strncmp(a.name, b.name, sizeof a.name) == 0 &&
              std::strncmp(a.second_text, b.second_text, sizeof a.second_text) == 0 &&
              a.object_class == b.object_class && a.type == b.type && a.days == b.days &&
              a.glyph == b.glyph && a.value == b.value && a.flags == b.flags && a.extra == b.extra &&
              a.quality == b.quality && a.weight == b.weight && a.full_weight == b.full_weight;
  return same ? 1 : 0;
}

int32_t create_object(int32_t id) {
  if (id >= kFirstInstanceId) return is_instance_id(id) ? id : 0;  // past the instances: no object
  if (id != 0 && !is_template_id(id)) return 0;
  int slot = first_free_slot();
  if (slot < 0 || slot >= kMaintenanceSlot) maintain_objects();
  if (slot < 0) slot = first_free_slot();
  if (slot < 0) return 0;
  copy_template(id);
  object_store.object_instances[slot] = object_store.new_object;
  return kFirstInstanceId + slot;
}

void maintain_objects() {
  // Every instance that something in memory refers to stays.
  std::vector<bool> referenced(kInstanceCount, false);
  auto keep = [&referenced](int32_t id) {
    if (is_instance_id(id)) referenced[id - kFirstInstanceId] = true;
  };
  for (const Thing& thing : thing_list) keep(thing.id);
  for (int32_t id : player.inventory_ids) keep(id);
  for (int row = 0; row < set_aside_rows.rows; ++row) keep(set_aside_rows.ids[row]);
  for (int i = 0; i < kCarriedThings; ++i) {
    // The things carried across a map change.
    Thing thing = read_thing(std::span<const uint8_t, kThingBytes>(
        player.carried_things + i * kThingBytes, kThingBytes));
    if (thing.kind != 0) keep(thing.id);
  }
  auto keep_creature = [&](const Creature& c) {
    if (c.body == kBodyNone) return;
    keep(c.wielded);
    for (int32_t id : c.Item) keep(id);
    for (int32_t id : c.worn) keep(id);
  };
  for (const Creature& c : scene_creatures.creature_table) keep_creature(c);
  keep_creature(scene_creatures.partner_record);

  print_note("#[Maintenancing objects... Please wait...]");
  for (int freed = 0; freed < kMaintenanceFrees;) {
    int slot = rnd(kInstanceCount);
    if (referenced[slot]) continue;
    object_store.object_instances[slot].object_class = kClassFree;
    object_store.object_instances[slot].name[0] = 0;
    ++freed;
  }
  print_note("#[Done. I was quick - don't you think?]");
}

int find_object(char* name, int exact) {
  rnd(30);
  upper_case(name);
  std::string_view query(name);
  if (query.empty()) return 0;
  if (query == "*RANDOM*") {
    // Only named templates, never record 0; none at all gives 0 rather than a
    // search without end.
    bool any = false;
    for (int i = 1; i < kTemplateCount && !any; ++i) any = random_candidate(i);
    if (!any) return 0;
    for (;;) {
      int index = rnd(kTemplateCount);
      if (random_candidate(index)) return index;
    }
  }
  // Record 0 is a copy of a template and not an object id, so it is not searched.
  // One pass notes the matches; the search leaves the record it found in
  // current_object, or when none matched the last one it looked at.
  std::vector<int> matches;
  for (int i = 1; i < kTemplateCount; ++i)
    if (name_matches(object_store.object_templates[i], query, exact)) matches.push_back(i);
  if (matches.empty()) {
    object_store.current_object = object_store.object_templates[kTemplateCount - 1];
    return 0;
  }
  const int found = matches[size_t(rnd(int(matches.size())))];
  object_store.current_object = object_store.object_templates[found];
  return found;
}

bool template_has_name(int id, std::string_view name) {
  return id > 0 && id < kTemplateCount && !name.empty() && name_matches(object_store.object_templates[id], name, 1);
}

int template_named(std::string_view name) {
  for (int i = 1; i < kTemplateCount; ++i)
    if (template_has_name(i, name)) return i;
  return 0;
}

int find_object(std::string_view name, int exact) {
  std::string copy(name);
  return find_object(copy.data(), exact);
}

int test_object_flag(int slot, uint8_t mask) {
  if (slot < 0 || slot >= kInstanceCount) return 0;
  return (object_store.object_instances[slot].flags & mask) != 0 ? 1 : 0;
}

void set_object_flag(int slot, uint8_t mask) {
  if (slot >= 0 && slot < kInstanceCount) object_store.object_instances[slot].flags |= mask;
}

void clear_object_flag(int slot, uint8_t mask) {
  if (slot >= 0 && slot < kInstanceCount) object_store.object_instances[slot].flags &= uint8_t(~mask);
}

int write_record_file(const char* path, const ObjectRecord* table, int count) {
  int handle = pc::dos_creat(path, pc::kOpenBinary);
  if (handle < 0) return -1;
  // One write of the whole table, in slot order.
  std::vector<uint8_t> image(size_t(count) * kObjectRecordBytes);
  for (int i = 0; i < count; ++i)
    write_object_record(table[i], std::span<uint8_t, kObjectRecordBytes>(
                                      image.data() + size_t(i) * kObjectRecordBytes,
                                      kObjectRecordBytes));
  int written = pc::dos_write(handle, image.data(), unsigned(image.size()));
  int closed = pc::dos_close(handle);
  return written == int(image.size()) && closed == 0 ? 0 : -1;
}

int write_template_file(const char* path) {
  return write_record_file(path, object_store.object_templates, kTemplateCount);
}

int write_object_file(const char* path) {
  return write_record_file(path, object_store.object_instances, kInstanceCount);
}

int read_object_file(const char* path) {
  int read = read_records(path, object_store.object_instances, kInstanceCount);
  for (int s = read < 0 ? 0 : read; s < kInstanceCount; ++s) {
    object_store.object_instances[s].object_class = kClassFree;
    object_store.object_instances[s].name[0] = 0;
  }
  return read < 0 ? -1 : 0;
}

}  // namespace ndv
