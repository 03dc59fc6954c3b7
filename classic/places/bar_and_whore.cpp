// The bar and the whore: the barkeeper's food and drink, and what the whore
// gives and takes.
#include "classic/places/bar_and_whore.h"

#include <algorithm>
#include <array>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/places/hero_goods.h"
#include "classic/places/places.h"

namespace classic {
namespace {

// Returns a copy of the name of whichever creature is in the buffer at the time of the call.
std::string personal() { return current_creature.personal_name; }

struct Order {
  // Food is in the keeper's item slots 0 and 1, drink in 2 and 3.
  int first_slot;  // creature item slots first_slot and first_slot + 1 (0-based)
  const char* full, *count_word, *none, *thanks;
};
constexpr Order kFood = {0, "[ You notice that you are carrying too much to get the food ]", "food(s)",
                         ": \"Oops. Sorry, I forget - we don`t have food right now.\"",
                         "\"Thanks... and here`s your food ... find some free table and enjoy!\""};
constexpr Order kDrink = {2, "[ You notice that you are carrying too much to get the drink ]", "drink(s)",
                          ": \"Oops. Sorry, I forget - we don`t have drinks right now.\"",
                          "\"Thanks... and here`s your drink. Drink, but don`t get drunk. Har!\""};

void order(const Order& o) {
  // A filled last pack slot refuses the order before any ware is offered.
  if (hero.items[40] != 0) {
    put_message(o.full, true);
    return;
  }
  const CrdRecord keeper = current_creature;
  // The wares come from a copy of the keeper, since load_thd_record below changes only the item
  // buffer.
  std::array<uint16_t, 2> wares = {keeper.items[size_t(o.first_slot)], keeper.items[size_t(o.first_slot + 1)]};
  const int n = int(std::count_if(wares.begin(), wares.end(), [](uint16_t w) { return w != 0; }));
  if (n == 0) {
    put_message(keeper.name + o.none, true);
    return;
  }
  put_message("\"We have " + std::to_string(n) + " different kind of " + o.count_word + ".\"", true);
  for (uint16_t ware : wares) {
    if (ware == 0) continue;
    load_thd_record(ware);
    // The price of each ware is its own price plus the keeper's price byte.
    const int price = current_item.price + keeper.price;
    put_message("\"Do you want " + current_item.name + " for " + std::to_string(price) + " gold pieces?\" (Y/N)? ",
                false);
    if (!get_yes_no()) continue;
    // A pack filled by the first purchase takes no second: it is neither
    // paid for nor laid on the floor.
    if (free_item_slot() == 0) {
      put_message(o.full, true);
      return;
    }
    if (hero.gold < price) {
      put_message("\"Sorry, but you aren`t rich enough!\"", true);
      // A hero who is too poor is still offered the next ware.
      continue;
    }
    hero.gold = uint16_t(hero.gold - price);
    draw_hero_panel();
    put_message(o.thanks, true);
    give_hero_item(ware);
  }
}

// Hit points and a virtue lowered by the act: by 10, to 1 when 10 or less.
void lower_by_ten(uint8_t& virtue) { virtue = virtue <= 10 ? 1 : uint8_t(virtue - 10); }

}  // namespace

bool barkeeper_talk() {
  const int keeper = game.talk_partner;
  put_message("Bartender called " + personal() + " says: \"Ah, customer!\"", true);
  put_message(personal() + " asks if you wish to order something (Y/N)? ", false);
  // bar_order sets the talk partner again and loads the keeper.
  if (get_yes_no()) bar_order(keeper);
  // The keeper is reloaded so that personal() names the keeper in the questions that follow.
  load_crd_record(keeper);
  put_message(personal() + " asks if you just want to chat (Y/N)? ", false);
  // True means the hero asked to chat; false ends the talk with a goodbye.
  if (get_yes_no()) return true;
  put_message(personal() + ": \"Ok... some other time then...\"", true);
  return false;
}

void bar_order(int creature) {
  game.talk_partner = uint16_t(creature);
  // If the creature record cannot be loaded, nothing is offered.
  if (!load_crd_record(creature)) return;
  put_message(personal() + ": \"You want something eatable?\" (Y/N)? ", false);
  if (get_yes_no()) order_food();
  put_message(personal() + ": \"You want something to drink?\" (Y/N)? ", false);
  if (get_yes_no()) order_drink();
}

void order_food() { order(kFood); }
void order_drink() { order(kDrink); }

void whore_offer() {
  // c is a reference into the creature buffer, so it reads the whore who is being talked to.
  const CrdRecord& c = current_creature;
  put_message("Whore called " + c.personal_name + " looks you seductively ... ", true);
  put_message("She asks you: \"" + c.speech + "\" (Y/N)? ", false);
  if (!get_yes_no()) {
    put_message(c.personal_name + " says: \"Don`t ya like women! Go away and live in celibacy!", true);
    return;
  }
  const int price = c.price;
  put_message("She continues: \"Hihi.. I knew that... But it costs " + std::to_string(price) + " gold...\"", true);
  put_message(c.personal_name + " asks shiny will you pay it (Y/N)? ", false);
  if (!get_yes_no()) {
    put_message("She says: \"I am not free toy!\"", true);
    return;
  }
  if (hero.gold < price) {
    put_message(c.personal_name + ": \"You don`t have enough gold to pay ... \"", true);
    return;
  }
  hero.gold = uint16_t(hero.gold - price);
  draw_hero_panel();
  put_message("She slips the money to some hiding place and says: \"So, then we go!\"", true);
  // Payment hands over to the service, which reloads the partner's record.
  whore_service(game.talk_partner);
}

void whore_service(int creature) {
  game.talk_partner = uint16_t(creature);
  if (!load_crd_record(creature)) return;
  const CrdRecord whore = current_creature;
  const std::string name = whore.personal_name;
  // Each worn armour piece is laid on the floor at the hero's cell. Its weight is passed to
  // change_hero_speed, and its protection is added to the armour level, capped at 9.
  for (int slot = kFirstWornArmour; slot <= kLastWornArmour; ++slot) {
    const int armour = hero.armours[size_t(slot)];
    if (armour == 0) continue;
    // With no room left on the level's floor the piece stays worn.
    if (add_map_stuff(stuff::kArmour, hero.page_col, hero.page_row, hero.x, hero.y, armour) == 0) continue;
    load_ard_record(armour);
    put_message("\"We don`t need your " + current_armour.name + ". Let me take it off.\"", true);
    hero.armours[size_t(slot)] = 0;
    change_hero_speed(current_armour.weight);
    hero.armour_level = uint8_t(std::min(9, hero.armour_level + current_armour.protection));
  }
  put_message(name + " rips off your pants and shirt and underpants etc.", true);
  put_message("Then she falls you onto the bed and jumps on you ... ", true);
  put_message(name + " whispers: \"AH! Be wild!\"", true);
  put_message("During next 30 minutes strange effects were echoing in the room...", true);
  put_message("You were kind to her and she was kind to you...", true);
  hero.sins[kWhoringSin] = 1;
  lower_by_ten(hero.virtues[kSpirituality]);
  // A priest loses spirituality twice, so 35 drops to 15.
  if (hero.hero_class == heroclass::kPriest) lower_by_ten(hero.virtues[kSpirituality]);
  lower_by_ten(hero.virtues[kHonour]);
  hero.experience += 20;
  // Thirty minutes pass with an hour carry: 45 minutes becomes the next hour and 15.
  if (hero.minute >= 30) {
    hero.hour = uint8_t(hero.hour + 1);
    hero.minute = uint8_t(hero.minute - 30);
  } else {
    hero.minute = uint8_t(hero.minute + 30);
  }
  put_message("After the act, " + name + " sez: \"Thanks... it was wonderfull...\"", true);
  put_message("You say: \"Well ... you know, I am playboy... har, har...\"", true);
  play_sound_list("EfectThree");
  if (whore.speed != 0) {  // her healing byte
    put_message("You feel much better than before act...", true);
    // Healing is capped at the hero's maximum hit points.
    hero.hit_points = uint8_t(std::min<int>(hero.max_hit_points, hero.hit_points + whore.speed));
  }
  const int disease = whore.fierceness;  // the effect she passes on
  // The passed-on effect lasts 1 plus a random count below its base turns plus 10, capped at 255.
  if (disease != 0) add_hero_effect(disease, std::min(255, 1 + random_below(effect_base_turns(disease) + 10)));
  draw_hero_panel();
}

}  // namespace classic
