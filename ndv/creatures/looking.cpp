#include "ndv/creatures/looking.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/creatures/reactions.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/object_database.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/carried_things.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

constexpr int kLookAtAnimalEvent = 37;
constexpr int kFireplace = 4;
constexpr int kClosedDoor = 254;
constexpr int kMaxCatchUpDays = 30;

enum Routine : uint8_t { kNoRoutine = 0, kFishing = 4, kHunting = 5, kBuilding = 8 };

std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string object_name(int32_t id) {
  AnyObj(id);
  return text_of(object_store.current_object.name, sizeof object_store.current_object.name);
}

int slot_of(int slot_or_id) { return slot_or_id >= kCreatureIdOffset ? slot_or_id - kCreatureIdOffset : slot_or_id; }

// The shown name of creature number n of the roster.
std::string roster_name(int number) {
  if (load_roster_creature(number) != 0) return {};
  return text_of(scene_creatures.partner_record.shown_name, sizeof scene_creatures.partner_record.shown_name);
}

std::string carcass_text(const Thing& t) {
  load_roster_creature(t.count);
  const std::string name = text_of(scene_creatures.partner_record.shown_name, sizeof scene_creatures.partner_record.shown_name);
  std::string text = scene_creatures.partner_record.body == kBodyHuman ? "Dead " + name : name + " carcass";
  const int marker = find_thing(kThingDeathMark, t.x, t.y);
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
      if (t.kind == kThingCrop && t.count >= 2) return "Growing " + named;
      return t.count >= 2 ? std::to_string(t.count) + " " + named : named;
    }
    case kThingCreature: return creature_status_text(t.id);
    case kThingFire: return "Fire";
    case kThingTrailEnd:
      if (t.id == 0) return "encounter";
      return roster_name(t.id) + " shaped figure in the distance";
    case kThingTrap:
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

void catch_up_meals(int slot, int days) {
  int left = days;
  for (int k = 0; k < kCreatureItems && left > 0; ++k) {
    const int32_t id = scene_creatures.creature_table[slot].Item[k];
    if (id == 0) continue;
    AnyObj(id);
    if (object_store.current_object.object_class != kClassFood) continue;
    left -= take_from_creature(slot, k, left);
  }
}

void give_catch(int slot, const char* name, int count) {
  const int id = find_object(std::string_view(name), 0);
  if (id != 0 && count > 0) give_to_creature(slot, id, count);
}

}  // namespace

std::string creature_name(int slot_or_id) {
  const Creature* c = creature_in_slot(slot_or_id);
  if (!c) return {};
  return text_of(c->shown_name, sizeof c->shown_name);
}

std::string creature_status_text(int slot_or_id) {
  const Creature* found = creature_in_slot(slot_or_id);
  if (found == nullptr) return {};
  const int slot = slot_of(slot_or_id);
  load_partner_from_slot(slot);
  const Creature& c = *found;
  std::string text;
  switch (c.posture) {
    case 1: text = "Lying "; break;
    case 3: text = "Pale, sweating, prone lying "; break;
    case 4: text = "Prone lying "; break;
    case 5: text = "Flying "; break;
    default:
      if (c.mode == kModeAttacking) text = "aggressive ";
      else if (c.mode == kModeFleeing || c.mode == kModeWithdrawing) text = "escaping ";
      break;
  }
  if (c.mode == kModeAsleep) text = "Sleeping ";
  text += text_of(c.shown_name, sizeof c.shown_name);
  locate_creature(slot);
  const int terrain = get_terrain(prompt_answers.target_x, prompt_answers.target_y);
  if (prompt_answers.target_x != 0 && loaded_map.map_level != 1 && terrain_has_flag(terrain, kTerrainTrees) &&
      !terrain_has_flag(terrain, kTerrainGround))
    text += " (in a tree) ";
  if (c.injury > 0) {
    const char* how = c.injury <= 2 * c.endurance ? "light" : c.injury <= 3 * c.endurance ? "serious" : "grievous";
    text += std::string(" with ") + how + (c.bleeding != 0 ? ", bleeding" : "") + " injuries";
  }
  if (c.relation == kRelationLeashed) text += " (Leashed)";
  if (c.mode == kModePartyMember) text += " (Party member)";
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void describe_creature(int index) {
  if (index < 0 || index >= kThingListSize) return;
  const int id = thing_list[size_t(index)].id;
  const Creature* found = creature_in_slot(id);
  if (found == nullptr) return;
  const Creature c = *found;
  print_note(creature_status_text(id));
  load_partner_from_slot(slot_of(id));
  std::string pronoun = "It";
  if (c.body == kBodyHuman) pronoun = c.relation == kRelationWoman ? "She" : "He";
  else report_task_event(kLookAtAnimalEvent);
  if (c.wielded != 0) print_note("#" + pronoun + " is wielding " + object_name(c.wielded) + ".");
  bool first = true;
  for (int32_t worn : c.worn) {
    if (worn == 0) continue;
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
    if (c.item_count[k] > 1) line += " [" + std::to_string(c.item_count[k]) + "]";
    print_note(line);
  }
  const std::string topic = species_info_topic(text_of(c.shown_name, sizeof c.shown_name));
  if (!topic.empty()) {
    set_more_topic(topic);
    note_more();
  }
}

int list_things_here(int x, int y) {
  const int n = count_things_at(x, y);
  if (n == 0) return 0;
  if (n > 1) print_note("#Things that are here:");
  for (const Thing& t : thing_list) {
    if (t.kind == 0) break;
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
  if (terrain == kFireplace) print_note(name);
  if (list_things_here(x, y) == 0) print_note(name);
}

void look_command() {
  choose_map_cell();
  if (prompt_answers.target_x == 0 && prompt_answers.target_y == 0) {
    print_note("!Aborted!");
    return;
  }
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int slot = creature_at(x, y);
  if (slot != kNone) describe_creature(creature_thing_index(slot));
  else look_at_square(x, y);
}

void creature_note(int creature, std::string_view text, int mode, std::string_view heard) {
  locate_creature(creature);
  bool seen = cell_in_view(prompt_answers.target_x, prompt_answers.target_y) == 1;
  if (!seen && mode == 1 && heard.empty()) return;
  std::string prefix, rest;
  if (!text.empty() && (text[0] == '!' || text[0] == '+' || text[0] == ':')) {
    prefix = std::string(1, text[0]);
    rest = " " + std::string(text.substr(1));
  } else {
    rest = " " + std::string(text);
  }
  if (rest.size() >= 2 && rest[1] == '@') {
    prefix += '@';
    rest.erase(1, 1);
  }
  std::string note;
  if (!seen && mode == 1) {
    note = prefix + "You hear " + std::string(heard);
    draw_sound_marker(prompt_answers.target_x, prompt_answers.target_y);
  } else {
    note = prefix + creature_name(creature) + rest;
  }
  print_note(note);
}

void creatures_catch_up(int slot) {
  if (slot < 0 || slot >= kCreatureSlots || scene_creatures.slot_numbers[slot] == 0) return;
  Creature& c = scene_creatures.creature_table[slot];
  if (c.body == 0) return;
  ++c.visits;
  if (c.day_stamp == -1) c.day_stamp = int16_t(player.day_counter - 7);
  const int days = std::min(kMaxCatchUpDays, int(player.day_counter - c.day_stamp));
  if (scene_creatures.partner_record.adventure_score != 0 && days >= 2) c.greeting = 2;
  if (c.visits % 10 == 0 && c.visits <= 50)
    for (int step = 0; step < 2; ++step)
      if (c.patience < 4) ++c.patience;
  if (c.mode == kModePartyMember || c.body != kBodyHuman || c.mode == kModeTrading ||
      c.relation == kRelationWoman || c.relation == kRelationChild)
    return;
  if (days <= 0) return;
  catch_up_meals(slot, days);
  c.injury = uint8_t(std::max(0, c.injury - 2 * days));
  for (int i = 0; i < days / 3; ++i) {
    if (rnd(days / 3) == i) give_to_creature(slot, find_object(std::string_view("*RANDOM*"), 0), 1);
    const int k = rnd(kCreatureItems);
    if (c.Item[k] != 0) take_from_creature(slot, k, 1);
  }
  routine_days(slot, days);
}

void routine_days(int slot, int days) {
  for (int counter = 0; counter < days; ++counter) {
    routine_roll(slot);
    if (routine_action(slot) == 1) counter += scene_creatures.creature_table[slot].routine_hours;
  }
}

void routine_roll(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  const int r = rnd(3);
  c.routine = kNoRoutine;
  c.routine_hours = 1;
  c.routine_flag = 0;
  if (rnd(2) == 0) return;
  if (r == 0) {
    c.routine = kHunting;
    c.routine_hours = 7;
  } else if (r == 1) {
    c.routine = kFishing;
    c.routine_hours = 3;
  }
  if (current_region_name().find("NEW SETTLED") == std::string::npos) return;
  if (open_map_for_edit(text_of(player.map_name, sizeof player.map_name)) && glyph_on_edit_map(kClosedDoor) == 0) {
    c.routine = kBuilding;
    c.routine_hours = 3;
    c.routine_flag = 1;
  }
}

int routine_action(int slot) {
  Creature& c = scene_creatures.creature_table[slot];
  if (c.routine == kNoRoutine || (c.relation != kRelationNone && c.relation != kRelationWoodsman)) return 0;
  c.routine_flag = player.in_wild == 1 ? 1 : 0;
  switch (c.routine) {
    case kFishing: return fishing_catch(slot);
    case kHunting: return hunting_catch(slot);
    case kBuilding: return building_work(slot);
    default: return 0;
  }
}

int fishing_catch(int slot) {
  if (place_world_sheet_object(2, 4) == 0) return 0;
  switch (rnd(4)) {
    case 0: give_catch(slot, "PIKE", rnd(3)); break;
    case 1: give_catch(slot, "PERCH", rnd(5)); break;
    case 2: give_catch(slot, "ROACH", rnd(10)); break;
    default: break;
  }
  return 1;
}

int hunting_catch(int slot) {
  place_world_sheet_object(3, 5);
  switch (rnd(4)) {
    case 0: give_catch(slot, "HARE CUT", rnd(20)); break;
    case 1: give_catch(slot, "WILD REINDEER CUT", rnd(20)); break;
    case 2: give_catch(slot, "ELK CUT", rnd(20)); break;
    default: break;
  }
  return 1;
}

int building_work(int slot) {
  if (scene_creatures.creature_table[slot].routine_flag == 0) return 0;
  dress_local_map(8);
  return 1;
}

}  // namespace ndv
