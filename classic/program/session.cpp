#include "classic/program/session.h"

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/info_record.h"
#include "classic/core/level_pages.h"
#include "classic/core/location_record.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/message_line_record.h"
#include "classic/core/random_adventure.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/locations.h"
#include "classic/places/magic_effects.h"
#include "classic/places/per_turn_update.h"
#include "classic/program/overlay_ops.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

std::string caption(int before, const std::string& word, int after) {
  return std::string(size_t(before), '\xCD') + word + std::string(size_t(after), '\xCD');
}

void fail(const std::string& line) { end_session_for({line}); }

// The adventure's locations, information pages and message lines, open for
// the whole run; a missing one is said and its use skipped.
void open_text_records() {
  struct Text {
    RecordFile* file;
    const char* extension;
    size_t size;
    const char* missing;
  };
  const Text texts[] = {{&files.locations, ".LOC", kLocRecordBytes, ".loc missing"},
                        {&files.info, ".INF", kInfRecordBytes, ".inf missing"},
                        {&files.messages, ".IN2", kIn2RecordBytes, ".in2 missing"}};
  for (const Text& t : texts)
    if (!record_open(*t.file, hero.adventure_base + t.extension, t.size))
      pc::crt::writeln(hero.adventure_base + t.missing);
}

}  // namespace

std::string map_title_for(const std::string& place, bool outdoors) {
  if (place == "TEMPLE") return caption(2, " TEMPLE ", 2);
  if (place == "SHOP1" || place == "SHOP2" || place == "SHOP3" || place == "SHOP6" || place == "SHOP7")
    return caption(3, " SHOP ", 3);
  if (place == "BAR") return caption(4, " BAR ", 3);
  return outdoors ? caption(4, " MAP ", 3) : caption(1, " DUNGEONS ", 1);
}

uint8_t load_session() {
  const bool first = !game.session_started;
  game.turn_count = 0;
  game.carried_weight = 0;
  game.hero_attacked = game.moved = game.new_sight = false;
  game.shopkeeper_present = game.barkeeper_present = false;
  game.run_key = kNoRun;
  hero.name = "542415";
  blank_remembered_view();
  clear_drawn_flags();
  pc::crt::textbackground(pc::crt::kBlack);
  game.learning = game.multi_turn_action = game.resting = game.trap_sprung = false;
  game.hero_can_act = true;
  game.dressing_turns = game.undressing_turns = game.eating_turns = game.loading_turns = 1;
  game.war_machine_loaded = false;
  game.current_shop_kind = 0;

  if (!ovl_load_save()) {
    fail("- UNKNOWN SAVE FILE (" + game.save_name + ") ... ");
    return 0;
  }
  game.virtue_previous = hero.virtues;
  game.shown_experience = hero.experience;
  std::string allowed;
  bool have_pld = read_first_line(kPlayedHeroName, allowed);
  if (!have_pld) {
    fail(std::string(kPlayedHeroName) + " is missing: no hero may be played. Create one with HEROGN.EXE.");
    return 0;
  }
  if (allowed != hero.name) {
    end_session_for({"You must be kidding! " + hero.name + " has been dead for a long long time.",
                     "Don`t you try to cheat me... You know you live only once!",
                     "Even this is a computer game it doesn`t mean you have several lives.",
                     "Is this the way you play real RPGs too?"});
    return 0;
  }
  // A random adventure caveforg did not finish is never played.
  if (first && is_random_adventure(hero.adventure_base) && !adventure_is_whole(hero.adventure_base))
    return fail("- " + hero.adventure_base + " IS NOT WHOLE: RUN CAVEFORG.EXE - EXITING ... "), 0;
  // The locations are open before the hero is set down: a hero saved as he
  // entered a place is placed beside its way out, on the first load as on
  // every other.
  if (first) open_text_records();
  if (first && !ovl_load_creatures()) return fail("- CREATURE FILE NOT FOUND - EXITING ... "), 0;
  // A damaged save's horse that is no creature of the file: the hero is on foot.
  if (hero.riding && (hero.horse < 1 || hero.horse >= record_count(files.creatures))) hero.riding = hero.horse = 0;
  if (!ovl_load_level()) return fail("- DUNGEON NOT FOUND - EXITING ... "), 0;
  place_hero_beside_exit();
  // A damaged save that puts the hero off every page is refused here: played,
  // every save of it would be refused by the disk. A dungeon's region is the
  // one its stairs were entered from and is not read in it.
  if (hero.x < 1 || hero.x > kPageColumns || hero.y < 1 || hero.y > kPageRows ||
      !level_has_page(hero.page_col, hero.page_row, game.outdoors ? hero.region_x : 0,
                      game.outdoors ? hero.region_y : 0))
    return fail("- DAMAGED SAVE FILE (" + game.save_name + "): no such place on its level ... "), 0;
  if (first) {
    if (!ovl_load_weapons()) return fail("- WEAPON DATA NOT FOUND - EXITING ... "), 0;
    if (!ovl_load_armours()) return fail("- ARMOR DATA NOT FOUND - EXITING ... "), 0;
    if (!ovl_load_items()) return fail("- ITEM DATA NOT FOUND - EXITING ... "), 0;
  }
  if (game.music_setting != "OFF" && game.music_setting != "ON") {
    game.sound_on = cnf.sound_default != 0;
    game.music_setting = game.sound_on ? "ON" : "OFF";
  }
  game.map_title = map_title_for("", game.outdoors);
  std::string place = current_place();
  game.map_title = map_title_for(place, game.outdoors);
  if (place == "SHOP1") game.current_shop_kind = 1;
  else if (place == "SHOP2") game.current_shop_kind = 2;
  else if (place == "SHOP3") game.current_shop_kind = 3;
  else if (place == "SHOP7") game.current_shop_kind = 7;
  else if (place == "SHOP6") game.current_shop_kind = 6;

  game.shopkeeper_present = game.barkeeper_present = false;
  load_map_stuff();
  const long creatures = record_count(files.creatures);
  auto each_creature = [&](auto&& visit) {
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      const MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind != stuff::kCreature || m.value < 1 || m.value >= creatures) continue;
      load_crd_record(m.value);
      visit(current_creature.role);
    }
  };
  each_creature([](uint8_t role) {
    if (role == 12 || role == 17 || role == 18) game.shopkeeper_present = true;
  });
  if (game.map_title != map_title_for("SHOP1", false)) game.shopkeeper_present = false;
  game.banker_present = false;
  each_creature([](uint8_t role) {
    if (role == 16) game.banker_present = true;
    if (role == 11) game.barkeeper_present = true;
  });
  if (game.map_title != map_title_for("BAR", false)) game.barkeeper_present = false;

  hero.light = 4241;
  ovl_prepare_level();

  speaker_off();
  if (pc::dos_kbhit()) read_key_code();
  game.time_passes = false;
  pc::crt::clrscr();
  game.session_state = kPlaying;
  clear_drawn_flags();
  game.trap_sprung = false;
  game.trap_spent_at = {};
  game.slippery_floor = false;
  // A hero saved on a table climbed it: his skills hold what it gave.
  game.table_bonus = !game.outdoors && page_cell(hero.x, hero.y) == mapchar::kTable;
  // What he carries, counted afresh for the panel on every level he comes to.
  game.carried_weight = carried_weight_now();
  if (first) {
    redraw_map_window();
    draw_hero_panel();
    set_status_text(status_of_effects_or("You feel yourself brave"));
  }
  if (hero.level_name.find("RNDLV") != std::string::npos)
    game.shopkeeper_present = game.barkeeper_present = game.banker_present = false;
  game.old_x = hero.x;
  game.old_y = hero.y;
  hide_cursor();
  draw_hero_panel();
  redraw_map_window();
  return game.current_shop_kind;
}

}  // namespace classic
