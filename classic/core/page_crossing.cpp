// Crossing the edge of a page: on to the next page or region of the level.
#include "classic/core/page_crossing.h"

#include <array>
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
  // The frame's top line has been given to the crossing's title: the map
  // window is whole again before the wait.
  redraw_map_window();
  put_message("Map of this module ends here.", true);
  game.run_key = kNoRun;
}

namespace {

// A cell's place on the level: its region (outdoors), its page and its cell
// there, which a step may have taken one cell off the page.
struct LevelPlace {
  int region_x = 0, region_y = 0, page_col = 1, page_row = 1, x = 1, y = 1;
  bool operator==(const LevelPlace&) const = default;
};

LevelPlace hero_place() { return {hero.region_x, hero.region_y, hero.page_col, hero.page_row, hero.x, hero.y}; }

// The edges a place one step off its page lies beyond: north or south first,
// then east or west; 0 for neither.
std::array<int, 2> edges_beyond(const LevelPlace& at) {
  return {at.y < 1 ? kNorthEdge : at.y > kPageRows ? kSouthEdge : 0,
          at.x < 1 ? kWestEdge : at.x > kPageColumns ? kEastEdge : 0};
}

// Whether the level ends beyond `edge` of the page `at` is on, a page of the
// region whose record is `region`. A dungeon is one region: its region
// numbers are those of the open land its stairs were entered from.
bool level_ends_beyond(const LevelPlace& at, const LevelRecord& region, int edge) {
  switch (edge) {
    case kNorthEdge: return at.page_row == 1 && (!game.outdoors || at.region_y == 0);
    case kSouthEdge:
      return region.page_rows() < at.page_row + 1 && (!game.outdoors || at.region_y == region.last_region_row());
    case kEastEdge:
      return region.page_cols() < at.page_col + 1 && (!game.outdoors || at.region_x + 1 > region.last_region_col());
    case kWestEdge: return at.page_col == 1 && (!game.outdoors || at.region_x == 0);
    default: return true;
  }
}

// Moves `at` over `edge`, beyond which the level goes on: onto the next page
// of its region, or the nearest page of the next region, whose record
// `region` then holds; false when that record cannot be read.
bool over_edge(LevelPlace& at, LevelRecord& region, int edge) {
  switch (edge) {
    case kSouthEdge:
      at.y = 1;
      if (at.page_row < 4 && region.page_rows() >= at.page_row + 1) {
        ++at.page_row;
        return true;
      }
      if (!try_read_region_record(at.region_x, at.region_y + 1, region)) return false;
      ++at.region_y;
      at.page_row = 1;
      return true;
    case kNorthEdge:
      at.y = kPageRows;
      if (at.page_row > 1) {
        --at.page_row;
        return true;
      }
      if (!try_read_region_record(at.region_x, at.region_y - 1, region)) return false;
      --at.region_y;
      at.page_row = region.page_rows() >= 1 ? region.page_rows() : 4;
      return true;
    case kEastEdge:
      at.x = 1;
      if (region.page_cols() >= at.page_col + 1) {
        ++at.page_col;
        return true;
      }
      if (!try_read_region_record(at.region_x + 1, at.region_y, region)) return false;
      ++at.region_x;
      at.page_col = 1;
      return true;
    case kWestEdge:
      at.x = kPageColumns;
      if (at.page_col > 1) {
        --at.page_col;
        return true;
      }
      if (!try_read_region_record(at.region_x - 1, at.region_y, region)) return false;
      --at.region_x;
      at.page_col = region.page_cols() >= 1 ? region.page_cols() : 4;
      return true;
    default: return false;
  }
}

// Brings `at`, one step off the page of `region`'s record, back onto a page:
// over each edge it lies beyond onto the page there, or, where the level ends
// beyond the edge, back to the edge, which `ended` then tells. Whether the
// level ends is seen from the page the step left. False when a region beyond
// cannot be read.
bool onto_a_page(LevelPlace& at, LevelRecord& region, int& ended) {
  const std::array<int, 2> edges = edges_beyond(at);
  std::array<bool, 2> ends{};
  for (size_t i = 0; i < edges.size(); ++i) ends[i] = edges[i] && level_ends_beyond(at, region, edges[i]);
  ended = 0;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (!ends[i]) continue;
    if (!ended) ended = edges[i];
    if (edges[i] == kNorthEdge) at.y = 1;
    if (edges[i] == kSouthEdge) at.y = kPageRows;
    if (edges[i] == kEastEdge) at.x = kPageColumns;
    if (edges[i] == kWestEdge) at.x = 1;
  }
  for (size_t i = 0; i < edges.size(); ++i)
    if (edges[i] && !ends[i] && !over_edge(at, region, edges[i])) return false;
  return true;
}

// Whether a word given in talk angers the sky at an edge the hero crosses.
bool sky_warned(const std::array<int, 2>& edges) {
  for (int edge : edges)
    if (edge && hero.warning.find(char('0' + edge)) != std::string::npos) return true;
  return false;
}

}  // namespace

std::optional<uint8_t> cell_beyond_page(int dx, int dy) {
  const LevelPlace from = hero_place();
  LevelPlace at = from;
  at.x += dx;
  at.y += dy;
  LevelRecord region = level_view.level;
  int ended = 0;
  // A region that cannot be read is the crossing's to tell.
  if (!onto_a_page(at, region, ended)) return std::nullopt;
  if (at == from) return std::nullopt;
  return region.pages[size_t(page_slot(at.page_row, at.page_col))][page_cell_at(at.x, at.y)];
}

void cross_page_edge() {
  const LevelPlace from = hero_place();
  const std::array<int, 2> edges = edges_beyond(from);
  // The sky's lightning strikes as he crosses: he is told once he stands on
  // the page beyond, and his save goes with his death.
  const bool struck = sky_warned(edges);
  if (struck) {
    game.death_cause = "Ayinar`s Lightning";
    hero.hit_points = 0;
  }
  // The page left is saved with the hero as one, so that a kill later never
  // finds the level newer than the hero; the hero is written once he stands
  // on the new page, never at the cell past the edge that no page holds.
  begin_level_change();
  // Saving the seen page clears the view; a hero kept at the level's edge
  // stays on the page and keeps what he has seen of it.
  const auto seen = level_view.remembered;
  save_seen_page();
  save_map_stuff();
  if (game.outdoors) write_level_record();
  pc::crt::gotoxy(1, 1);
  pc::crt::textcolor(pc::crt::kYellow);
  pc::crt::textbackground(pc::crt::kBlue);
  pc::crt::write("\xC9" + std::string(7, '\xCD') + " Entering to next page " + std::string(10, '\xCD') + "\xBB");
  pc::crt::textbackground(pc::crt::kBlack);
  // Over every edge he stepped off at once, a corner's two, before anything
  // waits: at every wait he stands on a cell of a page.
  LevelPlace to = from;
  LevelRecord region = level_view.level;
  int ended = 0;
  if (!onto_a_page(to, region, ended)) io_error_stop("A region of the level cannot be read from", files.level.name);
  const bool new_region = to.region_x != from.region_x || to.region_y != from.region_y;
  const bool new_page = new_region || to.page_col != from.page_col || to.page_row != from.page_row;
  hero.region_x = uint8_t(to.region_x);
  hero.region_y = uint8_t(to.region_y);
  hero.page_col = uint8_t(to.page_col);
  hero.page_row = uint8_t(to.page_row);
  hero.x = uint8_t(to.x);
  hero.y = uint8_t(to.y);
  if (new_region) level_view.level = region;
  if (new_page) {
    game.sleep_disturbed = false;
    hero.view_half = 1;
    load_seen_page();
  } else {
    level_view.remembered = seen;
  }
  write_hero_record();
  commit_level_change_and_go_on();
  redraw_map_window();
  draw_hero_panel();
  if (struck) {
    put_message("Sky goes dark and you hear howling from the clouds", true);
    put_message("Massive Lightning strikes straight to you!", true);
    put_message("You somehow made a mistake against Ayinar! You die...", true);
    play_sound_list("MysticTune");
  }
  if (game.outdoors && (ended == kNorthEdge || ended == kSouthEdge)) say_map_ends();
}

}  // namespace classic
