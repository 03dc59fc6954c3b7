// The developer's hidden commands.
#include "classic/program/developer_commands.h"

#include <cstdlib>
#include <string>

#include "classic/core/configuration.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/magic_effects.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// Prints the prompt in white at the given cell, then reads up to six characters in yellow on black
// and converts them with atoi, so an empty or non-numeric entry gives 0.
int read_number_at(int column, int row, const std::string& prompt) {
  gotoxy(column, row);
  textcolor(kWhite);
  write(prompt);
  return std::atoi(edit_field(6, kYellow, kBlack, "").c_str());
}

}  // namespace

// Called once the first key has matched slot_editor_keys[0]; keys 1 to 3 must then follow in
// order. Position 0 stores into first_weapon and positions 1..40 into hero.items at that index.
// Any other position stores nothing, but the screen is still cleared and redrawn.
void inventory_slot_editor() {
  // The rest of the sequence; a wrong key ends it quietly.
  for (int i = 1; i < 4; ++i)
    if (read_plain_key() != cnf.slot_editor_keys[size_t(i)]) return;
  clrscr();
  int position = read_number_at(1, 1, "Item pos: ");
  int item = read_number_at(1, 2, "Item; ");
  // Example: position 0 with item 7 makes item 7 the first weapon, while position 12 with item 7
  // puts 7 into items[12].
  if (position == 0) hero.first_weapon = int16_t(item);
  else if (position >= 1 && position <= 40) hero.items[size_t(position)] = int16_t(item);
  clrscr();
  redraw_map_window();
  draw_hero_panel();
}

// "In view" is read from the screen itself: any non-blank character at the cell's screen column,
// one row below its map row. "Seen" comes from level_view.remembered, checked only for rows
// 1..kPageRows and columns from 1, with the column folded into the page by (x-1) % kPageColumns.
void cell_visibility_check() {
  choose_target_cell();
  // If no target is chosen, the check leaves without any message.
  if (!step_state.chose_target) return;
  int column = screen_column_of(step_state.chosen_x), row = step_state.chosen_y + 1;
  bool in_view = screen_char(column, row) != ' ';
  bool seen = step_state.chosen_y >= 1 && step_state.chosen_y <= kPageRows && step_state.chosen_x >= 1 &&
              level_view.remembered[step_state.chosen_y][size_t((step_state.chosen_x - 1) % kPageColumns)] != ' ';
  put_message(std::string("Cell in view: ") + (in_view ? "YES" : "NO"), false);
  wait_for_enter();
  put_message(std::string("Seen flag: ") + (seen ? "1" : "0"), false);
  wait_for_enter();
}

void wizard_mode() {
  put_message("Wizard Mode \xFE Enter Password: ", false);
  gotoxy(44, 24);
  std::string typed = edit_field(10, kYellow, kBlack, "");
  // If the configured password is empty, wizard mode never opens, whatever is typed.
  if (cnf.wizard_password.empty() || typed != cnf.wizard_password) return;
  put_message("Cast a spell (Y/N)? ", false);
  if (get_yes_no()) ovl_apply_magic_effect(read_number_at(44, 24, "Effect: "));
  put_message("Teleport (Y/N)? ", false);
  if (!get_yes_no()) return;
  int page_col = read_number_at(44, 24, "Page column: ");
  int page_row = read_number_at(44, 24, "Page row: ");
  int region_x = read_number_at(44, 24, "Region x: ");
  int region_y = read_number_at(44, 24, "Region y: ");
  // All four coordinates are checked before anything changes, so an unknown place leaves the hero
  // exactly where he was.
  if (!level_has_page(page_col, page_row, region_x, region_y)) {
    put_message("No such place on this level.", true);
    return;
  }
  // Outdoors the current level record is written first; the new page and region are then set, so
  // read_level_record loads the record at the new coordinates.
  if (game.outdoors) write_level_record();
  hero.page_col = uint8_t(page_col);
  hero.page_row = uint8_t(page_row);
  hero.region_x = uint8_t(region_x);
  hero.region_y = uint8_t(region_y);
  read_level_record();
  clrscr();
  redraw_map_window();
  draw_hero_panel();
}

}  // namespace classic
