/*
 * Produces what the look command prints. look_command asks for a cell, then either describes the
 * creature there or lists the square. list_things_here turns each thing on the square into a line
 * through look_text. describe_creature prints the status line, then what the creature wields,
 * wears and carries. Roster lookups fill scene_creatures.partner_record, so describing carcasses
 * and distant figures overwrites that shared record.
 */
#include "ndv/creatures/looking.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/object_database.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// AnyObj loads the object into current_object, and each call replaces it.
std::string object_name(int32_t id) {
  AnyObj(id);
  return text_of(object_store.current_object.name, sizeof object_store.current_object.name);
}

int slot_of(int slot_or_id) { return slot_or_id >= kCreatureIdOffset ? slot_or_id - kCreatureIdOffset : slot_or_id; }

// The shown name of creature number n of the roster.
std::string roster_name(int number) {
  // A nonzero result from the roster load means failure, so the name is empty.
  if (load_roster_creature(number) != 0) return {};
  return text_of(scene_creatures.partner_record.shown_name, sizeof scene_creatures.partner_record.shown_name);
}

std::string carcass_text(const Thing& t) {
  // A carcass's count holds its roster number; the load result is not checked.
  load_roster_creature(t.count);
  const std::string name = text_of(scene_creatures.partner_record.shown_name, sizeof scene_creatures.partner_record.shown_name);
  std::string text = scene_creatures.partner_record.body == kBodyHuman ? "Dead " + name : name + " carcass";
  const int marker = find_thing(kThingDeathMark, t.x, t.y);
  // A death mark on the same cell with count 1 means the carcass is skinned.
  if (marker != kNone && thing_list[size_t(marker)].count == 1) text += " (Skinned)";
  return text;
}

// What the look tells of one thing; empty for a thing it does not tell.
std::string look_text(const Thing& t) {
  switch (t.kind) {
    case kThingItem: case kThingPreparing: case kThingCrop: {
      const std::string name = object_name(t.id);
      if (t.kind == kThingPreparing) return name + " (being prepared)";
      const std::string named = plural_name(t.count, name);
      // A single crop is named plainly, without "Growing".
      if (t.kind == kThingCrop && t.count >= 2) return "Growing " + named;
      return t.count >= 2 ? std::to_string(t.count) + " " + named : named;
    }
    case kThingCreature: return creature_status_text(t.id);
    case kThingFire: return "Fire";
    case kThingTrailEnd:
      // An id of 0 is an encounter; any other id is a roster number.
      if (t.id == 0) return "encounter";
      return roster_name(t.id) + " shaped figure in the distance";
    case kThingTrap:
      // Ids above 9 are object ids. Id 1 is a plain pit and other small ids have pointed poles; a
      // count of 10 means covered.
      if (t.id > 9) return "Readied " + object_name(t.id);
      return std::string(t.count == 10 ? "Covered " : "Uncovered ") +
             (t.id == 1 ? "trap-pit" : "trap-pit with pointed poles");
    case kThingCarcass: return carcass_text(t);
    case kThingShelterMark: return "Area with a shelter";
    case kThingTrapsMark: return "Area with set trap(s)";
    case kThingAshes: return "Remaindings of fire";
    case kThingBlood: return "Bloodscape";
    default: return {};
  }
}

}  // namespace

void describe_creature(int index) {
  // Indexes outside the list print nothing.
  if (index < 0 || index >= kThingListSize) return;
  const int id = thing_list[size_t(index)].id;
  const Creature* found = creature_in_slot(id);
  if (found == nullptr) return;
  // The creature is copied before load_partner_from_slot, so later calls do not change what is
  // printed.
  const Creature c = *found;
  print_note(creature_status_text(id));
  load_partner_from_slot(slot_of(id));
  std::string pronoun = "It";
  if (c.body == kBodyHuman) {
    // Among humans, only kRelationWoman gives "She".
    pronoun = c.relation == kRelationWoman ? "She" : "He";
    // The course's task that asks him to look closely at a person.
    report_task_event(kExaminedPersonEvent);
  }
  if (c.wielded != 0) print_note("#" + pronoun + " is wielding " + object_name(c.wielded) + ".");
  bool first = true;
  for (int32_t worn : c.worn) {
    if (worn == 0) continue;
    // The heading is printed once, before the first worn item.
    if (first) print_note("#" + pronoun + " is wearing:");
    first = false;
    print_note(object_name(worn));
  }
  first = true;
  for (int k = 0; k < kCreatureItems; ++k) {
    if (c.Item[k] == 0) continue;
    if (first) print_note("#" + pronoun + " is carrying:");
    first = false;
    std::string line = plural_name(c.item_count[k], object_name(c.Item[k]));
    // Counts above one follow the name in brackets, as in "… [3]".
    if (c.item_count[k] > 1) line += " [" + std::to_string(c.item_count[k]) + "]";
    print_note(line);
  }
  const std::string topic = species_info_topic(text_of(c.shown_name, sizeof c.shown_name));
  if (!topic.empty()) {
    // The topic is set first, so note_more offers it.
    set_more_topic(topic);
    note_more();
  }
}

int list_things_here(int x, int y) {
  const int n = count_things_at(x, y);
  // n counts every thing on the cell, including kinds look_text skips. So with n of 1 the "You see
  // here" line can be skipped, and n of 2 can print a heading over one line.
  if (n == 0) return 0;
  if (n > 1) print_note("#Things that are here:");
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.x != x || t.y != y) continue;
    const std::string text = look_text(t);
    if (text.empty()) continue;
    print_note(n == 1 ? "#You see here " + text + "." : text);
  }
  return n;
}

void look_at_square(int x, int y) {
  const int terrain = get_terrain(x, y);
  const std::string name = terrain_name(terrain);
  if (terrain == terrain_byte::kFireplace) print_note(name);
  // Apart from a fireplace, the terrain's name is printed only when nothing lies on the square.
  if (list_things_here(x, y) == 0) print_note(name);
}

void look_command() {
  choose_map_cell();
  // A cell of (0, 0) means the choice was aborted.
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) {
    print_note("!Aborted!");
    return;
  }
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int slot = creature_at(x, y);
  if (slot != kNone) describe_creature(creature_thing_index(slot));
  else look_at_square(x, y);
}

}  // namespace ndv
