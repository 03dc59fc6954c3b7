// Location lookup and the simple entries (houses, caves, offices, temples);
// shops, bars and the services behind the other kinds come with their places.
#include "classic/places/locations.h"

#include <array>

#include "classic/core/game_state.h"
#include "classic/core/hero_record.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/level_pages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

LocRecord current_location;

uint8_t find_loc_record() {
  std::array<uint8_t, kLocRecordBytes> b{};
  const std::string level = upcase_text(hero.level_name);
  for (long n = 1; n <= 1000; ++n) {
    if (!record_try_read(files.locations, n, b.data())) break;
    current_location = decode_loc(b.data());
    const LocRecord& l = current_location;
    if (l.kind == 0) break;
    bool here = l.x == hero.x && l.y == hero.y && l.page_col == hero.page_col && l.page_row == hero.page_row;
    if (game.outdoors) {
      if (here && l.region_x == hero.region_x && l.region_y == hero.region_y && l.kind != 6) return l.kind;
    } else if (here && upcase_text(l.name) == level) {
      return l.kind;
    }
  }
  return 0;
}

namespace {

void entrance_box(const std::string& word) {
  pc::crt::textcolor(pc::crt::kBlack);
  pc::crt::textbackground(pc::crt::kWhite);
  const char* lines[] = {"\xDA\xC4\xC4 ENTRANCE \xC4\xC4\xBF", "\xB3              \xB3", "\xB3 You are      \xB3",
                         "\xB3 entering to  \xB3", nullptr, "\xB3 [ WAIT ]     \xB3",
                         "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"};
  for (int i = 0; i < 7; ++i) {
    pc::crt::gotoxy(10, 5 + i);
    pc::crt::write(lines[i] ? std::string(lines[i]) : "\xB3 " + word + "      \xB3");
  }
  pc::crt::textbackground(pc::crt::kBlack);
}

}  // namespace

void enter_place_cell() {
  put_message("[HOLD ON]", false);
  uint8_t kind = find_loc_record();
  uint8_t under = page_cell(hero.x, hero.y);
  std::string word = under == 241 ? "Temple " : under == 18 ? "Cave   " : under == 157 ? "Office " : "House  ";
  if (kind == 7) word = "office ";
  if (kind == 8) word = "church ";
  if (kind != 1 && kind != 7 && kind != 8) {
    if (kind != 0) not_available_yet();
    return;
  }
  put_message("Wanna enter to " + word + " (Y/N)? ", false);
  if (!get_yes_no()) return;
  put_message("", false);
  game.time_passes = false;
  save_seen_page();
  entrance_box(under == 18 ? "cave.  " : under == 241 ? "temple." : word);
  save_map_stuff();
  hero.level_name = current_location.name.substr(0, 72);
  const auto& p = current_location.params;
  if (p[2] != 0) {
    hero.x = p[0];
    hero.y = p[1];
    hero.page_col = p[2];
    hero.page_row = p[3];
  } else {
    hero.x = hero.y = hero.page_col = hero.page_row = 0;
  }
  std::array<uint8_t, kHeroRecordBytes> b{};
  encode_hero(hero, b.data());
  record_write(files.save, 0, b.data());
  game.session_state = kLevelChange;
}

void town_gate_guard() {
  // The gate's guardsman keeps to himself for now.
}

std::string current_place() {
  std::string line;
  if (!read_first_line(game_file("NOTEBOOK.NDV"), line, 80)) {
    write_text_lines(game_file("NOTEBOOK.NDV"), {"NOTES"});
    return "NOTES";
  }
  return line;
}

bool is_current_place(const std::string& text) { return current_place() == text; }

void set_current_place(const std::string& text) { write_text_lines(game_file("NOTEBOOK.NDV"), {text}); }

}  // namespace classic
