/*
 * Reads animal tracks on a cell. search_tracks refuses water cells and reports a task event when
 * water lies within four cells on all four sides. If the player's cell has no track, it lays a
 * fresh trail one time in three, then calls describe_tracks. describe_tracks spends three minutes
 * and makes a TRACKING check, easier in the snow months. The result reveals more step by step: 1
 * names the kind of print, 2 adds a hint and the direction, and 3 may name the creature. If the
 * player agrees, one step is then taken along the trail.
 */
#include "ndv/items/tracking.h"

#include <string>
#include <string_view>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/species.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/skills.h"
#include "ndv/items/tracks.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/region_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"

namespace ndv {

namespace {

// Body 1 is the one print_text describes as heavy boots. It is left unnamed on the best roll.
constexpr int kHumanBody = 1;

// The way the tracks lead: 1 north, 2 south, 3 east, 4 west.
struct Way {
  int dx, dy;
  const char* name;
};
// Entry 0 is a placeholder, so a direction of 0 means no way, and 1 to 4 index the real ways.
constexpr Way kWays[] = {{0, 0, ""}, {0, -1, "north"}, {0, 1, "south"}, {1, 0, "east"}, {-1, 0, "west"}};

// What the prints look like, by the body type of the creature.
const char* print_text(int body) {
  switch (body) {
    case 1: return "presses of heavy boots";
    case 2: case 14: case 18: case 19: case 23: return "presses made by small paws";
    case 3: case 15: case 22: return "rather large pawprints";
    case 4: return "traces left by large and deep paws";
    case 5: case 9: return "deep but not so large presses on the ground";
    case 7: case 8: case 10: case 17: return "large and deep traces left by a heavy creature";
    case 12: case 20: return "clear traces of rather large paws";
    // Covers every body not listed above, for example body 6.
    default: return "very faint traces";
  }
}

enum class Hint { kNone, kExact, kClaws, kHooves, kTail };

Hint print_hint(int body) {
  switch (body) {
    case 2: case 12: return Hint::kExact;
    case 3: case 4: case 15: case 20: return Hint::kClaws;
    case 5: case 7: case 8: case 9: case 10: case 17: return Hint::kHooves;
    case 14: case 18: case 19: return Hint::kTail;
    default: return Hint::kNone;
  }
}

// Only the exact hint includes the creature's name. An empty string is returned for no hint.
std::string hint_text(Hint hint, const std::string& name) {
  switch (hint) {
    case Hint::kExact: return "They look exactly like " + name + "-tracks.";
    case Hint::kClaws: return "You see that the creature who has left them has got claws.";
    case Hint::kHooves: return "They look like a hoof or cloven hoof-prints.";
    case Hint::kTail: return "You also find marks of a tail that has dragged on the ground.";
    default: return "";
  }
}

// The way the tracks lead from the cell: tracks first, then the trail's end,
// north, south, east, west, the later found overriding; never back to the cell
// the player stepped from. 0 when they lead nowhere.
int trail_direction(int x, int y) {
  int direction = 0;
  for (const int kind : {int(kThingTrack), int(kThingTrailEnd)})
    for (int d = 1; d <= 4; ++d) {
      const int nx = x + kWays[d].dx, ny = y + kWays[d].dy;
      if (nx == movement.previous_x && ny == movement.previous_y) continue;
      if (nx > 0 && find_thing(kind, nx, ny) != kNone) direction = d;
    }
  return direction;
}

// True for months 11, 12, 1, 2 and 3.
bool in_snow_months() { return player.month > 10 || player.month < 4; }

}  // namespace

void search_tracks() {
  if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainWater)) {
    print_note("!Can't find tracks here!");
    return;
  }
  int watery_sides = 0;
  // For each direction, the scan stops at the first water cell within a reach of four, so each
  // side is counted at most once.
  for (int d = 1; d <= 4; ++d)
    for (int reach = 1; reach <= 4; ++reach)
      if (terrain_has_flag(get_terrain(player_position.player_x + reach * kWays[d].dx, player_position.player_y + reach * kWays[d].dy),
                           kTerrainWater)) {
        ++watery_sides;
        break;
      }
  if (watery_sides == 4) report_task_event(kTracksSearchedEvent);
  if (find_thing(kThingTrack, player_position.player_x, player_position.player_y) == kNone && rnd(3) == 0)
    lay_trail(player_position.player_x, player_position.player_y, random_encounter_creature(region_flags.game_scarcity));
  describe_tracks(player_position.player_x, player_position.player_y);
}

int describe_tracks(int x, int y) {
  // The minutes are spent before anything is read. If the time is given up, the result is 0 with
  // no note.
  if (spend(3, "TRACKING") != 1) return 0;
  // A bonus of 50 applies in the snow months.
  const int r = skill_check(0, "TRACKING", in_snow_months() ? 50 : 0);
  const int track = find_thing(kThingTrack, x, y);
  if (track == kNone) {
    print_note("You don't see any tracks here.");
    return 0;
  }
  const int direction = trail_direction(x, y);
  // The track's id selects the roster creature. Its body and shown name are read from
  // partner_record.
  load_roster_creature(thing_list[track].id);
  const int body = scene_creatures.partner_record.body;
  const std::string name = field_text(scene_creatures.partner_record.shown_name);
  const Hint hint = print_hint(body);
  if (r == 0) {
    print_note("There appears to be some presses on the ground but you can't say if they are tracks or not.");
    return 0;
  }
  report_task_event(kTracksReadEvent);
  print_note(std::string("You notice here ") + print_text(body) + ".");
  if (r >= 2 && hint != Hint::kNone) print_note(hint_text(hint, name));
  // The name appears only on a roll of 3, and not for the exact hint (which already named it), for
  // no hint, or for a human.
  if (r == 3 && hint != Hint::kNone && hint != Hint::kExact && body != kHumanBody)
    print_note("They may be left by a " + name + ".");
  if (r == 1) {
    print_note("You can't find out where they lead.");
    return 0;
  }
  if (direction == 0) {
    print_note("It's impossible to follow them since they are quite old.");
    return 0;
  }
  print_note(std::string("They seem to be leading to ") + kWays[direction].name + ".");
  print_note("?Follow the tracks (Y/N)? ");
  if (ask_yes_no() != 1) return 0;
  // Turns towards the next cell of the trail before taking a single step.
  face_towards(x + kWays[direction].dx, y + kWays[direction].dy);
  move_player(1, 0, "");
  // A trap on the trail can end the game during the step. This counts as a follow, with no further
  // note.
  if (game_over()) return 1;  // a trap on the trail
  print_note("Ok. Use TRACKING again to stay on the trail.");
  return 1;
}

}  // namespace ndv
