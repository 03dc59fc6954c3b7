// Eating food and corpses, and dropping things (which sells them in a shop).
#include <algorithm>
#include <array>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/rumour_file.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The item type a general store buys when its shelves name none: the fallback of
// general_store_type and drop_item_cmd's default store type.
constexpr int kToolType = 5;
// A hunger below this refuses the corpse and nothing is eaten; at 1000 or more it goes down.
constexpr int kHungerForCorpse = 1000;

// The menu keys '1' to '3' minus '0' give these kinds directly; gold is kind 9, the value sell
// also lays down for pay the purse cannot hold.
enum DropKind : uint8_t { kDropWeapon = 1, kDropArmour = 2, kDropItem = 3, kDropGold = 9 };

// Kept at 0 rather than wrapping the 16-bit hunger: 30 lowered by 50 gives 0.
void lower_hunger(int by) {
  int hunger = int(hero.hunger) - by;
  hero.hunger = uint16_t(hunger > 0 ? hunger : 0);
}

// The turns are one draw of roll(most_turns), so the effect lasts a random time rather than
// most_turns itself.
void add_effect_up_to(int effect, int most_turns) { add_hero_effect(effect, roll(most_turns)); }

// A corpse's attack type picks its row: the line the hero says eating that limb, and a nastiness
// that the limb's roll(10) must fall below to sicken him.
struct Limb {
  const char* line;
  int nastiness;
};
// Indexed by attack type; eat_corpse reads any type past the last row as row 0.
constexpr std::array<Limb, 18> kLimbs = {{
    {"Chomp ... ", 1},
    {"Quite delicious...", 2},
    {"It is difficult to eat these tooths.", 2},
    {"These claws are delicious.", 2},
    {"This tastes like rotten corpse.", 6},
    {"This is quite warm, and tastes fiery!", 3},
    {"COUGH! This don`t taste very good!", 8},
    {"BBRRR! Like eating an ice! Cold Food!", 3},
    {"This horn may stuck to your throat!", 5},
    {"Well ... Well ... Crisp meat.", 4},
    {"This is good stuff!", 2},
    {"Only the blood tastes! Warm blood...", 5},
    {"How can I eat these hoofs!", 3},
    {"This beak tastes horrible!", 7},
    {"Terribbly taste! This stings tastes good...", 12},
    {"I feel like my body is becoming rusty!", 10},
    {"MJUM! Quite delicious claws. SNAP!", 5},
    {"Well... this needs sugar!", 6},
}};
// The horn row cures blindness and the blood row cures poison; a cured limb's nastiness becomes 0.
constexpr int kHornLimb = 8, kBloodLimb = 11;

// The price of a thing of that kind, read from its record.
int price_of(uint8_t kind, int n) {
  // Each load fills the shared current record, whose price is read at once, before another load
  // can replace it.
  if (kind == kDropWeapon) return (load_wpd_record(n), current_weapon.price);
  if (kind == kDropArmour) return (load_ard_record(n), current_armour.price);
  return (load_thd_record(n), current_item.price);
}

// The general store buys the type of the first item on its shelves, or tools.
int general_store_type() {
  // Slots are read in order and the first empty slot ends the shelves; the first item found
  // decides the type, and shelves with no item give tools.
  for (int i = 1; i <= 299; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) return kToolType;
    if (m.kind == kDropItem) return (load_thd_record(m.value), current_item.type);
  }
  return kToolType;
}

// The shopkeeper's refusal of a thing, or nullptr when he lets it lie.
const char* shop_refusal(uint8_t kind, int n, int store_type) {
  // A shop takes only its own kind: a general store items of its store type, the smith weapons,
  // the armory armours, each priced 2 or more; every other shop and kind is refused.
  const uint8_t shop = game.current_shop_kind;
  if (shop == kGeneralStore && kind == kDropItem) {
    load_thd_record(n);
    // The same price floor as sell, so a thing let through here fetches at least 1 gold: (2 + 1) /
    // 2.
    if (current_item.type != store_type || current_item.price < 2)
      return "Shopkeeper: \"Don`t leave it here, because I don`t wish to buy it!\"";
    return nullptr;
  }
  if (shop == kWeaponSmith && kind == kDropWeapon) {
    if (price_of(kind, n) < 2)
      return "Shopkeeper: \"I won`t buy that kind of weapon. Look at it!    I sell only FINE weapons!\"";
    return nullptr;
  }
  if (shop == kArmory && kind == kDropArmour) {
    if (price_of(kind, n) < 2)
      return "Shopkeeper: \"No way! I`ve somekind of quality stantard for   my armors!\"";
    return nullptr;
  }
  return "Shopkeeper orders you not to drop your items around the shop!";
}

// The carried slot of a thing of that kind (weapons 1..40, armours 1..20,
// items 1..40).
int16_t* first_free_slot(uint8_t kind) {
  // The arrays are read from index 1, 40 slots for weapons and items and 20 for armours; in sell
  // the slot drop_things just emptied is free, so one is found, though an earlier gap may be taken
  // first.
  int16_t* first = kind == kDropWeapon ? &hero.weapons[1] : kind == kDropArmour ? &hero.armours[1] : &hero.items[1];
  const int count = kind == kDropArmour ? 20 : 40;
  for (int i = 0; i < count; ++i)
    if (first[i] == 0) return &first[i];
  return nullptr;
}

// Lays the thing on the hero's cell; 0 (and a line) when the level has no room.
int lay_down(uint8_t kind, int32_t value) {
  // 0 from add_map_stuff means no room; the caller then leaves the thing carried.
  int slot = add_map_stuff(kind, hero.page_col, hero.page_row, hero.x, hero.y, value);
  if (slot == 0) put_message("There is no room left here to put anything down.", true);
  return slot;
}

// The shop's offer for a thing just laid down in slot `laid`; false when the
// command ends there.
bool sell(uint8_t kind, int16_t n, int laid) {
  // take_back empties the map slot just laid and returns the thing to a carried slot, undoing the
  // drop when the shop will not pay or the hero says no.
  const int price = price_of(kind, n);
  auto take_back = [&] {
    map_stuff.slots[size_t(laid)] = MapStuff{};
    if (int16_t* slot = first_free_slot(kind)) *slot = n;
  };
  if (price < 2) {
    take_back();
    put_message(kind == kDropWeapon   ? "Shopkeeper: \"NO WAY! I WON'T BUY THAT ONE!\""
                : kind == kDropArmour ? "Shopkeeper: \"HOW DARE YOU! I WON'T BUY!\""
                                      : "Shopkeeper: \"I AM NOT STUPID ENOUGH TO BUY THAT!\"",
                true);
    return false;
  }
  // Half the price, rounded up: price 7 gives 4, price 2 gives 1.
  const int amount = (price + 1) / 2;
  put_message("Shopkeeper: \"You will have " + std::to_string(amount) + " gold pieces for that. OK?\" (Y/N)? ",
              false);
  if (!get_yes_no()) {
    take_back();
    put_message("Shopkeeper: \"Keep your stuff then\"", true);
    return false;
  }
  // The purse holds 65,535; pay it cannot hold is laid on the floor.
  const int paid = std::min(amount, 65535 - int(hero.gold));
  // Example: gold 65,500 and an offer of 100 pay 35 into the purse and lay the other 65 on the
  // floor.
  hero.gold = uint16_t(hero.gold + paid);
  // Kind 9 is gold; if the level has no room, lay_down only shows its line.
  if (paid < amount) lay_down(9, amount - paid);
  draw_hero_panel();
  put_message("\"OK. Here`s your gold ... \"", true);
  return true;
}

void drop_gold() {
  gotoxy(3, 11);
  textcolor(kWhite);
  write("How much gold want to drop? ");
  // Five characters at most; an empty field or any non-digit is read as no number.
  const std::string typed = edit_field(5, kYellow, kBlack, "");
  long value = 0;
  bool number = !typed.empty();
  for (char c : typed) {
    if (c < '0' || c > '9') number = false;
    else value = value * 10 + (c - '0');
  }
  // Anything that is not 1 to the purse's gold leaves everything as it was.
  if (!number || value < 1 || value > hero.gold) {
    redraw_map_window();
    put_message("Decided to save your pennies...", true);
    return;
  }
  // The purse is only lowered once the gold lies on the floor; no room leaves it untouched.
  if (!lay_down(kDropGold, int32_t(value))) return;
  hero.gold = uint16_t(hero.gold - value);
  // The experience drops by the gold but stays at least 1: experience 50 after dropping 60 gold
  // gives 1.
  hero.experience = hero.experience - value > 1 ? int32_t(hero.experience - value) : 1;
  draw_hero_panel();
}

// Drops things of one kind until the selector is left or a shopkeeper ends it.
void drop_things(uint8_t kind, int store_type) {
  // Each pass chooses a slot; 0 leaves, a refusal or a declined sale ends the command, a completed
  // drop or sale asks again.
  for (;;) {
    int slot = kind == kDropWeapon   ? choose_weapon_slot("Select weapon you wanna drop")
               : kind == kDropArmour ? choose_armour_slot("Select armor you wanna drop")
                                     : choose_item_slot("Select item you wanna drop", kAnyItemType);
    if (slot == 0) return;
    int16_t& carried = kind == kDropWeapon ? hero.weapons[size_t(slot)]
                       : kind == kDropArmour ? hero.armours[size_t(slot)]
                                             : hero.items[size_t(slot)];
    // Copied before the slot is emptied, since the map, the shop and take_back need the number.
    const int16_t n = carried;
    if (game.shopkeeper_present) {
      // Checked before laying down, so a refused thing stays carried.
      if (const char* refusal = shop_refusal(kind, n, store_type)) {
        put_message(refusal, true);
        return;
      }
    }
    // Laid before the offer, so sell can lift it back by its map slot when the sale fails.
    int laid = lay_down(kind, n);
    if (!laid) return;
    carried = 0;
    if (game.shopkeeper_present && !sell(kind, n, laid)) return;
  }
}

}  // namespace

void eat_cmd() {
  int slot = choose_item_slot("What would you like to eat", kFoodItemType);
  if (slot == 0) return;
  load_thd_record(hero.items[size_t(slot)]);
  // A copy, so the food read below stays the one eaten even if another record is loaded into
  // current_item later.
  const ThdRecord food = current_item;
  redraw_map_window();
  // The item is gone before the hunger check: a full hero loses it too.
  hero.items[size_t(slot)] = 0;
  if (hero.hunger == 0) {
    // Overeating deals 1 damage only above 5 hit points, so it cannot bring him below 5.
    if (hero.hit_points > 5) hero_take_damage(1);
    set_status_text("You are sick about eating!");
    put_message("BBURP. You satiated your stomach! Yuck", true);
    return;
  }
  lower_hunger(food.count);
  set_status_text(hero.hunger <= 100  ? "Yeah! That`s enough... BBBRUP!"
                  : hero.hunger < 500 ? "I am quite full... NJAM!"
                  : hero.hunger < 1000 ? "Well... I am still hungry!"
                                       : "Food or not, I`m hungry anyway!!!");
  // The subtype picks the side effect: 0 none, 6 a rumour, 7 hiccups for a fixed 30 turns;
  // subtypes past 7 do nothing more.
  switch (food.subtype) {
    case 0: put_message("Delicious. NJAM! ", true); break;
    case 1:
      put_message("YUCK! Rotten food! You feel yourself weak...", true);
      add_effect_up_to(effect::kWeakness, effect_base_turns(effect::kWeakness));
      break;
    case 2:
      play_sound_list("EfectTwo");
      put_message("BBLARK! BOOP! DAMNED! Terribly taste. This was poisoned food!", true);
      add_effect_up_to(effect::kPoison, effect_base_turns(effect::kPoison));
      break;
    case 3:
      put_message("BRRAHH! BBBUUARP! Food was someway rotten. You feel dizzy.", true);
      add_effect_up_to(effect::kConfusion, effect_base_turns(effect::kConfusion));
      break;
    case 4:
      put_message("This makes your fingers very greasy. ", true);
      add_effect_up_to(effect::kGreasyFingers, effect_base_turns(effect::kGreasyFingers));
      break;
    case 5:
      put_message("BBLUAH! YUCK!!! This was dog food! You throw up!", true);
      play_sound_list("Music2");
      put_message("You wipe the vomit off your face and spit. You feel yourself weak!", true);
      add_effect_up_to(effect::kWeakness, effect_base_turns(effect::kWeakness));
      break;
    case 6: {
      put_message("Mjam! Hmm, what`s this? You found a scrap of paper from your mouth.", true);
      put_message("There is something text written on it ... ", true);
      std::string rumour = pick_rumour_line();
      // An empty rumour is taken as the rumour file failing to open.
      put_message(rumour.empty() ? "Cannot open: " + game_file("NDVRUMORS") : "\"" + rumour + "\"", true);
      break;
    }
    case 7:
      put_message("This is delicious but your start to hiccup... *HIC*", true);
      add_hero_effect(effect::kHiccup, 30);
      break;
    default: break;
  }
  // Starts the eating countdown that the per-turn update runs down; the message does not wait for
  // a key.
  game.eating_turns = 10;
  put_message("Eating, please wait ... ", false);
}

void eat_corpse(int n) {
  if (hero.hunger < kHungerForCorpse) {
    put_message("You have to be more hungry until you can cram this to your mouth!", true);
    return;
  }
  load_crd_record(n);
  const CrdRecord corpse = current_creature;
  draw_wide_frame("GASTRONOMIC DELIGHTS:");
  // A corpse eases 10 hunger for each of its maximum hit points: 30 gives 300.
  lower_hunger(10 * corpse.max_hit_points);
  textbackground(kBlack);
  textcolor(kBrown);
  gotoxy(3, 3);
  write("Crouch... Eating " + corpse.name + ".");
  gotoxy(3, 4);
  write("Chomp,Chomp,Chomp ... ");
  play_sound_list("Music7");
  bool ill = false;
  for (int limb = 0; limb < 4; ++limb) {
    const int type = corpse.attack_types[size_t(limb)];
    const Limb& l = kLimbs[size_t(type < int(kLimbs.size()) ? type : 0)];
    int nastiness = l.nastiness;
    gotoxy(3, 5 + limb);
    write(l.line);
    if (type == kHornLimb && hero_has_effect(effect::kBlindness)) {
      put_message("WOW! As you eat this you notice that you can see again!", true);
      remove_hero_effect(effect::kBlindness);
      nastiness = 0;
    }
    if (type == kBloodLimb && hero_has_effect(effect::kPoison)) {
      put_message("When you eat this you feel that you aren`t poisoned anymore!", true);
      remove_hero_effect(effect::kPoison);
      nastiness = 0;
    }
    // Each limb's draw comes from the clock anew.
    randomize();
    // One limb beating its roll is enough; the single illness is chosen after all four.
    if (roll(10) < nastiness) ill = true;
  }
  if (ill) {
    switch (random_below(4)) {
      // The comma runs the message first, then the effect.
      case 0: put_message("You become confused...", true), add_effect_up_to(effect::kConfusion, 160); break;
      case 1: put_message("You start to hiccup! *HIC*.", true), add_effect_up_to(effect::kHiccup, 120); break;
      case 2: put_message("You feel like poisoned.", true), add_effect_up_to(effect::kPoison, 40); break;
      default: put_message("You feel weak.", true), add_effect_up_to(effect::kWeakness, 40); break;
    }
  }
  put_message(hero.hunger > 800   ? "This doesn`t fill my stomach enough..."
              : hero.hunger > 500 ? "I am still little bit hungry."
              : hero.hunger > 200 ? "Yeah! I am quite full now..."
                                  : "That`s enough...BBURP!",
              true);
  redraw_map_window();
  game.eating_turns = 10;
}

void drop_item_cmd() {
  // Marked at once, whatever comes of the menu.
  game.weight_changed = true;
  int store_type = kToolType;
  // The store type is only worked out for a general store with its shopkeeper present.
  if (game.current_shop_kind == kGeneralStore && game.shopkeeper_present) store_type = general_store_type();
  draw_hero_panel();
  draw_wide_frame("DROP AN ITEM");
  const char* lines[] = {"0Drop Gold Pieces", "1Drop Weapon", "2Drop Armor", "3Drop Other Items"};
  for (int i = 0; i < 4; ++i) {
    gotoxy(5, 4 + i);
    write_menu_line(lines[i]);
  }
  gotoxy(5, 9);
  textcolor(kBrown);
  write("Select Option: ");
  int key = 0;
  // Waits until Escape or '0' to '3'; a 0 from the reader is passed over.
  for (;;) {
    key = read_plain_key();
    if (key == 0) continue;
    if (key == 27 || (key >= '0' && key <= '3')) break;
  }
  if (key == 27) {
    redraw_map_window();
    return;
  }
  // '0' drops gold; '1' to '3' become the weapon, armour and item kinds.
  if (key == '0') drop_gold();
  else drop_things(uint8_t(key - '0'), store_type);
  redraw_map_window();
}

}  // namespace classic
