/*
 * The partner of a talk asks for goods from the player's pack worth a price, offers his own goods
 * for trade, and tells who among his people carries a wanted thing. barter loops over offers:
 * make_offer clears barter_offer.deal_quantities and fills it through pick_goods, list_offer
 * speaks it, and on a yes hand_over_goods moves the marked rows to the partner's record and takes
 * them out of the pack. The quantities are indexed by pack row, so they are filled and read
 * against one inventory layout and cleared before the pack is repacked. trade_items runs one
 * barter per thing of the partner's that the player wants.
 */
#include "ndv/talk/barter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/conversation_state.h"
#include "ndv/talk/dialogue_screen.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

// Shared state: make_offer fills deal_quantities, list_offer and hand_over_goods read them, and
// trade_offer in the conversation code sets the offer text and price and reads offer_result
// afterwards.
BarterOffer barter_offer;
const pc::RunStateReset reset_barter_offer("barter_offer", barter_offer);

namespace {

constexpr int kFurTrade = 5;  // the fur trader takes only tanned furs (skins)
// Cap on rows marked by one pick_goods pass, as make_offer passes it for `most`.
constexpr int kMostPicks = 200;
// pick_goods gives up after this many random rows, so a pack with nothing that qualifies still
// ends the loop.
constexpr int kMostTries = 1000;
// Worked: for a remaining price of 10, a thing of value 31 is refused on tries 1 to 150 and may be
// taken from try 151 on.
constexpr int kChoosyTries = 150;  // while these last nothing worth over three prices
// Pack ids below this are never picked by qualifies nor handed over by hand_over_goods.
constexpr int kFirstInstance = 50000;
// The partner's item slots that trade_items walks, from 12 down to 3.
constexpr int kFirstOfferedSlot = 3, kLastOfferedSlot = 12;
// qualifies refuses any object with one of these flag bits set.
constexpr uint8_t kHandsOrBody = kWieldedPrimary | kWieldedSecondary | kWorn;

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }


// Relies on AnyObj(id) making that object's record current, then reads its name from
// object_store.current_object.
std::string object_name(int32_t id) {
  AnyObj(id);
  return field_text(object_store.current_object.name);
}

// True for a pack row whose thing may join the offer; it leaves that row's record current, and
// pick_goods reads the value from it.
bool qualifies(int row, float price, int kind, int tries) {
  const int32_t id = player.inventory_ids[row];
  // A row already marked is refused, so no row is offered twice within one make_offer.
  if (id < kFirstInstance || barter_offer.deal_quantities[size_t(row)] != 0) return false;
  AnyObj(id);
  const ObjectRecord& o = object_store.current_object;
  if (kind != 0 && o.object_class != kind) return false;
  // The fur trade takes only things whose name holds "Tanned" and whose cover[1] is 1.
  if (kind == kFurTrade && (!holds(field_text(o.name), "Tanned") || o.cover[1] != 1)) return false;
  if (tries <= kChoosyTries && o.value > 3.0f * price) return false;
  return (o.flags & kHandsOrBody) == 0;
}

bool anything_offered() {
  for (uint8_t q : barter_offer.deal_quantities)
    if (q != 0) return true;
  return false;
}

}  // namespace

// Marks random pack rows until their value reaches the price; a price of zero or less returns 0 at
// once and marks nothing.
float pick_goods(float price, int kind, int most) {
  if (price <= 0) return 0;
  float picked = 0;
  int picks = 0;
  for (int tries = 1;; ++tries) {
    // The same row may be drawn again; qualifies then refuses it because its quantity is already
    // set.
    const int row = rnd(kInventoryRows);
    if (qualifies(row, price, kind, tries)) {
      const int count = player.inventory_counts[row];
      const float value = object_store.current_object.value;
      int n = 1;
      // Worked: count 5, value 2, price 7 gives 10 > 7, so n = floor(7 / 2) = 3 and 6 is picked; a
      // stack whose single value exceeds the price gives n = 0 and nothing is marked, while a
      // single thing is always taken whole.
      if (count > 1) n = float(count) * value <= price ? count : int(std::floor(price / value));
      if (n > 0) {
        // The stored quantity is clamped to 255 to fit in uint8_t.
        barter_offer.deal_quantities[size_t(row)] = uint8_t(std::min(n, 255));
        picked += float(n) * value;
        ++picks;
      }
    }
    if (picked >= price || picks >= most || tries >= kMostTries) break;
  }
  return picked;
}

// Worked: price 10, the first pass picks 8, so the second pass looks only for 2 more; it adds only
// new rows. Returns 1 only when the total reaches the price and at least one row is marked.
int make_offer(float price, int first_kind, int second_kind) {
  barter_offer.deal_quantities = {};
  float picked = pick_goods(price, first_kind, kMostPicks);
  picked += pick_goods(price - picked, second_kind, kMostPicks);
  return picked >= price && anything_offered() ? 1 : 0;
}

// Each marked row is spoken as its own line, "and " before all but the first; q 3 of a stack of 3
// reads "3 times <name> (all of them)", q 1 of a single thing reads "<name> (your only)".
void list_offer() {
  bool first = true;
  for (int row = 0; row < kInventoryRows; ++row) {
    const int q = barter_offer.deal_quantities[size_t(row)];
    if (q == 0) continue;
    const int count = player.inventory_counts[row];
    const std::string name = object_name(player.inventory_ids[row]);
    std::string entry = first ? "" : "and ";
    first = false;
    if (q == 1)
      entry += count == 1 ? name + " (your only) " : "one " + name + " ";
    else
      entry += std::to_string(q) + " times " + name + " " + (q == count ? "(all of them) " : "");
    partner_say(entry);
  }
  partner_say("- is that alright with you?");
}

// Two passes: the first gives every row to the partner and, on the first refusal, restores his
// record from the copy; the player's counts change only in the second pass, once everything was
// taken.
bool hand_over_goods() {
  // The partner takes all the goods or none: what he cannot carry stays with
  // the player, and the trade is off.
  const Creature before = scene_creatures.partner_record;
  for (int row = 0; row < kInventoryRows; ++row) {
    const int q = barter_offer.deal_quantities[size_t(row)];
    const int32_t id = player.inventory_ids[row];
    if (q == 0 || id < kFirstInstance) continue;
    // A nonzero result from give_to_creature counts as taken; zero calls the whole deal off.
    if (give_to_creature(kPartnerSlot, id, q) != 0) continue;
    scene_creatures.partner_record = before;
    barter_offer.deal_quantities = {};
    partner_say("I have no room for all that. Keep your goods - no deal.");
    return false;
  }
  player_act("give the item(s) to " + field_text(scene_creatures.partner_record.shown_name) + ".");
  for (int row = 0; row < kInventoryRows; ++row) {
    const int q = barter_offer.deal_quantities[size_t(row)];
    const int32_t id = player.inventory_ids[row];
    if (q == 0 || id < kFirstInstance) continue;
    player.inventory_counts[row] -= q;
    // A row emptied by the trade loses its id as well.
    if (player.inventory_counts[row] <= 0) {
      player.inventory_counts[row] = 0;
      player.inventory_ids[row] = 0;
    }
  }
  // Cleared before pack_inventory, since the quantities index rows of the layout as it was.
  barter_offer.deal_quantities = {};
  pack_inventory();
  return true;
}

// A fur trader limits both passes of each offer to tanned furs; other partners take any class.
int barter(float price) {
  const bool fur_trader = scene_creatures.partner_record.relation == kRelationForeignTrader;
  const int kind = fur_trader ? kFurTrade : 0;
  for (;;) {
    // Reset each round so a stale result of an earlier offer is not read.
    barter_offer.offer_result = 0;
    const bool found = make_offer(price, kind, kind) == 1;
    if (found) {
      static constexpr const char* kAsks[3] = {"You can have it by giving in return ",
                                               "There's something you should give in return. How about ",
                                               "It's a deal if you give me "};
      partner_say(kAsks[rnd(3)]);
      list_offer();
    } else if (fur_trader) {
      partner_say("We want furs - tanned furs. Fox, lynx, pine-marten and more. Thick and fine furs of the north. "
                  "You understand?");
      partner_say("You don't have enough furs - I don't give you anything. Bring me furs and we can trade. Alright?");
    } else {
      partner_say("Hmph... You don't have anything I need.");
      partner_say("Let's think about this deal over again when you come back with some quality goods. Ok?");
    }
    switch (ask_choice("YNQA")) {
      case 'Y':
        // Yes to "nothing to offer" is no deal; yes to an offer succeeds only if the partner takes
        // all the goods.
        if (!found) return 0;
        return hand_over_goods() ? 1 : 0;
      case 'Q': return -1;
      case 'N':
        // No refuses a real offer; after "nothing to offer" it clears the speech and tries a fresh
        // offer.
        if (found) return 0;
        dialogue_calls.clear_speech();
        break;
      // Another offer: the loop runs make_offer again, which clears the marks and draws new rows.
      case 'A': {
        dialogue_calls.clear_speech();
        static constexpr const char* kAgain[4] = {"What on earth would suit for you then? ",
                                                  "Another offer? Well, to me this is how the things are...",
                                                  "Huh!? This is getting difficult.", "Let me see now...Hmm..."};
        // A value of 4 or more says nothing before the next offer.
        const int said = rnd(5);
        if (said < 4) partner_say(kAgain[said]);
        break;
      }
      default: return 0;  // no answer: no deal
    }
  }
}

// Children refuse and partners in trading mode point to the ground; else each slot 12 down to 3
// that holds a thing, skins excepted, is offered in turn, and each yes runs one barter at the
// thing's value.
void trade_items() {
  Creature& p = scene_creatures.partner_record;
  if (p.relation == kRelationChild) {
    partner_say("No. My parents will get angry if I give away my precious things.");
    return;
  }
  if (p.mode == kModeTrading) {
    partner_say("If you see here something you need just pick it up.");
    partner_say("Then I'll see if it can be traded against something you have.");
    return;
  }
  bool offered = false;
  for (int slot = kLastOfferedSlot; slot >= kFirstOfferedSlot; --slot) {
    if (p.item_count[slot] == 0 || p.Item[slot] == 0) continue;
    dialogue_calls.clear_speech();
    AnyObj(p.Item[slot]);
    // Skins are never offered and do not set offered.
    if (object_store.current_object.object_class == kClassSkin) continue;
    offered = true;
    const std::string name = field_text(object_store.current_object.name);
    const float value = object_store.current_object.value;
    partner_say("I could trade my " + name + ". Do you need it?");
    if (ask_choice("YN") != 'Y') continue;
    dialogue_calls.clear_speech();
    // His goods go only when the thing has a place in his pack to come to.
    if (!pack_has_room_for(p.Item[slot])) {
      partner_say("Your pack is full. Keep your goods - no deal.");
      continue;
    }
    const int result = barter(value);
    // Quitting ends the whole walk, without the closing line.
    if (result == -1) return;
    if (result != 1) continue;
    // The barter has taken the player's goods; the partner's one thing follows.
    report_task_event(kBarterDoneEvent);
    partner_act("gives you " + name + ".");
    give_object(p.Item[slot], 1);
    // One thing leaves per barter; the slot empties when its count reaches zero.
    if (--p.item_count[slot] == 0) p.Item[slot] = 0;
    partner_say("Thank you.");
  }
  if (!offered)
    partner_say("We can't have a deal. I need all my equipment and you don't seem to have anything I want.");
  else
    partner_say("That was all I can trade.");
}

// Matches the asked name, upper-cased, as a substring of upper-cased item names of the human
// creatures of the scene other than the partner.
void where_to_get() {
  partner_say("I understand. What is it that you want then?");
  partner_say("Axe, salt, mushroom, water... give me a general or a specific name of the item and I'll see what "
              "I can do for you.");
  std::string wanted = read_free_line();
  dialogue_calls.clear_speech();
  if (wanted.empty()) {
    partner_say("You want -- nothing? Well, after all there aren't so many things we really need...");
    return;
  }
  partner_say("So you want \"" + wanted + "\"...");
  wanted = ascii_upper(wanted);
  const Creature& partner = scene_creatures.partner_record;
  const Creature* holder = nullptr;
  std::string item;
  bool people = false;
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    // Once a holder is found, each later creature is looked at only when rnd(3) gives 0, so a
    // later holder may replace an earlier one.
    if (holder != nullptr && rnd(3) != 0) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c == nullptr || c->body != kBodyHuman) continue;
    // The partner is recognized by his shown and personal names, not by slot.
    if (field_text(c->shown_name) == field_text(partner.shown_name) &&
        field_text(c->personal_name) == field_text(partner.personal_name))
      continue;
    // Set by any other human, even one carrying nothing, so "no one has it" differs from "no one
    // here".
    people = true;
    for (int k = 0; k < kCreatureItems; ++k) {
      if (c->Item[k] == 0) continue;
      const std::string name = object_name(c->Item[k]);
      if (!holds(ascii_upper(name), wanted)) continue;
      // The last matching item of a creature wins.
      holder = c;
      item = name;
    }
  }
  if (holder != nullptr) {
    const bool woman = holder->relation == kRelationWoman;
    partner_say("You should talk to " + field_text(holder->shown_name) + " called " +
                field_text(holder->personal_name) + ".");
    partner_say(std::string(woman ? "She" : "He") + " is carrying " + ascii_lower(item) + " but I don't know if " +
                (woman ? "she" : "he") + " is willing to trade it.");
  } else if (!people) {
    partner_say("Unfortunately I can't help you straight away but why don't you trade with me?");
    partner_say("I haven't checked my pack for a while and maybe there's something you need.");
    add_menu_entry(" So check your pack and let us trade!", " TRADE WITH ME");
  } else {
    partner_say("But I think that no one among us has any \"" + ascii_lower(wanted) + "\" to trade.");
  }
}

}  // namespace ndv
