/*
 * Draws the two-page key help and handles reading written objects, including maps drawn on a
 * scroll from map sheet files. help_screen saves the screen and palette and shows a menu. Keys '1'
 * and '2' each draw a page and redraw the menu over it until Escape restores the saved copy.
 * read_command lets the player choose a written item and loads it into
 * object_store.current_object. For type 1, map_title gives an untitled map a random title and
 * sheet name, and show_map draws up to 24 neighbouring sheets. The object is stored back at the
 * end, so the title and sheet stay with the item.
 */
#include "ndv/shell/help_screens.h"

#include <cstdio>
#include <cstring>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The scroll's open ground and labels: a dark bark brown that reads on the
// light bark (the game's index 255 is the sprites' transparency).
constexpr int kScrollGround = 157;
// Colour of the place labels written on map sheets.
constexpr int kScrollLabel = 113;

struct Button {
  int x, y;
  const char* text;
};

// A text with "*" marks is a row of buttons ("p.or*SPACE.Show ...*": two
// keys with their words); any other is one button.
void buttons(const Button* list, int count) {
  for (int i = 0; i < count; ++i) {
    if (std::strchr(list[i].text, '*') != nullptr) draw_button_row(list[i].x, list[i].y, list[i].text);
    else draw_key_button(list[i].x, list[i].y, list[i].text);
  }
}

// The labels of one sheet: at most five, the fifth replaced by further ones.
struct SheetLabel {
  int x, y;
  const char* text;
};

}  // namespace

// Redrawn after every page, so the menu box at y 520..590 always lies on top of the full-window
// page.
void help_menu_text() {
  draw_box(10, 520, 790, 590, kBoxBlue);
  draw_key_button(20, 520, "1.MOVEMENT, MISCELLANOUS COMMANDS and COMBAT COMMANDS");
  draw_key_button(20, 540, "2.CHARACTER RELATED COMMANDS, LOOKING AROUND and ITEMS AND THEIR USAGE");
  draw_key_button(20, 565, "ESC.Back to game");
}

void help_page_movement() {
  draw_window(0, 0, 800, 600, "HELP SECTION : MOVEMENT,MISCELLANOUS AND COMBAT COMMANDS");
  draw_label_box(10, 20, 790, 200, "MOVING YOUR CHARACTER");
  // One-character strings, each ending in 0, so a single glyph code can be passed as button text.
  const char left[] = {char(27), 0};
  const char up[] = {char(24), 0};
  const char down[] = {char(25), 0};
  const char right[] = {char(26), 0};
  // The keypad's rows and their labels stand on every second line of the
  // 11.75-pixel text grid: a button reaches four pixels above its line and
  // eleven below, so on lines next to each other two rows ran into each other.
  constexpr int kRows[] = {66, 89, 113};
  // Columns at x 130, 150 and 170 and the three rows mirror the keypad: 7, 4 and 1 on the left; 8,
  // 5 and 2 in the middle; 9, 6 and 3 on the right.
  draw_key_button(130, kRows[0], "<7>");
  draw_key_button(130, kRows[1], left);
  draw_key_button(130, kRows[2], "<1>");
  draw_key_button(150, kRows[0], up);
  draw_key_button(150, kRows[1], " ");
  draw_key_button(150, kRows[2], down);
  draw_key_button(170, kRows[0], "<9>");
  draw_key_button(170, kRows[1], right);
  draw_key_button(170, kRows[2], "<3>");
  const std::string degree(1, char(248));
  out_text(120, 47, "Move forwards", kTextUi);
  out_text(20, kRows[0], ("Turn 90" + degree + " left").c_str(), kTextUi);
  out_text(20, kRows[1], ("Turn 45" + degree + " left").c_str(), kTextUi);
  out_text(20, kRows[2], ("    Turn 180" + degree).c_str(), kTextUi);
  out_text(120, 124, "Move backwards", kTextUi);
  out_text(200, kRows[0], ("Turn 90" + degree + " right").c_str(), kTextUi);
  out_text(200, kRows[1], ("Turn 45" + degree + " right").c_str(), kTextUi);
  out_text(200, kRows[2], ("Turn 180" + degree).c_str(), kTextUi);
  out_text(20, 170,
           "Movement system may feel tricky at first but if you give yourself some time to practice, you'll", kTextUi);
  out_text(20, 185, "find it handy and realistic. If you use numeric keypad for moving remember to set NumLock OFF.",
           kTextUi);
  // Unlike the other "key.words" texts, the key part here is a space; the period key itself is
  // then written over it at 345,55 in outlined white.
  draw_key_button(340, 50, " .Stand still (rest and wait for one turn)");
  out_text(345, 55, ".", kTextWhiteOutlined);
  // Each list is passed to buttons with its element count, which must match the array size.
  const Button moving[] = {
      {340, 70, "-.Rest/stand by for a long time (until cancelled)"},
      {340, 95, "R.Start/stop running"},
      {340, 120, "h.Start/stop hiding (for ambushing or sneaking around)"},
      {20, 140, "ENTER.Zoom into the terrain (on a wilderness map) / Zoom out (on a local/zoomed map)"}};
  buttons(moving, 4);
  draw_label_box(10, 200, 790, 345, "MISCELLANOUS COMMANDS");
  const Button misc[] = {{20, 230, "o.Open a door (from a given direction)"},
                         {340, 230, "c.Close a door (from a given direction)"},
                         {20, 250, "#.Extended commands (listed here also:)"},
                         {340, 250, "#F.Fill a liquid container"},
                         {20, 270, "#R.Rise on your feet (if fallen)"},
                         {340, 270, "#W.See your wounds/injuries"},
                         {20, 290, "#C.Cut a carcass (for meat etc.)"},
                         {340, 290, "#S.Sleep"},
                         {20, 315, "#P.Pack an animal"},
                         {340, 315, "#U.Unpack an animal"}};
  buttons(misc, 10);
  draw_label_box(10, 340, 790, 440, "COMBAT COMMANDS");
  const Button combat[] = {{20, 365, "1.Attack with your primary weapon"},
                           {340, 365, "2.Attack with your secondary weapon"},
                           {20, 385, "0.Kick something/trigger a trap"},
                           {340, 385, "9.Punch your enemy (in a given direction)"},
                           {20, 410, "t.Throw a weapon/shoot an arrow"},
                           {340, 410, "3.Repeat previous attack"}};
  buttons(combat, 6);
  draw_label_box(10, 430, 790, 510, "MAIN GAME/SYSTEM COMMANDS");
  const Button system[] = {{20, 460, "Q.Quit and optionally save the game"},
                           {340, 460, "F10.Take a .PCX screenshot"},
                           {20, 480, "F1.Start game info browser; a hypertext guide into the Tundravale"}};
  buttons(system, 3);
}

void help_page_character() {
  draw_window(0, 0, 800, 600, "HELP SECTION : YOUR CHARACTER,LOOKING AROUND AND ITEMS");
  draw_label_box(10, 20, 790, 170, "YOUR CHARACTER");
  const Button character[] = {
      {20, 50, "p.or*SPACE.Show character profile (includes other profiles marked with (!))*"},
      {20, 70, "L.Character's log (!)"},
      {340, 70, "S.See/use character's skills (!)"},
      {20, 95, "A.See overall armour coverage (!)"},
      {340, 95, "F4.See/use ritual skills/supernatural abilities (!)"},
      {20, 120, "F5.See task/game course information (accomplished tasks / current task)"},
      {20, 145, "F6.See map of known (explored) areas (!)"}};
  buttons(character, 7);
  draw_label_box(10, 160, 790, 265, "LOOKING AROUND");
  const Button looking[] = {{20, 190, "x.Look terrain/items/creature/construction etc. in a given direction"},
                            {20, 210, ":.Examine current location (items,terrain etc.)"},
                            {20, 235, "/.or*F3.Examine a creature or items in the distance*"}};
  buttons(looking, 3);
  draw_label_box(10, 260, 790, 500, "ITEMS AND THEIR USAGE");
  const Button items[] = {{20, 280, ",.Pick up from a current location"},
                          {340, 280, ";.Pick up something from a given direction"},
                          {20, 305, "a.Apply (use) a tool"},
                          {340, 305, "E.Eat something"},
                          {20, 330, "d.Drop an item"},
                          {340, 330, "i.Show your inventory (also use/examine items)"},
                          {20, 350, "X.Exchange 1st & 2nd weapon"},
                          {340, 350, "r.Read a map"},
                          {20, 375, "w.Wield (ready) a weapon"},
                          {340, 375, "W.Wear (dress) armours & clothes"},
                          {20, 400, "q.Drink (also from nature resources)"},
                          {340, 400, "T.Take off equipped items (weapons or armours)"},
                          {20, 420, "M.Make various items/constructions (weapons,traps,fences etc.)"},
                          {20, 450, "4.Repeat previous make (M) command"},
                          {20, 470, "D.Discard items (get rid of items useless/unnecessary to you)"}};
  buttons(items, 15);
}

// Keys other than '1', '2' and Escape only redraw the menu. The introduction text stays until a
// page is drawn over it.
void help_screen() {
  save_screen_and_palette();
  fade_out();
  clear_screen();
  load_game_palette();
  blank_palette();
  draw_window(0, 0, 800, 600, "HELP SECTION");
  help_menu_text();
  out_text(10, 30, "The game and your character is controlled with various single key commands. All game", kTextBloodRedOutlined);
  out_text(10, 40, "maneuvers are activated by some key command. There are separate commands for eating,", kTextBloodRedOutlined);
  out_text(10, 50, "drinking, picking up things, wearing armours and weapons etc. etc.", kTextBloodRedOutlined);
  out_text(10, 60, "(Notice that it makes a difference if the key-commands are upper or lower case!)", kTextBloodRedOutlined);
  out_text(10, 75, "\"Hmm. How can I do ... in this game?\" The answer lies behind these keys:", kTextBloodRedOutlined);
  fade_in();
  for (int key = get_key(); key != kKeyEscape; key = get_key()) {
    if (key == '1') help_page_movement();
    if (key == '2') help_page_character();
    help_menu_text();
  }
  // The game screen comes back with its own palette, faded in.
  restore_screen_copy(0);
}

// Each of the two parts is picked from its ten-entry array with rnd(10), giving 100 possible
// titles.
std::string random_map_title() {
  static constexpr const char* kFirst[] = {"LA", "KI", "REIT", "TI", "L\x99Y", "T\x99", "UU", "SI", "TAI", "VAS"};
  static constexpr const char* kSecond[] = {"VII", "VA", "KY", "N\x8E", "PIIR", "ROS", "TIE", "TO", "SA", "NA"};
  std::string title = kFirst[rnd(10)];
  return title + kSecond[rnd(10)];
}

// Two passes over the same search. The first counts the matches and the second walks to the match
// chosen by rnd(count); for example, 3 matches with rnd giving 2 returns the third. Only the bare
// file name is returned, without the directory, and the result is empty when nothing matches.
std::string random_file_name(const std::string& directory, const std::string& pattern) {
  const std::string search = directory + "\\" + pattern;
  int count = 0;
  pc::DosFindData found;
  for (int r = pc::dos_findfirst(search.c_str(), 0, &found); r == 0; r = pc::dos_findnext(&found)) ++count;
  if (count == 0) return "";
  int skip = rnd(count);
  for (int r = pc::dos_findfirst(search.c_str(), 0, &found); r == 0; r = pc::dos_findnext(&found)) {
    if (skip-- == 0) {
      std::string name = found.name;
      pc::dos_findclose(&found);
      return name;
    }
  }
  return "";
}

void map_title() {
  if (object_store.current_object.second_text[0] != 0) return;
  const std::string title = random_map_title();
  print_note("+This map is titled " + title + ".");
  const std::string name = "Map titled " + title;
  record_bytes::set_text(object_store.current_object.name, sizeof object_store.current_object.name, name.c_str());
  const std::string sheet = random_file_name(field_text(player.world_dir), "NDV??.MAP");
  record_bytes::set_text(object_store.current_object.second_text, sizeof object_store.current_object.second_text, sheet.c_str());
}

// The title is centred on x 220: a title 40 pixels wide starts at x 200.
void show_scroll(const std::string& title) {
  load_pcx("SCROLL.PCX", 15, 25);
  out_text(220 - text_width(title.c_str()) / 2, 40, title.c_str(), kTextYellowOutlined);
}

// Returns silently on an open failure or an unreadable header. map_scale is chosen only while it
// is negative, so the first sheet drawn sets it for all the others: WILDERN gives 1, LOCAL! gives
// 2, anything else 0.
void draw_map_sheet(int x, int y, const std::string& file_name, int& map_scale) {
  pc::DosFile* file = pc::dos_fopen(file_name.c_str(), "r");
  if (file == nullptr) return;
  std::string header;
  if (!read_map_header(file, &header)) {
    pc::dos_fclose(file);
    return;
  }
  if (map_scale < 0) map_scale = header.find("WILDERN") != std::string::npos ? 1
                                 : header.find("LOCAL!") != std::string::npos ? 2 : 0;
  SheetLabel labels[5];
  int label_count = 0;
  // A sheet is 24 rows apart from the next one on the bark. A sheet the game
  // saved holds the 23 rows a map is played on: its last row is drawn again
  // in the 24th, so the sheets join without a gap.
  std::string row;
  // Each of the 48 cells per row takes the line's character at c+1, so the first character is
  // skipped and a short line is padded with 32. Each cell is 2x2 pixels, so a sheet is 96 by 48,
  // the spacing show_map uses. A file ending before row 23 stops the drawing early.
  for (int r = 0; r < 24; ++r) {
    std::string next;
    const bool read = read_text_line(file, 120, &next);
    if (read) row = next;
    else if (r < 23) break;
    for (int c = 0; c < 48; ++c) {
      const int t = c + 1 < int(row.size()) ? uint8_t(row[size_t(c + 1)]) : 32;
      int colour = kScrollGround;
      // Later checks win, so a cell with several flags shows water over swamp, swamp over trees,
      // and trees over road or mountain.
      if (t == terrain_byte::kMountains) colour = 0;
      if (t == terrain_byte::kRoad) colour = 14;
      if (terrain_has_flag(t, kTerrainTrees) != 0) colour = 2;
      if (terrain_has_flag(t, kTerrainSwamp) != 0) colour = 3;
      if (terrain_has_flag(t, kTerrainWater) != 0) colour = 1;
      const int px = x + c * 2;
      const int py = y + r * 2;
      set_colour(colour);
      draw_line(px, py, px + 1, py);
      draw_line(px, py + 1, px + 1, py + 1);
      const char* label = t == terrain_byte::kSingleHouse  ? "Settlement"
                          : t == terrain_byte::kVillage    ? "Village"
                          : t == terrain_byte::kHiddenCave ? "Hidden cave"
                          : t == terrain_byte::kCave       ? "Cave"
                                                           : nullptr;
      // Labels come only from rows actually read, so the repeated 24th row adds none. After five
      // places, each further one overwrites slot 4, so the last one found fills the fifth slot.
      if (label == nullptr || !read) continue;  // a place is labelled once
      const int slot = label_count < 5 ? label_count++ : 4;
      labels[slot] = {px - 8, py - 5, label};
    }
  }
  pc::dos_fclose(file);
  static constexpr int kScaleWidth[] = {20, 20, 7};
  static constexpr const char* kScaleText[] = {"= 10 meters", "= 1 kilometer", "= 10 meters"};
  // With map_scale 1 the bar is 20 pixels long and reads "= 1 kilometer". The scale and the legend
  // sit at fixed positions, so each sheet drawn redraws them over the same spot.
  const int scale = map_scale < 0 || map_scale > 2 ? 0 : map_scale;
  set_colour(0);
  draw_line(50, 450, 50 + kScaleWidth[scale], 450);
  draw_line(50, 448, 50, 452);
  draw_line(50 + kScaleWidth[scale], 448, 50 + kScaleWidth[scale], 452);
  out_text(75, 440, kScaleText[scale], kTextUiBlack);
  struct Legend { int x, y, colour; const char* word; } legend[] = {
      {50, 400, 2, "Forest"}, {150, 400, 1, "Water"}, {250, 400, 3, "Swamp"}, {50, 420, 0, "Mountain"}, {150, 420, 14, "Road"}};
  for (const Legend& l : legend) {
    set_colour(l.colour);
    for (int yy = l.y; yy <= l.y + 10; ++yy) draw_line(l.x, yy, l.x + 10, yy);
    out_text(l.x + 15, l.y - 10 + 10, l.word, kTextUiBlack);
  }
  // Drawn after this sheet's pixels, but sheets drawn later can still cover them.
  for (int i = 0; i < label_count; ++i) out_text(labels[i].x, labels[i].y, labels[i].text, kScrollLabel);
}

// For a sheet such as "NDVCB.MAP", column j (0..3) adds j to the letter C and row i (0..5) adds i
// to the letter B. That sheet is drawn at x 45+96j, y 60+48i. Neighbouring sheets are looked for
// only in the folder where the starting sheet was found, and missing ones are skipped.
void show_map() {
  const std::string sheet = field_text(object_store.current_object.second_text);
  // A sheet name from an object record is taken only in the world's own form.
  const bool sheet_form = sheet.size() == 9 && sheet.compare(0, 3, "NDV") == 0 && sheet.compare(5, 4, ".MAP") == 0 &&
                          sheet[3] >= 'A' && sheet[3] <= 'Z' && sheet[4] >= 'A' && sheet[4] <= 'Z';
  std::string directory = field_text(player.world_dir);
  bool found = false;
  // The world folder is tried first, then the character's folder.
  if (sheet_form) {
    found = pc::dos_exists((directory + "\\" + sheet).c_str());
    if (!found) {
      directory = current_character.char_dir;
      found = pc::dos_exists((directory + "\\" + sheet).c_str());
    }
  }
  if (!found) {
    print_note("*XT");
    return;
  }
  show_scroll("MAP");
  int map_scale = -1;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 6; ++i) {
      std::string name = sheet;
      name[3] = char(name[3] + j);
      name[4] = char(name[4] + i);
      const std::string path = directory + "\\" + name;
      if (pc::dos_exists(path.c_str())) draw_map_sheet(45 + 96 * j, 60 + 48 * i, path, map_scale);
    }
  }
  // The region's name on the bark, however long a world named it: the
  // bark ends at x 454, the name keeps ten pixels from its edge.
  const std::string region = get_map_description(sheet.substr(0, 5), "REGION NAME");
  out_text(55, 70, fitted_text(region, 444 - 55).c_str(), kTextWhiteOutlined);
  print_note("+The map looks like this.");
  note_more();
}

// split_stack runs before the item is loaded, and store_object(row) writes the object back. A
// title and sheet set by map_title are therefore kept on that inventory row.
void read_command() {
  const int row = choose_item("What do you want to read?", kClassWritten);
  if (row == kNoRow) return;
  split_stack(row);
  AnyObj(player.inventory_ids[row]);
  print_note("+You unwrap the " + field_text(object_store.current_object.name) + " and read it.");
  if (object_store.current_object.type == 1) {
    map_title();
    show_map();
  }
  store_object(row);
  update_view();
}

}  // namespace ndv
