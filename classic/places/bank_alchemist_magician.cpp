// The banker, who keeps the hero's gold in the level's slot 200 for a fee; the
// alchemist, who knows and brews potions; the magician, who knows scrolls,
// wands and staffs.
#include "classic/places/bank_alchemist_magician.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/hero_goods.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The one map-stuff slot per level that holds the bank deposit.
constexpr int kDepositSlot = 200;

// Returns a reference into the level's map-stuff table, so writes through it change the level's
// stored objects.
MapStuff& deposit_slot() { return map_stuff.slots[kDepositSlot]; }

// A number typed in the edit line; text that is no number counts as 0.
long typed_number(const std::string& prompt, const std::string& initial) {
  put_message(prompt, false);
  std::string text = edit_field(6, kWhite, kBlack, initial);
  char* end = nullptr;
  // Anything after the digits, as in "12x", makes the whole input count as 0, which the callers
  // treat as a refusal.
  long n = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0' ? n : 0;
}

// Keeps slot 200 for the deposit: another object there moves to a free slot
// first. False when the level has no free slot for it.
bool make_room_for_deposit() {
  MapStuff& d = deposit_slot();
  // A gold object already in slot 200 is taken to be the deposit and stays. Anything else is moved
  // to the first free slot after slot 0 and the slot is reset to an empty record.
  if (d.kind == stuff::kEmpty || d.kind == stuff::kGold) return true;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    if (i == kDepositSlot || map_stuff.slots[size_t(i)].kind != stuff::kEmpty) continue;
    map_stuff.slots[size_t(i)] = d;
    d = MapStuff{};
    return true;
  }
  return false;
}

int read_option_key(const char* keys) {
  for (;;) {
    int key = read_plain_key();
    // A zero key is skipped, and any key not in the list is read past, so this returns only a
    // listed key.
    if (key == 0) continue;
    for (const char* k = keys; *k; ++k)
      if (key == *k) return key;
  }
}

void window_line(int row, const std::string& text) {
  gotoxy(10, row);
  write(text);
}

// Each magician choice holds the item-list title and type filter, two lines of patter, and the
// word put before the effect name.
struct MagicianChoice {
  const char* title;
  int type;
  const char* first, *second, *kind_word;
};
constexpr std::array<MagicianChoice, 3> kMagicianChoices = {{
    {"Which scroll", 6, " works something weird with the scroll...",
     "Then he/she stands up and shouts: \"HEUREKA! YES! I know what this is!\"", "scroll of "},
    {"Which wand", 3, " dips wand to some liquid ... ", "Then he/she turns around and sez: \"Yes... Easy trick to me...\"",
     "wand of "},
    {"Which staff", 8, " sprinkles some pulver on staff ... ", "Then he/she turns around and sez: \"Identified...\"",
     "staff of "},
}};

}  // namespace

int32_t bank_deposit_amount() {
  const MapStuff& d = deposit_slot();
  // A slot holding anything but gold counts as no deposit.
  return d.kind == stuff::kGold ? d.value : 0;
}

long bank_fee(long amount, int percent) {
  // Rounds half away from zero: 150 at 5 percent is 7.5, which becomes 8.
  return std::lround(double(amount) * percent / 100.0);
}

void bank_service() {
  if (hero.gold > 0) {
    put_message("Storekeeper: \"Do you want to deposit some money?\" (Y/N)? ", false);
    if (get_yes_no()) bank_deposit();
  }
  // Withdrawal is checked after a possible deposit, so gold just deposited can be taken back in
  // the same visit.
  if (bank_deposit_amount() != 0) {
    put_message("Storekeeper: \"Do you want to wihtdraw some money?\" (Y/N)? ", false);
    if (get_yes_no()) bank_withdraw();
  } else {
    put_message("Storekeeper: \"You have nothing to withdraw here - so see you.\"", true);
  }
  put_message("Storekeeper: \"Bye and welcome again ... \"", true);
}

void bank_deposit() {
  // The fee percent is the banker's price byte, read from the creature buffer.
  const int percent = current_creature.price;
  const long amount = typed_number("How much you wish to deposit: ", "0");
  if (amount == 0) {
    put_message("Storekeeper: \"Be relevant here, please...\"", true);
    return;
  }
  if (amount < 0 || amount > hero.gold || !make_room_for_deposit()) {
    put_message("Storekeeper: \"Worst joke I`ve ever heard!\"", true);
    return;
  }
  MapStuff& d = deposit_slot();
  // This is read before the kind is set to gold, so an empty slot's old value is not added in. For
  // example, 100 already stored plus a 200 deposit at 10 percent gives 100 + 200 − 20 = 280.
  const int32_t before = bank_deposit_amount();
  d.kind = stuff::kGold;
  const long fee = bank_fee(amount, percent);
  // The hero pays the full amount; the fee comes off the stored sum instead.
  hero.gold = uint16_t(hero.gold - amount);
  d.value = int32_t(before + amount - fee);
  draw_hero_panel();
  put_message("Storekeeper: \"Storing pay for that is " + std::to_string(fee) + " gold pieces...\"", true);
  put_message("Storekeeper: \"I decreased it from your deposit, thank you...\"", true);
  put_message("Storekeeper: \"Wait a moment, I will hide these to some sure place...\"", true);
  // The world runs on while the keeper is away.
  run_creatures();
  put_message("After few minutes, storekeeper comes back ... ", true);
}

void bank_withdraw() {
  const int32_t deposit = bank_deposit_amount();
  const long amount = typed_number("How much you wish to withdraw (" + std::to_string(deposit) + " max.): ", "0");
  if (amount == 0) {
    put_message("Storekeeper: \"Don`t you disturb my job...\"", true);
    return;
  }
  if (amount < 0 || amount > deposit) {
    put_message("Storekeeper: \"That`s not funny ... \"", true);
    return;
  }
  put_message("Storekeeper: \"Wait a moment, I will get your gold...\"", true);
  // The slot stays gold even at zero, which bank_deposit_amount then reports as nothing to
  // withdraw.
  deposit_slot().value = int32_t(deposit - amount);
  give_hero_gold(amount);
  draw_hero_panel();
  run_creatures();
  put_message("After few minutes, storekeeper comes back ... ", true);
  put_message("Storekeeper: \"That`s it... here you are...\"", true);
}

void alchemist_service() {
  // A copy of the talk partner. name refers into it, and its price stays fixed for the whole
  // exchange.
  const CrdRecord alchemist = current_creature;
  const std::string& name = alchemist.name;
  save_screen_box(4, 4, 38, 12);
  draw_title_box(5, 5, 35, 10, "ALCHEMIST");
  textcolor(kYellow);
  textbackground(kBlue);
  window_line(7, "\"How can I serve you?\"");
  window_line(9, " 1. Identify potion");
  window_line(10, " 2. Make more some potion");
  window_line(12, "Option or <ESC> to Exit: ");
  const int key = read_option_key("\x1b" "12");
  restore_screen_box();
  if (key == 27) {
    put_message(name + ": \"How you dare waste my time!\"", true);
    return;
  }
  if (key == '1') {
    const int slot = choose_item_slot("Potion to be identified", 2);
    redraw_map_window();
    if (slot == 0) {
      put_message(name + ": \"I don`t like this kind of joking...\"", true);
      return;
    }
    put_message(name + ": \"Hmm ... This smell,this colour,this density... YES!\"", true);
    // Identifying costs twice the alchemist's price byte.
    const int price = 2 * alchemist.price;
    put_message(name + ": \"Do you have " + std::to_string(price) + " to pay for this identify?\" (Y/N) ", false);
    if (!get_yes_no()) {
      put_message(name + ": \"You may keep this potion then as an unknown!\"", true);
      return;
    }
    if (hero.gold < price) {
      put_message(name + ": \"Liar! I am not a stupid one...\"", true);
      return;
    }
    hero.gold = uint16_t(hero.gold - price);
    draw_hero_panel();
    load_thd_record(hero.items[size_t(slot)]);
    put_message(name + ": \"Thanks, buddy... This is potion of " + effect_name(current_item.subtype) + ".\"", true);
    return;
  }
  const int slot = choose_item_slot("Which potion", 2);
  redraw_map_window();
  if (slot == 0) return;
  const int potion = hero.items[size_t(slot)];
  load_thd_record(potion);
  // A brew costs the potion's own price plus the alchemist's price byte, and the hero gets another
  // copy of the same item while keeping the original.
  const int price = current_item.price + alchemist.price;
  put_message(name + ": \"Mmm...yes I have bat`s wings and frog`s spawn...blood..yes.", true);
  put_message(name + ": \"It costs " + std::to_string(price) + " gold pieces. Will you pay?\" (Y/N)? ", false);
  if (!get_yes_no()) {
    put_message(name + ": \"Don`t stand there then...\"", true);
    return;
  }
  // A brew the hero has no room for is not made, and not paid for.
  if (free_item_slot() == 0) {
    put_message("[ You notice that you are carrying too much to get the potion ]", true);
    return;
  }
  if (hero.gold < price) {
    put_message(name + ": \"You`re not rich enough, fool!\"", true);
    return;
  }
  hero.gold = uint16_t(hero.gold - price);
  draw_hero_panel();
  put_message(name + ": \"Thanks... now wait, this takes few minutes...\"", true);
  put_message("You watch the alchemist in his/hers job...", true);
  put_message("Strange green gas surrounds room...", true);
  put_message("Then something explodes... BANG! Alchemist comes out from smoke...", true);
  put_message(name + ": \"Don`t scare... it`s ready now...\"", true);
  put_message("You hope you don`t have to watch alchemists job never again ... ", true);
  give_hero_item(potion);
}

void magician_service() {
  const CrdRecord magician = current_creature;
  const std::string& name = magician.name;
  save_screen_box(4, 4, 38, 12);
  draw_title_box(5, 5, 35, 10, "MAGICIAN");
  textcolor(kYellow);
  textbackground(kBlue);
  window_line(7, "\"What you want?\"");
  window_line(9, " 1. Identify scroll");
  window_line(10, " 2. Identify wand");
  window_line(11, " 3. Identify staff");
  window_line(13, "Option or <ESC> to Exit: ");
  const int key = read_option_key("\x1b" "123");
  restore_screen_box();
  if (key == 27) {
    put_message(name + ": \"Hmpf...\"", true);
    return;
  }
  // Only '1' to '3' can reach here after ESC, so the index is 0 to 2.
  const MagicianChoice& choice = kMagicianChoices[size_t(key - '1')];
  const int slot = choose_item_slot(choice.title, choice.type);
  redraw_map_window();
  if (slot == 0) {
    put_message(name + ": \"STOP JOKING!\"", true);
    return;
  }
  put_message(name + choice.first, true);
  put_message(choice.second, true);
  // The magician charges a flat price byte whatever the item.
  const int price = magician.price;
  put_message(name + ": \"Do you have " + std::to_string(price) + " to pay for this operation?\" (Y/N) ", false);
  if (!get_yes_no()) {
    put_message(name + ": \"So, you`ll never know what this does...\"", true);
    return;
  }
  if (hero.gold < price) {
    put_message(name + ": \"Fool! You`re too poor...\"", true);
    return;
  }
  hero.gold = uint16_t(hero.gold - price);
  draw_hero_panel();
  load_thd_record(hero.items[size_t(slot)]);
  put_message(name + ": \"Thank you... This is " + choice.kind_word + effect_name(current_item.subtype) + ".\"", true);
}

}  // namespace classic
