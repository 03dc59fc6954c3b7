// Picking things up, shops and theft: what lies on a cell is taken, bought
// while the shopkeeper watches, or stolen while he does not; a temple's floor
// is the god's.
#include "classic/places/pick_up_and_shops.h"

#include <algorithm>
#include <array>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/creature_view.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/places/hero_goods.h"
#include "classic/places/locations.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"

namespace classic {
namespace {

// Row 0 is blank. The hero's class, clamped to the class range, picks the god.
constexpr std::array<const char*, 7> kGods = {"",        "Thagarhaen", "Tanduhim", "Agathar",
                                              "Thirgan", "Tuarin",     "Naehatan"};

void say(const std::string& text) { put_message(text, true); }
bool ask(const std::string& question) {
  put_message(question, false);
  return get_yes_no();
}

// The order matches the rows of kOffers.
enum class Goods { kWeapon, kArrows, kArmour, kItem };

// What a shopkeeper says of each kind of goods, and where they are kept.
struct Offer {
  const char* opening;
  const char* too_poor;
  const char* full;
};
// The arrows' `full` text is empty: find_room always has room for arrows.
constexpr std::array<Offer, 4> kOffers = {{
    {"Shopkeeper says: \"Ah, you are interested about our fine weapons...\"",
     "Shopkeeper shouts: \"LIAR! You don`t hace enough gold! Give it back!!!\"", "You are carrying too much weapons!"},
    {"Shopkeeper says: \"Ah, you are interested about our arrows...\"",
     "Shopkeeper shouts: \"LIAR! You don`t hace enough gold! Give `em back!!!\"", ""},
    {"Shopkeeper says: \"You need armors? You came to right place!\"",
     "Shopkeeper shouts: \"WHAT THE HELL! You aren`t rich enough! No deal!\"", "You are carrying too much armors!"},
    {"Shopkeeper says: \"Woob...that item is just for you... buy it...\"",
     "Shopkeeper shouts: \"Don`t you try! You are too poor! Sorry...\"", "You are carrying too much stuff!"},
}};

uint8_t lowered(uint8_t v, int by, bool floor_at_zero) {
  // Worked number: with the floor, 3 lowered by 5 gives 0. Without it, the result is taken modulo
  // 256.
  if (floor_at_zero && v < by) return 0;
  return uint8_t(v - by);
}

void temple_curse() {
  say("As you bend to pick up an item you hear the thundering voice!");
  const int god = std::clamp<int>(hero.hero_class, heroclass::kFirst, heroclass::kLast);
  say(std::string(kGods[size_t(god)]) + " shouts: \"WHAT YOU ARE TRYING, MORTAL!\"");
  hero.sins[kStealingSin] = 1;
  say("\"DON`T YOU EVER STEAL FROM TEMPLE! WATCH YOUR VIRTUES! WATCH YOUR HEALTH\"");
  for (int v : {kSpirituality, kHonour}) {
    uint8_t& virtue = hero.virtues[size_t(v)];
    // Worked number: 25 becomes 10, and 50 becomes 20.
    virtue = virtue < 30 ? 10 : uint8_t(virtue - 30);
  }
  // Leaves the hero with exactly 1 hit point.
  if (hero.hit_points >= 2) hero_take_damage(uint8_t(hero.hit_points - 1));
  say("You feel yourself weak!");
  // The duration is 1 plus a random 0..base-1, at most 255.
  add_hero_effect(effect::kWeakness, std::min(255, 1 + random_below(effect_base_turns(effect::kWeakness))));
  draw_hero_panel();
  play_sound_list("NdvLogo");
}

// The chances of taking a shop's goods unseen, tried for each record.
void shop_chances() {
  // The loop ends as soon as a shopkeeper, alchemist or magician standing on this page is out of
  // view. The later chances are tried only while still watched.
  for (int i = 1; i <= kPlaySlots && game.shopkeeper_present; ++i) {
    const MapStuff m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kCreature || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    if (!load_crd_record(m.value)) continue;
    const uint8_t role = current_creature.role;
    if (role != kRoleShopkeeper && role != kRoleAlchemist && role != kRoleMagician) continue;
    if (page_cell_in_view(m.x, m.y)) continue;
    say(current_creature.name + " is out of sight. You can steal.");
    place_state.steal_chance_mark = true;
    game.shopkeeper_present = false;
  }
  if (game.shopkeeper_present && roll(10) == 1) {
    say("Shopkeeper doesn`t look you now - you can get this for free");
    game.shopkeeper_present = false;
    place_state.steal_chance_mark = true;
  }
  // Worked number: at level 5 the rogue succeeds on 15 of 35. From level 25 he always does.
  if (game.shopkeeper_present && hero.hero_class == heroclass::kRogue && random_below(35) < hero.level + 10) {
    say("With your Rogue-skills you manage to pick items without shopkeepers notice.");
    hero.experience += 20;
    game.shopkeeper_present = false;
    place_state.steal_chance_mark = true;
  }
}

// Slot numbers start at `first`, which callers give as 1, so 0 means no slot is free.
int first_free(const int16_t* slots, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (slots[i] == 0) return i;
  return 0;
}

// What is known of one record of goods while it is offered.
struct Deal {
  std::string name;
  long price = 0;
  long arrows = 0;
  bool guilty = false;
  int slot = 0;          // the free carrying slot it goes to
  bool in_hand = false;  // the weapon goes into a free hand
};

// The goods' name, price and guilt, read from their record file.
Deal priced_goods(const MapStuff& record, Goods goods) {
  Deal deal;
  switch (goods) {
    case Goods::kWeapon:
      load_wpd_record(record.value);
      deal.name = current_weapon.name;
      deal.price = current_weapon.price;
      break;
    case Goods::kArrows:
      // A negative count becomes 0 arrows.
      deal.arrows = std::max<long>(record.value, 0);
      deal.price = arrows_price(record.value);
      break;
    case Goods::kArmour:
      load_ard_record(record.value);
      deal.name = current_armour.name;
      deal.price = current_armour.price;
      // Goods with guilt 1 trouble the hero when he picks them up.
      deal.guilty = current_armour.guilt == 1;
      break;
    case Goods::kItem:
      load_thd_record(record.value);
      deal.name = current_item.name;
      deal.price = current_item.price;
      deal.guilty = current_item.guilt == 1;
      break;
  }
  return deal;
}

// The shopkeeper's words and question, or the hero's own; true for a yes.
bool hero_wants_goods(const MapStuff& record, Goods goods, const Deal& deal, bool watched) {
  const std::string& name = deal.name;
  const std::string price = std::to_string(deal.price);
  // With nobody watching, the hero is only asked, with no price.
  if (!watched) {
    if (goods == Goods::kArrows)
      return ask("Here is " + std::to_string(record.value) + " arrows. Wanna pick `em (Y/N)?");
    return ask("Here is " + name + ". Wanna pick it (Y/N)?");
  }
  say(kOffers[size_t(goods)].opening);
  switch (goods) {
    case Goods::kWeapon:
      say("\"This is " + name + " and it costs only " + price + " gold pieces...\"");
      return ask("\"Do you wish to buy this " + name + "\" (Y/N)? ");
    case Goods::kArrows:
      say("\"There is " + std::to_string(record.value) + " fine arrows and they cost `bout " + price +
          " gold pieces...\"");
      return ask("\"Do you wish to buy `em?\" (Y/N)? ");
    case Goods::kArmour:
      say("\"This one is..mm..this is " + name + ", it costs " + price + " gold.\"");
      return ask("\"Do you wish to buy our " + name + ", or what?\" (Y/N)? ");
    case Goods::kItem:
      say("\"You see, that`s " + name + " and it costs, let`s say, " + price + " gold.\"");
      return ask("\"So will ya buy that " + name + "?\" (Y/N)? ");
  }
  return false;
}

// The quiver holds 255: only what fits is sold, at the price of that many, and
// the rest stays on the floor. False when the quiver is full.
bool fit_arrows_in_quiver(Deal& deal) {
  const long bundle = deal.arrows;
  // Worked number: with 250 arrows in the quiver and 20 on the floor, 5 are taken at the price of
  // 5, which is 1 gold. A bundle of 0 still passes.
  deal.arrows = std::min<long>(bundle, 255 - hero.arrows);
  if (deal.arrows == 0 && bundle > 0) return false;
  deal.price = arrows_price(deal.arrows);
  return true;
}

// Room first: goods the hero cannot carry stay on the floor, unpaid. A
// weapon goes into a free hand when the hero wants it there, else into a
// carrying slot, and he is asked before a coin or the law is touched. False
// (and said so) when there is no room.
bool find_room(Goods goods, Deal& deal) {
  switch (goods) {
    case Goods::kWeapon:
      // A hand is offered only when one is empty. A no falls through to weapon slots 1..40.
      deal.in_hand = (hero.first_weapon == 0 || hero.second_weapon == 0) &&
                     ask("Wanna keep it in your hand as a current weapon (Y/N)? ");
      if (deal.in_hand) return true;
      deal.slot = first_free(hero.weapons.data(), 1, 40);
      break;
    case Goods::kArrows: return true;
    case Goods::kArmour: deal.slot = first_free(hero.armours.data(), 1, 10); break;
    case Goods::kItem: deal.slot = free_item_slot(); break;
  }
  if (deal.slot == 0) {
    say(kOffers[size_t(goods)].full);
    return false;
  }
  return true;
}

// The price paid to a watching shopkeeper, or the law and the virtues paying
// for goods taken unseen.
void pay_for_goods(Goods goods, const Deal& deal, bool watched, bool unseen) {
  // Gold is taken only when watched. offer_goods has already checked that the gold covers the
  // price.
  if (watched) {
    hero.gold = uint16_t(hero.gold - deal.price);
    draw_hero_panel();
  }
  // `unseen` means the keeper stopped watching during this command. Goods picked up where there
  // never was a keeper cost nothing here.
  if (!unseen) return;
  hero.law_counter = uint16_t(hero.law_counter + 1);
  // Weapons lower the virtues modulo 256, and other goods stop at 0. Armour leaves the crime and
  // the sin alone. Crime kind 4 is set only when no crime is noted yet.
  const bool floor_at_zero = goods != Goods::kWeapon;
  if (goods != Goods::kArmour) {
    if (hero.crime_kind == 0) hero.crime_kind = 4;
    hero.sins[kStealingSin] = 1;
  }
  hero.virtues[kHonour] = lowered(hero.virtues[kHonour], 10, floor_at_zero);
  hero.virtues[kHonesty] = lowered(hero.virtues[kHonesty], 5, floor_at_zero);
}

// The goods go into the hand, the quiver or a carrying slot.
void carry_goods(MapStuff& record, Goods goods, Deal& deal) {
  switch (goods) {
    case Goods::kWeapon:
      if (deal.in_hand) {
        (hero.first_weapon != 0 ? hero.second_weapon : hero.first_weapon) = int16_t(record.value);
        draw_hero_panel();
        record.kind = stuff::kRemoved;
        return;
      }
      hero.weapons[size_t(deal.slot)] = int16_t(record.value);
      put_message("Yeah. You have it.", false);
      record.kind = stuff::kRemoved;
      return;
    case Goods::kArrows:
      hero.arrows = uint8_t(hero.arrows + deal.arrows);
      put_message("Yeah. You have `em.", false);
      // Arrows that did not fit stay in the record on the floor.
      if (deal.arrows < record.value) record.value -= int32_t(deal.arrows);
      else record.kind = stuff::kRemoved;
      return;
    case Goods::kArmour:
      hero.armours[size_t(deal.slot)] = int16_t(record.value);
      put_message("Ok.", false);
      record.kind = stuff::kRemoved;
      return;
    case Goods::kItem:
      hero.items[size_t(deal.slot)] = int16_t(record.value);
      put_message("You got it.", false);
      record.kind = stuff::kRemoved;
      return;
  }
}

// Offers one record of goods; when taken, the record is marked removed (or,
// for arrows left over, lessened).
void offer_goods(MapStuff& record, Goods goods, bool watched_at_start) {
  // Read now, after shop_chances may have cleared it, so goods on the same cell can differ from
  // the cell's first record.
  const bool watched = game.shopkeeper_present;
  const bool unseen = watched_at_start && !watched;
  Deal deal = priced_goods(record, goods);
  // Setting the mark makes refusing these goods earn the virtue bonus.
  if (deal.guilty) {
    say("As you bend to pick this up you feel somehow guilty...");
    place_state.steal_chance_mark = true;
  }
  if (!hero_wants_goods(record, goods, deal, watched)) {
    virtue_bonus();
    return;
  }
  // Taking guilty goods costs virtues whether they are paid for or not.
  if (deal.guilty) {
    hero.virtues[kHonour] = uint8_t(hero.virtues[kHonour] - 5);
    hero.virtues[kJustice] = uint8_t(hero.virtues[kJustice] - 20);
    hero.virtues[kHonesty] = uint8_t(hero.virtues[kHonesty] - 10);
  }
  // The quiver, the gold and the room are all checked before anything is paid or moved, so a
  // failure leaves the hero and the floor as they were.
  if (goods == Goods::kArrows && !fit_arrows_in_quiver(deal)) {
    say("Your quiver is full! The arrows stay where they lie.");
    return;
  }
  if (watched && hero.gold < deal.price) {
    say(kOffers[size_t(goods)].too_poor);
    return;
  }
  if (!find_room(goods, deal)) return;
  pay_for_goods(goods, deal, watched, unseen);
  carry_goods(record, goods, deal);
}

void pick_up_gold(MapStuff& record) {
  // The purse holds 65,535; the rest stays on the floor.
  const long taken = std::clamp<long>(record.value, 0, 65535 - long(hero.gold));
  if (taken == 0 && record.value > 0) {
    say("Your purse is full! The gold stays where it lies.");
    return;
  }
  say("You got " + std::to_string(taken) + " gold pieces...");
  hero.gold = uint16_t(hero.gold + taken);
  // Experience grows by the gold taken.
  hero.experience += int32_t(taken);
  if (taken < record.value) record.value -= int32_t(taken);
  else record.kind = stuff::kRemoved;
  draw_hero_panel();
}

void pick_up_corpse(MapStuff& record) {
  if (!ask("Here is " + creature_display_name(record.value) + " corpse... Wanna eat it (Y/N)? ")) return;
  // The count is zeroed so eat_corpse's result can be seen. Only when it leaves 10 is the corpse
  // removed. Otherwise the earlier count is put back.
  const uint8_t eating_before = game.eating_turns;
  game.eating_turns = 0;
  eat_corpse(record.value);
  if (game.eating_turns == 10) record.kind = stuff::kRemoved;
  else game.eating_turns = eating_before;
}

}  // namespace

// Worked number: 30 or more arrows cost 5, 10 to 29 cost 3, and fewer cost 1. So 12 arrows cost 3.
long arrows_price(long count) { return count >= 30 ? 5 : count >= 10 ? 3 : 1; }

// Only after a chance to steal, or guilty goods, was noted during this command.
void virtue_bonus() {
  if (!place_state.steal_chance_mark) return;
  for (int v : {kHonesty, kHonour}) {
    uint8_t& virtue = hero.virtues[size_t(v)];
    // Worked number: 245 becomes 255, and 100 becomes 110.
    virtue = virtue >= 240 ? 255 : uint8_t(virtue + 10);
  }
}

// Marks the weight changed, so the next turn_update checks the load.
void pick_up_cmd(int in_direction) {
  game.weight_changed = true;
  const uint8_t home_x = hero.x, home_y = hero.y;
  const bool watched_at_start = game.shopkeeper_present;
  place_state.steal_chance_mark = false;
  // Puts back the hero's position and the shopkeeper's presence, which shop_chances may clear for
  // this command only.
  auto finish = [&] {
    clear_pending_key();
    game.shopkeeper_present = watched_at_start;
    hero.x = home_x;
    hero.y = home_y;
  };
  uint8_t target_x = home_x, target_y = home_y;
  if (in_direction) {
    const std::string word = choose_direction_word("Pick from which", "direction", "");
    if (word.empty()) return;
    step_target(word);
    target_x = step_state.target_x;
    target_y = step_state.target_y;
    // The hero is moved onto the target cell, so the cell matches below compare against it.
    hero.x = target_x;
    hero.y = target_y;
  }
  // While riding, nothing is picked up.
  if (hero.riding != 0) {
    say("Remember, you are riding by the horse. The items are so down.");
    finish();
    return;
  }
  // In a temple, anything on the cell brings the curse, and nothing is taken.
  if (map_stuff_exists_at(hero.x, hero.y) && is_current_place("TEMPLE")) {
    temple_curse();
    finish();
    return;
  }
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    // The scan stops at the first empty slot, like every slot scan.
    if (m.kind == stuff::kEmpty) break;
    if (m.x != hero.x || m.y != hero.y || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    const uint8_t kind = m.kind;
    // Kinds not handled below, such as message lines and information, reach the default and are
    // skipped.
    if (kind == stuff::kCreature || kind == stuff::kTrap || kind == stuff::kStory || kind == stuff::kRemoved) continue;
    if (kind == stuff::kGold) {
      pick_up_gold(m);
    } else {
      // The stealing chances are tried again before each record that is not gold, for as long as
      // the keeper still watches.
      if (game.shopkeeper_present) shop_chances();
      switch (kind) {
        case stuff::kCorpse: pick_up_corpse(m); break;
        case stuff::kWeapon: offer_goods(m, Goods::kWeapon, watched_at_start); break;
        case stuff::kArrows: offer_goods(m, Goods::kArrows, watched_at_start); break;
        case stuff::kArmour: offer_goods(m, Goods::kArmour, watched_at_start); break;
        case stuff::kItem:
        case stuff::kMagicItem:
        case stuff::kKindOneItem: offer_goods(m, Goods::kItem, watched_at_start); break;
        default: continue;
      }
    }
    // The map is redrawn from the hero's real cell, then the hero is put back on the target for
    // the remaining slots.
    if (in_direction) {
      hero.x = home_x;
      hero.y = home_y;
      redraw_map_window();
      hero.x = target_x;
      hero.y = target_y;
    }
  }
  draw_hero_panel();
  finish();
}

}  // namespace classic
