/*
 * Runs the short scenes in which a creature and the hero meet, working on the creature loaded into
 * current_creature or on the map_stuff work record and reporting through put_message.
 * react_on_sight loads the record, sets game.talk_partner and moves the creature's attitude with
 * set_creature_mode. beg_window and vagrant_trader act on that talk_partner, write changes back
 * with save_crd_record and change the hero's gold and virtues as side effects of his choices.
 * ambient_sound only chooses a line from role, race or name, and hidden_creature_appears turns a
 * hidden work record into a visible creature beside the hero.
 */
#include "classic/core/creature_encounters.h"

#include <cstdlib>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/creature_view.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The sum is stored back into a byte with no clamping, so it wraps: a virtue of 3 given -20
// becomes 239.
void add_virtue(Virtue v, int amount) { hero.virtues[v] = uint8_t(hero.virtues[v] + amount); }

void at(int column, int row, const std::string& text) {
  gotoxy(column, row);
  write(text);
}

// Only hero.armours slots 1..20 are scanned; slot 0 is not.
bool hero_carries_armour(int armour) {
  for (int i = 1; i <= 20; ++i)
    if (hero.armours[size_t(i)] == armour) return true;
  return false;
}

}  // namespace

// A known role always wins. Race decides only when the role is none of these, and the name decides
// only when the race is outside 1..4. The skeleton test matches "keleton" case-sensitively, so
// either case of the first letter passes, while the wolf test upper-cases the whole name.
void ambient_sound() {
  const CrdRecord& c = current_creature;
  const char* text = nullptr;
  switch (c.role) {
    case kRoleTrader: text = "You hear somebody shouting advertisements about selling things"; break;
    case kRoleRobber: text = "You hear somebody begging for mercy to penniles"; break;
    case kRoleHorse: text = "You hear horses guffaw"; break;
    case kRoleAsleep: text = "You hear sound of snoring"; break;
    case kRoleChained: text = "You hear clancing of chains"; break;
    case kRolePraying: text = "You hear somebody praying"; break;
    case kRoleWhore: text = "You hear murmuring"; break;
    default:
      switch (c.race) {
        case 1: text = "You hear loud swearing and sound of hard boots."; break;
        case 2: text = "You hear hissing."; break;
        case 3: text = "You hear sound of pick-axe and brisk singing."; break;
        case 4: text = "You hear somebody singing about sea and forests."; break;
        default:
          if (c.name.find("keleton") != std::string::npos) text = "You hear clancing of bones";
          else if (ascii_upper(c.name).find("WOLF") != std::string::npos) text = "You hear howling";
      }
  }
  // Nothing is shown when no case matched, for example a race-0 creature whose name has neither
  // word.
  if (text) put_message(text, true);
}

void react_on_sight(int creature) {
  // An invisible hero goes unseen, so nothing changes, not even talk_partner.
  if (hero_has_effect(effect::kInvisibility)) return;
  if (!load_crd_record(creature)) return;
  game.talk_partner = uint16_t(creature);
  CrdRecord& c = current_creature;
  // A creature with a token armour ignores the hero while he carries that armour in any checked
  // slot.
  if (c.token_armour != 0 && hero_carries_armour(c.token_armour)) return;
  const uint8_t a = c.attitude;
  const std::string name = c.name;
  // Orcish kin take a half-orc or half-troll hero in as served unless the attitude is 1, 12 or 13,
  // and that ends the reaction.
  if (c.race == people::kOrcish && (hero.race == herorace::kHalfOrc || hero.race == herorace::kHalfTroll) && a != 1 &&
      a != 12 && a != 13) {
    put_message(name + " smiles to you ... ", true);
    put_message("It says: \"We Orcish creatures must be brothers and sisters... HRUNG!\"", true);
    set_creature_mode(kAttitudeServing, creature);
    return;
  }
  // Attitudes 1, 6 and 13 hold no grudge. 6 is also the mode the grudge sets, so a creature
  // already at 6 is not insulted again.
  const bool grudge = a != 1 && a != 6 && a != 13;
  if (grudge && ((c.race == people::kDwarvish && hero.race == herorace::kElf) ||
                 (c.race == people::kElvish && hero.race == herorace::kDwarf))) {
    const bool dwarf = c.race == people::kDwarvish;
    put_message(name + " grimaces to you ... ", true);
    put_message(dwarf ? "It says: \"Hey, you pile of wood! Run off to your flowers!\"" :
                        "It says: \"Little Fat Dwarf! Little Fat Dwarf! Cut your beard!\"",
                true);
    set_creature_mode(6, creature);
    return;
  }
  const MapStuff& w = map_stuff.work;
  // The spoken lines below need the creature to be the one in the work record and on a cell next
  // to the hero. Otherwise the attitude still changes, but silently.
  const bool adjacent = w.value == creature && next_to_hero(w.x, w.y);
  // Every attitude from 0 to 3 turns hostile. The speech is copied before set_creature_mode, so
  // the shout uses the text from before the change, and it is shouted only when speech_code is
  // '!'.
  if (c.attitude < 4) {
    const std::string speech = c.speech;
    set_creature_mode(kAttitudeHostile, creature);
    if (adjacent && speech_code(current_creature) == '!') {
      put_message(creature_display_name(creature) + " shouts: \"" + speech + "!\"", true);
      put_message(creature_display_name(creature) + " attacks towards you ... ", true);
    }
  }
  // The attitude is read again after any change above. A sceptical creature gets mode 5 or 6 at
  // random, through 5 plus random_below(2).
  if (current_creature.attitude == kAttitudeSceptical) {
    set_creature_mode(uint8_t(5 + random_below(2)), creature);
    if (adjacent) put_message(creature_display_name(creature) + " looks you sceptically.", true);
  }
  if (current_creature.attitude == kAttitudeWarming) {
    set_creature_mode(kAttitudeServing, creature);
    if (adjacent) put_message(creature_display_name(creature) + " looks you very friendly.", true);
  }
}

// Waits for key 1, 2 or 3. Each answer weighs whether the hero and the creature hold gold, and
// every branch except a lie stores a new speech line, so the creature's next words follow the
// outcome.
void beg_window() {
  const int n = game.talk_partner;
  save_screen_box(10, 5, 30, 8);
  draw_title_box(10, 5, 30, 8, "BEG FOR MONEY");
  at(12, 7, "<1> - Say: \"I don`t have!\"");
  at(12, 8, "<2> - Say: \"No way!\"");
  at(12, 9, "<3> - Say: \"OK.\"");
  at(12, 11, "What do you do? ");
  int key = 0;
  while (key != '1' && key != '2' && key != '3') key = read_plain_key();
  CrdRecord& c = current_creature;
  const std::string name = c.name;
  if (key == '1') {
    if (hero.gold > 0) {
      // Claiming to have nothing while holding gold records the lie sin and costs 20 Honesty. The
      // creature's record is not saved.
      hero.sins[kLieSin] = 1;
      add_virtue(kHonesty, -20);
      put_message(name + ": \"Weird. I though I saw a purse in your pocket.\"", true);
    } else {
      add_virtue(kHonesty, 10);
      // A truthful refusal to a creature that itself holds no gold still costs 10 Justice.
      if (c.gold == 0) add_virtue(kJustice, -10);
      put_message(name + ": \"Well... let it be then!\"", true);
      c.speech = "You were the poor guy? Yep.";
      save_crd_record(n);
    }
  } else if (key == '2') {
    if (hero.gold > 0) {
      add_virtue(kHonesty, -10);
      add_virtue(kJustice, -10);
      add_virtue(kHonour, 5);
    }
    put_message(name + ": \"Keep your gold then you pinchpurse!\"", true);
    c.speech = "PINCHPURSE! Move along!";
    save_crd_record(n);
    // Refusing a creature that already holds gold earns 20 Justice and 20 Honour, on top of any
    // penalty above.
    if (c.gold > 0) {
      add_virtue(kJustice, 20);
      add_virtue(kHonour, 20);
    }
  } else if (hero.gold == 0) {
    put_message(name + ": \"Don`t ya fool me. You seem to be as poor as I am!\"", true);
    c.speech = "I don`t need to talk to you!";
    save_crd_record(n);
  } else {
    int given = 0;
    // Asks again until the amount is in 1..hero.gold. atoi gives 0 for text that is not a number,
    // so bad input repeats the prompt. The field starts with the whole purse.
    while (given < 1 || given > hero.gold) {
      put_message("How many gold pieces you wish to give? ", false);
      given = std::atoi(edit_field(4, kWhite, kBlack, std::to_string(hero.gold)).c_str());
    }
    hero.gold = uint16_t(hero.gold - given);
    // The creature's gold is a byte, so 250 plus a gift of 10 wraps to 4.
    c.gold = uint8_t(c.gold + given);
    // Cut to 30 characters, the width of the speech text in the record.
    c.speech = ("Thanks for those " + std::to_string(given) + " gold pieces!").substr(0, 30);
    save_crd_record(n);
    // One Justice per ten coins, rounded down: giving 25 adds 2.
    add_virtue(kJustice, given / 10);
    draw_hero_panel();
    put_message(name + ": \"Thanks a lot! Let the Ayinar bless you!\"", true);
  }
  restore_screen_box();
}

// Trades only with a creature that is not fleeing, is not a hostile one holding gold, and has at
// least one item. It then loops over its four item slots until ESC. Each sale moves one item to
// the hero's lowest free slot and moves the price from hero to trader.
void vagrant_trader() {
  const int n = game.talk_partner;
  CrdRecord& c = current_creature;
  if ((c.gold > 0 && c.attitude == kAttitudeHostile) || c.attitude == kAttitudeFleeing) return;
  save_screen_box(1, 1, 42, 24);
  bool any = false;
  for (uint16_t item : c.items) any = any || item != 0;
  if (!any) return;
  put_message(creature_display_name(n) + " asks if you wish to buy something (Y/N)? ", false);
  if (!get_yes_no()) return;
  load_crd_record(n);
  const std::string name = c.name;
  draw_wide_frame("VAGRANT TRADER");
  textcolor(kLightGray);
  at(3, 3, "Trader: ");
  textcolor(kWhite);
  at(3, 4, "How nice to see a customer!");
  at(3, 5, c.personal_name.empty() ? "I am" : "My name is " + c.personal_name + " and" + " I am");
  at(3, 6, "vagrant trader and I have these:");
  for (;;) {
    for (int i = 0; i < 4; ++i) {
      const std::string item = c.items[size_t(i)] ? item_name_of(c.items[size_t(i)]) : "";
      gotoxy(3, 7 + i);
      if (!item.empty()) {
        textcolor(kLightGreen);
        write(std::to_string(i + 1) + ".");
        textcolor(kLightCyan);
        write(" " + item);
      } else {
        write(std::string(28, ' '));
      }
    }
    textcolor(kWhite);
    at(3, 13, "Press number of item you want (1-4) ");
    at(3, 14, "or ESC to exit? ");
    // Blanks the rows of the previous offer before each new choice.
    for (int row = 20; row <= 23; ++row) at(3, row, std::string(36, ' '));
    at(3, 15, "What do you want (1-4): ");
    int key = 0;
    while (key != 27 && (key < '1' || key > '4')) key = read_plain_key();
    if (key == 27) {
      restore_screen_box();
      put_message(name + ": \"Bye!\"", true);
      return;
    }
    const int slot = key - '1';
    const int item = c.items[size_t(slot)];
    // An empty slot just redraws the list.
    if (item == 0) continue;
    load_thd_record(item);
    const int price = current_item.price;
    textcolor(kLightGray);
    at(3, 20, "Because I am vagrant I don`t have");
    at(3, 21, "a change to bargain about the price!");
    at(3, 22, current_item.name + " costs ");
    at(3, 23, std::to_string(price) + " gold pieces. Buy it (Y/N)? ");
    int answer = 0;
    while (answer != 'y' && answer != 'Y' && answer != 'n' && answer != 'N') answer = read_plain_key();
    int free_slot = 0;
    // Counts down, so the last assignment is the lowest empty slot in 1..40. The value stays 0
    // when all of them are full.
    for (int i = 40; i >= 1; --i)
      if (hero.items[size_t(i)] == 0) free_slot = i;
    std::string said;
    if (answer == 'n' || answer == 'N') {
      said = "Don`t joke with me!";
    } else if (hero.gold < price) {
      said = "You haven`t enough gold!";
    } else if (free_slot == 0) {
      said = "You can`t carry any more!";
    } else {
      hero.items[size_t(free_slot)] = int16_t(item);
      c.items[size_t(slot)] = 0;
      // The trader's gold is a byte and the price is added without a cap.
      c.gold = uint8_t(c.gold + price);
      save_crd_record(n);
      hero.gold = uint16_t(hero.gold - price);
      said = "Thank you!";
    }
    put_message(name + ": \"" + said + "\"", true);
  }
}

// Fires with a chance of 1 in 50 for kHiddenShy and 1 in 10 otherwise. It goes on only when the
// work record lies on the hero's page and region and the hero stands on the ground its place code
// names.
void hidden_creature_appears() {
  MapStuff& w = map_stuff.work;
  if (random_below(w.kind == stuff::kHiddenShy ? 50 : 10) != 0) return;
  if (w.page_col != hero.page_col || w.page_row != hero.page_row || w.region_x != hero.region_x ||
      w.region_y != hero.region_y)
    return;
  // The places of the place codes 1..5: trees, bushes, bog, floor, foothills.
  static constexpr uint8_t kPlaceCells[6] = {0, mapchar::kTrees, mapchar::kBushes, mapchar::kSwamp, mapchar::kFloor,
                                             mapchar::kLockedDoor};
  // In a hidden record, x holds the place code 1..5 rather than a column. It is replaced by a real
  // column below.
  const int place = w.x;
  if (place < 1 || place > 5) return;
  const uint8_t ground = page_cell(hero.x, hero.y);
  if (ground != kPlaceCells[place]) return;
  // From here on the record counts as a visible creature.
  w.kind = stuff::kCreature;
  int x = hero.x;
  // Makes up to nine tries for a column from hero.x-5 to hero.x+4 on the hero's row with the same
  // ground. On the tenth pass it falls back to the hero's own column. A random 7, for example,
  // gives hero.x + 2.
  for (int i = 1; i <= 10; ++i) {
    if (i == 10) {
      x = hero.x;
      break;
    }
    int tx = hero.x + random_below(10) - 5;
    if (tx >= 1 && tx <= kPageColumns && page_cell(tx, hero.y) == ground) {
      x = tx;
      break;
    }
  }
  int y = hero.y;
  // The same search for the row, taken in the chosen column.
  for (int i = 1; i <= 10; ++i) {
    if (i == 10) {
      y = hero.y;
      break;
    }
    int ty = hero.y + random_below(10) - 5;
    if (ty >= 1 && ty <= kPageRows && page_cell(x, ty) == ground) {
      y = ty;
      break;
    }
  }
  w.x = uint8_t(x);
  w.y = uint8_t(y);
  draw_creature_glyph(kRed);
  const std::string name = creature_display_name(w.value);
  // The message matches the place code: trees, bush, bog, floor, and foothills for code 5.
  switch (place) {
    case 1:
      put_message("You hear clatter from trees nearby you...", true);
      put_message("OH! You see " + name + " scrambling out from behind them...", true);
      break;
    case 2: put_message("You suddenly see " + name + " coming out from bush nearby you...", true); break;
    case 3: put_message("Boghole nearby you splashes and with massive effort " + name + " comes out!", true); break;
    case 4: put_message(name + " appears nearby you...", true); break;
    default: put_message("You see " + name + " on the foothills nearby you...", true); break;
  }
}

}  // namespace classic
