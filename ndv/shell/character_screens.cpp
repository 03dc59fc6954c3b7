/*
 * Draws the character profile page and its menu bar, the three-column skills page with its
 * chooser, and the map of known areas, all from the global player record. character_screens loops
 * show_profile and profile_menu_bar and runs the chosen screen until Escape, or until a skill or
 * ritual uses the turn. build_skill_columns sorts the skill slots into skill_columns and gives
 * them hot keys; list_skills, choose_skill and skill_by_hot_key rebuild it first, so their lookups
 * match the current table. show_known_areas paints each of the 20 by 20 world sheets from the
 * remembered rows and the saved thing records, gathering markers on the way, and paints the
 * markers after all the sheets.
 */
#include "ndv/shell/character_screens.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/wound_care.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/items/rituals.h"
#include "ndv/items/skill_use.h"
#include "ndv/items/skills.h"
#include "ndv/shell/armour_screens.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

// Filled by build_skill_columns; skill_of_hot_key and choose_skill read it, so they see the table
// as of the last rebuild.
SkillColumns skill_columns;

namespace {

// The value bars' shade: a warm light brown that reads on the sunken field.
constexpr int kBarShade = 212;
// The fill of the physique figure.
constexpr int kFrameFill = 1;

// build_skill_columns tests membership by substring search, so a name counts as combat when it
// appears anywhere in this text.
constexpr const char* kCombatSkills = "DODGE SHIELD DAGGER SWORD CLUB AXE FLAIL SPEAR BOW CROSSBOW UNARMED";
constexpr const char* kPhysicalSkills = "SWIMMING CLIMBING SKIING";
// Left edges of the lore/craft, physical and combat columns, in the same order as
// skill_columns.column.
constexpr int kColumnX[3] = {40, 300, 560};

// An empty name marks an unused slot, which build_skill_columns skips.
std::string skill_name(int slot) { return field_text(player.skill_table.names[slot]); }

// Any key other than Y or N, in either case, is ignored, so the loop ends only on an answer: 1
// keeps the attributes, 0 rerolls them.
int ask_attributes_taken() {
  draw_button_row(20, 600 - 35, "<Y>es.Continue  *<N>o.Reroll*");
  for (;;) {
    const int key = get_key();
    if (key == 'Y' || key == 'y') return 1;
    if (key == 'N' || key == 'n') return 0;
  }
}

// The physique figure of the frame, filled from its fill point.
void show_frame_figure() {
  // Nothing is filled when the picture fails to load or the frame lies outside 1..5, the range
  // kFillX covers.
  if (!load_pcx("FRAMEBOX.PCX", 225, 165)) return;
  if (player.frame < 1 || player.frame > 5) return;
  constexpr int kFillX[] = {242, 272, 304, 334, 365};
  // The border colour is sampled from the loaded picture, so the flood stops at the figure's own
  // outline.
  const int border = get_pixel(235, 168);
  set_colour(kFrameFill);
  grab_screen();
  flood_fill(kFillX[player.frame - 1], 185, border);
  show_back_buffer();
}

// -1 for a row past the column's end, which choose_skill treats as an empty cursor place.
int key_of_column(int column, int row) {
  const std::vector<int>& list = skill_columns.column[column];
  return row < int(list.size()) ? list[size_t(row)] : -1;
}

}  // namespace

void draw_value_bar(int x, int y, int value, int maximum) {
  draw_sunken_field(x, y, 42, 9);
  // The empty field is still drawn; a zero maximum returns here, before the division below.
  if (value == 0 || maximum == 0) return;
  // Example: a value of 9 out of 18 gives a step of 40/18, so the fill runs from x + 1 to x + 20.
  const float step = 40.0f / float(maximum);
  fill_rect(x + 1, y + 1, int(float(value) * step + float(x)), y + 7, kBarShade);
}

void draw_attribute_line(int x, int y, const char* label, int value) {
  out_text(x, y, label, kTextUiOutlined);
  // Attribute bars are out of 18, the same ceiling raise_attributes keeps.
  draw_value_bar(x + 100, snap_to_line(y), value, 18);
}

void draw_profile_background() {
  load_pcx("PROFILE.PCX", 10, 15);
  draw_view_border(10, 20, 790, 530);
  // The outer window is drawn with no_fill over the loaded picture, and the flag is cleared again
  // before the inner windows.
  text_state.no_fill = true;
  draw_window(10, 10, 780, 520, "CHARACTER PROFILE");
  text_state.no_fill = false;
  draw_window(25, 55, 180, 205, "PORTRAIT");
  draw_window(215, 55, 180, 205, "APPEARANCE");
  draw_window(405, 55, 180, 205, "PERSONALITY");
  draw_window(595, 55, 180, 205, "PHYSICAL PROFILE");
  draw_box(30, 85, 200, 255, kBoxOlive);
}

void draw_skills_background() {
  draw_screen_frame();
  draw_window(5, 5, 790, 520, "LIST OF CHARACTER'S SKILLS");
  struct Column {
    const char* picture;
    int x;
    const char* label;
  };
  // Physical sits in the middle at x 275 and combat on the right at 535, which matches kColumnX
  // and the column order 0 lore, 1 physical, 2 combat.
  constexpr Column kColumns[] = {{"LORSKILL.PCX", 15, "LORE/CRAFT SKILLS"},
                                 {"COMSKILL.PCX", 535, "COMBAT SKILLS"},
                                 {"PHYSKILL.PCX", 275, "PHYSICAL SKILLS"}};
  for (const Column& c : kColumns) {
    load_pcx(c.picture, c.x, 235);
    draw_box(c.x, 235, c.x + 250, 475, -8);
    draw_label_box(c.x, 30, c.x + 250, 230, c.label);
  }
}

int show_profile(ProfileMode mode) {
  const std::string portrait = character_file("PLAYER.PCX");
  load_screen_file("PROFILE.SCR");
  char text[120];
  std::snprintf(text, sizeof text, "%s %s", field_text(player.name).c_str(), field_text(player.culture_name).c_str());
  draw_field_text(25, 35, 750, text, kTextLightGreyOutlined);
  load_pcx(portrait.c_str(), 35, 90);
  out_text(225, 90, "HEIGHT", kTextUiOutlined);
  // Inches are converted to centimetres and truncated: 70 shows as 177.
  std::snprintf(text, sizeof text, "%d \"/%d cms", player.height, int(player.height * 2.54));
  draw_field_text(225, 100, 120, text, kTextWhite);
  out_text(225, 110, "WEIGHT", kTextUiOutlined);
  // Halving approximates pounds to kilograms: 180 lbs shows as 90 kgs.
  std::snprintf(text, sizeof text, "%d lbs/%d kgs", player.body_weight, player.body_weight / 2);
  draw_field_text(225, 120, 120, text, kTextWhite);
  out_text(225, 150, "FRAME/PHYSIQUE", kTextUiOutlined);
  show_frame_figure();
  draw_attribute_line(415, 90, "INTELLIGENCE", player.intelligence);
  draw_attribute_line(415, 105, "WILL", player.will);
  out_text(415, 120, "PSYCHE", kTextUiOutlined);
  draw_sunken_field(410, 138, 170, 28);
  out_text(415, 135, phobia_name(player.phobia).c_str(), kTextWhite);
  out_text(415, 145, phobia_text(player.phobia).c_str(), kTextLightGrey);
  draw_attribute_line(605, 90, "STRENGTH", player.strength);
  draw_attribute_line(605, 105, "ENDURANCE", player.endurance);
  draw_attribute_line(605, 115, "DEXTERITY", player.dexterity);
  draw_attribute_line(605, 125, "AGILITY", player.agility);
  draw_attribute_line(605, 140, "SPEED", player.speed);
  draw_attribute_line(605, 150, "EYESIGHT", player.eyesight);
  draw_attribute_line(605, 160, "HEARING", player.hearing);
  draw_attribute_line(605, 170, "SMELL/TASTE", player.smell_taste);
  draw_attribute_line(605, 180, "TOUCH", player.touch);
  // In kShow mode the page is only drawn and the function returns 0; only the attribute question
  // waits for a key.
  if (mode != ProfileMode::kAskAttributesTaken) return 0;
  notice_box("Cultural background and startup selections are now made.",
             "Your character's physical and mental attributes look like this.",
             "Are you happy with these attributes?", 0);
  return ask_attributes_taken();
}

int profile_menu_bar() {
  constexpr const char* kEntries[] = {"SKILLS", "WOUNDS & INJURIES", "ARMOUR ANALYSIS", "LOG", "RELIGIOUS PROFILE",
                                      "MAP OF KNOWN AREAS"};
  char keys[64];
  std::snprintf(keys, sizeof keys, "%c.or*%c.to choose*ENTER.to select*ESC.exit*", 27, 26);
  draw_button_row(10, 525, keys);
  int selected = 0;
  for (;;) {
    std::string bar;
    // The bar is rebuilt on every key, so the angle brackets follow the selection.
    for (int i = 0; i < 6; ++i) bar += i == selected ? std::string("<") + kEntries[i] + ">*" : std::string(kEntries[i]) + "*";
    draw_button_row(50, 490, bar.c_str());
    const int key = get_key();
    // Left and Right wrap around the six entries.
    if (key == kKeyLeft) selected = selected == 0 ? 5 : selected - 1;
    if (key == kKeyRight) selected = selected == 5 ? 0 : selected + 1;
    // Example: ENTER on the fourth entry, LOG, returns 103.
    if (key == '\r') return 100 + selected;
    if (key == kKeyEscape) return 127;
  }
}

void character_screens() {
  // The held flag is cleared before save_screen_once, as the other entries to popup screens do.
  screen_buffers.popup_screen_held = false;
  save_screen_once();
  // Cleared here so that the check after the menu sees only a turn used during this visit.
  turn_flags.turn_used = 0;
  bool used = false;
  // A note told under the profile (a ritual refused) is shown again once the
  // game screen is back.
  cover_notebox();
  for (;;) {
    show_profile(ProfileMode::kShow);
    const int choice = profile_menu_bar();
    if (choice == 127) break;
    switch (choice) {
      case 100: skill_command(); break;
      case 101: choose_wound(); break;
      case 102: show_armour_coverage(0); break;
      case 103: show_player_log(current_character.char_dir); break;
      case 104: ritual_command(); break;
      case 105: show_known_areas(); break;
    }
    // Only the skills and rituals entries can spend the turn; the loop then ends without restoring
    // the kept screen.
    if ((choice == 100 || choice == 104) && turn_flags.turn_used) {
      used = true;
      break;
    }
    // The skills chooser and the rituals show the kept game screen again when
    // they close and let it go; it stays kept for the next screen and for
    // Escape, never taken afresh from the profile.
    screen_buffers.popup_screen_held = true;
  }
  if (used) {
    // The action goes on on the game screen and tells its own notes there.
    notebox_flags.covering = false;
    notebox_flags.covered.clear();
    return;
  }
  // Otherwise the kept game screen comes back, and the notes held back by cover_notebox are
  // printed.
  restore_saved_screen();
  print_covered_notes();
}

void raise_attributes() {
  // Each of the eleven attributes rises by one and is capped at 18.
  for (uint8_t* a : {&player.strength, &player.agility, &player.dexterity, &player.speed, &player.endurance,
                     &player.smell_taste, &player.eyesight, &player.touch, &player.will, &player.intelligence,
                     &player.hearing})
    if (*a < 18) ++*a;
}

void build_skill_columns() {
  SkillColumns& c = skill_columns;
  // Clearing first means that a slot whose name has since become empty loses its column, and its
  // key stays '.'.
  for (auto& list : c.column) list.clear();
  c.hot_keys.fill('.');
  for (int slot = 0; slot < kSkillCount; ++slot) {
    const std::string name = skill_name(slot);
    if (name.empty()) continue;
    int column = 0;
    // Combat is checked before physical; a name found in neither goes to lore and craft, column 0.
    if (std::string_view(kCombatSkills).find(name) != std::string_view::npos) column = 2;
    else if (std::string_view(kPhysicalSkills).find(name) != std::string_view::npos) column = 1;
    c.column[size_t(column)].push_back(slot);
  }
  // k counts across all three columns in order, so the keys carry on from one column to the next:
  // with 10 lore skills, the first physical skill gets 'k'.
  int k = 0;
  for (const auto& list : c.column)
    for (int slot : list) {
      // Past the 26 small letters the capitals follow from 'A'.
      c.hot_keys[size_t(slot)] = char(k <= 25 ? 'a' + k : 'A' + (k - 26));
      ++k;
    }
}

int skill_of_hot_key(int key) {
  // '.' marks slots without a key, so it never matches; keys outside 1..255 are rejected before
  // the char conversion.
  if (key == '.' || key <= 0 || key > 255) return -1;
  // The lowest slot with the key wins.
  for (int slot = 0; slot < kSkillCount; ++slot)
    if (skill_columns.hot_keys[size_t(slot)] == char(key)) return slot;
  return -1;
}

void draw_skill_line(int x, int y, int slot) {
  const SkillTable& t = player.skill_table;
  // A learnt skill is drawn in colour 254 and an unlearnt one in the UI colour; any bonus
  // overrides both with the palette entry nearest to (42, 0, 0).
  int colour = t.level[slot] > 0 ? 254 : kTextUi;
  if (t.bonus[slot] != 0) colour = nearest_colour({42, 0, 0});
  out_text(x, y, skill_name(slot).c_str(), colour);
  char level[12];
  std::snprintf(level, sizeof level, "%d%%", t.level[slot]);
  draw_field_text(x + 130, y, 30, level, kTextLightGrey);
  // Skill levels are percentages, so the bar is out of 100.
  draw_value_bar(x + 170, snap_to_line(y), t.level[slot], 100);
}

namespace {

// The hot keys' line, its example the skill Alt+B uses for him (the list's
// second letter), which a name of a skill's length keeps on the screen.
std::string hot_key_row() {
  // The example suffix is left out when no slot has the key 'b'.
  const int slot = skill_of_hot_key('b');
  const std::string example = slot >= 0 ? " (ALT+B for " + skill_name(slot) + ")" : "";
  return "ALT.+*skill key.Quick (hotkey) way to use skills from the game screen." + example + "*";
}

}  // namespace

int list_skills(int mode) {
  build_skill_columns();
  // Only the columns and hot keys are rebuilt; nothing is drawn.
  if (mode == kSkillPageColumnsOnly) return 0;
  // The spend-point page draws over the screen already shown, so it neither loads SKILLS.SCR nor
  // samples a new background.
  if (mode != kSkillPageSpendPoint) {
    load_screen_file("SKILLS.SCR");
    // The cursor is erased in the list's own ground, taken from the screen
    // just shown; a point's chooser draws on the one shown before it.
    skill_columns.background = get_pixel(120, 100);
    char row[160];
    std::snprintf(row, sizeof row, "%c*%c*%c*%c.Move around *ENTER.%s F1.Skill information *ESC.Exit *", 27, 26, 24,
                  25, mode == kSkillPageShowPoints ? "Open/Develope skill *" : "Use skill *");
    text_state.button_label_colour = kTextLightGreyOutlined;
    draw_button_row(15, 500, row);
    text_state.button_label_colour = kTextYellowOutlined;
    draw_button_row(15, 470, hot_key_row().c_str());
    text_state.button_label_colour = kTextUiBlack;
  }
  // Each column starts at y 60 with rows 12 apart, the same spacing choose_skill uses to place its
  // cursor.
  for (int column = 0; column < 3; ++column) {
    int y = 60;
    for (int slot : skill_columns.column[size_t(column)]) {
      char key[8];
      std::snprintf(key, sizeof key, "<%c>", skill_columns.hot_keys[size_t(slot)]);
      draw_key_button(kColumnX[column] - 22, y - 4, key);
      draw_skill_line(kColumnX[column], y, slot);
      y += 12;
    }
  }
  // The two show-only modes report kNoSkillChosen, so choose_skill returns at once without drawing
  // a cursor.
  return mode == kSkillPageShow || mode == kSkillPageShowPoints ? kNoSkillChosen : 0;
}

std::string skill_description(int slot) {
  // SKILL.DSC holds pairs of lines, a skill's name followed by its description, each read up to 79
  // characters.
  pc::DosFile* file = pc::dos_fopen("SKILL.DSC", "rt");
  if (!file) return {};
  const std::string name = skill_name(slot);
  std::string description = "Description unknown", line, text;
  while (read_text_line(file, 79, &line)) {
    // The second line of each pair is read even when the name does not match, which keeps the
    // reads in step.
    const bool has = read_text_line(file, 79, &text);
    if (line == name) {
      // A name found as the file's last line leaves "Description unknown".
      if (has) description = text;
      break;
    }
  }
  pc::dos_fclose(file);
  return description;
}

void show_skill_description(int slot) {
  // Without the file no hint is shown at all, neither an empty one nor an unknown one.
  if (!pc::dos_exists("SKILL.DSC")) return;
  show_info_hint(skill_name(slot), skill_description(slot), 0);
}

int choose_skill(int mode) {
  if (list_skills(mode) == kNoSkillChosen) return kNoSkillChosen;
  // The cursor starts at the top of the lore/craft column.
  int column = 0, row = 0;
  for (;;) {
    const int x = kColumnX[column];
    const int y = snap_to_line(60 + 12 * row);
    const int slot_here = key_of_column(column, row);
    // The cursor is two rectangles in colour 0, drawn before the key wait and erased in the
    // sampled background after it.
    set_colour(0);
    draw_rect(x - 2, y - 3, x + 110, y + 10);
    draw_rect(x - 2, y - 2, x + 109, y + 9);
    if (slot_here >= 0) show_skill_description(slot_here);
    const int key = get_key();
    set_colour(skill_columns.background);
    draw_rect(x - 3, y - 3, x + 110, y + 10);
    draw_rect(x - 2, y - 2, x + 109, y + 9);
    const int rows = int(skill_columns.column[size_t(column)].size());
    // Changing column goes back to row 0, because the columns differ in length.
    if (key == kKeyLeft) {
      column = column == 0 ? 2 : column - 1;
      row = 0;
    } else if (key == kKeyRight) {
      column = column == 2 ? 0 : column + 1;
      row = 0;
    } else if (key == kKeyDown) {
      // Down wraps to the top and Up stops at row 0; in an empty column rows is 0, so row stays 0.
      row = row + 1 >= rows ? 0 : row + 1;
    } else if (key == kKeyUp) {
      if (row > 0) --row;
    } else if (key == kKeyF1) {
      if (slot_here >= 0) show_info_topic(skill_name(slot_here));
      // The info topic covers the page, so the list is drawn again before the cursor comes back.
      if (list_skills(mode) == kNoSkillChosen) return kNoSkillChosen;
    } else if (key == '\r') {
      // ENTER on an empty place is ignored.
      if (slot_here >= 0) return slot_here;
    } else if (key == kKeyEscape) {
      return kNoSkillChosen;
    } else {
      // Any other key is tried as a hot key, so a letter picks its skill straight away.
      const int slot = skill_of_hot_key(key);
      if (slot >= 0) return slot;
    }
  }
}

// The columns are rebuilt without drawing, so the hot key matches the current skill table;
// dispatch_key passes indexes 0..23 from its Alt keys.
void skill_by_hot_key(int index) {
  screen_buffers.popup_screen_held = false;
  save_screen_once();
  list_skills(kSkillPageColumnsOnly);
  const int slot = skill_of_hot_key('a' + index);
  if (slot >= 0) use_skill(slot);
}

namespace {

// Markers of the map of known areas.
constexpr int kMarkVillage = 1, kMarkCave = 2, kMarkSettlement = 3, kMarkTrap = 27, kMarkShelter = 96;
constexpr int kMaxMarkers = 200;

struct Marker {
  int x = 0, y = 0, kind = 0;
};

// Gathers the markers found while the sheets are drawn, so that they are painted only after every
// sheet's cells; trace, when open, logs what is read.
struct KnownAreas {
  std::array<Marker, kMaxMarkers> markers{};
  // Markers are taken in order and never freed within a showing: the next
  // free one is the count used; the 200th and later share the last place.
  int used = 0;
  pc::DosFile* trace = nullptr;
  void add(int x, int y, int kind) {
    // Example: with used at 200, the next marker overwrites markers[199] and used stays at 200.
    markers[size_t(std::min(used, kMaxMarkers - 1))] = {x, y, kind};
    if (used < kMaxMarkers) ++used;
  }
};

// The colour of a cell byte of a ".PLM" row, and the marker it adds (0 none).
int cell_colour(int cell, int* marker) {
  *marker = 0;
  switch (cell) {
    case terrain_byte::kSpruce: return 10;
    case terrain_byte::kBirch: return 15;
    case terrain_byte::kCave: *marker = kMarkCave; return 12;
    case terrain_byte::kRoad: return 6;
    case terrain_byte::kSettlement: case terrain_byte::kDwelling: *marker = kMarkSettlement; return 6;
    case terrain_byte::kMountains: case terrain_byte::kFoothills: return 8;
    case terrain_byte::kOpenBog: case terrain_byte::kPineSwamp: return 3;
    case terrain_byte::kBushes: case terrain_byte::kField: return 14;
    case terrain_byte::kVillage: *marker = kMarkVillage; return 6;
    case terrain_byte::kWater: return 1;
    default: return 2;
  }
}

// Settlements and shelters share the default colour 6, like the legend's single Settlement/Shelter
// line.
int marker_colour(int kind) {
  switch (kind) {
    case kMarkVillage: return 14;
    case kMarkCave: return 7;
    case kMarkTrap: return 12;
    default: return 6;
  }
}

// The rows of what he remembers of a sheet, as its ".PLM" holds them; none
// when it cannot be read. The sheet he is on is taken as he knows it now, not
// as his last save left its file.
std::optional<std::vector<std::string>> remembered_sheet(const std::string& sheet, bool current) {
  // The current sheet's rows come from remembered_rows instead of from its file.
  if (current) return remembered_rows();
  // The file is read whole and cut into lines here, CR LF or LF.
  pc::DosFile* plm = pc::dos_fopen(character_file(sheet + ".PLM").c_str(), "rb");
  if (!plm) return std::nullopt;
  std::string text;
  char buffer[4096];
  // Reading stops at end of file or once 65536 bytes are held, so a larger file is cut after the
  // chunk that passes that size.
  for (size_t got; (got = pc::dos_fread(buffer, 1, sizeof buffer, plm)) > 0 && text.size() < 65536;) text.append(buffer, got);
  pc::dos_fclose(plm);
  std::vector<std::string> rows;
  // A last row without a newline is still kept, and a final newline adds no empty row.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

// Sheets are lettered A..T by column and row: sheet NDVCB is column C, row B, with its top-left
// corner at (9 + 39 * 2, 30 + 24 * 1) = (87, 54).
void draw_sheet(KnownAreas& k, char column, char row, bool current_world_sheet, const std::string& current_map) {
  const int ci = column - 'A', ri = row - 'A';
  const int ox = 9 + 39 * ci, oy = 30 + 24 * ri;
  const std::string sheet = std::string("NDV") + column + row;
  const auto rows = remembered_sheet(sheet, current_world_sheet && sheet == current_map);
  if (!rows) return;
  // The sheet's own cells: rows 14 to 37, from the 21st cell.
  for (int l = 0; l < 24 && size_t(13 + l) < rows->size(); ++l) {
    const std::string& line = (*rows)[size_t(13 + l)];
    for (int cell = 0; cell < 48; ++cell) {
      // Each cell takes two characters and is read at the second one; a missing or space cell
      // stays black.
      const size_t pos = size_t(41 + 2 * cell);
      if (pos >= line.size() || line[pos] == ' ') continue;
      int marker = 0;
      const int colour = cell_colour(uint8_t(line[pos]), &marker);
      // The 48 cells are scaled by 0.82 to fit the sheet's 39-pixel width: cell 47 lands at ox +
      // 38.
      const int px = ox + int(cell * 0.82), py = oy + l;
      put_pixel(px, py, colour);
      if (marker) k.add(px, py, marker);
    }
  }
  // show_known_areas takes the current sheet's traps from the live thing list, so its saved .DAT
  // is not read.
  if (current_world_sheet) return;
  const std::string dat = character_file(sheet + ".DAT");
  pc::DosFile* file = pc::dos_fopen(dat.c_str(), "rb");
  if (!file) return;
  if (k.trace) pc::dos_fprintf(k.trace, "%s- reading\n", dat.c_str());
  std::array<uint8_t, kThingBytes> bytes{};
  // Records are read until kThingListSize of them have been read or a read comes up short; only
  // kind 97 adds a trap marker.
  for (int n = 0; n < kThingListSize && pc::dos_fread(bytes.data(), 1, bytes.size(), file) == bytes.size(); ++n) {
    const Thing t = read_thing(bytes);
    if (t.kind != 97) continue;
    const int px = ox + int(t.x * 0.82), py = oy + t.y;
    k.add(px, py, kMarkTrap);
    if (k.trace) pc::dos_fprintf(k.trace, "AnsaData.x,y: %d,%d\npx,y: %d,%d\n", t.x, t.y, px, py);
  }
  pc::dos_fclose(file);
}

// A 5 by 5 square in the marker colour, with a black outline one pixel outside it.
void draw_marker(int x, int y, int colour) {
  fill_rect(x - 2, y - 2, x + 2, y + 2, colour);
  set_colour(0);
  draw_rect(x - 3, y - 3, x + 3, y + 3);
}

}  // namespace

void show_known_areas() {
  // The screen it gives back is the one kept before it: by F6, or by the
  // profile.
  KnownAreas k;
  fade_out();
  clear_screen();
  load_game_palette();
  // The palette is blanked after loading, so the drawing below stays unseen until fade_in.
  blank_palette();
  play_sound("MUNNI", kPlayExclusiveMinor);
  pcx_flags.keep_palette = true;
  load_pcx("END1.PCX", 0, 10);
  pcx_flags.keep_palette = false;
  text_state.no_fill = true;
  draw_window(0, 0, 800, 520, "MAP OF KNOWN AREAS");
  text_state.no_fill = false;
  draw_box(0, 520, 800, 600, kBoxBlue);
  fade_in();
  out_text(10, 520, "Memorizing terrain: ", kTextLightGreyOutlined);
  // The trace is written afresh for every showing.
  k.trace = pc::dos_fopen("PROF.DEB", "wt");
  const std::string map = field_text(player.map_name);
  // The loaded sheet counts as current only on the world map and only with a name of at least two
  // letters; its last two letters give its column and row.
  const bool world = loaded_map.map_level == kWorldMapKind && map.size() >= 2;
  char current_column = 0, current_row = 0;
  if (world) {
    current_column = map[map.size() - 2];
    current_row = map[map.size() - 1];
    const int ox = 9 + 39 * (current_column - 'A'), oy = 30 + 24 * (current_row - 'A');
    // The live thing list gives the current sheet's traps (kind 97) and shelters (kind 96); each
    // position is shifted back by 20 columns and 12 rows before scaling.
    for (const Thing& t : thing_list) {
      // The walk stops at the list's end marker.
      if (ends_list(t)) break;
      if (t.kind == 97) k.add(ox + int((t.x - 20) * 0.82), oy + t.y - 12, kMarkTrap);
      if (t.kind == 96) k.add(ox + int((t.x - 20) * 0.82), oy + t.y - 12, kMarkShelter);
    }
  }
  // Every sheet's rectangle black at once: no sheet draws on the edge it
  // shares with the next.
  fill_rect(9, 30, 9 + 39 * 20, 30 + 24 * 20, 0);
  int shown_progress = -1;
  for (char row = 'A'; row <= 'T'; ++row) {
    for (char column = 'A'; column <= 'T'; ++column) {
      // The figure is drawn again only when it changes.
      const int percent = (20 * (row - 'A') + (column - 'A')) / 4 + 1;
      if (percent != shown_progress) {
        char progress[8];
        std::snprintf(progress, sizeof progress, "%d%%", percent);
        draw_field_text(165, 520, 40, progress, kTextWhite);
        shown_progress = percent;
      }
      draw_sheet(k, column, row, world && column == current_column && row == current_row, map);
    }
  }
  // Unused markers are zero, so an x of 0 skips them.
  for (int i = 0; i < kMaxMarkers; ++i) {
    const Marker& m = k.markers[size_t(i)];
    if (m.x == 0) continue;
    if (k.trace) pc::dos_fprintf(k.trace, "#%d %d %d %d\n", i, m.kind, m.x, m.y);
    draw_marker(m.x, m.y, marker_colour(m.kind));
  }
  if (k.trace) pc::dos_fclose(k.trace);
  // Off the world map, the player's place is the world sheet and cell saved in the player record.
  const std::string sheet = world ? map : field_text(player.world_sheet);
  const int x = world ? player_position.player_x : player.world_cell_x;
  const int y = world ? player_position.player_y : player.world_cell_y;
  if (sheet.size() >= 2) {
    const int ci = sheet[sheet.size() - 2] - 'A', ri = sheet[sheet.size() - 1] - 'A';
    // Only a sheet inside the 20 by 20 grid gets the player's marker, which is drawn after all the
    // others so it sits on top.
    if (ci >= 0 && ci < 20 && ri >= 0 && ri < 20)
      draw_marker(int((x - 21) * 0.82 + 9 + 39 * ci), 30 + 24 * ri + y - 13, 4);
  }
  out_text(600, 520, "You", kTextRedOutlined);
  out_text(600, 530, "Village", kTextYellowOutlined);
  out_text(600, 550, "Cave", kTextLightGreyOutlined);
  out_text(600, 560, "Trap", kTextLightRedOutlined);
  out_text(600, 570, "Settlement/Shelter", kTextBrownOutlined);
  out_text(10, 550, "Here you can see explored areas and terrain known to you.", kTextYellowOutlined);
  draw_key_button(10, 570, "Press a key to continue");
  // Any key closes the map, and the kept screen is restored after the sounds fade.
  get_key();
  fade_out_sounds(3);
  restore_saved_screen();
}

}  // namespace ndv
