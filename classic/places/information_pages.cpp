// Looking at cells and reading the information pages.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/creature_view.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/info_record.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/record_file.h"
#include "classic/core/screen_boxes.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "platform/pc.h"

namespace classic {

namespace {

using namespace mapchar;

// The record number held in characters 2..5 of a chaining line; 0 when unreadable.
int chained_record(const std::string& line) {
  // Takes characters 2..5, skipping leading spaces; all spaces, or any later non-digit, gives 0:
  // "@0012" yields 12, while "@ 7 x" yields 0.
  std::string digits = line.substr(1, 4);
  size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  if (i == digits.size()) return 0;
  int n = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return 0;
    n = n * 10 + (digits[i] - '0');
  }
  return n;
}

// One entry gives a text to a group of map glyphs, with an optional outdoor text.
struct TerrainText {
  std::initializer_list<int> chars;
  const char* dungeon;
  const char* outdoors;  // nullptr: the same as in a dungeon
};

// terrain_text takes the first entry holding the glyph, so a glyph listed twice would get the
// earlier text.
const TerrainText kTerrainTexts[] = {
    {{18}, "Entrance to castle,mountain etc.", nullptr},
    {{219, 220, 221, 222, 223}, "a granite wall", "a mountain"},
    {{'-'}, "a lever in upper position", nullptr},
    {{'='}, "a lever in lower position", "rowing-boat"},
    {{244}, "Dojo or other training hall", nullptr},
    {{245}, "Shop,Bar or Inn", nullptr},
    {{157}, "Office or other public service", nullptr},
    {{226}, "a cupboard", nullptr},
    {{232}, "a hole high in the wall", nullptr},
    {{227}, "a secretaire", nullptr},
    {{6}, "a door with lock and keyhole", nullptr},
    {{30}, "an altar", nullptr},
    {{22}, "open door", nullptr},
    {{179, 180, 191, 192, 193, 194, 195, 196, 197, 217, 218}, "wall of chamber", nullptr},
    {{239}, "Entrance to village", nullptr},
    {{127}, "a door with a lock", "foothills"},
    {{233}, "warmachine and rocks", nullptr},
    {{230}, "tower", nullptr},
    {{29}, "Exit", nullptr},
    {{254}, "a door", "somebodys house"},
    {{176}, "wall of castle or ramparts", nullptr},
    {{145}, "a curtain", nullptr},
    {{178}, "a carpet", nullptr},
    {{4}, "a fireplace", "high wall"},
    {{249}, "lighted area", nullptr},
    {{28}, "a stool", nullptr},
    {{205, 186}, "loose slab or platen", "a path or a road"},
    {{185, 187, 188, 200, 201, 202, 203, 204, 206}, "floor", "a path or a road"},
    {{19}, "the bed", nullptr},
    {{248}, "a barrel", "locked hovel"},
    {{5}, "a stove", nullptr},
    {{240}, "the table", "a bridge"},
    {{'>'}, "down staircase", nullptr},
    {{'<'}, "up staircase", nullptr},
    {{15}, "Some Trees", nullptr},
    {{250}, "floor of the cave", "empty area"},
    {{236}, "Wet Area, Swamp", nullptr},
    {{237}, "Bushes and Grass", nullptr},
    {{241}, "Temple", nullptr},
    {{'#'}, "Confessional", nullptr},
    {{247}, "Water. Sea,Lake or River", nullptr},
};

// Values beyond 1..7 give an empty text after "It is ".
std::string trap_words(int32_t value) {
  switch (value) {
    case 1: return "deep pit under the covered hole";
    case 2: return "little poison spike on the floor";
    case 3: case 4: case 6: case 7: return "trapwire which activates some bigger trap";
    case 5: return "trapslab which activates some bigger trap";
    default: return "";
  }
}

// The name a record gives in the list of things, "" for none; `stop` is set by
// a creature on the ceiling, which ends the walk.
std::string thing_name(const MapStuff& m, bool& stop) {
  // Each case maps a record kind to its name; unlisted kinds give "" and are left out of the list.
  switch (m.kind) {
    case stuff::kWeapon: return weapon_name_of(m.value);
    case stuff::kArmour: return armour_name_of(m.value);
    case stuff::kItem: case stuff::kMagicItem: case stuff::kKindOneItem: return item_name_of(m.value);
    case stuff::kCreature: {
      if (!load_crd_record(m.value)) return "";
      const uint8_t role = current_creature.role;
      // Things after a creature on the ceiling are not listed, because describe_page_cell stops
      // its walk here.
      if (role == kRoleOnCeiling) {
        stop = true;
        return "";
      }
      std::string state = role == kRoleAsleep ? " sleeping " : role == kRoleSitting ? " sitting "
                        : role == kRolePraying ? " praying " : role == kRoleChained ? " chained " : "";
      std::string note = role >= kRoleUnaware1 && role <= kRoleUnaware3 ? " (It hasn`t noticed ya) " : "";
      return state + note + creature_display_name(m.value);
    }
    case stuff::kCorpse: return creature_display_name(m.value) + " corpse";
    case stuff::kTrap: return "Trap! It is " + trap_words(m.value);
    case stuff::kGold: return std::to_string(m.value) + " gold pieces";
    case stuff::kFixture:
      // Describing a statue prints a message and, when its value is not 0, opens its information
      // pages at once.
      put_message("You see statue", true);
      if (m.value == 0) return "";
      show_inf_pages(m.value);
      return "statue";
    case stuff::kArrows: return m.value == 1 ? "an arrow" : std::to_string(m.value) + " arrows";
    case stuff::kOpenChest: return "open chest";
    case stuff::kClosedChest: case stuff::kTrappedChest: return "closed chest";
    case stuff::kLockedChest: return "closed chest with somekind of lock";
    case stuff::kSack: return "You see a sack";
    default: return "";
  }
}

// Blindness and darkness keep the hero from looking; false when he cannot.
bool can_look() {
  if (hero_has_effect(effect::kBlindness)) {
    put_message("You can not see!", true);
    return false;
  }
  // Outdoors no light is needed; indoors either light source will do.
  if (!game.outdoors && hero.light == 0 && hero.second_light == 0) {
    put_message("You should have somekind of light source.", true);
    return false;
  }
  return true;
}

}  // namespace

// An unknown glyph reads as "floor".
std::string terrain_text(uint8_t c, bool outdoors) {
  for (const TerrainText& t : kTerrainTexts)
    for (int ch : t.chars)
      if (ch == c) return outdoors && t.outdoors ? t.outdoors : t.dungeon;
  return "floor";
}

// Does nothing without an open info file. Otherwise it shows a chain of pages in a saved screen
// box and restores the box afterwards. A page whose last line starts with '@' continues to the
// record named in that line, and the '@' lines themselves are not printed.
void show_inf_pages(int first) {
  if (!files.info.is_open()) return;
  save_screen_box(1, 1, 42, 24);
  draw_wide_frame("MORE INFORMATION:");
  // A chain ends at a record past the file or at one already shown.
  std::set<int> shown;
  const long count = record_count(files.info);
  int record = first;
  // The set stops loops, so a record chaining to itself is shown once and the walk ends; a record
  // number outside 0..count-1 also ends it.
  while (record >= 0 && record < count && shown.insert(record).second) {
    std::array<uint8_t, kInfRecordBytes> b{};
    // A record that fails to read ends the chain without the end message.
    if (!record_try_read(files.info, record, b.data())) break;
    const InfRecord page = decode_inf(b.data());
    pc::crt::textcolor(pc::crt::kLightGreen);
    pc::crt::textbackground(pc::crt::kBlack);
    for (size_t i = 0; i < kInfLines; ++i) {
      if (!page.lines[i].empty() && page.lines[i][0] == '@') continue;
      // Line i goes to row i + 4, column 3.
      pc::crt::gotoxy(3, int(i) + 4);
      pc::crt::write(page.lines[i]);
    }
    const std::string& last = page.lines[kInfLines - 1];
    if (last.empty() || last[0] != '@') {
      put_message("<End of Information>", true);
      break;
    }
    put_message("<Continues>", true);
    record = chained_record(last);
  }
  restore_screen_box();
}

// Fills place_state with the cell's terrain text and the names of the things on it, each cut to 30
// characters. Names beyond the list's size are dropped, and the walk ends at the first empty slot.
void describe_page_cell(int x, int y) {
  std::string text = terrain_text(page_cell(x, y), game.outdoors);
  if (text.size() > 30) text.resize(30);
  place_state.cell_terrain_text = text;
  place_state.cell_thing_list.fill("");
  place_state.cell_things = 0;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.page_col != hero.page_col || m.page_row != hero.page_row || m.x != x || m.y != y) continue;
    bool stop = false;
    std::string name = thing_name(m, stop);
    if (stop) break;
    if (name.empty()) continue;
    if (name.size() > 30) name.resize(30);
    if (place_state.cell_things < int(place_state.cell_thing_list.size()))
      place_state.cell_thing_list[size_t(place_state.cell_things++)] = name;
  }
}

// One thing or none gives a single message line; more things get the terrain line and then a box
// listing at most 13 names.
void show_things_here() {
  const std::string& terrain = place_state.cell_terrain_text;
  if (place_state.cell_things <= 1) {
    std::string text;
    if (!terrain.empty()) text = "There is " + terrain + " here. ";
    // With no things and no terrain text, the message is empty.
    if (place_state.cell_things == 1) text += "You see here " + place_state.cell_thing_list[0] + ".";
    put_message(text, false);
    return;
  }
  if (!terrain.empty()) put_message("There is " + terrain + " here.", true);
  // The box is 30 columns from column 4, the names written from column 5; a
  // longer name widens it, up to the map frame's inside, so that every letter
  // stands in the box and goes with it.
  constexpr int kBoxLeft = 4, kNameColumn = 5, kLastColumn = 41;
  // The width is at least 30 and one more than the longest shown name, capped at 38 so the box
  // ends at column 41: a 30-character name gives 31.
  int width = 30;
  const int shown = std::min(13, place_state.cell_things);
  for (int i = 0; i < shown; ++i)
    width = std::max(width, kNameColumn - kBoxLeft + int(place_state.cell_thing_list[size_t(i)].size()));
  width = std::min(width, kLastColumn - kBoxLeft + 1);
  save_screen_box(kBoxLeft, 3, width, 18);
  pc::crt::textcolor(pc::crt::kBlack);
  pc::crt::textbackground(pc::crt::kLightGray);
  for (int row = 3; row <= 18; ++row) {
    pc::crt::gotoxy(kBoxLeft, row);
    pc::crt::write(std::string(size_t(width), ' '));
  }
  pc::crt::gotoxy(kNameColumn, 4);
  pc::crt::write("Things that are here: ");
  for (int i = 0; i < shown; ++i) {
    pc::crt::gotoxy(kNameColumn, 6 + i);
    // Each name is also cut to 37 characters, the room from column 5 to column 41.
    pc::crt::write(place_state.cell_thing_list[size_t(i)].substr(0, size_t(kLastColumn - kNameColumn + 1)));
  }
  pc::crt::textbackground(pc::crt::kBlack);
  put_message("", true);
  restore_screen_box();
}

void look_here_cmd() {
  describe_page_cell(hero.x, hero.y);
  show_things_here();
}

void look_dir_cmd() {
  if (!can_look()) return;
  const std::string word = choose_direction_word("Which Direction You", "Would Like To Look?", "");
  if (word.empty()) {
    redraw_map_window();
    return;
  }
  const Direction* d = find_direction(word);
  // A missing direction or the word "M" ends the look with no message.
  if (!d || word == "M") return;
  step_target(word);
  describe_page_cell(step_state.target_x, step_state.target_y);
  game.looked_creature = uint16_t(creature_at_cell(step_state.target_x, step_state.target_y));
  show_things_here();
}

// Unlike look_dir_cmd, this look needs the chosen cell to be in view, and it clears
// game.time_passes.
void look_target_cmd() {
  if (!can_look()) return;
  choose_target_cell();
  if (!step_state.chose_target) return;
  const int x = step_state.chosen_x, y = step_state.chosen_y;
  if (page_cell_in_view(x, y)) {
    describe_page_cell(x, y);
    game.looked_creature = uint16_t(creature_at_cell(x, y));
    show_things_here();
    game.time_passes = false;
  } else {
    put_message("You can not see there.", true);
  }
}

}  // namespace classic
