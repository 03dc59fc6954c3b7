// Directions and steps.
#include "classic/core/hero_step.h"

#include <array>
#include <cstdlib>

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
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

StepState step_state;

namespace {

using namespace mapchar;

bool blocks_hero(uint8_t c) {
  return one_of(c, {kHiddenDoor, kFireplace, kStove, kKeyholeDoor, ',', '_', kRampart, kVWall, kRightTee, kHoleInWall,
                    kBarrel, kDoor}) ||
         in_range(c, kFirstWaterShade, kLastWaterShade) || in_range(c, kFirstBoxPiece, kLastBoxPiece) ||
         in_range(c, kBottomRight, kLastRock);
}
bool is_water(uint8_t c) { return c == kWater || in_range(c, kFirstWaterShade, kLastWaterShade); }
bool is_mountain(uint8_t c) { return in_range(c, kRock, kLastRock); }

uint8_t dim_colour() { return is_mono() ? 7 : 8; }

void dim_map_window(int tx, int ty) {
  LitRoom room = map_window.lit_room;
  if (room.width == 0 || room.height == 0) room = {uint8_t(tx), uint8_t(ty > 0 ? ty - 1 : 0), 1, 2};
  for (int y = 1; y <= 23; ++y) {
    const std::string& row = level_view.remembered[size_t(y)];
    for (int x = 1; x <= 40; ++x) {
      bool keep = x >= room.left - 1 && x <= room.left + room.width && y >= room.top - 2 && y <= room.top + room.height;
      if (!keep) put_cell(x + 1, y + 1, uint8_t(row[size_t(x - 1)]), dim_colour());
    }
  }
}

// Whether the hero may step from his cell `own` onto `c` (1) or not (2).
int step_answer(uint8_t own, uint8_t c) {
  int result = 1;
  if (blocks_hero(c)) result = 2;
  if ((c == kVSlab || c == kHSlab) && !game.outdoors) result = 2;
  if (c == kHoleInWall && (own == kTable || hero_has_effect(effect::kLevitation))) result = 1;
  if (c == kDoor && game.outdoors) result = 1;
  if (c == kTownGate && gates_locked_at(hero.hour)) result = 2;
  if (c == kLockedDoor) result = game.outdoors ? 1 : 2;
  if (one_of(c, {kBed, kStool, kTable}) && hero.riding) result = 2;
  if (c == kWater && hero.rowing) result = 1;
  if (is_water(c) && !hero.rowing && !(hero.x == 1 || hero.x == 40 || hero.y == 1 || hero.y == 23)) result = 2;
  return result;
}

}  // namespace

int hero_step_test(const std::string& word) {
  const Direction* d = find_direction(word);
  int tx = hero.x + (d ? d->dx : 0), ty = hero.y + (d ? d->dy : 0);
  if (tx < 1 || tx > 40 || ty < 1 || ty > 23) return 2;
  return step_answer(raw_page_cell(hero.x, hero.y), raw_page_cell(tx, ty));
}

std::string direction_word_of_scan(int scan) {
  const Direction* d = direction_of_scan(scan);
  return d ? d->word : "";
}

char step_letter_of(const std::string& word) {
  if (word == "ko" || word == "ka") return 'i';
  if (word == "lo" || word == "lu") return 'l';
  return word.empty() ? 'p' : word[0];
}

bool gates_locked_at(int hour) { return hour <= 5 || hour >= 23; }

void step_target(const std::string& word) {
  step_state.target_x = hero.x;
  step_state.target_y = hero.y;
  if (const Direction* d = find_direction(word)) {
    step_state.target_x = uint8_t(hero.x + d->dx);
    step_state.target_y = uint8_t(hero.y + d->dy);
  }
}

uint8_t page_cell_dir(const std::string& word) {
  step_target(word);
  return raw_page_cell(step_state.target_x, step_state.target_y);
}

std::string choose_direction_word(const std::string& line1, const std::string& line2, const std::string& line3) {
  for (;;) {
    pc::crt::textcolor(pc::crt::kYellow);
    pc::crt::textbackground(pc::crt::kBlue);
    pc::crt::gotoxy(20, 1);
    pc::crt::write("DIR");
    bool low = hero.y < 12;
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
    int key = pc::dos_getch();
    if (key == 0) key = pc::dos_getch();
    restore_screen_box();
    pc::crt::textcolor(pc::crt::kYellow);
    pc::crt::textbackground(pc::crt::kBlue);
    draw_map_caption();
    pc::crt::textbackground(pc::crt::kBlack);
    if (key == '?') {
      show_doc_topic(doc_topic::kDirection);
      continue;
    }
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
  int column = screen_column_of(hero.x), row = hero.y + 1;
  clear_drawn_flags();
  for (;;) {
    save_screen_box(column, row, 1, 1);
    put_cell(column, row, kTargetMarker, pc::crt::kLightRed);
    int key = pc::dos_getch();
    restore_screen_box();
    if (key == 27) return;
    if (key == ' ') {
      step_state.chosen_x = uint8_t(column - 1 + (hero.view_half == 2 ? 40 : 0));
      step_state.chosen_y = uint8_t(row - 1);
      hero.target_x = step_state.chosen_x;
      hero.target_y = step_state.chosen_y;
      step_state.chose_target = true;
      return;
    }
    // The marker moves with the four straight direction keys.
    const Direction* d = direction_of_scan(key);
    if (!d || (d->dx != 0 && d->dy != 0)) continue;
    if (d->dy < 0 && row > 2) --row;
    if (d->dx < 0 && column > 2) --column;
    if (d->dy > 0 && row < 24) ++row;
    if (d->dx > 0 && column <= 40) ++column;
  }
}

int creature_at_cell(int x, int y) {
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
  uint8_t c = screen_char(column > 40 ? column - 40 : column, row);
  return c == 2 || kCreatureGlyphs.find(char(c)) != std::string::npos;
}

int hero_edge_result(const std::string& word) {
  const Direction* d = find_direction(word);
  if (!d) return 0;
  if (hero.y == 0 && d->dy < 0) return 7;
  if (hero.x == 41 && d->dx > 0) return 5;
  if (hero.x == 0 && d->dx < 0) return 4;
  if (hero.y == 24 && d->dy > 0) return 6;
  return 0;
}

int try_hero_step(const std::string& word) {
  if (pc::dos_kbhit()) game.run_key = kNoRun;
  if (game.outdoors) {
    bool mountain = is_mountain(page_cell(hero.x - 1, hero.y)) || is_mountain(page_cell(hero.x + 1, hero.y)) ||
                    is_mountain(page_cell(hero.x, hero.y - 1)) || is_mountain(page_cell(hero.x, hero.y + 1));
    if (mountain && random_below(200) == 49) {
      rockslide_event();
      draw_hero_glyph();
    }
    if (page_cell(hero.x, hero.y) == kSwamp && !hero.riding && random_below(60) == 11) {
      boghole_event();
      draw_hero_glyph();
    }
  }
  game.last_step_letter = step_letter_of(word);
  const uint8_t own = raw_page_cell(hero.x, hero.y);
  if (own == kFloorTrap && game.trap_sprung) return 2;
  const bool music = game.music_setting == "ON";
  if (hero.riding && music)
    for (unsigned f : {79u, 118u, 169u}) speaker_beep(f, 1);

  const Direction* d = find_direction(word);
  int tx = hero.x + (d ? d->dx : 0), ty = hero.y + (d ? d->dy : 0);
  if (tx == -1) return 4;
  uint8_t c = raw_page_cell(tx, ty);
  if (c == kFloorTrap) game.trap_sprung = true;
  int result = step_answer(own, c);
  if (c == kTownGate && gates_locked_at(hero.hour)) put_message("Gates are locked.", true);
  if (one_of(c, {kBed, kStool, kTable}) && hero.riding) {
    redraw_map_window();
    play_sound_list("Chop");
    put_message("Your horse bumps to furniture.", true);
  }

  if (own == kRowingBoat) {
    hero.rowing = 1;
    put_message("You start to row...", true);
    set_page_cell(hero.page_col, hero.page_row, hero.x, hero.y, kWater);
  }
  bool target_inside = tx >= 1 && tx <= 40 && ty >= 1 && ty <= 23;
  if (hero.rowing) {
    hero.hunger = uint16_t(hero.hunger + 3);
    if (result == 1 && is_water(raw_page_cell(hero.x, hero.y)) && !is_water(c) && target_inside) {
      hero.rowing = 0;
      set_status_text("");
      set_page_cell(hero.page_col, hero.page_row, hero.x, hero.y, kRowingBoat);
      pc::crt::gotoxy(screen_column_of(hero.x), hero.y + 1);
      write_glyphs("=");
      game.time_passes = false;
      return 1;
    }
  }
  if (!target_inside) result = 1;

  if (step_state.blocking_test && result == 1 && own != kShop) {
    int creature = creature_at_cell(tx, ty);
    if (creature > 0) {
      load_crd_record(creature);
      if (current_creature.attitude < 3) {
        // The step took the hero's letter off his cell; he stays in sight while asked.
        draw_hero_glyph();
        put_message(creature_display_name(creature) + " blocking you. Pass it (Y/N)? ", false);
        if (!get_yes_no()) {
          game.time_passes = false;
          game.run_key = kNoRun;
          return 2;
        }
      }
    }
  }

  if (own == kWallingSlab) {
    play_sound_list("Chop2");
    redraw_map_window();
    put_message("Click!", true);
    put_message("There appears a wall to every doorway in this room.", true);
    for (int y = 1; y <= 23; ++y)
      for (int x = 1; x <= 40; ++x) {
        uint8_t cell = raw_page_cell(x, y);
        if (cell == kWalledDoorway) set_page_cell(hero.page_col, hero.page_row, x, y, kRock);
        if (cell == kWallingSlab) set_page_cell(hero.page_col, hero.page_row, x, y, kLitFloor);
      }
    redraw_map_window();
  }

  if (result == 1) {
    game.time_passes = true;
    if (music && game.sound_on) {
      for (unsigned f = 1; f <= 200; f += 20) speaker_beep(f, 1);
    }
    if (!game.outdoors) dim_map_window(tx, ty);
  } else {
    if (game.outdoors && music) {
      game.time_passes = false;
      if (game.sound_on)
        for (int f = 1700; f >= 1; f -= 170) speaker_beep(unsigned(f), 1);
    }
    game.run_key = kNoRun;
  }
  return result;
}

int creature_can_step(const std::string& word) {
  draw_hero_glyph();
  const Direction* d = find_direction(word);
  int tx = step_state.target_x + (d ? d->dx : 0), ty = step_state.target_y + (d ? d->dy : 0);
  if (one_of(uint8_t(ty), {0, 1, 23, 25}) || one_of(uint8_t(tx), {1, 39, 79}) || tx < 1 || ty < 1) return 2;
  uint8_t c = raw_page_cell(tx, ty);
  int result = 1;
  if (one_of(c, {kHiddenDoor, kFireplace, kStove, kKeyholeDoor, ',', '_', kLockedDoor, kRampart, kCarpet, kVWall,
                 kRightTee, kHoleInWall, kTrainingHall, kWater, kBarrel, kDoor}) ||
      in_range(c, kFirstBoxPiece, kLastBoxPiece) || in_range(c, kBottomRight, kLastRock))
    result = 2;
  if (c == kLockedDoor && game.outdoors) result = 1;
  if ((c == kHSlab || c == kVSlab) && !game.outdoors) result = 2;
  if (c == kCarpet) result = 1;
  if (one_of(c, {kTrainingHall, kShop, kBarrel, kDoor}) && game.outdoors) result = 2;
  if (c == kEntrance) result = 1;
  if (creature_at_cell(tx, ty) != 0) result = 2;
  if (one_of(c, {kTable, kStool, kBed}) && current_creature.attitude != 1 && current_creature.attitude != 13)
    result = 2;
  return result;
}

}  // namespace classic
