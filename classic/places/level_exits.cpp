// Leaving a level by stairs or into the open air.
#include "classic/places/level_exits.h"

#include "classic/core/game_state.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/locations.h"
#include "platform/pc.h"

namespace classic {
namespace {

// Draws a five-row frame at column 10, rows 5 to 9, black on white. The title is padded with frame
// characters to 19, and each line must be 18 characters to line up: " EXIT " plus the corner is 7,
// so 12 fill characters follow.
void exit_box(const std::string& title, const std::string& line1, const std::string& line2) {
  cover_map_area();
  pc::crt::textcolor(pc::crt::kBlack);
  pc::crt::textbackground(pc::crt::kWhite);
  std::string top = "\xDA" + title;
  top += std::string(size_t(19 - int(top.size())), '\xC4') + "\xBF";
  const std::string rows[] = {top, "\xB3" + std::string(18, ' ') + "\xB3", "\xB3" + line1 + "\xB3",
                              "\xB3" + line2 + "\xB3", "\xC0" + std::string(18, '\xC4') + "\xD9"};
  for (int i = 0; i < 5; ++i) {
    pc::crt::gotoxy(10, 5 + i);
    pc::crt::write(rows[i]);
  }
  pc::crt::textbackground(pc::crt::kBlack);
}

}  // namespace

void use_exit() {
  put_message("[HOLD ON]", false);
  // Only a kind 6 record at the hero's cell is a way out; any other result shows a complaint and
  // changes nothing.
  if (find_loc_record() != 6) {
    put_message("[ Exit Information Mission - Tell This to Idiot Who Made This ]", true);
    return;
  }
  const uint8_t under = page_cell(hero.x, hero.y);
  // The map cell picks the way: the exit character means open air, down stairs means down, and
  // anything else means up.
  const std::string word = under == mapchar::kExit ? "open air" : under == mapchar::kDownStairs ? "down" : "up";
  put_message("Wanna enter " + word + " (Y/N)? ", false);
  if (!get_yes_no()) {
    game.time_passes = false;
    return;
  }
  if (!game.time_passes) return;
  // He is noted as gone through a way out only once he takes it.
  set_current_place("WOOOO!");
  // These run while the hero still holds the old level name and position, before the record's
  // values overwrite them below.
  begin_level_change();
  save_seen_page();
  save_map_stuff();
  const LocRecord& exit = current_location;
  const auto& p = exit.params;
  if (under == mapchar::kUpStairs || under == mapchar::kDownStairs) {
    hero.level_name = exit.text.substr(0, 72);
    game.session_state = kLevelChange;
    // A zero first parameter keeps his x, y, region and page; otherwise the four parameters give
    // x, y, page column and page row.
    if (p[0] != 0) {
      hero.x = p[0];
      hero.region_x = exit.region_x;
      hero.y = p[1];
      hero.region_y = exit.region_y;
      hero.page_col = p[2];
      hero.page_row = p[3];
    }
    if (is_random_adventure(hero.adventure_base) && under == mapchar::kDownStairs) {
      if (hero.level_name == "RNDLV6")
        put_message("Welcome to: SWAMP - Somewhere here lies the first Key of the Doom-Tower!", true);
      if (hero.level_name == "RNDLV12")
        put_message("Welcome to: DRYAD FOREST - Somewhere here lies the second Key of the Doom-Tower!", true);
      if (hero.level_name == "RNDLV18")
        put_message("Welcome to: EMPTINESS - Somewhere here lies the third Key of the Doom-Tower!", true);
    }
    // "up...  " is padded to the length of "down..." so the box line stays 18 wide.
    const std::string way = under == mapchar::kDownStairs ? "down..." : "up...  ";
    exit_box(" STAIRCASE ", " You are walking  ", " " + way + "[ WAIT ]  ");
    return;
  }
  hero.level_name.clear();
  hero.x = p[0];
  hero.y = p[1];
  hero.region_x = exit.region_x;
  hero.region_y = exit.region_y;
  hero.page_col = p[2];
  hero.page_row = p[3];
  exit_box(" EXIT ", " Entering open    ", " air... [ WAIT ]  ");
  // Leaving into the open air lifts a law counter above 50 straight to 100, e.g. 51 becomes 100,
  // while 50 or less stays.
  if (hero.law_counter > 50) hero.law_counter = 100;
  game.session_state = kLevelChange;
}

}  // namespace classic
