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

// The hero's name until his save is read: no hero's, so that a save that is
// not read never matches NDV.PLD.
constexpr const char* kUnreadHeroName = "542415";

// Every level load lights his way afresh: the light he has on each level he
// comes to, counted down in dungeons turn by turn.
constexpr uint16_t kFreshLight = 4241;

// What every load starts afresh: the turn count, the weight carried, what the
// last level saw, the commands under way and the view remembered.
void restart_level_state() {
  pc::restart_fields(game, &GameState::turn_count, &GameState::carried_weight, &GameState::hero_attacked,
                 &GameState::moved, &GameState::new_sight, &GameState::shopkeeper_present,
                 &GameState::barkeeper_present, &GameState::run_key);
  hero.name = kUnreadHeroName;
  blank_remembered_view();
  clear_drawn_flags();
  pc::crt::textbackground(pc::crt::kBlack);
  pc::restart_fields(game, &GameState::learning, &GameState::multi_turn_action, &GameState::resting,
                 &GameState::trap_sprung, &GameState::hero_can_act, &GameState::dressing_turns,
                 &GameState::undressing_turns, &GameState::eating_turns, &GameState::loading_turns,
                 &GameState::war_machine_loaded, &GameState::current_shop_kind);
}

// The hero read from his save is the one NDV.PLD lets play; false (the session
// ended with the reason) otherwise.
bool hero_may_be_played() {
  std::string allowed;
  if (!read_first_line(kPlayedHeroName, allowed)) {
    fail(std::string(kPlayedHeroName) + " is missing: no hero may be played. Create one with HEROGN.EXE.");
    return false;
  }
  if (allowed == hero.name) return true;
  end_session_for({"You must be kidding! " + hero.name + " has been dead for a long long time.",
                   "Don`t you try to cheat me... You know you live only once!",
                   "Even this is a computer game it doesn`t mean you have several lives.",
                   "Is this the way you play real RPGs too?"});
  return false;
}

// The adventure's files the first load opens: the text records and the
// creatures. A random adventure caveforg did not finish is never played.
bool open_adventure() {
  if (is_random_adventure(hero.adventure_base) && !adventure_is_whole(hero.adventure_base))
    return fail("- " + hero.adventure_base + " IS NOT WHOLE: RUN CAVEFORG.EXE - EXITING ... "), false;
  // The locations are open before the hero is set down: a hero saved as he
  // entered a place is placed beside its way out, on the first load as on
  // every other.
  open_text_records();
  if (!ovl_load_creatures()) return fail("- CREATURE FILE NOT FOUND - EXITING ... "), false;
  return true;
}

// The hero's level, and the hero set down on it.
bool load_hero_level() {
  // A damaged save's horse that is no creature of the file: the hero is on foot.
  if (hero.riding && (hero.horse < 1 || hero.horse >= record_count(files.creatures))) hero.riding = hero.horse = 0;
  if (!ovl_load_level()) return fail("- DUNGEON NOT FOUND - EXITING ... "), false;
  place_hero_beside_exit();
  // A damaged save that puts the hero off every page is refused here: played,
  // every save of it would be refused by the disk. A dungeon's region is the
  // one its stairs were entered from and is not read in it.
  if (hero.x < 1 || hero.x > kPageColumns || hero.y < 1 || hero.y > kPageRows ||
      !level_has_page(hero.page_col, hero.page_row, game.outdoors ? hero.region_x : 0,
                      game.outdoors ? hero.region_y : 0))
    return fail("- DAMAGED SAVE FILE (" + game.save_name + "): no such place on its level ... "), false;
  return true;
}

// The weapons, armours and items, read once for the run.
bool load_item_data() {
  if (!ovl_load_weapons()) return fail("- WEAPON DATA NOT FOUND - EXITING ... "), false;
  if (!ovl_load_armours()) return fail("- ARMOR DATA NOT FOUND - EXITING ... "), false;
  if (!ovl_load_items()) return fail("- ITEM DATA NOT FOUND - EXITING ... "), false;
  return true;
}

// The place the notebook names: the map's caption and the shop he is in.
void take_up_noted_place() {
  const std::string place = current_place();
  game.map_title = map_title_for(place, game.outdoors);
  game.current_shop_kind = shop_kind_of_place(place);
}

// Who keeps the place: a shopkeeper, alchemist or magician in a shop, a
// barkeeper in a bar, a banker anywhere, among the level's creatures.
void find_keepers() {
  game.shopkeeper_present = game.barkeeper_present = game.banker_present = false;
  load_map_stuff();
  const long creatures = record_count(files.creatures);
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kCreature || m.value < 1 || m.value >= creatures) continue;
    load_crd_record(m.value);
    const uint8_t role = current_creature.role;
    if (role == kRoleShopkeeper || role == kRoleAlchemist || role == kRoleMagician) game.shopkeeper_present = true;
    if (role == kRoleBanker) game.banker_present = true;
    if (role == kRoleBarkeeper) game.barkeeper_present = true;
  }
  if (game.map_title != map_title_for("SHOP1", false)) game.shopkeeper_present = false;
  if (game.map_title != map_title_for("BAR", false)) game.barkeeper_present = false;
}

// The level made ready for play: its light, the keys and sounds left over
// gone, the state of the hero's cell, and the screen.
void begin_play_on_level(bool first) {
  hero.light = kFreshLight;
  ovl_prepare_level();

  speaker_off();
  pc::keyboard_flush();
  game.time_passes = false;
  pc::crt::clrscr();
  game.session_state = kPlaying;
  clear_drawn_flags();
  pc::restart_fields(game, &GameState::trap_sprung, &GameState::slippery_floor);
  // He comes back standing where he was saved, not stepping there: a trap
  // under him goes off again only at his next step onto it.
  note_trap_spent();
  // His save holds his own skills (write_hero_record): on a table he has what
  // it gives again, and his step off takes it back.
  game.table_bonus = {};
  if (!game.outdoors && page_cell(hero.x, hero.y) == mapchar::kTable) climb_table();
  // What he carries, counted afresh for the panel on every level he comes to.
  game.carried_weight = carried_weight_now();
  if (hero.level_name.find("RNDLV") != std::string::npos)
    game.shopkeeper_present = game.barkeeper_present = game.banker_present = false;
  game.old_x = hero.x;
  game.old_y = hero.y;
  hide_cursor();
  // The screen, drawn once; a session begins with the status line it starts with.
  draw_hero_panel();
  redraw_map_window();
  if (first) set_status_text(status_of_effects_or("You feel yourself brave"));
}

}  // namespace

std::string map_title_for(const std::string& place, bool outdoors) {
  if (place == "TEMPLE") return caption(2, " TEMPLE ", 2);
  if (shop_kind_of_place(place) != 0) return caption(3, " SHOP ", 3);
  if (place == "BAR") return caption(4, " BAR ", 3);
  return outdoors ? caption(4, " MAP ", 3) : caption(1, " DUNGEONS ", 1);
}

uint8_t load_session() {
  const bool first = !game.session_started;
  restart_level_state();
  if (!ovl_load_save()) {
    fail("- UNKNOWN SAVE FILE (" + game.save_name + ") ... ");
    return 0;
  }
  game.virtue_previous = hero.virtues;
  game.shown_experience = hero.experience;
  if (!hero_may_be_played()) return 0;
  if (first && !open_adventure()) return 0;
  if (!load_hero_level()) return 0;
  if (first && !load_item_data()) return 0;
  empty_slots_of_no_record();
  if (game.music_setting != "OFF" && game.music_setting != "ON") {
    game.sound_on = cnf.sound_default != 0;
    game.music_setting = game.sound_on ? "ON" : "OFF";
  }
  take_up_noted_place();
  find_keepers();
  begin_play_on_level(first);
  return game.current_shop_kind;
}

}  // namespace classic
