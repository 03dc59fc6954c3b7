// game_main and the turn loop.
#include "classic/core/turn_loop.h"

#include <array>
#include <cstdlib>

#include "classic/core/configuration.h"
#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/overlay_ops.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/session.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/title_screen.h"
#include "classic/places/locations.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The eight scan codes movement() accepts. They are the same eight that run_direction_of_digit and
// modified_direction produce.
bool is_direction_scan(int scan) {
  return scan == 71 || scan == 72 || scan == 73 || scan == 75 || scan == 77 || scan == 79 || scan == 80 || scan == 81;
}

// Calls randomize, then picks one of the eight direction scans at random.
int random_direction() {
  randomize();
  static constexpr int kByDraw[8] = {77, 75, 72, 80, 73, 81, 79, 71};
  return kByDraw[random_below(8)];
}

// Discards raw bytes until one is 13. Unlike wait_for_enter, it reads single bytes rather than
// whole keys.
void wait_enter() {
  while (pc::dos_getch() != 13) {
  }
}

void show_usage() {
  textcolor(kWhite);
  for (const char* line : {"", "Exit from NdV", "Reason: No information to open save file", "",
                           "USAGE: NDV [savefile] \t For example: NDV MERLIN",
                           "(In this case must have MERLIN.NVS file on your disk)", "",
                           "If you don`t have any save files (*.NVS) you should",
                           "start NdV with command NDV from dos prompt and create",
                           "character by pressing <F2> from first menu that appears.", ""})
    writeln(line);
}

// Opens the adventure's three text record files, named from hero.adventure_base. A file that is
// missing is only reported, and the game goes on.
void open_text_records() {
  struct Text {
    RecordFile* file;
    const char* extension;
    size_t size;
    const char* missing;
  };
  const Text texts[] = {{&files.locations, ".LOC", 351, ".loc missing"},
                        {&files.info, ".INF", 720, ".inf missing"},
                        {&files.messages, ".IN2", 82, ".in2 missing"}};
  for (const Text& t : texts)
    if (!record_open(*t.file, hero.adventure_base + t.extension, t.size)) writeln(hero.adventure_base + t.missing);
}

// The random adventure's welcome: a verse and five short pages in a box.
void random_adventure_welcome() {
  save_screen_box(6, 5, 30, 15);
  textcolor(kBlack);
  textbackground(kWhite);
  auto framed = [](const std::string& text) {
    // Each line is cut or padded to 28 characters. With the two border bytes, every row is 30
    // cells, matching the saved box.
    std::string t = text.substr(0, 28);
    return "\xBA" + t + std::string(28 - t.size(), ' ') + "\xBA";
  };
  auto show = [&](const std::array<std::string, 8>& lines, int first_row) {
    for (int i = 0; i < 8; ++i) {
      gotoxy(6, first_row + i);
      write(framed(lines[size_t(i)]));
    }
  };
  gotoxy(6, 5);
  write("\xC9\xCD Welcome to NdV-RandomAdv \xCD\xBB");
  gotoxy(6, 6);
  write(framed(""));
  show({"  Down where the cold winds", "  howl through the stone,", "  the caves of doom wait", "  for the brave alone.",
        "  Three keys lie buried,", "  deep, where none has been;", "  the tower keeps its secret", "  till the keys are seen."},
       7);
  gotoxy(6, 15);
  write("\xC8\xCD\xCD [ Press a key ] \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  // A zero byte comes before an extended key's second byte. Reading that byte too keeps it from
  // being taken as the next key.
  if (pc::dos_getch() == 0) pc::dos_getch();
  const std::array<std::array<std::string, 8>, 5> pages = {{
      {" Story: Page I", " A few brave people founded", " a village near the caves", " of doom, with their tower",
       " and dark caves. You are", " one of the villagers.", "", ""},
      {" Story: Page II", " The others keep shops and", " offices; you are the one", " who goes out adventuring,",
       " to find what the tower", " hides.", "", ""},
      {" Story: Page III", " Three keys open the tower.", " They lie deep in the", " caves, far below the",
       " village.", "", "", ""},
      {" Story: Page IV", " Monsters angry and calm,", " old magic, weapons and", " armour, and wandering",
       " traders are down there.", "", "", ""},
      {" Story: Page V", " With luck and skill you", " may solve the tower`s", " quest. The villagers sell",
       " their goods, and your home", " is worth a visit.", "", ""},
  }};
  for (const auto& page : pages) {
    show(page, 7);
    if (pc::dos_getch() == 0) pc::dos_getch();
  }
  textbackground(kBlack);
  restore_screen_box();
}

// The level record is written before its files are closed.
void write_level_back() {
  write_level_record();
  record_close(files.level);
  record_close(files.objects);
}

int read_number_at(int column, int row, const std::string& prompt) {
  gotoxy(column, row);
  textcolor(kWhite);
  write(prompt);
  // atoi gives 0 for empty or non-numeric input.
  return std::atoi(edit_field(6, kYellow, kBlack, "").c_str());
}

// dispatch calls this once the first key of cnf.slot_editor_keys has matched. The next three raw
// keys must match entries 1 to 3 of that list.
void inventory_slot_editor() {
  // The rest of the sequence; a wrong key ends it quietly.
  for (int i = 1; i < 4; ++i)
    if (pc::dos_getch() != cnf.slot_editor_keys[size_t(i)]) return;
  clrscr();
  int position = read_number_at(1, 1, "Item pos: ");
  int item = read_number_at(1, 2, "Item; ");
  // Position 0 sets the first weapon, and 1 to 40 set that slot of hero.items. Any other position
  // changes nothing, but the screen is still redrawn.
  if (position == 0) hero.first_weapon = int16_t(item);
  else if (position >= 1 && position <= 40) hero.items[size_t(position)] = int16_t(item);
  clrscr();
  redraw_map_window();
  draw_hero_panel();
}

void cell_visibility_check() {
  choose_target_cell();
  if (!step_state.chose_target) return;
  int column = screen_column_of(step_state.chosen_x), row = step_state.chosen_y + 1;
  // The map starts on screen row 2, so level row y is screen row y + 1. The remembered map is
  // indexed by (x - 1) % 40.
  bool in_view = screen_char(column, row) != ' ';
  bool seen = step_state.chosen_y >= 1 && step_state.chosen_y <= 23 && step_state.chosen_x >= 1 &&
              level_view.remembered[step_state.chosen_y][size_t((step_state.chosen_x - 1) % 40)] != ' ';
  put_message(std::string("Cell in view: ") + (in_view ? "YES" : "NO"), false);
  wait_enter();
  put_message(std::string("Seen flag: ") + (seen ? "1" : "0"), false);
  wait_enter();
}

void wizard_mode() {
  put_message("Wizard Mode \xFE Enter Password: ", false);
  gotoxy(44, 24);
  std::string typed = edit_field(10, kYellow, kBlack, "");
  // An empty configured password refuses every entry.
  if (cnf.wizard_password.empty() || typed != cnf.wizard_password) return;
  put_message("Cast a spell (Y/N)? ", false);
  if (get_yes_no()) ovl_apply_magic_effect(read_number_at(44, 24, "Effect: "));
  put_message("Teleport (Y/N)? ", false);
  if (!get_yes_no()) return;
  int page_col = read_number_at(44, 24, "Page column: ");
  int page_row = read_number_at(44, 24, "Page row: ");
  int region_x = read_number_at(44, 24, "Region x: ");
  int region_y = read_number_at(44, 24, "Region y: ");
  const LevelRecord& level = level_view.level;
  // Outdoors, the region must lie within the level's last region column and row. Indoors, only
  // region 0, 0 is accepted.
  bool regions_ok = game.outdoors ? region_x >= 0 && region_x <= level.last_region_col() && region_y >= 0 &&
                                        region_y <= level.last_region_row()
                                  : region_x == 0 && region_y == 0;
  if (page_col < 1 || page_col > 4 || page_row < 1 || page_row > 4 || !regions_ok) {
    put_message("No such place on this level.", true);
    return;
  }
  // Outdoors, the current level record is written before the hero's position changes, and
  // read_level_record then loads the target.
  if (game.outdoors) write_level_record();
  hero.page_col = uint8_t(page_col);
  hero.page_row = uint8_t(page_row);
  hero.region_x = uint8_t(region_x);
  hero.region_y = uint8_t(region_y);
  read_level_record();
  clrscr();
  redraw_map_window();
  draw_hero_panel();
}

void command_shell() {
  textbackground(kBlack);
  clrscr();
  textcolor(kWhite);
  writeln("Type EXIT to return NDV \t Velmorra won't survive without you!");
  writeln();
  const char* comspec = pc::dos_getenv("COMSPEC");
  int code = 0;
  // Without COMSPEC nothing is spawned, but the screen is still restored and redrawn.
  if (comspec) pc::dos_spawn(comspec, "", &code);
  hide_cursor();
  ovl_after_shell();
  draw_hero_panel();
  redraw_map_window();
}

// Writes the page cell back over the hero's glyph and clears that cell's entry in drawn_flags. It
// also stores the cell in game.current_cell, which movement later uses as the cell before the
// step.
void redraw_hero_cell() {
  gotoxy(screen_column_of(hero.x), hero.y + 1);
  map_window.force_visible = true;
  write_glyphs(std::string(1, char(page_cell(hero.x, hero.y))));
  int column = screen_column_of(hero.x);
  if (column >= 1 && column <= 80 && hero.y >= 1 && hero.y <= 23) map_window.drawn_flags[size_t(column)][hero.y] = 0;
  game.current_cell = page_cell(hero.x, hero.y);
}

void move_hero(const std::string& word) {
  const Direction* d = find_direction(word);
  if (!d) return;
  // An unknown word leaves the hero in place. The coordinates are stored as uint8_t.
  hero.x = uint8_t(hero.x + d->dx);
  hero.y = uint8_t(hero.y + d->dy);
}

void movement(int scan) {
  scan = modified_direction(scan);
  redraw_hero_cell();
  const std::string word = direction_word_of_scan(scan);
  game.moved = true;
  // Hunger rises by 2 for a step outdoors on foot, and by 1 otherwise.
  hero.hunger = uint16_t(hero.hunger + (game.outdoors && !hero.riding ? 2 : 1));
  // With effect 13 the hero moves without try_hero_step's test and without apply_step_cost.
  if (hero_has_effect(13)) {
    move_hero(word);
    game.last_step_letter = step_letter_of(word);
    game.time_passes = true;
  } else {
    step_state.blocking_test = true;
    // A result of 1 moves the hero. Results above 3 go to cross_page_edge. Other results leave the
    // hero where he stands.
    int result = try_hero_step(word);
    step_state.blocking_test = false;
    if (result == 1) {
      move_hero(word);
      apply_step_cost();
    } else if (result > 3) {
      cross_page_edge(result);
    }
  }
  // Checked again after the step, so a move onto a page edge crosses it in the same turn.
  int edge = hero_edge_result(word);
  if (edge > 3) cross_page_edge(edge);

  // Indoors, the cell just left is repainted from the remembered map, light gray on mono and dark
  // gray on colour.
  if (!game.outdoors && game.old_y >= 1 && game.old_y <= 23 && game.old_x >= 1 && game.old_x <= 40) {
    int column = screen_column_of(game.old_x);
    put_cell(column, game.old_y + 1, uint8_t(level_view.remembered[game.old_y][size_t(game.old_x - 1)]),
             is_mono() ? kLightGray : kDarkGray);
  }
  // `before` is the cell redraw_hero_cell recorded before the step. Each test below fires only on
  // entering a cell kind, not on staying in it.
  const uint8_t before = game.current_cell, now = page_cell(hero.x, hero.y);
  if (before == 240 && now != 240) jump_from_table();
  if (now == 240 && before != 240 && !game.outdoors) {
    redraw_map_window();
    hero.skill_short = uint8_t(hero.skill_short + 2);
    hero.skill_defending = uint8_t(hero.skill_defending + 2);
    put_message("You are climbing to the table.", true);
    draw_countryside_creatures();
    turn_update();
  }
  // Cell 19 with a creature on it: a creature in role 9 is set to role 0, saved, and gives 10
  // experience.
  if (now == 19 && before != 19 && !game.outdoors) {
    int creature = creature_at_cell(hero.x, hero.y);
    if (creature > 0) {
      std::string name = creature_display_name(creature);
      put_message("You squeeze yourself to beside of " + name + "...", true);
      load_crd_record(creature);
      if (current_creature.role == 9) {
        current_creature.role = 0;
        save_crd_record(creature);
        put_message(name + " startles! What a pervert trick you are trying...", true);
        hero.experience += 10;
      }
    } else {
      put_message("You are laying on the bed.", true);
    }
    check_under_furniture("Bed");
  }
  if (now == 28 && before != 28 && !game.outdoors) {
    put_message("You are sitting on the stool.", true);
    check_under_furniture("Stool");
  }
  draw_hero_glyph();
}

// The effect countdown, the creatures' turn and the light countdown run only when the turn passes
// time.
void end_of_turn() {
  messages.review_pos = 10;
  if (game.outdoors && page_cell(hero.x, hero.y) == 61) {
    if (hero.riding) {
      put_message("HAHAHA! Ever tried to enter rowing-boat with horse!", true);
    } else {
      put_message("You end your crossing.", true);
      // The hero may row only when both weapon slots are empty and he is not riding. The page cell
      // then becomes 247.
      if (hero.first_weapon || hero.second_weapon) {
        put_message("Well,well... take your weapons off and you can even row!", true);
      } else {
        hero.rowing = 1;
        set_status_text("Rowing");
        set_page_cell(hero.page_col, hero.page_row, hero.x, hero.y, 247);
      }
    }
  }
  if (hero_has_effect(47)) {
    auto drop = [](int16_t& weapon) {
      play_sound_list("Swoosh");
      put_message("Your " + weapon_name_of(weapon) + " drops down from your greasy hands.", true);
      add_map_stuff(1, hero.page_col, hero.page_row, hero.x, hero.y, weapon);
      weapon = 0;
      draw_hero_panel();
    };
    // The first weapon is kept while a shopkeeper is present; the second weapon drops regardless.
    if (hero.first_weapon && !game.shopkeeper_present) drop(hero.first_weapon);
    if (hero.second_weapon) drop(hero.second_weapon);
  }
  // Slots 1 to 100 count down. An effect whose turns reach 0, for example from 1 to 0 this turn,
  // is ended with end_magic_effect.
  for (int i = 1; i <= 100; ++i) {
    if (hero.effect_turns[size_t(i)] > 0) --hero.effect_turns[size_t(i)];
    if (hero.effects[size_t(i)] != 0 && hero.effect_turns[size_t(i)] == 0) end_magic_effect(i);
  }
  turn_update();
  run_creatures();
  redraw_map_window();
  // Attack style 5 gives the creatures a second update and move this turn. The style is then
  // reset.
  if (game.attack_style == 5) {
    turn_update();
    run_creatures();
    redraw_map_window();
  }
  game.attack_style = 0;
  if (!game.outdoors) {
    if (hero.light > 0) --hero.light;
    // Every turn with 1 to 9 turns of light left repeats the warning.
    if (hero.light >= 1 && hero.light <= 9) put_message("Your light source is going faint...", true);
  }
}

// The hero record and the level are written and their files closed before load_session reopens
// them for the new level.
void level_change() {
  write_hero_record();
  record_close(files.save);
  write_level_back();
  load_session();
  game.dressing_countdown = 1;
}

// Acts on the key turn_loop_pass stored. timed() marks the turn as passing time, and every path
// clears the pending key. The order of the tests matters: a key is matched by the first test that
// fits.
void dispatch() {
  const int key = game.pending_key;
  const bool ext = game.key_is_extended;
  auto handled = [&] { clear_pending_key(); };
  auto timed = [&](auto&& command) {
    game.time_passes = true;
    command();
    handled();
  };
  if (key == 0 && !ext) return;
  // A plain '0' or an extended 48 kicks.
  if ((!ext && key == '0') || (ext && key == 48)) return timed(kick_cmd);
  // '1' or '2' without that weapon falls through to the checks below.
  if (!ext && key == '1' && hero.first_weapon) return timed([] { melee_attack_cmd(255); });
  if (!ext && key == '2' && hero.second_weapon) return timed([] { melee_attack_cmd(254); });
  if (!ext && key == '?') return ovl_key_help(), handled();
  if (ext && key == 59) return show_location(), handled();
  if (ext && key == 60) return look_here_cmd(), handled();
  if (ext && key == 61) return examine_target_creature(), handled();
  if (!ext && key == 'i') return inventory_cmd(), handled();
  if (ext && key == 62) return special_abilities(), handled();
  if (ext && key == 63) return timed(extended_menu);
  if (!ext && key == 'E') return timed(eat_cmd);
  if (!ext && key == 'x') return look_dir_cmd(), handled();
  if (!ext && key == 'a') return timed(apply_tool_cmd);
  // Raw values 1 to 9, except 5, start a run whether or not the key is extended. Key 8 becomes
  // scan 72, is stored in run_key, and is dispatched again as an extended key so the first step is
  // taken now.
  int run_scan = key >= 1 && key <= 9 && key != 5 ? run_direction_of_digit(key) : 0;
  if (run_scan) {
    game.run_key = uint8_t(run_scan);
    game.pending_key = uint8_t(run_scan);
    game.key_is_extended = true;
    return dispatch();
  }
  if (ext && is_direction_scan(key)) return movement(key), handled();
  if (ext) {
    // The configured keys are compared with an extended key's scan code. A configured value of 0
    // never matches.
    if (key == cnf.visibility_key && key != 0) return cell_visibility_check(), handled();
    if (key == cnf.wizard_key && key != 0) return wizard_mode(), handled();
    // Any other extended key is dropped without using a turn.
    return handled();
  }
  switch (key) {
    case 'w': return timed(wear_wield_menu);
    case 'e': return equipment_cmd(), handled();
    case 'q': return drink_potion(), handled();
    case 'T': return timed(take_off_cmd);
    case 'l': return timed(learn_spells);
    case 'd': return timed(drop_item_cmd);
    case 'C': return ovl_command_c(), handled();
    case 'N': return ovl_name_item(), handled();
    case 's': return timed(search_cmd);
    case 'X': return timed(examine_own_items);
    case 'v': return timed(show_credits);
    case 'W':
      return timed([] {
        std::swap(hero.first_weapon, hero.second_weapon);
        draw_hero_panel();
        put_message("Done.", true);
      });
    case 'S': return timed(sleep_hero);
    case 'z': return use_wand(), handled();
    case 'Z': return use_staff(), handled();
    case 'm': return cast_spell(), handled();
    case 'r': return read_scroll(), handled();
    case 'p': return timed(ovl_command_p);
    // Recalls the last message and takes no time.
    case 13:
      recall_message();
      game.time_passes = false;
      return handled();
    // turn_loop_pass passes time on every pass while resting, until a key stops the rest.
    case 'R':
      redraw_map_window();
      put_message("Resting, any key to stop...", false);
      game.time_passes = true;
      game.resting = true;
      game.rest_turns = 0;
      return handled();
    case 'M': return timed(move_furniture);
    case ',': return timed([] { pick_up_cmd(0); });
    case ';': return timed([] { pick_up_cmd(1); });
    case '/':
      look_target_cmd();
      game.time_passes = false;
      return handled();
    case '!': return command_shell(), handled();
    case 'o': return timed(open_cmd);
    case 'c': return timed(close_cmd);
    case '.':
      redraw_map_window();
      game.time_passes = true;
      speaker_off();
      return handled();
    case 't': return missile_attack_cmd(), handled();
    case 'D': return timed(ovl_command_d);
    case 'g': return timed(grab_container);
    // Ctrl+R (18) clears and redraws the whole screen without using a turn.
    case 18:
      clrscr();
      redraw_map_window();
      draw_hero_panel();
      return handled();
    default: break;
  }
  // The configured plain keys are tried only after the fixed commands, so a configured key equal
  // to a command letter never reaches these tests.
  if (key == cnf.visibility_key && key != 0) return cell_visibility_check(), handled();
  if (key == cnf.slot_editor_keys[0] && key != 0) return inventory_slot_editor(), handled();
  if (key == cnf.wizard_key && key != 0) return wizard_mode(), handled();
  handled();
}

// The cell under the hero is read again before each test, because each handler can move the hero
// or change the page.
void place_checks() {
  uint8_t c = page_cell(hero.x, hero.y);
  if (c == '<' || c == '>' || c == 29) {
    set_current_place("WOOOO!");
    use_exit();
    game.dressing_countdown = 1;
  }
  c = page_cell(hero.x, hero.y);
  if (c == 30) pray_at_altar();
  c = page_cell(hero.x, hero.y);
  if (c == 239) town_gate_guard();
  c = page_cell(hero.x, hero.y);
  if (c == 241) {
    set_current_place("TEMPLE");
    enter_place_cell();
  }
  c = page_cell(hero.x, hero.y);
  if (c == '#') confession();
  // The pending key is cleared here on every pass, before turn_loop_pass reads its next key.
  clear_pending_key();
  c = page_cell(hero.x, hero.y);
  // Cells 18 and 230 enter a place anywhere; 254, 244, 245 and 157 do so only outdoors.
  if (c == 18 || c == 230 || (game.outdoors && (c == 254 || c == 244 || c == 245 || c == 157))) {
    set_current_place("!");
    enter_place_cell();
  }
}

void end_session() {
  clrscr();
  textcolor(kWhite);
  textbackground(kBlack);
  writeln("Thanks for playing NdV ... ");
  writeln("Try to get your normal role back!");
  writeln();
  // After an abnormal end nothing is written or closed.
  if (game.session_state == kAbnormalEnd) {
    writeln();
    writeln("[ NdV session abnormal termination \t Check your installation, please ]");
    writeln();
    return;
  }
  if (game.session_state == kHeroDied) death_sequence();
  write_hero_record();
  write_level_record();
  for (RecordFile* f : {&files.save, &files.level, &files.objects, &files.weapons, &files.armours, &files.items,
                        &files.creatures, &files.locations, &files.info, &files.messages})
    record_close(*f);
}

}  // namespace

// A value of 0 with no extended flag is what dispatch treats as no key.
void clear_pending_key() {
  game.pending_key = 0;
  game.key_is_extended = false;
}

int run_direction_of_digit(int digit) {
  // Each digit maps to the scan code of the numeric-pad key bearing it: 8 gives 72 and 1 gives 79.
  // Digit 5 and any value outside 1 to 9 give 0, meaning no run.
  static constexpr int kByDigit[10] = {0, 79, 80, 81, 75, 0, 77, 71, 72, 73};
  return digit >= 1 && digit <= 9 ? kByDigit[digit] : 0;
}

int modified_direction(int scan) {
  // Effect 43 replaces the direction with a random one before the other effects apply.
  if (hero_has_effect(43)) scan = random_direction();
  if (hero_has_effect(45) && !hero.riding) {
    randomize();
    // With effect 45 and not riding, when roll(5) is below 4 the direction is swapped for a
    // neighbouring one by the table.
    if (roll(5) < 4) {
      switch (scan) {
        case 71: scan = 75; break;
        case 72: scan = 73; break;
        case 73: scan = 72; break;
        case 75: scan = 71; break;
        case 77: scan = 81; break;
        case 79: scan = 80; break;
        case 80: scan = 79; break;
        case 81: scan = 77; break;
      }
    }
  }
  // Effect 38, when not riding, turns each direction into its opposite. 71 and 81, 72 and 80, 73
  // and 79, and 75 and 77 swap.
  if (hero_has_effect(38) && !hero.riding) {
    switch (scan) {
      case 71: scan = 81; break;
      case 81: scan = 71; break;
      case 72: scan = 80; break;
      case 80: scan = 72; break;
      case 73: scan = 79; break;
      case 79: scan = 73; break;
      case 75: scan = 77; break;
      case 77: scan = 75; break;
    }
  }
  // While riding on cell 236, a roll(5) of 1 throws the hero in a random direction. This check
  // comes last, so it overrides every effect above.
  if (hero.riding && page_cell(hero.x, hero.y) == 236) {
    randomize();
    if (roll(5) == 1) {
      put_message("Your horse doesn`t like swamps. It gets wild.", true);
      scan = random_direction();
    }
  }
  return scan;
}

void apply_step_cost() {
  if (hero.x >= 1 && hero.x <= 40 && hero.y >= 1 && hero.y <= 23) draw_hero_glyph();
  // Minutes past 59 reset to 0 instead of carrying over: 58 + 3 gives 0. An hour past 22 wraps to
  // 0.
  auto add_minutes = [](int minutes) {
    hero.minute = uint8_t(hero.minute + minutes);
    if (hero.minute > 59) {
      hero.minute = 0;
      if (++hero.hour > 22) hero.hour = 0;
    }
  };
  // The step count is capped at 5: 4 + 3 gives 5.
  auto add_steps = [](int n) { game.minute_steps = uint8_t(game.minute_steps + n > 5 ? 5 : game.minute_steps + n); };
  // Only cells 15, 127 and 236 cost extra. Riding halves the minutes on 15 and removes the cost of
  // 127.
  switch (page_cell(hero.x, hero.y)) {
    case 15:
      add_minutes(hero.riding ? 1 : 2);
      ++hero.hunger;
      add_steps(2);
      break;
    case 127:
      if (!hero.riding) {
        ++hero.hunger;
        add_steps(1);
      }
      break;
    case 236:
      hero.hunger = uint16_t(hero.hunger + 2);
      add_steps(3);
      add_minutes(3);
      break;
    default: break;
  }
}

void write_hero_record() {
  std::array<uint8_t, kHeroRecordBytes> b{};
  encode_hero(hero, b.data());
  record_write(files.save, 0, b.data());
}

// Copies creature records 1 to 501 from the working file into the adventure's .CRD, stopping at
// the first record that cannot be read. It then writes "END" to NDV.SWP.
void quit_and_save() {
  textcolor(kWhite);
  textbackground(kBlack);
  clrscr();
  writeln("[ SAVING ... ]");
  save_seen_page();
  save_map_stuff();
  RecordFile adventure;
  if (record_open(adventure, hero.adventure_base + ".CRD", kCrdRecordBytes)) {
    std::array<uint8_t, kCrdRecordBytes> b{};
    for (long i = 1; i <= 501 && record_try_read(files.creatures, i, b.data()); ++i)
      record_write(adventure, i, b.data());
    record_close(adventure);
  }
  write_text_lines(game_file("NDV.SWP"), {"END"});
}

void turn_loop_pass() {
  if (game.trap_sprung) {
    turn_update();
    redraw_map_window();
    clear_pending_key();
  }
  // A hero at 0 hit points cannot act, so no key is read this pass.
  if (hero.hit_points == 0) game.hero_can_act = false;
  if (game.resting) clear_pending_key();
  place_checks();
  if (game.session_state == kLevelChange) level_change();
  draw_hero_glyph();
  game.current_cell = page_cell(hero.x, hero.y);
  // A key stops resting. The key is read whole, including an extended key's second byte, and then
  // dropped.
  if (game.resting && pc::dos_kbhit()) {
    if (pc::dos_getch() == 0) pc::dos_getch();
    clear_pending_key();
    set_status_text("");
    put_message("Rest Stopped", true);
    game.resting = false;
  }
  if (game.learning && pc::dos_kbhit()) {
    if (pc::dos_getch() == 0) pc::dos_getch();
    clear_pending_key();
    set_status_text("");
    put_message("Learning stopped!", true);
    game.learning = false;
  }
  if (!game.hero_can_act) clear_pending_key();
  // Each passive pass waits 50 ms, and learning builds fatigue.
  if (game.resting || game.learning) {
    for (int i = 0; i < 10; ++i) pc::delay_ms(5);
    clear_pending_key();
    if (game.learning) ++hero.learning_fatigue;
  }
  if (game.multi_turn_action) clear_pending_key();
  // A new sight after a tried step ends any run and looks around.
  if (game.new_sight && game.step_tried) {
    game.new_sight = false;
    game.run_key = kNoRun;
    look_here_cmd();
  }
  game.step_tried = false;

  bool running = game.run_key != kNoRun;
  // A key is read only when the hero is free to act and not running. A run feeds run_key in as an
  // extended key on every pass instead.
  if (!game.multi_turn_action && !game.learning && !game.resting && !game.marker_underfoot && game.hero_can_act &&
      !running) {
    int key = pc::dos_getch();
    game.key_is_extended = key == 0;
    if (key == 0) key = pc::dos_getch();
    game.pending_key = uint8_t(key);
  } else {
    clear_pending_key();
  }
  // Time starts as passing only when a marker lies underfoot. dispatch and the checks below set it
  // otherwise.
  game.time_passes = game.marker_underfoot;
  if (running) {
    game.pending_key = game.run_key;
    game.key_is_extended = true;
  }
  // 'Q' is handled here, before dispatch. Answering yes saves and ends the loop; answering no
  // keeps playing.
  if (!game.key_is_extended && game.pending_key == 'Q') {
    put_message("Really Quit [y/n]? ", false);
    if (get_yes_no()) {
      quit_and_save();
      game.session_state = kQuit;
    } else {
      game.session_state = kPlaying;
    }
    clear_pending_key();
  }
  if (game.resting || game.learning || !game.hero_can_act) game.time_passes = true;
  game.old_x = hero.x;
  game.old_y = hero.y;
  dispatch();
  // Death is checked after the command, so the closing turn is skipped.
  if (hero.hit_points == 0) {
    clrscr();
    writeln("You die!");
    game.session_state = kHeroDied;
    game.time_passes = false;
  }
  // A level change skips end_of_turn on this pass.
  if (game.session_state != kLevelChange) {
    if (game.resting || game.multi_turn_action || game.learning) game.time_passes = true;
    if (game.time_passes && game.session_state != kQuit && game.session_state != kHeroDied) end_of_turn();
  }
  if (game.session_state == kQuit || game.session_state == kHeroDied) return;
  // Effects 50 and 52 can each give the creatures an extra move, with a message.
  if (roll(10) == 5 && hero_has_effect(50)) {
    put_message("You hiccup --- *HIC*", true);
    turn_update();
    run_creatures();
    redraw_map_window();
  }
  if (roll(10) == 1 && hero_has_effect(52)) {
    put_message("You feel terribly tickle in your genitals. Groin louses are having fun!", true);
    turn_update();
    run_creatures();
    redraw_map_window();
  }
}

// Only death, quitting or an abnormal end stop the loop. Level changes and play go on.
void run_turn_loop() {
  do {
    turn_loop_pass();
  } while (game.session_state != kHeroDied && game.session_state != kQuit && game.session_state != kAbnormalEnd);
}

int game_main(int argc, char** argv) {
  if (!front_menu(argc, argv)) return 0;
  std::string line;
  // $$$.NDV names the save to play. A line of "*" only prints the usage text.
  if (!read_first_line("$$$.NDV", line)) {
    textcolor(kWhite);
    writeln("$$$.NDV not found!");
    wait_enter();
    return 0;
  }
  line = upcase_text(line);
  if (line == "*") {
    show_usage();
    return 0;
  }
  game.save_name = line.substr(0, 12);
  clrscr();
  hero.name = "1234567";
  if (show_score_list()) {
    gotoxy(1, 25);
    textcolor(kWhite);
    write("[Tap a key]");
    if (pc::dos_getch() == 0) pc::dos_getch();
  }
  clear_pending_key();
  clear_message_history();
  game.session_started = false;
  game.barkeeper_present = false;
  textcolor(kWhite);
  textbackground(kBlack);
  game.session_state = kPlaying;
  clrscr();
  game.dressing_countdown = game.undressing_countdown = 1;
  // read_cnf runs before the overlay check and load_session, since either can be skipped on an
  // abnormal end. A missing overlay is the only path that returns 1.
  read_cnf();
  if (game.session_state != kAbnormalEnd) {
    if (!overlay_file_present()) {
      writeln("NDV.OVR not found in " + cnf.program_path);
      return 1;
    }
    load_session();
  }
  if (game.session_state != kAbnormalEnd) {
    open_text_records();
    hide_cursor();
    game.hero_can_act = true;
    redraw_map_window();
    draw_hero_panel();
    set_status_text("You feel yourself brave");
    // The welcome shows only for a random adventure, before the first turn.
    if (is_random_adventure(hero.adventure_base) && !game.session_started)
      random_adventure_welcome();
    game.session_started = true;
    game.resting = game.learning = game.multi_turn_action = false;
    run_turn_loop();
  }
  end_session();
  return 0;
}

}  // namespace classic
