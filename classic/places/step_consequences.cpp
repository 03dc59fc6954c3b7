// The hero's step onto a cell with every consequence of the cell stepped on:
// the field's rockslides and bogholes, the locked town gate, the horse against
// furniture, the rowing boat, a creature in the way, the walling slab, and the
// sound and the dimmed map of a step taken.
#include "classic/places/step_consequences.h"

#include <optional>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/page_crossing.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

namespace {

using namespace mapchar;

bool is_mountain(uint8_t c) { return in_range(c, kRock, kLastRock); }
uint8_t dim_colour() { return is_mono() ? 7 : 8; }

void dim_map_window(int tx, int ty) {
  LitRoom room = map_window.lit_room;
  if (room.width == 0 || room.height == 0) room = {uint8_t(tx), uint8_t(ty > 0 ? ty - 1 : 0), 1, 2};
  for (int y = 1; y <= kPageRows; ++y) {
    const std::string& row = level_view.remembered[size_t(y)];
    for (int x = 1; x <= kPageColumns; ++x) {
      bool keep = x >= room.left - 1 && x <= room.left + room.width && y >= room.top - 2 && y <= room.top + room.height;
      if (!keep) put_cell(x + 1, y + 1, uint8_t(row[size_t(x - 1)]), dim_colour());
    }
  }
}

}  // namespace

int try_hero_step(const std::string& word) {
  game.step_tried = true;
  if (pc::dos_kbhit()) game.run_key = kNoRun;
  if (game.outdoors) {
    bool mountain = is_mountain(page_cell(hero.x - 1, hero.y)) || is_mountain(page_cell(hero.x + 1, hero.y)) ||
                    is_mountain(page_cell(hero.x, hero.y - 1)) || is_mountain(page_cell(hero.x, hero.y + 1));
    // Each event shows him where he stands; his cell is drawn without him
    // afterwards, as the step took him off it.
    if (mountain && random_below(200) == 49) {
      rockslide_event();
      redraw_hero_cell();
    }
    if (page_cell(hero.x, hero.y) == kSwamp && !hero.riding && random_below(60) == 11) {
      boghole_event();
      redraw_hero_cell();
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
  int result = hero_step_answer(own, c);
  if (c == kTownGate && gates_locked_at(hero.hour)) {
    // The step took the hero's letter off his cell; he stays in sight while it is read.
    draw_hero_glyph();
    put_message("Gates are locked.", true);
  }
  if (one_of(c, {kBed, kStool, kTable}) && hero.riding) {
    redraw_map_window();
    play_sound_list("Chop");
    put_message("Your horse bumps to furniture.", true);
  }

  // In a dungeon "=" is a pulled lever, never a boat.
  if (own == kRowingBoat && game.outdoors) {
    hero.rowing = 1;
    put_message("You start to row...", true);
    set_page_cell(hero.page_col, hero.page_row, hero.x, hero.y, kWater);
  }
  bool target_inside = tx >= 1 && tx <= kPageColumns && ty >= 1 && ty <= kPageRows;
  if (hero.rowing) {
    hero.hunger = uint16_t(hero.hunger + 3);
    if (result == 1 && is_water_cell(raw_page_cell(hero.x, hero.y)) && !is_water_cell(c) && target_inside) {
      hero.rowing = 0;
      set_status_text("");
      set_page_cell(hero.page_col, hero.page_row, hero.x, hero.y, kRowingBoat);
      pc::crt::gotoxy(screen_column_of(hero.x), hero.y + 1);
      write_glyphs("=");
      game.time_passes = false;
      return 1;
    }
  }
  // A step off the page is tested by the cell it comes onto beyond it; one
  // the level's end takes whole leaves him on his cell, as a straight step
  // against it does.
  if (!target_inside) {
    const std::optional<uint8_t> beyond = cell_beyond_page(tx - hero.x, ty - hero.y);
    result = beyond ? hero_step_answer(own, *beyond) : 1;
  }

  if (step_state.blocking_test && result == 1 && own != kShop) {
    int creature = creature_at_cell(tx, ty);
    if (creature > 0) {
      load_crd_record(creature);
      if (current_creature.attitude < 3) {
        // The step took the hero's letter off his cell; he stays in sight while asked.
        draw_hero_glyph();
        put_message(creature_display_name(creature) + " blocking you. Pass it (Y/N)? ", false);
        const bool passes = get_yes_no();
        redraw_hero_cell();
        if (!passes) {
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
    for (int y = 1; y <= kPageRows; ++y)
      for (int x = 1; x <= kPageColumns; ++x) {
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

}  // namespace classic
