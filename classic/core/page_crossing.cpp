// Crossing the edge of a page: on to the next page or region of the level.
#include "classic/core/page_crossing.h"

#include <string>

#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

void say_map_ends() {
  // The frame's top line has been given to the crossing's title, and the step
  // took the hero off his cell: the map window is whole again before the wait.
  redraw_map_window();
  put_message("Map of this module ends here.", true);
  game.run_key = kNoRun;
}

namespace {

void redraw_after_region_change() {
  redraw_map_window();
  draw_hero_panel();
}

// Moves the hero over the edge, or keeps him at it where the level ends;
// true when the map window and the panel are still to be redrawn.
bool move_over_edge(int edge) {
  const LevelRecord& level = level_view.level;
  switch (edge) {
    case 6:  // south
      // A dungeon has one region: its last page row is the edge of the map.
      if (level.page_rows() < hero.page_row + 1 &&
          (!game.outdoors || hero.region_y == level.last_region_row())) {
        hero.y = kPageRows;
        if (game.outdoors) say_map_ends();
        return false;
      }
      game.sleep_disturbed = false;
      if (hero.page_row == 4 || level.page_rows() < hero.page_row + 1) {
        ++hero.region_y;
        hero.page_row = 1;
        read_level_record();
        hero.y = 1;
        redraw_after_region_change();
      } else {
        ++hero.page_row;
      }
      hero.y = 1;
      load_seen_page();
      break;
    case 7:  // north
      if (hero.page_row == 1 && hero.region_y == 0 && game.outdoors) {
        hero.y = 1;
        say_map_ends();
        return false;
      }
      game.sleep_disturbed = false;
      if (hero.page_row - 1 == 0) {
        if (game.outdoors) {
          --hero.region_y;
          hero.page_row = level.page_rows() >= 1 && level.page_rows() <= 4 ? level.page_rows() : 4;
          read_level_record();
          hero.page_row = level_view.level.page_rows() >= 1 ? level_view.level.page_rows() : 4;
          hero.y = kPageRows;
        } else {
          hero.y = 1;
        }
      } else {
        --hero.page_row;
        hero.y = kPageRows;
      }
      load_seen_page();
      break;
    case 5:  // east
      if (level.page_cols() < hero.page_col + 1) {
        hero.x = kPageColumns;
        if (game.outdoors && hero.region_x + 1 <= level.last_region_col()) {
          ++hero.region_x;
          read_level_record();
          hero.page_col = 1;
          hero.x = 1;
        }
        redraw_after_region_change();
        return false;
      }
      game.sleep_disturbed = false;
      hero.view_half = 1;
      ++hero.page_col;
      hero.x = 1;
      load_seen_page();
      break;
    case 4:  // west
      if (hero.page_col == 1 && hero.region_x == 0) {
        hero.x = 1;
        return false;
      }
      if (hero.page_col == 1) {
        --hero.region_x;
        read_level_record();
        hero.page_col = level_view.level.page_cols() >= 1 ? level_view.level.page_cols() : 4;
        hero.x = kPageColumns;
        redraw_after_region_change();
        return false;
      }
      game.sleep_disturbed = false;
      hero.x = kPageColumns;
      --hero.page_col;
      hero.view_half = 1;
      load_seen_page();
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

void cross_page_edge(int edge) {
  if (hero.warning.find(char('0' + edge)) != std::string::npos) {
    put_message("Sky goes dark and you hear howling from the clouds", true);
    put_message("Massive Lightning strikes straight to you!", true);
    put_message("You somehow made a mistake against Ayinar! You die...", true);
    game.death_cause = "Ayinar`s Lightning";
    hero.hit_points = 0;
    draw_hero_panel();
    play_sound_list("MysticTune");
  }
  // The page left is saved with the hero as one, so that a kill later never
  // finds the level newer than the hero; the hero is written once he stands
  // on the new page, never at the cell past the edge that no page holds.
  begin_level_change();
  // Saving the seen page clears the view; a hero kept at the level's edge
  // stays on the page and keeps what he has seen of it.
  const auto seen = level_view.remembered;
  const uint8_t page_col = hero.page_col, page_row = hero.page_row, region_x = hero.region_x,
                region_y = hero.region_y;
  save_seen_page();
  save_map_stuff();
  if (game.outdoors) write_level_record();
  pc::crt::gotoxy(1, 1);
  pc::crt::textcolor(pc::crt::kYellow);
  pc::crt::textbackground(pc::crt::kBlue);
  pc::crt::write("\xC9" + std::string(7, '\xCD') + " Entering to next page " + std::string(10, '\xCD') + "\xBB");
  pc::crt::textbackground(pc::crt::kBlack);
  const bool redraw = move_over_edge(edge);
  if (hero.page_col == page_col && hero.page_row == page_row && hero.region_x == region_x &&
      hero.region_y == region_y)
    level_view.remembered = seen;
  write_hero_record();
  commit_level_change_and_go_on();
  if (redraw) {
    redraw_map_window();
    draw_hero_panel();
  }
}

}  // namespace classic
