#include "ndv/world/map_transitions.h"

#include <cstdio>
#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/object_database.h"
#include "ndv/items/guardians.h"
#include "ndv/base/course_progress.h"
#include "ndv/base/shell_calls.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/arrival.h"
#include "ndv/world/carried_things.h"
#include "ndv/world/local_area_generator.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_maker.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/world_cell_marks.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr int kCentreWest = 21, kCentreEast = 68, kCentreNorth = 13, kCentreSouth = 35;

void set_name(char (&field)[12], const std::string& text) { record_bytes::set_text(field, sizeof field, text.c_str()); }

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool settled_description(const std::string& region) {
  return contains(region, "SETTLEMENT") || contains(region, "VILLAGE") || contains(region, "NEW SETTLED") ||
         contains(region, "DWELLING");
}

std::string current_map() { return field_text(player.map_name); }

// What a map change alters of the scene it leaves before that scene is saved,
// kept as it was: the scene's things, what is taken along, where he stands,
// his record and the marks for the world cell, each copied whole, so that a
// field any of them gains is taken back with the rest. When the save fails
// the change is taken back: the player stays in the scene with everything in
// it, as it is in memory, and the next save writes it. The change's own flags
// are set as after no change at all.
class SceneLeft {
 public:
  SceneLeft()
      : things_(thing_list),
        carried_(read_carried_things()),
        position_(player_position),
        player_(player),
        marks_(world_cell_marks),
        picture_before_(scene_flags.arrival_picture_shown == 1) {}
  void stay() const {
    thing_list = things_;
    write_carried_things(carried_);
    player_position = position_;
    player = player_;
    world_cell_marks = marks_;
    turn_flags.area_change = 0;
    area_entry.zoom_rebuilding = false;
    view_flags.view_drawing_held = 0;
    if (scene_flags.arrival_picture_shown == 1) {
      scene_flags.arrival_picture_shown = 0;
      // The picture this change put up goes, and the notebox under it comes
      // back as he read it before: why he stays is said again over it,
      // counted as the first lines since then.
      if (!picture_before_) {
        restore_screen_copy(1);
        notebox_state.notebox_lines = 0;
        repeat_last_note();
      }
    }
    turn_flags.redraw_view = 1;
  }

 private:
  ThingList things_;
  CarriedThings carried_;
  PlayerPosition position_;
  Player player_;
  WorldCellMarksState marks_;
  bool picture_before_;  // a picture was up (or promised) before the change began
};

// While it lives, the descriptions of the maps made go to the index together,
// in one write at write() or at its end, not in one write a map.
class HeldDescriptions {
 public:
  HeldDescriptions() { hold_description_writes(); }
  HeldDescriptions(const HeldDescriptions&) = delete;
  HeldDescriptions& operator=(const HeldDescriptions&) = delete;
  ~HeldDescriptions() {
    if (held_) write();
  }
  // False, after a note, when the index could not be written.
  bool write() {
    held_ = false;
    if (write_held_descriptions()) return true;
    print_note(kIndexNotWrittenNote);
    return false;
  }

 private:
  bool held_ = true;
};

// Whether the map a change leads into can be entered; when it cannot (not
// made, or not whole), the player is told and stays where he is.
bool map_to_enter(const std::string& name) {
  if (map_can_be_loaded(name, field_text(player.world_dir))) return true;
  print_note("!The map " + name + " could not be made whole: the disk may be full or write-protected.");
  return false;
}

// The local maps of places entered under their world cell's local-map name.
bool settled_place(int t) {
  return t == terrain_byte::kSingleHouse || t == terrain_byte::kSettlement || t == terrain_byte::kDwelling ||
         t == terrain_byte::kVillage || t == terrain_byte::kCamp;
}

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// A step off the map's edge stands him on the cell he stepped onto, off the
// map, till the next map is entered. The save that leaves the map stands him
// back on the cell he stepped from: a load puts him where he was saved, and
// no load can stand him off his map.
void stand_on_the_map_left() {
  if (!off_centre_map(player_position.player_x, player_position.player_y)) return;
  player_position.player_x = movement.previous_x;
  player_position.player_y = movement.previous_y;
}

}  // namespace

void write_map_request(const std::string& place_line, const std::string& spec_lines,
                       const std::string& new_map_name) {
  pc::DosFile* file = pc::dos_fopen("RNDHOUSE.DAT", "w");
  if (file == nullptr) return;
  const std::string here = current_map();
  pc::dos_fprintf(file, "%s\n%s%s\n%s\n%s\n%s\n\n%s\n", place_line.c_str(), spec_lines.c_str(),
                  new_map_name.c_str(), current_character.char_dir.c_str(), field_text(player.world_dir).c_str(), here.c_str(),
                  get_map_description(here, "REGION NAME").c_str());
  pc::dos_fclose(file);
  build_local_map();
}

void request_local_map(const std::string& terrain_name, const std::string& kind_word, int number, int month,
                       const std::string& new_map_name) {
  const size_t blank = terrain_name.find(' ');
  const std::string place_line = (blank == std::string::npos ? terrain_name : terrain_name.substr(0, blank)) + "#";
  char spec[96];
  std::snprintf(spec, sizeof spec, "%s\n%d\n%d\n", kind_word.c_str(), number, month);
  write_map_request(place_line, spec, new_map_name);
}

void request_neighbour_maps() {
  const int x = player_position.player_x;
  const int y = player_position.player_y;
  auto request = [](int cx, int cy) {
    const int t = get_terrain(cx, cy);
    // A place entered under its cell's local-map name keeps that name for itself.
    if (settled_place(t)) return;
    request_local_map(ascii_upper(terrain_name(t)), "ZOOM", 0, player.month, local_map_name(cx, cy));
  };
  for (int column = x - 1; column <= x + 1; ++column) {
    request(column, y - 1);
    request(column, y + 1);
  }
  request(x - 1, y);
  request(x + 1, y);
}

void clear_trap_marks(int x, int y) {
  for (int i = 0; i < kThingListSize; ++i) {
    const Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    if (thing.kind == kThingTrapsMark && thing.x == x && thing.y == y) remove_thing(i);
  }
}

namespace {

// What a zoom is for: the Enter key's look at the cell, an encounter (with a
// creature, or none), a fixed scene of a start or a task.
enum class Zoom { kLook, kEncounter, kScene };

// Zooms into the world cell he stands on (out of the local map, for a look);
// an encounter or a scene on a local map makes that map anew.
void zoom(Zoom zoom, int number) {
  area_entry.zoom_rebuilding = false;
  scene_flags.arrival_picture_shown = 0;
  std::string new_name;
  // An encounter or a scene makes its local map anew, as an encounter.
  const bool met = zoom != Zoom::kLook;
  if (met && on_local_map()) {
    area_entry.zoom_rebuilding = true;
    new_name = current_map();
  } else {
    new_name = local_map_name(player_position.player_x, player_position.player_y);
  }
  const bool rebuilding = area_entry.zoom_rebuilding;
  const SceneLeft scene;
  if (!rebuilding && on_local_map()) {
    for (const Thing& thing : thing_list) {
      if (ends_list(thing)) break;
      if (thing.kind != kThingCreature || thing.id < kCreatureIdOffset) continue;
      load_partner_by_id(thing.id);
      if (scene_creatures.partner_record.mode != kModePartyMember && scene_creatures.partner_record.relation != kRelationLeashed &&
          scene_creatures.partner_record.relation != kRelationSpouse) {
        print_note("*XL");
        return;
      }
    }
    Creature_swap();
    print_note(":Zooming out ... ");
    if (!leave_local_map(player_position.player_x, player_position.player_y)) scene.stay();
    return;
  }
  if (!rebuilding) {
    const int t = get_terrain(player_position.player_x, player_position.player_y);
    if (loaded_map.map_level != kWorldMapKind || terrain_has_flag(t, kTerrainWater) != 0) {
      print_note("!You can't zoom in/out now!");
      return;
    }
    // The areas of cells burnt since the last save are on the disk until the
    // save that keeps the cells burnt removes them: that save goes first, so
    // that each such area he reaches is made anew.
    if (!area_store.burnt_areas.empty() && !save_and_reload_scene()) return;
    print_note(":Zooming in ... ");
    flash_box();
    Creature_swap();
  }
  std::string kind_word = "ZOOM";
  if (met) {
    kind_word = "ENCOUNTER";
    task_event(kEncounterZoomEvent);
  }
  if (!rebuilding) {
    scene_flags.arrival_picture_shown = 1;
    show_arrival_scene(zoom == Zoom::kEncounter ? Arrival::kEncounter : Arrival::kLook);
  }
  if (zoom == Zoom::kScene) {
    kind_word = "SCENE" + std::to_string(number);
    number = 0;
  }
  // The maps this zoom makes get their descriptions written once, together.
  HeldDescriptions held;
  if (!rebuilding) {
    clear_trap_marks(player_position.player_x, player_position.player_y);
    request_neighbour_maps();
  }
  const std::string terrain = terrain_name(get_terrain(player_position.player_x, player_position.player_y));
  if (!rebuilding) {
    // The map he goes into is made, and the descriptions written, before the
    // area he leaves is saved: a map that could not be made, or whose region
    // could not be named, keeps him where he is with nothing of his written,
    // and the next zoom makes it.
    request_local_map(terrain, kind_word, number, player.month, new_name);
    if (!map_to_enter(new_name) || !held.write()) {
      scene.stay();
      return;
    }
  }
  if (!shell_calls.save_game_files()) {
    scene.stay();
    return;
  }
  if (rebuilding) request_local_map(terrain, kind_word, number, player.month, new_name);
  // The creature met stands where the player arrives, also in an area he
  // keeps a copy of: the area takes it in as it loads, and keeps it with the
  // save that keeps the area.
  if (zoom == Zoom::kEncounter && terrain_making.encounter.kind != 0)
    arrive_with_thing(new_name, terrain_making.encounter);
  if (rebuilding) {
    enter_area(AreaEntryMode::kKeepPlayer);
    area_entry.zoom_rebuilding = false;
    return;
  }
  player.world_cell_x = uint8_t(player_position.player_x);
  player.world_cell_y = uint8_t(player_position.player_y);
  player.return_level = kWorldMapKind;
  std::memcpy(player.world_sheet, player.map_name, sizeof player.world_sheet);
  set_name(player.map_name, new_name);
  player_position.player_x = kStartNearCentre;
  player_position.player_y = 0;
  turn_flags.area_change = 1;
  world_cell_marks.arrival_pending = 1;
}

}  // namespace

void zoom_map() { zoom(Zoom::kLook, 0); }
void zoom_into_encounter(int creature) { zoom(Zoom::kEncounter, creature); }
void zoom_into_scene(int scene) { zoom(Zoom::kScene, scene); }

int enter_place() {
  int t = get_terrain(player_position.player_x, player_position.player_y);
  char marker[32];
  std::snprintf(marker, sizeof marker, ">%d,%d", player_position.player_x, player_position.player_y);
  const bool is_new = loaded_map.map_header.find(marker) == std::string::npos;
  player.arrival_code = 0;
  if (t == terrain_byte::kChasmAbove) t = terrain_byte::kGround;
  if (t == terrain_byte::kBadFloor) {
    set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kChasmInFloor);
    t = terrain_byte::kChasmInFloor;
    print_note("*XG");
  }
  const bool outside = loaded_map.map_level == kWorldMapKind || loaded_map.map_level == kLocalMapKind;
  // The place's map and its neighbours' get their descriptions written once.
  HeldDescriptions held;
  bool unmade = false;
  auto request_place = [&](const std::string& place_line, const std::string& name) {
    write_map_request(place_line, "\n\n\n", name);
    // A place whose map could not be made gets no way into it, and he stays:
    // the next try makes it.
    unmade = !map_to_enter(name);
    if (!unmade) append_exit_marker(name);
  };
  bool settlement = false;
  if (t == terrain_byte::kExitToOpenAir) {
    if (confirm_action("Exit to open air") != 0) leave_local_map(player_position.player_x, player_position.player_y);
    return 1;
  } else if ((t == terrain_byte::kCave || t == terrain_byte::kDownStaircase || t == terrain_byte::kHiddenCave) &&
             outside) {
    enter_place_note("a cave");
    task_event(kCaveEnteredEvent);
    if (is_new) request_place(t == terrain_byte::kHiddenCave ? "HIDDEN_CAVE" : "CAVE", next_cave_name() + "01");
  } else if (t == terrain_byte::kDownStaircase) {
    if (confirm_action("Enter downstairs") == 0) return 0;
    player.arrival_code = terrain_byte::kDownStaircase;
    if (is_new) request_place("CAVE", level_map_name(1, current_map()));
  } else if (t == terrain_byte::kChasmInFloor) {
    player.arrival_code = terrain_byte::kChasmInFloor;
    print_note("*XH");
    note_more();
    print_note("*XI");
    fall_damage(rnd(10) + 3);
    // A fall that kills him ends the game here: no level below is made or entered.
    if (game_over()) return 1;
    if (is_new) request_place("CAVE", level_map_name(1, current_map()));
  } else if (t == terrain_byte::kCave) {
    if (is_new) request_place("CAVE", level_map_name(1, current_map()));
  } else if (t == terrain_byte::kClimbedChasm) {
    player.arrival_code = terrain_byte::kChasmAbove;
    print_note("*XJ");
    flash_box();
    set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kChasmAbove);
    if (is_new) append_exit_marker(level_map_name(-1, current_map()));
  } else if (t == terrain_byte::kUpStaircase && loaded_map.map_level == kInteriorMapKind) {
    if (confirm_action("Enter upstairs") == 0) return 0;
    flash_box();
    player.arrival_code = terrain_byte::kUpStaircase;
    if (is_new) append_exit_marker(level_map_name(-1, current_map()));
  } else if (t == terrain_byte::kCamp && outside) {
    enter_place_note("a camp");
    if (is_new) request_place("CAMP", local_map_name(player_position.player_x, player_position.player_y));
  } else if ((t == terrain_byte::kSingleHouse || t == terrain_byte::kSettlement || t == terrain_byte::kDwelling ||
              t == terrain_byte::kVillage) &&
             loaded_map.map_level == kWorldMapKind) {
    enter_place_note("settled area");
    task_event(kSettledAreaEvent);
    const char* line = t == terrain_byte::kSingleHouse  ? "SETTLEMENT!"
                       : t == terrain_byte::kSettlement ? "NEW SETTLED AREA!"
                       : t == terrain_byte::kDwelling   ? "DWELLING PLACE"
                                                        : "VILLAGE!";
    if (is_new) request_place(line, local_map_name(player_position.player_x, player_position.player_y));
    settlement = true;
  } else {
    return 0;
  }
  if (unmade) return 1;
  if (loaded_map.map_level == kWorldMapKind) {
    clear_trap_marks(player_position.player_x, player_position.player_y);
    request_neighbour_maps();
  }
  if (!held.write()) return 1;
  // The arrival scene decides for itself whether a picture waits for its key.
  if (settlement) scene_flags.arrival_picture_shown = 1;
  enter_map_exit(player_position.player_x, player_position.player_y);
  return 1;
}

bool enter_map_exit(int x, int y) {
  const SceneLeft scene;
  const std::string target = exit_target_name(x, y, loaded_map.map_header);
  if (!map_to_enter(target)) {
    scene.stay();
    return false;
  }
  Creature_swap();
  if (!shell_calls.save_character_files()) {
    scene.stay();
    return false;
  }
  show_arrival_scene(Arrival::kEntering);
  world_cell_marks.arrival_pending = 1;
  if (loaded_map.map_level == kWorldMapKind) {
    player.world_cell_x = uint8_t(player_position.player_x);
    player.world_cell_y = uint8_t(player_position.player_y);
    player.return_level = kWorldMapKind;
    std::memcpy(player.world_sheet, player.map_name, sizeof player.world_sheet);
  } else if (loaded_map.map_level == kLocalMapKind) {
    player.local_cell_x = uint8_t(player_position.player_x);
    player.local_cell_y = uint8_t(player_position.player_y);
    player.return_level = kLocalMapKind;
    std::memcpy(player.local_map, player.map_name, sizeof player.local_map);
  }
  player_position.player_x = 0;
  player_position.player_y = 0;
  set_name(player.map_name, target);
  turn_flags.area_change = 1;
  return true;
}

bool leave_local_map(int x, int y) {
  const SceneLeft scene;
  player.talk_day_count = 0;
  flash_box();
  turn_flags.redraw_view = 0;
  view_flags.view_drawing_held = 1;
  Creature_swap();
  if (arrival_state.last_step_heading != -1) world_cell_marks.arrival_pending = 1;
  stand_on_the_map_left();
  if (!shell_calls.save_character_files()) {
    scene.stay();
    return false;
  }
  World_cell_marks& marks = world_cell_marks.marks;
  marks.settlement_map = settled_description(get_map_description(current_map(), "REGION NAME")) ? 1 : 0;
  // The marks are judged on the map being left, before the scene is gone.
  const bool leaving_local = on_local_map() == 1;
  if (player.return_level == kLocalMapKind) {
    player_position.player_x = player.local_cell_x;
    player_position.player_y = player.local_cell_y;
    player.return_level = kWorldMapKind;
    std::memcpy(player.map_name, player.local_map, sizeof player.map_name);
  } else {
    player_position.player_x = player.world_cell_x;
    player_position.player_y = player.world_cell_y;
    std::memcpy(player.map_name, player.world_sheet, sizeof player.map_name);
  }
  turn_flags.area_change = 1;
  record_world_cell_marks(leaving_local);
  if (world_cell_marks.arrival_pending != 1) return true;
  world_cell_marks.arrival_pending = 0;
  const int dx = x - kMapOffsetX;
  const int dy = y - kMapOffsetY;
  if (dx == 0 || dx == 49) {
    player_position.player_x += dx == 0 ? -1 : 1;
    if (dy == 0) --player_position.player_y;
    if (dy == 24) ++player_position.player_y;
  } else if (dy == 0) {
    --player_position.player_y;
  } else if (dy == 24) {
    ++player_position.player_y;
  } else if (dx > 1 && dx < 48 && dy > 1 && dy < 23 && arrival_state.last_step_heading >= 0 && arrival_state.last_step_heading <= 7) {
    player_position.player_x += heading_dx(arrival_state.last_step_heading);
    player_position.player_y += heading_dy(arrival_state.last_step_heading);
    return true;
  } else {
    return true;
  }
  player_position.player_x = clamp(player_position.player_x, kCentreWest, kCentreEast);
  player_position.player_y = clamp(player_position.player_y, kCentreNorth, kCentreSouth);
  return true;
}

void walk_off_map_edge(int x, int y) {
  if (on_local_map()) {
    print_note(":Leave this map and exit back to the wilderness (Y/N)? ");
    if (ask_yes_no() == 0) {
      player_position.player_x = movement.previous_x;
      player_position.player_y = movement.previous_y;
      update_view();
      return;
    }
  }
  const bool has_exit = loaded_map.map_header.find("~EXIT~") != std::string::npos;
  const bool interior = !on_local_map() && loaded_map.map_level != kWorldMapKind;
  if (interior && !has_exit) {
    // A closed interior: the step goes nowhere.
    player_position.player_x = movement.previous_x;
    player_position.player_y = movement.previous_y;
    return;
  }
  const int kept_x = movement.previous_x;
  const int kept_y = movement.previous_y;
  // A save that fails keeps him in the scene, on the cell he stepped from,
  // seen from there.
  const SceneLeft scene;
  const auto stay = [&] {
    scene.stay();
    player_position.player_x = kept_x;
    player_position.player_y = kept_y;
    update_view();
  };
  if (has_exit || on_local_map()) {
    turn_flags.area_change = 1;
    Creature_swap();
    update_view();
    turn_flags.redraw_view = 0;
    view_flags.view_drawing_held = 1;
    player_position.player_x = x;
    player_position.player_y = y;
    ritual_state.area_comfort_felt = 0;
    if (!has_exit) player.return_level = kWorldMapKind;
    if (!leave_local_map(x, y)) stay();
    return;
  }
  // On to the next world sheet.
  std::string name = ascii_upper(current_map());
  if (name.size() < 2) {
    player_position.player_x = kept_x;
    player_position.player_y = kept_y;
    return;
  }
  int column = name[name.size() - 2] - 64;
  int row = name[name.size() - 1] - 64;
  int new_x = x;
  int new_y = y;
  if (x <= 20) { --column; new_x = 68; }
  if (x >= 69) { ++column; new_x = 21; }
  if (y <= 12) { --row; new_y = 35; }
  if (y >= 36) { ++row; new_y = 13; }
  task_event(kNextSheetEvent);
  if (column == 1 || row == 1 || column == 20 || row == 20) task_event(kWorldEdgeEvent);
  if (column <= 0 || row <= 0 || column > player.world_columns || row > player.world_rows) {
    print_note("*XE");
    print_note("*XF");
    if (ask_yes_no() == 1) {
      player_position.player_x = x;
      player_position.player_y = y;
      if (!journey_to_new_world()) stay();
      return;
    }
    player_position.player_x = kept_x;
    player_position.player_y = kept_y;
    turn_flags.area_change = 0;
    turn_flags.redraw_view = 1;
    view_flags.view_drawing_held = 0;
    return;
  }
  turn_flags.area_change = 1;
  Creature_swap();
  update_view();
  turn_flags.redraw_view = 0;
  view_flags.view_drawing_held = 1;
  ritual_state.area_comfort_felt = 0;
  stand_on_the_map_left();
  if (!shell_calls.save_game_files()) {
    stay();
    return;
  }
  name[name.size() - 2] = char(column + 64);
  name[name.size() - 1] = char(row + 64);
  set_name(player.map_name, name);
  player_position.player_x = new_x;
  player_position.player_y = new_y;
  turn_flags.area_change = 1;
}

bool journey_to_new_world() {
  const SceneLeft scene;
  Creature_swap();
  stand_on_the_map_left();
  if (!shell_calls.save_character_files()) {
    scene.stay();
    return false;
  }
  fade_out();
  shell_calls.make_new_world();
  shell_calls.start_game();
  return true;
}

void show_arrival_scene(Arrival arrival) {
  notebox_state.notebox_lines = 0;
  if (loaded_map.map_level != kWorldMapKind) {
    scene_flags.arrival_picture_shown = 0;
    return;
  }
  int water = 0, forest = 0, swamp = 0, mountains = 0;
  for (int y = player_position.player_y - 1; y <= player_position.player_y + 1; ++y) {
    for (int x = player_position.player_x - 1; x <= player_position.player_x + 1; ++x) {
      if (cell_in_view(x, y) == 0) continue;
      const int t = get_terrain(x, y);
      water += terrain_has_flag(t, kTerrainWater) != 0;
      forest += terrain_has_flag(t, kTerrainTrees) != 0;
      swamp += terrain_has_flag(t, kTerrainSwamp) != 0;
      mountains += t == terrain_byte::kMountains;
    }
  }
  int kind = 0;
  if (mountains > 0) kind = 3;
  if (water > mountains) kind = 2;
  if (swamp > 2) kind = 6;
  const bool winter = player.month > 10 || player.month < 4;
  const int here = get_terrain(player_position.player_x, player_position.player_y);
  if (arrival == Arrival::kEntering) {
    if (here == terrain_byte::kSingleHouse || here == terrain_byte::kVillage) kind = 4;
    if (here == terrain_byte::kCave || here == terrain_byte::kHiddenCave) kind = 5;
  }
  if (kind == 0 && (forest > 3 || terrain_has_flag(here, kTerrainTrees) != 0)) kind = 1;
  std::string picture = kind != 0 && winter ? "SNATURE8.PCX" : "";
  std::string text;
  switch (kind) {
    case 1:
      picture = "SNATURE3.PCX";
      if (here == terrain_byte::kRuggedHeath || here == terrain_byte::kHeath) picture = "SNATURE5.PCX";
      if (here == terrain_byte::kBackwoods) picture = "SNATURE1.PCX";
      if (winter) picture = "SNATURE7.PCX";
      text = "Branches bend and curve above your head here in the majestic temple of the ageless forest as ";
      break;
    case 2:
      picture = "SNATURE6.PCX";
      text = "By this lake, where surface of the water reflects images of both you and the skies above, ";
      break;
    case 3:
      if (!winter) picture = "SNATURE2.PCX";
      text = "Here, where bones of the earth rise towards the sky high above the wanderers below, ";
      break;
    case 4:
      picture = "SVILLAGE.PCX";
      text = "You shake the pine-needless off your shoulders and come forward among the people -- ";
      break;
    case 5:
      text = "You peek into the cave, take a deep breath and carefully step further into the shadows -- ";
      break;
    case 6:
      if (!winter) picture = "SNATURE4.PCX";
      text = "By this soggy swamp you need to choose your steps carefully as ";
      break;
    default:
      break;
  }
  if (picture.empty()) {
    scene_flags.arrival_picture_shown = 0;
    return;
  }
  scene_flags.arrival_picture_shown = 1;
  static constexpr const char* kEndings[] = {"you take a closer look at this area.", "you encounter something.",
                                             "the wilderness hums behind your back as you enter there."};
  print_note(text + kEndings[int(arrival)]);
  save_screen_and_palette();
  draw_box(35, 100, 445, 410, kBoxBlue);
  pcx_flags.keep_palette = true;
  load_pcx(picture.c_str(), 40, 105);
  pcx_flags.keep_palette = false;
  set_colour(0);
  draw_rect(39, 104, 440, 405);
  turn_flags.redraw_view = 0;
}

void report_recent_activity() {
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (thing.x != player_position.player_x || thing.y != player_position.player_y) continue;
    if (thing.kind == kThingActivityTrace) {
      const char* what = thing.id == 3 ? "doing fieldwork" : thing.id == 4 ? "fishing" : thing.id == 5 ? "hunting"
                         : thing.id == 6 ? "falling trees" : thing.id == 8 ? "building something" : nullptr;
      if (what != nullptr) print_note(std::string(":Somebody has been ") + what + " here lately.");
    } else if (thing.kind == kThingHiding) {
      print_note(":You think there is someone here.");
    }
  }
}

int wild_map_has_buildings() {
  if (!on_local_map()) return 0;
  if (settled_description(get_map_description(current_map(), "REGION NAME"))) return 0;
  for (int y = kCentreNorth; y <= kCentreSouth; ++y) {
    for (int x = kCentreWest; x <= kCentreEast; ++x) {
      const int t = get_terrain(x, y);
      if (t == terrain_byte::kBuildingSite || t == terrain_byte::kSauna || t == terrain_byte::kGroundworkFloor ||
          t == terrain_byte::kSettlement)
        return 1;
    }
  }
  return 0;
}

}  // namespace ndv
