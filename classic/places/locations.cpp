// Location lookup and the simple entries (houses, caves, offices, temples);
// shops, bars and the services behind the other kinds come with their places.
#include "classic/places/locations.h"

#include <array>

#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_records.h"
#include "classic/core/map_window.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

using namespace mapchar;

// The last record decoded by find_loc_record. On a miss it holds whatever record was read last, so
// callers copy it right after a hit.
LocRecord current_location;
const pc::RunStateReset reset_current_location("current_location", current_location);

// Reads records 1 to 1000 in order and stops at a failed read or a kind 0 record. The first record
// on the hero's x, y, page column and page row that also passes the test below gives the kind
// returned.
uint8_t find_loc_record() {
  std::array<uint8_t, kLocRecordBytes> b{};
  const std::string level = ascii_upper(hero.level_name);
  for (long n = 1; n <= 1000; ++n) {
    if (!record_try_read(files.locations, n, b.data())) break;
    current_location = decode_loc(b.data());
    const LocRecord& l = current_location;
    if (l.kind == 0) break;
    bool here = l.x == hero.x && l.y == hero.y && l.page_col == hero.page_col && l.page_row == hero.page_row;
    if (game.outdoors) {
      // Outdoors the region must match as well, and a kind 6 way-out record never matches.
      if (here && l.region_x == hero.region_x && l.region_y == hero.region_y && l.kind != 6) return l.kind;
    } else if (here && ascii_upper(l.name) == level) {
      return l.kind;
    }
  }
  return 0;
}

namespace {

// The entrance box at column 10 from row 5; a shop or bar ends it with its own
// line (`foot`) in place of the place word and the wait line.
void entrance_box(const std::string& word, const char* foot = nullptr) {
  cover_map_area();
  pc::crt::textcolor(pc::crt::kBlack);
  pc::crt::textbackground(pc::crt::kWhite);
  const char* bottom = "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9";
  const char* lines[] = {"\xDA\xC4\xC4 ENTRANCE \xC4\xC4\xBF", "\xB3              \xB3", "\xB3 You are      \xB3",
                         "\xB3 entering to  \xB3", nullptr, "\xB3 [ WAIT ]     \xB3", bottom};
  // With a foot line, that line replaces the place-word row and the bottom moves up, so six rows
  // are drawn instead of seven.
  if (foot) {
    lines[4] = foot;
    lines[5] = bottom;
  }
  for (int i = 0; i < (foot ? 6 : 7); ++i) {
    pc::crt::gotoxy(10, 5 + i);
    // The null row holds the word: a space, the word and six spaces inside the sides. A
    // seven-letter word such as "House  " gives the 16-wide row the other lines have; longer words
    // widen it.
    pc::crt::write(lines[i] ? std::string(lines[i]) : "\xB3 " + word + "      \xB3");
  }
  pc::crt::textbackground(pc::crt::kBlack);
}

}  // namespace

// The location kind wins over the map character, so a bar on a door cell reads "bar". The
// character's word is kept only for kinds with no case of their own, such as 0, 1 or 6.
std::string place_word(uint8_t under, uint8_t kind, const LocRecord& loc) {
  std::string word;
  switch (under) {
    case kDoor: word = "House  "; break;
    case kOffice: word = "Office "; break;
    case kTrainingHall: word = "Training Hall"; break;
    case kShop: word = "Shop   "; break;
    case kTemple: word = "Temple "; break;
    case kEntrance: word = "Cave   "; break;
    case kDownStairs: word = "Down Staircase"; break;
    case kTower: word = "Tower. "; break;
    case kUpStairs: word = "Up Staircase"; break;
    default: break;
  }
  switch (kind) {
    case 5: return "bar";
    case 2: return "weapon smiths";
    case 3: return "armory";
    case 4: return "artisan/general store";
    case 7: return "office ";
    case 8: return "church ";
    case 10: return weapon_name_of(loc.params[2]) + "-Dojo";
    case 11: case 12: return loc.name;
    default: return word;
  }
}

bool place_is_open(uint8_t kind, const LocRecord& loc, int hour, const std::string& word, std::string& refusal) {
  // An open hour of 255 marks a night place, open when the hour is above 20 or below 6: 22 and 5
  // are open, 6 and 20 are not.
  if (loc.open_hour == 255) {
    if (hour > 20 || hour < 6) return true;
    refusal = kind == 5    ? "Bar will open again tonight."
              : kind == 7  ? "This is closed. Open times are 21-05."
              : kind == 8  ? "Holy souls can enter in at times 21-05."
              : kind == 12 ? "Gambling House is closed. Open times are 21-05."
                           : word + ". We're open 21-05.";
    refusal = "[" + refusal + "]";
    return false;
  }
  // An open hour of 0 means always open. Otherwise both ends count, so with 8 to 18 the hours 8
  // and 18 are open and 19 is closed.
  if (loc.open_hour != 0 && (hour < loc.open_hour || hour > loc.close_hour)) {
    refusal = "[" + word + " is closed]";
    return false;
  }
  return true;
}

void enter_place_cell() {
  put_message("[HOLD ON]", false);
  const uint8_t kind = find_loc_record();
  const LocRecord loc = current_location;
  const uint8_t under = page_cell(hero.x, hero.y);
  const std::string word = place_word(under, kind, loc);
  std::string refusal;
  if (!place_is_open(kind, loc, hero.hour, word, refusal)) {
    put_message(refusal, true);
    return;
  }
  put_message("Wanna enter to " + word + " (Y/N)? ", false);
  if (!get_yes_no()) return;
  put_message("", false);
  // Riding bars shops, bars, offices and churches; houses (kind 1) and the other kinds let him in
  // on horseback.
  if (hero.riding && (kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 8)) {
    put_message("Better leave your horse outside first.", true);
    game.time_passes = false;
    return;
  }
  game.time_passes = false;
  if (kind == 1 || kind == 7 || kind == 8) {
    begin_level_change();
    save_seen_page();
    entrance_box(under == kEntrance ? "cave.  " : under == kTemple ? "temple." : word);
    save_map_stuff();
    // He is in the temple, or the house, only once he went in.
    set_current_place(under == kTemple ? "TEMPLE" : "!");
    hero.level_name = loc.name.substr(0, 72);
    const auto& p = loc.params;
    // The page column, the third parameter, decides whether there is an arrival cell. Without one
    // all four fields are zeroed, which makes place_hero_beside_exit move him.
    if (p[2] != 0) {
      hero.x = p[0];
      hero.y = p[1];
      hero.page_col = p[2];
      hero.page_row = p[3];
    } else {
      hero.x = hero.y = hero.page_col = hero.page_row = 0;
    }
    write_hero_record();
    game.session_state = kLevelChange;
  } else if (kind >= 2 && kind <= 5) {
    begin_level_change();
    save_seen_page();
    hero.level_name = loc.name.substr(0, 72);
    // Shops and bars never get an arrival cell, so place_hero_beside_exit always sets him beside
    // the level's way out.
    hero.x = hero.y = hero.page_col = hero.page_row = 0;
    write_hero_record();
    game.session_state = kLevelChange;
    entrance_box(word, kind == 5 ? "\xB3 bar. [ WAIT ]\xB3" : "\xB3 shop.[ WAIT ]\xB3");
    // What lies on the street stays as he left it, the bar's as a shop's.
    save_map_stuff();
    if (kind == 5) {
      set_current_place("BAR");
    } else {
      // Shop kinds are counted one lower: weapon smiths 2 becomes 1, armory 3 becomes 2 and
      // general store 4 becomes 3.
      game.current_shop_kind = uint8_t(kind - 1);
      set_current_place(shop_place(game.current_shop_kind));
    }
  } else if (kind == 10) {
    weapon_dojo();
  } else if (kind == 11) {
    doctor_service();
  } else if (kind == 12) {
    gambling_house();
  }
}

void town_gate_guard() {
  // Runs once until gate_dealt_with is cleared, and only on a kind 20 gate record.
  if (place_state.gate_dealt_with || find_loc_record() != 20) return;
  place_state.gate_dealt_with = true;
  const LocRecord gate = current_location;
  // The last character of the gate text is the letter of the outward step, and the rest is the
  // guard's speech. A hero whose last step was that letter is leaving, so he only gets a farewell.
  const char outward = gate.text.empty() ? ' ' : gate.text.back();
  if (outward == game.last_step_letter) {
    put_message("Guardsman of " + gate.name + ": \"Goodbye, and welcome again!\"", true);
    return;
  }
  put_message("You stand at the gates of \"" + gate.name + "\"", true);
  if (hero.riding) {
    put_message("The guardsman asks you the tax, but you just ride to the town...", true);
    put_message("Guardsman can`t catch you...", true);
    return;
  }
  put_message("Guardsman graps to your shoulder and says something ... ", true);
  put_message("\"" + gate.text.substr(0, gate.text.empty() ? 0 : gate.text.size() - 1) + "\"", true);
  const uint8_t tax = gate.params[2];
  put_message("Do you wish to pay " + std::to_string(tax) + " gold pieces (Y/N)?", false);
  const bool pays = get_yes_no();
  // Saying yes without enough gold, e.g. a tax of 10 with 9 gold, sets the lie sin, and he is
  // turned back like one who says no.
  if (pays && hero.gold >= tax) {
    hero.gold = uint16_t(hero.gold - tax);
    put_message("\"Welcome...\"", true);
    return;
  }
  if (pays) {
    put_message("\"You don`t have enough gold!!\"", true);
    hero.sins[kLieSin] = 1;
  }
  // Turned back the way the gate leads out; the gate is drawn without him first.
  place_state.gate_dealt_with = false;
  redraw_hero_cell();
  // A letter with no direction leaves him on the gate cell, though the map is still redrawn.
  if (const Direction* d = find_direction(std::string(1, outward))) {
    hero.x = uint8_t(hero.x + d->dx);
    hero.y = uint8_t(hero.y + d->dy);
  }
  redraw_map_window();
}

void place_hero_beside_exit() {
  // Runs only when the page column or x is 0. Before the search for a kind 6 record named after
  // the level, the page defaults to 1, 1.
  if (hero.page_col != 0 && hero.x != 0) return;
  hero.page_col = hero.page_row = 1;
  hero.x = hero.y = 0;
  std::array<uint8_t, kLocRecordBytes> b{};
  const std::string level = ascii_upper(hero.level_name);
  for (long n = 1; n <= 1000 && record_try_read(files.locations, n, b.data()); ++n) {
    LocRecord l = decode_loc(b.data());
    if (l.kind == 0) break;
    if (l.kind != 6 || ascii_upper(l.name) != level) continue;
    hero.page_col = l.page_col;
    hero.page_row = l.page_row;
    // Neighbours are tried left, right, the two vertical ones, then the four diagonals. The first
    // floor or lit floor cell wins; with none he stands on the exit cell itself.
    const int dx[] = {-1, 1, 0, 0, -1, 1, -1, 1}, dy[] = {0, 0, 1, -1, 1, 1, -1, -1};
    for (int i = 0; i < 8; ++i) {
      int x = l.x + dx[i], y = l.y + dy[i];
      if (x < 1 || x > kPageColumns || y < 1 || y > kPageRows) continue;
      uint8_t c = raw_page_cell(x, y);
      if (c == kFloor || c == kLitFloor) {
        hero.x = uint8_t(x);
        hero.y = uint8_t(y);
        return;
      }
    }
    hero.x = l.x;
    hero.y = l.y;
    return;
  }
  // A level without a way out: the first floor cell of its first page.
  for (int y = 1; y <= kPageRows; ++y)
    for (int x = 1; x <= kPageColumns; ++x) {
      uint8_t c = raw_page_cell(x, y);
      if (c == kFloor || c == kLitFloor) {
        hero.x = uint8_t(x);
        hero.y = uint8_t(y);
        return;
      }
    }
  // With no floor cell anywhere on the page he is put at 1, 1.
  hero.x = hero.y = 1;
}

// The notebook's line goes with the next save (level_commit.h), so that a
// kill never finds the notebook ahead of the hero.
std::string current_place() {
  // Reads up to 80 characters; a missing notebook is set to "NOTES", and that is returned.
  std::string line;
  if (notebook_line(line, 80)) return line;
  set_notebook_line("NOTES");
  return "NOTES";
}

bool is_current_place(const std::string& text) {
  std::string line;
  // A missing notebook is set to "NOTES", but this call still answers false, even when asked about
  // "NOTES".
  if (!notebook_line(line, 80)) {
    set_notebook_line("NOTES");
    return false;
  }
  return line == text;
}

void set_current_place(const std::string& text) { set_notebook_line(text); }

}  // namespace classic
