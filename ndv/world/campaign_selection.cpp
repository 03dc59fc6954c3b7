/*
 * Runs the world screen of a new character: a world is generated or picked from the saved ones,
 * shown, and then entered, saved or deleted. The loop in campaign_selection drives the other
 * functions and reads world_menu.world_state to decide what it offers. That state is 0 after the
 * main menu and -1 once a saved world is chosen, which offers Delete and makes Enter copy that
 * world in. A state of 1 offers Save, and a successful save sets it back to 0. Saved worlds are
 * folders in the game directory whose names pass valid_world_name, and files move between them and
 * world_generation.directory by copying.
 */
#include "ndv/world/campaign_selection.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "ndv/base/folder_emptying.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/world_files.h"
#include "ndv/world/world_generator.h"
#include "ndv/world/world_overview.h"
#include "platform/pc.h"

namespace ndv {

// Keeps the folder picked in choose_saved_world, so the later Enter and Delete keys act on that
// folder.
CampaignChoice campaign_choice;

namespace {

// A file of a world that may be missing: copied, or not there to copy.
bool copied_or_absent(pc::FileCopy copy) { return copy == pc::FileCopy::kCopied || copy == pc::FileCopy::kNoSource; }

// Every file of a world, from one folder to another; files that are not there
// are skipped. False when a file could not be written whole.
bool copy_world_files(const std::string& from, const std::string& to) {
  bool written = true;
  auto copy = [&](const std::string& name) {
    // The copy stands before "&& written" so that every file is still tried after one has failed;
    // a missing source counts as success, any other failure clears written.
    written = copied_or_absent(pc::dos_copy_file((from + "\\" + name).c_str(), (to + "\\" + name).c_str())) && written;
  };
  for (char row = 'A'; row < 'A' + kWorldSheets; ++row) {
    for (char column = 'A'; column < 'A' + kWorldSheets; ++column) {
      // Sheets are named by column, then row: column 'B' with row 'A' gives NDVBA.MAP and
      // NDVBA.NFO.
      const std::string sheet = std::string("NDV") + column + row;
      copy(sheet + ".MAP");
      copy(sheet + ".NFO");
    }
  }
  return written;
}


// The strip under the 520-pixel window; drawing it wipes whatever text or keys the bottom box
// showed before.
void bottom_box() { draw_box(0, 520, 800, 600, kBoxBlue); }

void draw_main_menu() {
  draw_window(0, 0, 800, 520, "CAMPAIGN SELECTION");
  bottom_box();
  out_text(10, 525, "Choose option:", kTextYellowOutlined);
  draw_key_button(10, 540, "<R>andom.Generate randomized campaign/terrain.");
  draw_key_button(10, 565, "<L>oad.Load existing or saved campaign/terrain.");
}

// A world that could not be made: the reason, and back to the menu.
void show_generation_failure() {
  bottom_box();
  out_text(10, 530, world_generation.error.c_str(), kTextYellowOutlined);
  draw_key_button(10, 565, "Press a key to continue");
  get_key();
}

// The chooser's keys in the bottom box.
void draw_chooser_keys() {
  bottom_box();
  out_text(10, 525, "Choose option:", kTextYellowOutlined);
  draw_key_button(10, 540, "<ENTER>.Choose selected world.");
  draw_key_button(10, 565, "<ESC>.Exit.");
  char arrows[32];
  std::snprintf(arrows, sizeof arrows, "<%c>*<%c>.Select a world*", 24, 25);
  draw_button_row(400, 540, arrows);
}

// A new game starts in a saved world only with its starting scenarios; one
// without is refused with the reason, and the list comes back.
bool saved_world_usable(const std::string& name) {
  // Only the scenario file is checked here; the list already demanded STARTMAP.
  if (pc::dos_exists((name + "\\RNDCAMP.0").c_str())) return true;
  bottom_box();
  set_text_background(0);
  const std::string reason = "The world " + name + " cannot be used: its starting scenarios (RNDCAMP.0) are missing.";
  out_text(10, 530, reason.c_str(), kTextUi);
  draw_key_button(10, 565, "Press a key to continue");
  get_key();
  // The refusal text covered the chooser's keys, so they are drawn again before the list goes on.
  draw_chooser_keys();
  return false;
}

// Reads a world's sheets into the overview.
void show_saved_world(const std::string& name) {
  WorldGeneration& w = world_generation;
  for (char row = 'A'; row < 'A' + kWorldSheets; ++row) {
    for (char column = 'A'; column < 'A' + kWorldSheets; ++column) {
      const std::string path = name + "\\NDV" + column + row + ".MAP";
      // The grid is reset to ground before each sheet, so a missing or short file shows ground
      // instead of the previous sheet's cells.
      std::memset(w.grids.terrain, terrain_byte::kGround, sizeof w.grids.terrain);
      pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
      if (file) {
        std::string line;
        // The sheet's first line is skipped; the terrain rows follow it.
        read_text_line(file, 80, &line);
        for (int y = 0; y < kSheetRows && read_text_line(file, 70, &line); ++y) {
          // A row's first character is skipped and cell x comes from character x + 1, so a line of
          // L characters fills at most L - 1 cells.
          for (int x = 0; x < kSheetColumns && x + 1 < int(line.size()); ++x) w.grids.terrain[y][x] = uint8_t(line[size_t(x + 1)]);
        }
        pc::dos_fclose(file);
      }
      // Drawn even when the file could not be opened, as a sheet of plain ground.
      draw_minimap(path, 1, 0, 0);
    }
  }
  pc::DosFile* start = pc::dos_fopen((name + "\\STARTMAP").c_str(), "r");
  if (start) {
    std::string line;
    read_text_line(start, 20, &line);
    pc::dos_fclose(start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Trailing carriage returns and spaces are cut, and the last two characters name the sheet:
    // "NDVCB\r" becomes "NDVCB" and marks 'C' and 'B'.
    if (line.size() >= 2) mark_start_sheet(line[line.size() - 2], line[line.size() - 1]);
  }
}

}  // namespace

void campaign_selection(const std::string& dir) {
  clear_screen();
  load_game_palette();
  world_generation.directory = dir;
  // Made first, so a world's files can be written or copied into it.
  pc::dos_mkdir(dir.c_str());
  bool entered = false;
  while (!entered) {
    draw_main_menu();
    // Reset on every pass, so the keys offered below depend only on the path this pass takes.
    world_menu.world_state = 0;
    int key = 0;
    // Any key other than R or L, in either case, is ignored.
    do key = get_key(); while (key != 'R' && key != 'r' && key != 'L' && key != 'l');
    if (key == 'R' || key == 'r') {
      if (!generate_world()) {
        show_generation_failure();
        continue;
      }
    } else if (!choose_saved_world()) {
      continue;
    }
    // The question is asked again after each key until the player enters a world or goes back to
    // the main menu.
    for (bool asking = true; asking;) {
      out_text(10, 555, "Do you wish to enter this world? ", kTextYellowOutlined);
      draw_button_row(10, 570, "<Y>es.,*<N>o.(new world selection) or*<R>andomize again*");
      if (world_menu.world_state == 1) draw_key_button(470, 570, "<S>ave.(You can also save this world)");
      if (world_menu.world_state == -1) draw_key_button(470, 570, "<D>elete.(Delete this world from disk)");
      switch (get_key()) {
        case 'R': case 'r':
          if (!generate_world()) {
            show_generation_failure();
            // With no world to show, the main menu comes back.
            asking = false;
          }
          break;
        case 'Y': case 'y':
          // Only a saved world has to be copied into the character's directory; a generated one is
          // entered as it stands.
          if (world_menu.world_state == -1) {
            bottom_box();
            out_text(10, 550, "Loading the world - Please wait a moment ... ", kTextAutumnOutlined);
            if (!copy_world_in(campaign_choice.selected_world)) {
              // A world with a file missing or cut short is no world to enter.
              world_generation.error = "The world could not be copied whole: the disk may be full.";
              show_generation_failure();
              asking = false;
              break;
            }
          }
          asking = false;
          entered = true;
          break;
        case 'N': case 'n':
          asking = false;
          break;
        case 'D': case 'd':
          // Ignored unless the shown world is a saved one.
          if (world_menu.world_state != -1) break;
          bottom_box();
          out_text(10, 550, "Removing the world - please wait ...", kTextYellowOutlined);
          delete_saved_world(campaign_choice.selected_world);
          asking = false;
          break;
        case 'S': case 's':
          if (world_menu.world_state != 1) break;
          save_world();
          bottom_box();
          // save_world_as sets world_state to 0 on success, so this line shows only after a save,
          // and Save is not offered again.
          if (world_menu.world_state == 0) out_text(10, 520, "This world has been saved.", kTextLightGreyOutlined);
          break;
        default:
          break;
      }
    }
  }
  fade_out();
}

void save_world() {
  bottom_box();
  out_text(10, 525, "Save this map as (type in a short name - 8 characters max): ", kTextWhiteOutlined);
  move_to(490, 520);
  // Input is cut at kWorldNameLength characters; valid_world_name then judges the name.
  const std::string name = input_line(kTextYellowOutlined, int(kWorldNameLength));
  if (!save_world_as(name)) {
    // Reached when the name is refused or its folder cannot be made, which includes a folder that
    // already exists.
    out_text(10, 540, "Can't the save map! Propably invalid or already existing name given.", kTextUi);
    draw_key_button(10, 565, "Press a key to continue");
    get_key();
    return;
  }
  // Printed only after save_world_as has already copied the files.
  out_text(10, 550, "Saving the world - Please wait a moment ... ", kTextAutumnOutlined);
}

int choose_saved_world() {
  world_menu.world_state = -1;
  draw_chooser_keys();
  const std::vector<std::string> worlds = list_saved_worlds();
  home_cursor();
  // The colour under the list's first row, sampled before any name is drawn, is the background of
  // unselected names; the selected one gets 15.
  const int background = get_pixel(10, 40);
  int selected = 0;
  for (;;) {
    if (worlds.empty()) out_text(20, 40, "There are no saved worlds!", kTextUiOutlined);
    for (int i = 0; i < int(worlds.size()); ++i) {
      set_text_background(i == selected ? 15 : background);
      out_text(20, 40 + 12 * i, worlds[size_t(i)].c_str(), kTextUiOutlined);
    }
    const int key = get_key();
    // Enter (13) is taken only with a non-empty list and a world that has its scenarios; a refused
    // world leaves the list and the selection as they were.
    if (key == 13 && !worlds.empty() && saved_world_usable(worlds[size_t(selected)])) break;
    if (key == kKeyUp && selected > 0) --selected;
    if (key == kKeyDown && selected + 1 < int(worlds.size())) ++selected;
    if (key == kKeyEscape) {
      set_text_background(0);
      return 0;
    }
  }
  set_text_background(0);
  campaign_choice.selected_world = worlds[size_t(selected)];
  // The window is redrawn with the world's name as its title and then filled with that world's
  // sheets.
  draw_window(0, 0, 800, 520, campaign_choice.selected_world.c_str());
  show_saved_world(campaign_choice.selected_world);
  bottom_box();
  return 1;
}

bool valid_world_name(const std::string& name) {
  if (name.empty() || name.size() > kWorldNameLength) return false;
  for (unsigned char c : name) {
    // Letters, digits and "_" only, so no path separator, dot or drive colon can get into a folder
    // name.
    if (!std::isalnum(c) && c != '_') return false;
  }
  // A name the system reserves for a device is refused as well.
  return !pc::dos_is_device_name(name);
}

std::vector<std::string> list_saved_worlds() {
  std::vector<std::string> worlds;
  pc::DosFindData found;
  for (int result = pc::dos_findfirst("*.*", pc::kAttrDirectory, &found); result == 0;
       result = pc::dos_findnext(&found)) {
    const std::string name = found.name;
    // Only folders a save could have made: "." and "..", and names that could
    // not be copied in or deleted, are left out.
    if (!(found.attrib & pc::kAttrDirectory) || !valid_world_name(name)) continue;
    if (pc::dos_exists((name + "\\PLAYER.PIC").c_str())) continue;  // a character's own folder
    if (!pc::dos_exists((name + "\\startmap").c_str())) continue;
    // At kMaxSavedWorlds the search is closed and left, so folders found later in directory order
    // are not listed.
    if (int(worlds.size()) == kMaxSavedWorlds) {
      pc::dos_findclose(&found);
      break;
    }
    worlds.push_back(name);
  }
  return worlds;
}

bool save_world_as(const std::string& name) {
  // Making the folder fails when it already exists, so an existing saved world is never written
  // over.
  if (!valid_world_name(name) || pc::dos_mkdir(name.c_str()) != 0) return false;
  const std::string& from = world_generation.directory;
  copy_world_files(from, name);
  for (const char* file : {"GLOBNFO.NFO", "RNDCAMP.0", "STARTMAP"}) {
    pc::dos_copy_file((from + "\\" + file).c_str(), (name + "\\" + file).c_str());
  }
  // Back to 0, which hides Save on the world screen.
  world_menu.world_state = 0;
  return true;
}

bool copy_world_in(const std::string& name) {
  if (!valid_world_name(name)) return false;
  const std::string& to = world_generation.directory;
  bool written = true;
  for (const char* file : {"STARTMAP", "GLOBNFO.NFO", "RNDCAMP.0"})
    written = copied_or_absent(pc::dos_copy_file((name + "\\" + file).c_str(), (to + "\\" + file).c_str())) && written;
  written = copy_world_files(name, to) && written;
  // The world's own description index now stands in the character's folder.
  description_index_replaced();
  return written;
}

void delete_saved_world(const std::string& name) {
  // Only a plain world name: never a path, never the game directory itself.
  // A folder that holds a file of the player's own stays, with it.
  if (valid_world_name(name)) remove_folder(name, is_saved_world_file, IntoFolders::kNo);
}

}  // namespace ndv
