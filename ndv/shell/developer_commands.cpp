/*
 * Lets a developer change the running game from the keyboard. The sequence the developer keys file
 * holds must be typed exactly, and the key after it picks one command. Commands change the land
 * around the player, list the scene's things in notes, act on a creature chosen on the map, or
 * move time, news and the course. They write straight into the shared game state, such as the
 * player, thing_list, scene_creatures and task_state. Helpers ask at the notebox's cursor for a
 * line or a number, and a command given none does nothing.
 */
#include "ndv/shell/developer_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/reactions.h"
#include "ndv/creatures/species.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/items/object_database.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/items/rituals.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/morning_checks.h"
#include "ndv/shell/setup_options.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/weather_state.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The longest sequence the file may hold; an empty line, or one longer than this, turns the
// commands off.
constexpr size_t kLongestSequence = 15;

// A line typed at the notebox's cursor, in the notebox's black as the answer
// to the amount question; empty on Escape.
std::string typed_line(const char* prompt) {
  print_note(std::string("#") + prompt);
  move_to(notebox_state.note_cursor_x, notebox_state.note_cursor_y);
  const std::string line = input_line(kTextUiBlack, 30);
  // An answer of the lone Escape character counts as none, so callers test only for an empty line.
  return line == "\x1b" ? std::string() : line;
}

// A whole number typed in, or `none` when it is not one of low..high.
int typed_number(const char* prompt, int low, int high, int none) {
  const std::string line = typed_line(prompt);
  char* end = nullptr;
  // Parsed as a long and checked before narrowing to int. An empty line is refused first, since
  // strtol would read it as 0. Trailing text leaves end on a nonzero character, so "12a" is
  // refused. For the month, "13" is above 12 and gives none, 0.
  const long value = std::strtol(line.c_str(), &end, 10);
  if (line.empty() || *end != 0 || value < low || value > high) {
    print_note("!Out of range.");
    return none;
  }
  return int(value);
}

// Six ints always go to snprintf; a format uses those it names, from the first, and the note is
// cut at kNoteLength.
void note_format(const char* format, int a, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0) {
  char text[kNoteLength];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
  print_note(text);
}

// The creature of a cell chosen on the map, or kNone.
int chosen_creature() {
  choose_map_cell();
  // A target_x of 0 is taken as no cell chosen.
  return prompt_answers.target_x == 0 ? kNone : creature_at(prompt_answers.target_x, prompt_answers.target_y);
}

// ---- The world around the player

void make_village_here() {
  set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kVillage);
  // The village is the player's own cell, with a field on the row above it.
  set_terrain(player_position.player_x, player_position.player_y - 1, terrain_byte::kField);
}

void start_rain_ritual() {
  weather.raining = 1;
  weather.rain_level = 2;
  // Screen and palette are saved before the ritual screen and restored after it, so the map comes
  // back as it was.
  save_screen_and_palette();
  ritual_screen(RitualScreenMode::kNewRitualOffered);
  restore_screen_copy(1);
}

void plant_turnip_and_ride() {
  add_thing(kThingCrop, player_position.player_x, player_position.player_y, find_object(std::string_view("Turnip"), 1), player.month + 2);
  ride_giant_pikes();
}

void drop_typed_object() {
  const std::string name = typed_line("Object:");
  const int id = name.empty() ? 0 : find_object(std::string_view(name), 0);
  if (id != 0) add_thing(kThingItem, player_position.player_x, player_position.player_y, id, 1);
}

void trail_of_typed_species() {
  const std::string species = typed_line("Species:");
  if (species.empty()) return;
  const int creature = random_creature_of_species(species, 0);
  add_thing(kThingTrailEnd, player_position.player_x, player_position.player_y, creature, 0);
  // Both numbers are fresh draws of rnd(8), not read from the trail just laid.
  note_format("CR: %d ang: %d", rnd(8), rnd(8));
}

// ---- The things and creatures of the scene

void list_creature_things() {
  // The walk stops at the first thing of kind 0, so the list is read as packed from its start.
  for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0; ++i) {
    const Thing& t = thing_list[size_t(i)];
    if (t.kind != kThingCreature && t.kind != kThingCarcass) continue;
    // The creature's slot comes from its id less kCreatureIdBase. Its real number is shown only
    // for a slot in 0..kCreatureSlots-1, otherwise 0.
    const int slot = t.id - kCreatureIdBase;
    note_format("#%d TYPE %d Real: %d (%d)", i, t.kind, t.id,
                slot >= 0 && slot < kCreatureSlots ? scene_creatures.slot_numbers[slot] : 0);
  }
}

void list_things() {
  for (int i = 0; i < kThingListSize && thing_list[size_t(i)].kind != 0; ++i) {
    const Thing& t = thing_list[size_t(i)];
    note_format("#%d T:%d x,y: %d,%d D:%d C:%d", i, t.kind, t.x, t.y, t.id, t.count);
  }
}

void kill_chosen_creature() {
  const int slot = chosen_creature();
  if (slot != kNone) creature_dies(slot);
}

void wed_chosen_creature() {
  if (spouse_adjacent()) print_note("vaimo");
  const int slot = chosen_creature();
  if (slot != kNone) scene_creatures.creature_table[slot].relation = kRelationSpouse;
}

void enlist_chosen_creature() {
  const int slot = chosen_creature();
  if (slot != kNone) scene_creatures.creature_table[slot].mode = kModePartyMember;
}

void wound_player_and_list_encounters() {
  add_player_wound(12, 4, 1, 4, 1);
  for (int i = 0; i < 50; ++i)
    note_format("%d %d %d", random_encounter_creature(0), random_encounter_creature(1),
                random_encounter_creature(2));
}

// ---- Time, news and the course

void set_typed_month() {
  const int month = typed_number("Month (1-12):", 1, 12, 0);
  if (month != 0) player.month = uint8_t(month);
}

void skip_three_days() {
  // The day counter and the day move together, and the day is narrowed back to a byte.
  player.day_counter += 3;
  player.day = uint8_t(player.day + 3);
}

void start_typed_scenario() {
  const int scenario = typed_number("Scenario (1-11):", 1, 11, 0);
  if (scenario != 0) {
    player.pending_scenario = scenario;
    course_calls.start_scenario();
  }
}

void print_typed_note() {
  const std::string line = typed_line("Note:");
  if (!line.empty()) print_note(line);
}

void object_stress() {
  note_format("Overloaded int: %d", 70000);
  const int bread = find_object(std::string_view("RYE BREAD"), 1);
  int32_t last = 0;
  // Makes up to 49800 instances, stopping at the first failed create_object; last keeps the id of
  // the last one made.
  for (int i = 0; i < 49800 && bread != 0; ++i) {
    const int32_t id = create_object(bread);
    if (id == 0) break;
    std::snprintf(object_store.object_instances[id - kFirstInstanceId].name, sizeof object_store.object_instances[0].name,
                  "Leip\x84 %d.%d", rnd(1000), rnd(1000));
    last = id;
  }
  // The id is shown both as it is and as its index from kFirstInstanceId.
  note_format("Last pos: %d (= %d)", last, last - kFirstInstanceId);
}

}  // namespace

std::string developer_key_sequence() {
  pc::DosFile* file = pc::dos_fopen(game_path(kDeveloperKeysFile).c_str(), "rt");
  if (file == nullptr) return {};
  std::string line;
  const bool read = read_text_line(file, int(kLongestSequence) + 1, &line);
  pc::dos_fclose(file);
  if (!read || line.empty() || line.size() > kLongestSequence) return {};
  // Only printable characters from '!' to '~' are allowed, so a blank or control character turns
  // the commands off.
  for (char c : line)
    if (c < '!' || c > '~') return {};
  return line;
}

void debug_keys() {
  const std::string sequence = developer_key_sequence();
  if (sequence.empty()) return;
  // Each key must match in turn; the first wrong key is used up and ends without a command.
  for (char expected : sequence)
    if (get_key() != uint8_t(expected)) return;
  // The key after the sequence picks the command, and a key with no case does nothing.
  developer_command(get_key());
}

void developer_command(int key) {
  switch (key) {
    case 't': set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kCamp); break;
    case 'v': make_village_here(); break;
    case 'M': set_typed_month(); break;
    case 'c': list_creature_things(); break;
    case 'l': list_things(); break;
    case 'r': start_rain_ritual(); break;
    case 'f':
      turn_flags.feast_day = 1;
      news_new_settlement();
      break;
    case 'p': plant_turnip_and_ride(); break;
    case 'k': kill_chosen_creature(); break;
    case 's': wed_chosen_creature(); break;
    case 'j': enlist_chosen_creature(); break;
    case '1': course_calls.task_feature(1026); break;
    case '2': course_calls.task_feature(1027); break;
    case '3': course_calls.task_feature(1030); break;
    case 'a': task_state.accomplished = 1; break;
    case '5': task_state.task = 25; break;
    // Both the task and the goal become kFreeGame.
    case '0': task_state.task = task_state.goal = kFreeGame; break;
    case 'e': event_flags.pending_event = 2; break;
    case 'n':
      regional_event();
      news_new_settlement();
      break;
    case 'O': object_stress(); break;
    case 'w': wound_player_and_list_encounters(); break;
    // Any nonzero value becomes 0 and 0 becomes 1.
    case 'S': terrain_state.see_through = terrain_state.see_through ? 0 : 1; break;
    case 'N': print_typed_note(); break;
    case 'd': skip_three_days(); break;
    case 'o': drop_typed_object(); break;
    case 'x': start_typed_scenario(); break;
    case 'T': trail_of_typed_species(); break;
    case 'm': morning_checks(); break;
    case 'X':
      note_more();
      maintain_objects();
      break;
    case 'W': journey_to_new_world(); break;
    default: break;
  }
}

}  // namespace ndv
