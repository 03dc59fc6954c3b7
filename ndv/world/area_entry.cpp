#include "ndv/world/area_entry.h"

#include <cstdlib>
#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/catch_up.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/inventory.h"
#include "ndv/items/skills.h"
#include "ndv/items/status_drawing.h"
#include "ndv/base/course_progress.h"
#include "ndv/base/shell_calls.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/arrival.h"
#include "ndv/world/carried_things.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/move_check.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "ndv/world/weather.h"
#include "ndv/world/world_cell_marks.h"
#include "platform/pc.h"

namespace ndv {


namespace {

constexpr int kMaxDaysAway = 50;
// Draws before a creature on a wall, or a cell for a newcomer, gives up.
constexpr int kMaxCellDraws = 2000;

// A creature standing where it may not stand (made on a wall, or a map
// changed under it) walks off by random steps until it finds open ground;
// when none is near it stays. One that stands where its own steps may take
// it, on a table or on a fence it may cross, stays: a load finds everyone
// where the save left him.
void move_onto_open_ground(Thing& thing) {
  int x = thing.x;
  int y = thing.y;
  const Creature* creature = thing.id >= kCreatureIdOffset ? creature_in_slot(thing.id) : nullptr;
  if (terrain_lets_in(creature, get_terrain(x, y))) return;
  for (int draw = 0; draw < kMaxCellDraws; ++draw) {
    if (terrain_has_flag(get_terrain(x, y), kTerrainGround) != 0) {
      thing.x = uint8_t(x);
      thing.y = uint8_t(y);
      return;
    }
    x += rnd(5) - 2;
    y += rnd(5) - 2;
    if (x < 1 || x > kGridColumns || y < 1 || y > kGridRows) {
      x = thing.x;
      y = thing.y;
    }
  }
}

void count_centre_land(int* water, int* mountains) {
  *water = *mountains = 0;
  for (int y = kMapOffsetY + 1; y <= kMapOffsetY + kMapRows; ++y) {
    for (int x = kMapOffsetX + 1; x <= kMapOffsetX + kMapColumns; ++x) {
      const int t = get_terrain(x, y);
      if (terrain_has_flag(t, kTerrainWater) != 0) ++*water;
      if (t == terrain_byte::kFoothills || t == terrain_byte::kMountains) ++*mountains;
    }
  }
}

}  // namespace

void enter_area(AreaEntryMode mode) {
  movement_flags.player_hidden = 0;
  notebox_flags.notes_suppressed = 1;
  scene_flags.fire_burned_player = 1;
  scene_flags.trader_shouted = 0;
  pc::dos_fcloseall();
  show_loading_map(0);
  if (player.world_sheet[0] == 0) std::memcpy(player.world_sheet, player.map_name, sizeof player.world_sheet);
  const std::string name = field_text(player.map_name);
  load_area(name);
  show_loading_map(1);
  init_terrain_types(loaded_map.map_level, player.month, name);
  settle_temperature(loaded_map.map_level);
  set_view_radius(player.month, player.hour);
  apply_season_to_map();
  if (loaded_map.map_level == kWorldMapKind) std::memcpy(player.world_sheet, player.map_name, sizeof player.world_sheet);
  if (mode == AreaEntryMode::kArrive) {
    show_loading_map(2);
    random_start_position();
    if (world_cell_marks.arrival_pending == 1) arrival_position();
    place_carried_things();
    show_loading_map(3);
  }
  load_area_creatures();
  show_loading_map(4);
  for (int i = 0; i < kThingListSize; ++i) {
    Thing& thing = thing_list[size_t(i)];
    if (ends_list(thing)) break;
    if (thing.kind != kThingCreature && thing.kind != kThingHiddenPerson) continue;
    if (thing.id < 0) continue;  // waiting for a slot
    const Creature* creature = creature_in_slot(thing.id);
    if (thing.id < kCreatureIdOffset || creature == nullptr ||
        strnlen(creature->shown_name, sizeof creature->shown_name) < 3) {
      remove_thing(i);
    }
  }
  for (Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (thing.kind == kThingCreature) move_onto_open_ground(thing);
  }
  if (mode == AreaEntryMode::kArrive) {
    catch_up_days_away();
    age_map_things();
  }
  count_weight();
  turn_flags.area_change = 0;
  if (area_entry.scene_casualty == 1 || area_entry.scene_casualty == 4) {
    for (const Thing& thing : thing_list) {
      if (ends_list(thing)) break;
      if (thing.kind != kThingCreature) continue;
      const Creature* creature = creature_in_slot(thing.id);
      if (creature == nullptr || creature->body != kBodyHuman) continue;
      const int x = thing.x;
      const int y = thing.y;
      creature_dies(thing.id - kCreatureIdOffset);
      set_terrain(x, y, terrain_byte::kGround);
    }
  }
  area_entry.scene_casualty = 0;
  if (mode == AreaEntryMode::kArrive) {
    if (area_entry.game_area_entered) {
      catch_up_absent_creatures(SceneCatchUp::kWorldUpdates);
    } else {
      area_entry.pending_world_updates = 0;
      catch_up_absent_creatures(SceneCatchUp::kAsSaved);
    }
    show_loading_map(5);
  }
  view_flags.view_drawing_held = 0;
  if (scene_flags.arrival_picture_shown == 1) {
    // The notes are held while the area loads, but the arrival picture waits
    // for its key: else it would be taken away before anyone saw it.
    notebox_flags.notes_suppressed = 0;
    note_more();
    notebox_flags.notes_suppressed = 1;
    scene_flags.arrival_picture_shown = 0;
    restore_screen_copy(1);
    turn_flags.redraw_view = 1;
  }
  // The game screen's redraw of the map set-up only (mode 33): the map view's set-up.
  game_screen_flags.redraw_mode = kRedrawMapSetUpOnly;
  setup_map_view(field_text(player.map_name));
  draw_status();
  area_entry.pending_world_updates = 0;
  notebox_flags.notes_suppressed = 0;
  // What was found damaged while the game's files were read is told now.
  print_held_notes();
  int water = 0;
  int mountains = 0;
  count_centre_land(&water, &mountains);
  if (loaded_map.map_level == kWorldMapKind && water < 40 && mountains < 20) task_event(kOpenCountryEvent);
  program_state.area_entered_this_run = 1;
  area_entry.game_area_entered = true;
  apply_world_cell_marks();
  watch_for_traders();
}

void catch_up_days_away() {
  area_entry.pending_world_updates = kEntryWorldUpdates;
  int days = std::abs(area_store.area_visit.visit_day - player.day_counter);
  if (days > kMaxDaysAway) days = kMaxDaysAway;
  if (weather.outdoor_temperature < -15.0f) {
    days /= 10;
  } else if (weather.outdoor_temperature < 1.0f) {
    days /= 6;
  }
  // A shop's goods lie on the ground: they keep while their trader is here.
  // Else what lay here aged the days he was away, whatever place he comes
  // from: loaded here, or come by a zoom from the wild.
  if (find_trader() == kNone) {
    for (int day = 0; day < days; ++day) age_items_on_ground();
  }
  trap_catch_up(days);
}

void trap_catch_up(int days) {
  if (days < 2) return;
  bool trap = false;
  uint8_t blessing = 0;
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    trap |= thing.kind == kThingTrap;
    if (thing.kind == kThingBlessedTrap) blessing = uint8_t(thing.count);
  }
  if (!trap) return;
  task_event(kTrapWaitingEvent);
  area_entry.pending_world_updates = kTrapsWaitedWorldUpdates;
  const int bonus = days * 5 + blessing;
  const int difficulty = region_flags.game_scarcity != 0 ? 60 : 0;
  const int result = skill_check(difficulty, "TRACKING", bonus);
  if (result == 0 || result == 1) return;
  const int creature = random_encounter_creature(2);
  if (creature == 0) return;
  task_event(kTrapCaughtEvent);
  add_creature_to_scene(creature, random_centre_x(), random_centre_y());
}

void add_creature_to_scene(int number, int x, int y) {
  if (x == 0) {
    bool found = false;
    for (int draw = 0; draw < kMaxCellDraws && !found; ++draw) {
      x = random_centre_x();
      y = random_centre_y();
      const int t = get_terrain(x, y);
      found = (t == terrain_byte::kGround || t == terrain_byte::kSurfaceOfTheEarth) && cell_in_view(x, y) == 0;
    }
    if (!found) return;  // no free cell out of sight: nobody comes
  }
  const ThingList before = thing_list;
  add_thing(kThingCreature, x, y, number, 1);
  // The scene is read back from its files to give the newcomer a slot; when
  // they could not be written nobody comes, and the scene stays as it is.
  if (!save_and_reload_scene()) thing_list = before;
}

bool save_and_reload_scene() {
  if (!shell_calls.save_game_files()) return false;
  load_area(field_text(player.map_name));
  load_area_creatures();
  notebox_flags.notes_suppressed = 0;
  return true;
}

void show_loading_map(int step) {
  if (!video.initialised || area_entry.zoom_rebuilding || scene_flags.arrival_picture_shown) return;
  draw_box(180, 400, 288, 435, 4);
  out_text(185, 405, "LOADING MAP", kTextUiBlack);
  draw_sunken_field(185, 420, 98, 10);
  if (step > 0) fill_rect(186, 421, std::min(193 + 17 * step, 281), 428, 2);
}

}  // namespace ndv
