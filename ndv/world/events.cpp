/*
 * Decides when events happen and carries them out. check_event_timer sets
 * event_flags.pending_event from a trail end under the player or an hourly roll, and
 * run_pending_event dispatches and clears it. random_event splits a d100 roll into creature signs,
 * memory loss, spoiled food, a lost item, disease or an encounter, and a failed middle band falls
 * through to the next. regional_event draws news until one sets news_applied. Most news items open
 * the world sheet for editing, find a spot, change it and save, then log the direction of the edit
 * map's last spot.
 */
#include "ndv/world/events.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/tracks.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/diseases.h"
#include "ndv/world/food_spoiling.h"
#include "ndv/world/map_editing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv {


namespace {

// lose_an_item skips inventory ids below this.
constexpr int32_t kFirstInstance = 50000;
// Upper bound on redrawing a creature until one is nonzero.
constexpr int kMaxCreatureDraws = 200;

std::string sheet() { return field_text(player.world_sheet); }

// The direction of an edit-map spot (map coordinates) from the player.
std::string spot_direction() { return direction_word(edit_map.spot_x + 20, edit_map.spot_y + 12); }

// Both strings are always passed, so a format with fewer %s ignores the rest. Text longer than 399
// characters is cut.
void log_line(const char* format, const std::string& a = "", const std::string& b = "") {
  char text[400];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  add_log_entry(text);
}

// Loads the creature into partner_record as a side effect, so later reads such as its cries see
// this creature.
std::string roster_name(int creature) {
  load_roster_creature(creature);
  return field_text(scene_creatures.partner_record.shown_name);
}

void something_happens() {
  print_note("Something happens...");
  note_more();
}

// Trail ends of a creature on found spots of the kind; the number found.
int trail_ends_on_spots(int spot_kind, int tries, int creature) {
  int found = 0;
  for (int i = 0; i < tries; ++i) {
    if (find_spot_on_edit_map(spot_kind) == 0) continue;
    add_edit_map_thing(kThingTrailEnd, edit_map.spot_x, edit_map.spot_y, creature, 0);
    ++found;
  }
  return found;
}

}  // namespace

// Cells within 5 rows of the player give due east or west, and an equal x gives east. Otherwise
// cells within 5 columns give due north or south, and anything else gives a diagonal. E.g. 10
// right and 3 up is east; 10 right and 10 up is north-east.
std::string direction_word(int x, int y) {
  const int dx = std::abs(player_position.player_x - x);
  const int dy = std::abs(player_position.player_y - y);
  if (dy < 6) return x >= player_position.player_x ? "east" : "west";
  if (dx < 6) return y >= player_position.player_y ? "south" : "north";
  if (x > player_position.player_x) return y < player_position.player_y ? "north-east" : "south-east";
  return y < player_position.player_y ? "north-west" : "south-west";
}

void check_event_timer() {
  // Nothing happens on water or while an event is already waiting.
  if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainWater) != 0 || event_flags.pending_event != 0) return;
  // A trail end under the player queues an encounter. A successful hourly roll below can still
  // replace it with a random event.
  if (find_thing(kThingTrailEnd, player_position.player_x, player_position.player_y) != kNone) event_flags.pending_event = 1;
  // A stored hour above 24 is reset to now, which holds off the roll for at least 4 hours.
  if (event_flags.last_event_hour > 24) event_flags.last_event_hour = player.hour;
  // The hour difference is absolute, so going from 22 to 1 counts as 21 and allows a roll.
  if (player.in_wild != 0 && loaded_map.map_level != kInteriorMapKind &&
      std::abs(int(player.hour) - int(event_flags.last_event_hour)) >= 4) {
    pc::dos_fcloseall();
    event_flags.last_event_hour = player.hour;
    if (rnd(10) + 1 == 10) event_flags.pending_event = 2;
  }
  // Any pending event sets wake code 3.
  if (event_flags.pending_event != 0) sleep_state.wake_code = 3;
}

void run_pending_event() {
  // pending_event is cleared after every case, including case 4 off the world map, where no trail
  // is laid.
  switch (event_flags.pending_event) {
    case 1: random_encounter(); break;
    case 2: random_event(); break;
    case 3: daily_favour_report(); break;
    case 4:
      if (loaded_map.map_level == kWorldMapKind) {
        for (int i = 0; i < 3; ++i) lay_trail(player_position.player_x, player_position.player_y, event_flags.trail_creature);
      }
      break;
    default: break;
  }
  event_flags.pending_event = 0;
}

void random_event() {
  // Off the world map the roll is fixed at 100, which passes every band and ends in an encounter.
  const int d = loaded_map.map_level == kWorldMapKind ? rnd(100) + 1 : 100;
  // 1..20 gives creature signs and 89..90 memory loss. 91..96 is a chain of spoiled food, then a
  // lost item, then disease, and all other rolls give an encounter.
  if (d <= 20) {
    something_happens();
    creature_signs();
    return;
  }
  if (d == 89 || d == 90) {
    something_happens();
    lose_map_memory();
    return;
  }
  int band = d;
  if (band == 91 || band == 92) {
    if (spoil_food_in_pack() == 1) return;
    // When no food spoils, the roll carries on as a lost-item roll.
    band = 93;
  }
  if (band == 93 || band == 94) {
    something_happens();
    if (lose_an_item() == 1) return;
    band = 95;
  }
  if (band == 95 || band == 96) {
    // Rolls that fell through from 91..94 already showed the note at the item stage, so only 95
    // and 96 show it here.
    if (d > 94) something_happens();
    catch_disease();
    return;
  }
  random_encounter();
}

void creature_signs() {
  // Half the time: off the world map nothing happens; on it comes a sound note, or a heard
  // creature whose trail is laid at the player. Otherwise tracks are laid and their maker is
  // named.
  if (rnd(2) == 0) {
    if (loaded_map.map_level != kWorldMapKind) return;
    const int pick = rnd(6);
    if (pick < 3) {
      static constexpr const char* kSounds[] = {"*CS", "*CT", "*CU"};
      print_note(kSounds[pick]);
      return;
    }
    const int creature = random_encounter_creature(0);
    if (creature == 0) return;  // nobody about
    lay_trail(player_position.player_x, player_position.player_y, creature);
    // roster_name must come before the cry is read, since it loads the creature the cry comes
    // from.
    const std::string name = roster_name(creature);
    std::string verb = field_text(scene_creatures.partner_record.cries[1]);
    // Makes a gerund of the second cry: a final e or y becomes i before "ng". E.g. "rage" gives
    // "raging" and "bellow" gives "bellowing".
    if (!verb.empty() && (verb.back() == 'e' || verb.back() == 'y')) {
      verb.back() = 'i';
      verb += "ng";
    } else {
      verb += "ing";
    }
    char text[160];
    std::snprintf(text, sizeof text, "You hear %s %s nearby.", name.c_str(), verb.c_str());
    print_note(text);
    return;
  }
  // Off the world map a dangerous animal is drawn instead; the nobody-about check applies only to
  // world-map draws.
  const int creature = loaded_map.map_level == kWorldMapKind ? random_encounter_creature(0) : random_dangerous_animal();
  if (loaded_map.map_level == kWorldMapKind && creature == 0) return;  // nobody about
  lay_trail(player_position.player_x, player_position.player_y, creature);
  print_note("*CV");
  char text[160];
  std::snprintf(text, sizeof text, "They are with no doubt left by %s.", roster_name(creature).c_str());
  print_note(text);
}

void lose_map_memory() {
  // Clears the remembered view layers, shows the notes, then redraws the view.
  clear_view_layers();
  print_note("*XM");
  print_note("*XN");
  note_more();
  update_view();
}

int lose_an_item() {
  // Walks the inventory up to the first empty slot. Only ids of kFirstInstance or more whose
  // object has no flags and no extra value qualify, and one unit of the first such slot is
  // removed.
  for (int slot = 0; slot < kInventoryRows; ++slot) {
    const int32_t id = player.inventory_ids[slot];
    if (id == 0) break;
    if (id < kFirstInstance) continue;
    // The following tests read object_store.current_object as filled by AnyObj(id).
    AnyObj(id);
    if (object_store.current_object.flags != 0 || object_store.current_object.extra != 0) continue;
    const std::string name = field_text(object_store.current_object.name);
    // The plural is the name with "s" appended.
    const std::string what = player.inventory_counts[slot] <= 1 ? "your only " + name : "one of your " + name + "s";
    remove_object(slot, 1);
    print_note(":You notice that " + what + " is missing.");
    print_note("*XO");
    return 1;
  }
  return 0;
}

void random_encounter() {
  int creatures = 0;
  // Counts creature things up to the list's end marker; more than 4 already present blocks a new
  // encounter.
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    creatures += thing.kind == kThingCreature;
  }
  const int here = get_terrain(player_position.player_x, player_position.player_y);
  // No encounter happens on water surfaces, in settled or built cells, caves or camps, or outside
  // the wild.
  if (creatures > 4 || terrain_has_flag(here, kTerrainWaterSurface) != 0 ||
      here == terrain_byte::kVillage || here == terrain_byte::kCave || here == terrain_byte::kCamp ||
      here == terrain_byte::kSingleHouse || here == terrain_byte::kSettlement || here == terrain_byte::kDwelling ||
      here == terrain_byte::kBuildingSite || player.in_wild == 0) {
    return;
  }
  // Off the world map only the local area of a world cell is made anew for an
  // encounter; a place of its own (a village the world provides) is not.
  if (loaded_map.map_level != kWorldMapKind && on_local_map() == 0) return;
  update_view();
  int creature = 0;
  const int trail = find_thing(kThingTrailEnd, player_position.player_x, player_position.player_y);
  // A trail end under the player decides the creature and is used up. On the world map a random
  // creature is drawn otherwise; off it, the creature stays 0.
  if (trail != kNone) {
    creature = thing_list[size_t(trail)].id;
    remove_thing(trail);
  } else if (loaded_map.map_level == kWorldMapKind) {
    for (int draw = 0; draw < kMaxCreatureDraws && creature == 0; ++draw) creature = random_encounter_creature(0);
  }
  // With no creature the zoom still runs, with 0 and no encounter note.
  if (creature == 0) {
    zoom_into_encounter(0);
    return;
  }
  const std::string text =
      "!@You encounter something. You have a feeling that it's " + creature_kind_with_article(creature) + "...";
  print_note(text);
  play_sound("HARR", 1);
  note_more();
  zoom_into_encounter(creature);
}

void regional_event() {
  const int r = rnd(100);
  // rnd(100) is drawn even off the world map; the event needs a roll of 20 or less on it.
  if (loaded_map.map_level != kWorldMapKind || r > 20) return;
  print_note("Regional event is coming up...");
  note_more();
  event_flags.news_applied = 0;
  // Loops until a news item sets news_applied. Rolls of 6..7 and 20 draw nothing and redraw, as
  // does every news item that fails.
  while (event_flags.news_applied == 0) {
    const int d = rnd(20) + 1;
    if (d <= 2) news_new_settlement();
    else if (d <= 5) news_foreign_people();
    else if (d <= 7) continue;
    else if (d <= 9) news_njerpez_camps();
    else if (d <= 12) news_danger();
    else if (d == 13) news_epidemic();
    else if (d <= 15) news_rich_game();
    else if (d <= 17) news_game_scarcity();
    else if (d <= 19) rnd(2) == 0 ? news_avalanche() : news_smoke();
  }
  // Shows the player log with the new entries, saving the screen before and restoring it after.
  save_screen_and_palette();
  show_player_log(current_character.char_dir);
  restore_screen_copy(2);
}

void news_new_settlement() {
  if (!open_map_for_edit(sheet()) || find_spot_on_edit_map(2) == 0) return;
  // A cell whose local map exists keeps it: no settlement takes its name.
  const std::string local = local_map_name(edit_map.spot_x + 20, edit_map.spot_y + 12);
  // A local map in either the character's or the world's directory blocks the settlement.
  if (pc::dos_exists(map_file_path(current_character.char_dir, local, ".MAP").c_str()) ||
      pc::dos_exists(map_file_path(field_text(player.world_dir), local, ".MAP").c_str())) {
    return;
  }
  set_edit_map_cell(edit_map.spot_x, edit_map.spot_y, terrain_byte::kSettlement);
  save_edit_map(sheet());
  log_line("There has appeared new settled area in the %s from here.", spot_direction());
  event_flags.news_applied = 1;
}

void news_foreign_people() {
  if (!open_map_for_edit(sheet())) return;
  const int creature = random_creature_of_species("FOREIGN", 0);
  // Trail ends of one foreign creature on rnd(5) + 3 tries at spot kind 3; when none is found
  // there is no news.
  if (trail_ends_on_spots(3, rnd(5) + 3, creature) == 0) return;
  save_edit_map(sheet());
  log_line("They say some foreign people have arrived at this region. Lately a small group of them were sawn "
           "heading %s from here.",
           spot_direction());
  event_flags.news_applied = 1;
}

void news_crimewave() {
  // Counts as applied before anything is checked, so the news loop stops even when the map cannot
  // be opened.
  event_flags.news_applied = 1;
  if (!open_map_for_edit(sheet())) return;
  const int creature = hostile_of_species("OUTLAW");
  std::string direction;
  for (int i = rnd(5) + 3; i > 0; --i) {
    if (find_spot_on_edit_map(5) == 0) continue;
    add_edit_map_thing(kThingTrailEnd, edit_map.spot_x, edit_map.spot_y, creature, 0);
    // The logged direction is that of the last spot found; with none it stays empty.
    direction = spot_direction();
  }
  save_edit_map(sheet());
  log_line("Major crimewave is passing through the region. Last marks of the terrorizing bandits have been seen in "
           "the %s from here.",
           direction);
}

void news_danger() {
  // Half the time the danger is a crimewave instead.
  if (rnd(2) + 1 == 2) {
    news_crimewave();
    return;
  }
  int hostile = 0;
  std::string species;
  // Draws creatures until one's species has a hostile form. A draw of 0 ends the item with no
  // news.
  for (int draw = 0; draw < kMaxCreatureDraws && hostile == 0; ++draw) {
    const int creature = random_encounter_creature(0);
    if (creature == 0) return;
    species = species_of_number(creature);
    hostile = hostile_of_species(species);
  }
  if (hostile == 0 || !open_map_for_edit(sheet()) || find_spot_on_edit_map(3) == 0) return;
  add_edit_map_thing(kThingTrailEnd, edit_map.spot_x, edit_map.spot_y, hostile, 0);
  save_edit_map(sheet());
  species = text_lower(species);
  log_line("Region is under terrorization caused by marauding, angry %s which has been lately seen in the %s from "
           "here.",
           species, spot_direction());
  event_flags.news_applied = 1;
}

void news_njerpez_camps() {
  // Counts as applied up front. Up to two camps go on kind-5 spots, each logged, then smoke news
  // follows and five trails are laid.
  event_flags.news_applied = 1;
  const int creature = hostile_of_species("NJERPEZ");
  if (open_map_for_edit(sheet())) {
    for (int i = 0; i < 2; ++i) {
      if (find_spot_on_edit_map(5) == 0) continue;
      set_edit_map_cell(edit_map.spot_x, edit_map.spot_y, terrain_byte::kCamp);
      add_edit_map_thing(kThingWarCamp, edit_map.spot_x, edit_map.spot_y, creature, rnd(5) + 5);
      log_line("Njerpez war camps seen in the %s.", spot_direction());
    }
    save_edit_map(sheet());
  }
  news_smoke();
  event_flags.news_applied = 1;
  // Both are always overwritten by the five random trail spots, so the logged direction is that of
  // the last trail.
  int x = player_position.player_x;
  int y = player_position.player_y;
  for (int i = 0; i < 5; ++i) {
    x = rnd(48) + 20;
    y = rnd(23) + 12;
    lay_trail(x, y, creature);
  }
  log_line("Njerpez tracks found from the %s.", direction_word(x, y));
}

void news_epidemic() {
  // Only one epidemic runs at a time; it ends 30 days on.
  if (region_flags.epidemic != 0) return;
  region_flags.epidemic = 1;
  region_flags.epidemic_end = player.day_counter + 30;
  add_log_entry("People are dying to this deadly and quickly spreading disease.");
  add_log_entry("A serious epidemic has breaked into this region.");
  event_flags.news_applied = 1;
}

void news_rich_game() {
  static constexpr const char* kGame[] = {"STAG", "ELK", "REINDEER", "WILD REINDEER", "BEAVER"};
  std::string species = kGame[rnd(5)];
  const int creature = random_creature_of_species(species, 0);
  if (creature == 0 || !open_map_for_edit(sheet())) return;
  // Four tries at kind-3 spots; with no trail end placed there is no news.
  if (trail_ends_on_spots(3, 4, creature) == 0) return;
  save_edit_map(sheet());
  log_line("They say that the best hunting grounds should be in the %s from here.", spot_direction());
  species = ascii_lower(species);
  log_line("There has been very rich %s-population at this area lately.", species);
  event_flags.news_applied = 1;
}

void news_game_scarcity() {
  // Only one scarcity runs at a time; it ends 60 days on.
  if (region_flags.game_scarcity != 0) return;
  region_flags.game_scarcity = 1;
  region_flags.scarcity_end = player.day_counter + 60;
  add_log_entry("Lately there has been very small number of animals to hunt.");
  add_log_entry("This region seems to suffer from the lack of wild animals.");
  event_flags.news_applied = 1;
}

void news_avalanche() {
  // Scans rows 14..34 and columns 22..67 for the first mountain cell at the edge of a range, where
  // one of its four neighbours is not mountain.
  for (int y = 14; y <= 34; ++y) {
    for (int x = 22; x <= 67; ++x) {
      if (get_terrain(x, y) != terrain_byte::kMountains) continue;
      if (get_terrain(x - 1, y) == terrain_byte::kMountains && get_terrain(x + 1, y) == terrain_byte::kMountains &&
          get_terrain(x, y - 1) == terrain_byte::kMountains && get_terrain(x, y + 1) == terrain_byte::kMountains) {
        continue;
      }
      int last_x = 0;
      int last_y = 0;
      for (int k = 0; k < 5; ++k) {
        // The scatter grows with k. Cells outside columns 22..67 and rows 14..35 are skipped.
        const int cx = x + rnd(k) - rnd(k);
        const int cy = y + rnd(k) - rnd(k);
        if (cx < 22 || cx > 67 || cy < 14 || cy > 35) continue;
        set_terrain(cx, cy, terrain_byte::kMountains);
        last_x = cx;
        last_y = cy;
      }
      std::string text = "An avalanche has been discovered in the " + direction_word(x, y) + ". ";
      // The last cell placed becomes a cave. last_x stays 0 only when all five fell outside.
      if (last_x != 0) {
        set_terrain(last_x, last_y, terrain_byte::kCave);
        text += "It has revealed a previously unknown cave!";
      }
      add_log_entry(text);
      event_flags.news_applied = 1;
      // Only the first edge cell found makes an avalanche; with none, news_applied stays 0.
      return;
    }
  }
}

void news_smoke() {
  if (place_world_sheet_object(3, 100) == 0) return;
  // The direction reads the edit map's current spot.
  log_line("Lots of smoke has been seen raising from the %s. Possibly a forest fire.", spot_direction());
  event_flags.news_applied = 1;
}

}  // namespace ndv
