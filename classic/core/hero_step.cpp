// Directions and steps.
#include "classic/core/hero_step.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "classic/core/creature_records.h"
#include "classic/core/doc_topics.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

// This holds the step target and the chosen target cell. step_target, page_cell_dir,
// creature_can_step and choose_target_cell all share it.
StepState step_state;
const pc::RunStateReset reset_step_state("step_state", step_state);

using namespace mapchar;

bool is_water_cell(uint8_t c) { return c == kWater || in_range(c, kFirstWaterShade, kLastWaterShade); }

// The answer is 1 when the hero may step from cell own onto cell c and 2 when he may not. Each
// later rule overrides the earlier ones. Note that the water rule tests the hero's own position:
// on any page edge, water keeps whatever answer came before.
int hero_step_answer(uint8_t own, uint8_t c) {
  int result = blocks_hero_on_foot(c, game.outdoors) ? 2 : 1;
  if (c == kHoleInWall && (own == kTable || hero_has_effect(effect::kLevitation))) result = 1;
  if (c == kTownGate && gates_locked_at(hero.hour)) result = 2;
  if (one_of(c, {kBed, kStool, kTable}) && hero.riding) result = 2;
  if (c == kWater && hero.rowing) result = 1;
  if (is_water_cell(c) && !hero.rowing && !(hero.x == 1 || hero.x == kPageColumns || hero.y == 1 || hero.y == kPageRows)) result = 2;
  return result;
}

// An unknown word gives no offset, so the hero's cell is tested against itself. A target off the
// page is refused with 2.
int hero_step_test(const std::string& word) {
  const Direction* d = find_direction(word);
  int tx = hero.x + (d ? d->dx : 0), ty = hero.y + (d ? d->dy : 0);
  if (tx < 1 || tx > kPageColumns || ty < 1 || ty > kPageRows) return 2;
  return hero_step_answer(raw_page_cell(hero.x, hero.y), raw_page_cell(tx, ty));
}

// A depth-first fill from the hero's cell over the first kStepDirections directions. Door cells,
// whether plain, locked or hidden, are entered even when the step answer refuses them, and the
// fill continues past them. Water is skipped for a hero who is not rowing, even where
// hero_step_answer would allow it. If the hero is off the page, nothing is marked.
WalkableCells cells_walkable_without_key() {
  WalkableCells reach{};
  auto on_page = [](int x, int y) { return x >= 1 && x <= kPageColumns && y >= 1 && y <= kPageRows; };
  if (!on_page(hero.x, hero.y)) return reach;
  std::vector<std::pair<int, int>> todo{{hero.x, hero.y}};
  reach[size_t(hero.x)][size_t(hero.y)] = true;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    const uint8_t own = raw_page_cell(x, y);
    for (size_t i = 0; i < kStepDirections; ++i) {
      const int tx = x + kDirections[i].dx, ty = y + kDirections[i].dy;
      if (!on_page(tx, ty) || reach[size_t(tx)][size_t(ty)]) continue;
      const uint8_t c = raw_page_cell(tx, ty);
      const bool opened_by_hand = c == kDoor || c == kLockedDoor || c == kHiddenDoor;
      if (is_water_cell(c) && !hero.rowing) continue;
      if (hero_step_answer(own, c) != 1 && !opened_by_hand) continue;
      reach[size_t(tx)][size_t(ty)] = true;
      todo.emplace_back(tx, ty);
    }
  }
  return reach;
}

// A scan code that matches no direction gives an empty word.
std::string direction_word_of_scan(int scan) {
  const Direction* d = direction_of_scan(scan);
  return d ? d->word : "";
}

// Any word other than these four pairs gives its first letter; an empty word gives 'p'.
char step_letter_of(const std::string& word) {
  if (word == "ko" || word == "ka") return 'i';
  if (word == "lo" || word == "lu") return 'l';
  return word.empty() ? 'p' : word[0];
}

// The gates are locked from hour 23 through hour 5 inclusive, so hour 5 is locked and hour 6 is
// open.
bool gates_locked_at(int hour) { return hour <= 5 || hour >= 23; }

// The target falls back to the hero's own cell when the word names no direction.
void step_target(const std::string& word) {
  step_state.target_x = hero.x;
  step_state.target_y = hero.y;
  if (const Direction* d = find_direction(word)) {
    step_state.target_x = uint8_t(hero.x + d->dx);
    step_state.target_y = uint8_t(hero.y + d->dy);
  }
}

// Besides returning the cell, this leaves step_state's target set; creature_can_step steps from
// that target.
uint8_t page_cell_dir(const std::string& word) {
  step_target(word);
  return raw_page_cell(step_state.target_x, step_state.target_y);
}

std::string choose_direction_word(const std::string& line1, const std::string& line2, const std::string& line3) {
  for (;;) {
    draw_direction_caption();
    bool low = hero.y < 12;
    // While the hero is in the upper rows (y below 12), the box goes lower down so that it does
    // not cover him.
    int first_row = low ? 15 : 5;
    if (low) {
      save_screen_box(4, 12, 32, 12);
      draw_title_box(5, 13, 30, 10, "Choose direction");
    } else {
      save_screen_box(4, 2, 32, 12);
      draw_title_box(5, 3, 30, 10, "Choose direction");
    }
    pc::crt::textcolor(pc::crt::kYellow);
    const std::string lines[] = {line1, line2, line3, "", "Press cursor key or SPACE.", "? for help. ESC exists.", "> "};
    for (int i = 0; i < 7; ++i) {
      pc::crt::gotoxy(7, first_row + i);
      pc::crt::write(lines[i]);
    }
    // The screen under the box is restored and the captions are redrawn before the key is judged,
    // so every way out of the loop leaves the map whole.
    const int key = pc::key_byte(read_key_code());
    restore_screen_box();
    pc::crt::textcolor(pc::crt::kYellow);
    pc::crt::textbackground(pc::crt::kBlue);
    draw_map_caption();
    pc::crt::textbackground(pc::crt::kBlack);
    if (key == '?') {
      show_doc_topic(doc_topic::kDirection);
      continue;
    }
    // Only a direction's scan code returns a word. Any other key, ESC included, returns an empty
    // word, while '?' shows the help and asks again.
    for (const Direction& d : kDirections)
      if (key == d.scan) return d.word;
    return "";
  }
}

void choose_target_cell() {
  step_state.chose_target = false;
  redraw_map_window();
  put_message("", false);
  pc::crt::textcolor(pc::crt::kLightRed);
  pc::crt::gotoxy(44, 23);
  pc::crt::write("Select target. Press <ESC> to exit");
  pc::crt::gotoxy(44, 24);
  pc::crt::write("or <SPACE> when ready.");
  // The marker starts on the hero's screen cell; map row y is drawn on screen row y + 1.
  int column = screen_column_of(hero.x), row = hero.y + 1;
  clear_drawn_flags();
  for (;;) {
    save_screen_box(column, row, 1, 1);
    put_cell(column, row, kTargetMarker, pc::crt::kLightRed);
    const int key = read_key_code();
    restore_screen_box();
    // The choice made or given up, its prompt leaves the message lines.
    if (key == 27 || key == ' ') put_message("", false);
    if (key == 27) return;
    if (key == ' ') {
      // Converts the screen cell back to map coordinates: column - 1, plus kPageColumns when the
      // right half is in view, and row - 1. For example, column 11 with view_half 2 gives x = 10 +
      // kPageColumns.
      step_state.chosen_x = uint8_t(column - 1 + (hero.view_half == 2 ? kPageColumns : 0));
      step_state.chosen_y = uint8_t(row - 1);
      hero.target_x = step_state.chosen_x;
      hero.target_y = step_state.chosen_y;
      step_state.chose_target = true;
      return;
    }
    // The marker moves with the four straight direction keys.
    const Direction* d = pc::is_extended_key(key) ? direction_of_scan(pc::key_byte(key)) : nullptr;
    // Diagonal keys and keys that are not directions are ignored. The marker stays within rows
    // 2..24 and columns 2..kPageColumns + 1.
    if (!d || (d->dx != 0 && d->dy != 0)) continue;
    if (d->dy < 0 && row > 2) --row;
    if (d->dx < 0 && column > 2) --column;
    if (d->dy > 0 && row < 24) ++row;
    if (d->dx > 0 && column <= kPageColumns) ++column;
  }
}

int creature_at_cell(int x, int y) {
  // The slots are taken as packed: the scan stops at the first empty one. It returns the value of
  // the first creature on the hero's page at (x, y), and outdoors it must also be in his region;
  // if none is found, it returns 0.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind != stuff::kCreature || m.x != x || m.y != y || m.page_col != hero.page_col ||
        m.page_row != hero.page_row)
      continue;
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    return m.value;
  }
  return 0;
}

bool screen_shows_creature(int column, int row) {
  // Columns in the right half are folded back by kPageColumns before the screen is read.
  uint8_t c = screen_char(column > kPageColumns ? column - kPageColumns : column, row);
  return c == 2 || kCreatureGlyphs.find(char(c)) != std::string::npos;
}

// Tests a step from step_state's target cell, not from the hero's cell, in the word's direction,
// and answers 1 for may or 2 for may not. The rules are applied in order, each overriding the ones
// before. A cell with a creature in it is always refused, and so is furniture unless
// current_creature's attitude is 1 or 13.
int creature_can_step(const std::string& word) {
  draw_hero_glyph();
  const Direction* d = find_direction(word);
  int tx = step_state.target_x + (d ? d->dx : 0), ty = step_state.target_y + (d ? d->dy : 0);
  // Some border rows and columns, and anything below 1, are refused before the map is read.
  if (one_of(uint8_t(ty), {0, 1, 23, 25}) || one_of(uint8_t(tx), {1, 39, 79}) || tx < 1 || ty < 1) return 2;
  uint8_t c = raw_page_cell(tx, ty);
  int result = 1;
  if (one_of(c, {kHiddenDoor, kFireplace, kStove, kKeyholeDoor, ',', '_', kLockedDoor, kRampart, kCarpet, kVWall,
                 kRightTee, kHoleInWall, kTrainingHall, kWater, kBarrel, kDoor}) ||
      in_range(c, kFirstBoxPiece, kLastBoxPiece) || in_range(c, kBottomRight, kLastRock))
    result = 2;
  if (c == kLockedDoor && game.outdoors) result = 1;
  if ((c == kHSlab || c == kVSlab) && !game.outdoors) result = 2;
  if ((c == kLeverUp || c == kLeverDown) && !game.outdoors) result = 2;
  if (c == kCarpet) result = 1;
  if (one_of(c, {kTrainingHall, kShop, kBarrel, kDoor}) && game.outdoors) result = 2;
  if (c == kEntrance) result = 1;
  if (creature_at_cell(tx, ty) != 0) result = 2;
  if (one_of(c, {kTable, kStool, kBed}) && current_creature.attitude != 1 && current_creature.attitude != 13)
    result = 2;
  return result;
}

}  // namespace classic
