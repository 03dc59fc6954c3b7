/*
 * The player starts a talk with a creature of the scene and gets the result back. chat_command
 * picks the target and reason with distance checks; start_talk writes the partner, equipment,
 * topics and CHATTER.DAT files, runs conversation behind a saved screen, then copies the partner
 * record back to the scene slot and hands over an animal when the result asks for it. Items
 * delivered are taken out of the pack before the talk and returned if it does not take place.
 * trade_offer fills barter_offer for a talk about goods taken from someone's ground and reads its
 * result afterwards.
 */
#include "ndv/talk/conversation.h"

#include <cstdlib>
#include <string>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/behaviour.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/items/inventory.h"
#include "ndv/items/inventory_commands.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/conversation_engine.h"
#include "ndv/talk/equipment_file.h"
#include "ndv/talk/knowledge_writer.h"
#include "ndv/talk/local_specials.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// A result at or above this carries an animal's slot: 1003 hands over slot 3.
constexpr int kAnimalHandedOver = 1000;

// A region name holding VILLAGE or SETTLEMENT counts as a village.
bool in_village() {
  const std::string region = current_region_name();
  return region.find("VILLAGE") != std::string::npos || region.find("SETTLEMENT") != std::string::npos;
}

// The letters of the tame animals of the scene that are nobody's beasts of
// burden yet ('A' + body type, each once); only a village sells animals.
std::string animals_for_sale() {
  std::string letters;
  if (!in_village()) return letters;
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    const Creature* c = creature_in_slot(t.id);
    // Any body type above human counts as an animal; worked: body 2 gives 'C'.
    if (c == nullptr || c->body <= kBodyHuman || c->attitude == kAttitudeOwned || c->temperament != kTemperamentTame)
      continue;
    const char letter = char('A' + c->body);
    if (letters.find(letter) == std::string::npos) letters += letter;
  }
  return letters;
}

// One line of letters; written even when empty, and skipped when the file cannot be opened.
void write_chatter_file(const std::string& letters) {
  pc::DosFile* file = pc::dos_fopen("CHATTER.DAT", "w");
  if (file == nullptr) return;
  pc::dos_fputs((letters + "\n").c_str(), file);
  pc::dos_fclose(file);
}

// The animal the partner handed over follows the player on a rope.
void take_animal(int slot) {
  Creature* animal = creature_in_slot(slot);
  if (animal == nullptr) return;
  // The animal becomes the player's tame beast, and a rope is given only when an object named ROPE
  // is found.
  animal->attitude = kAttitudeOwned;
  animal->temperament = kTemperamentTame;
  animal->mode = kModeIdle;
  const int rope = find_object(std::string_view("ROPE"), 1);
  if (rope == 0) return;
  copy_template(rope);
  give_object(0, 1);
}

// The conversation with the creature of the scene slot; 0 when it does not
// take place.
int start_talk(int slot, int reason, int item, int amount) {
  // No talk during a timed task.
  if (timed_action.timed_task != 0) return 0;
  write_local_specials();
  if (!current_character.char_name.empty()) pc::dos_unlink((current_character.char_name.substr(0, 8) + "\\NOTALK!.TLK").c_str());
  // A player not standing, with notes suppressed, gets no talk for a positive reason, silently.
  if (player.posture != kPostureStanding && notebox_flags.notes_suppressed && reason > 0) return 0;
  Creature* c = slot >= 0 && slot < kCreatureSlots ? creature_in_slot(slot) : nullptr;
  if (c == nullptr || c->body == kBodyNone) return 0;
  const std::string personal = field_text(c->personal_name);
  // Unconscious or nameless creatures cannot talk; the name is printed only when there is one.
  if (c->posture == kPostureUnconscious || personal.empty()) {
    if (!personal.empty()) print_note(personal);
    creature_note(slot, "isn't capable to talk.", 0, "");
    return 0;
  }
  locate_creature(slot);
  face_towards(prompt_answers.target_x, prompt_answers.target_y);
  update_view();
  load_partner_from_slot(slot);
  // The talk count goes up before the partner file is written.
  ++scene_creatures.partner_record.talks;
  if (loaded_map.map_level == kWorldMapKind) {
    player.world_cell_x = uint8_t(player_position.player_x);
    player.world_cell_y = uint8_t(player_position.player_y);
  }
  write_partner_file();
  write_equipment_file(0);
  const std::string letters = animals_for_sale();
  // The count falls by one per talk but never below 1.
  if (player.talk_day_count > 1) --player.talk_day_count;
  write_chatter_file(letters);
  print_note(":Entering chat-mode...");
  // Offers skip the general topics.
  if (reason != kTalkOffer) write_general_topics();
  // The partner record is reloaded from the partner file just before the talk, so the conversation
  // sees what the file holds.
  read_creature_file_record(kPartnerFile, 0, scene_creatures.partner_record);
  if (reason == 1) note_more();
  save_screen_and_palette();
  const int result = conversation(item, amount, reason);
  restore_screen_copy(0);
  // Changes made during the talk persist in the scene slot.
  scene_creatures.creature_table[slot] = scene_creatures.partner_record;
  if (result >= kAnimalHandedOver) take_animal(result - kAnimalHandedOver);
  return 1;
}

// Either axis beyond reach counts as too far.
bool farther_than(int x, int y, int reach) {
  return std::abs(x - player_position.player_x) > reach || std::abs(y - player_position.player_y) > reach;
}

}  // namespace

void talk_to_creature(int slot, int reason, int item, int amount) { start_talk(slot, reason, item, amount); }

// Reach: 1 on the world map, 10 elsewhere, then 4 for all but Command, and 1 for Deliver and
// Unjoin. Worked: a creature 3 cells away on a local map may be greeted but gets "*eI" for
// Deliver.
void chat_command() {
  choose_map_cell();
  const int x = prompt_answers.target_x, y = prompt_answers.target_y;
  const int slot = (x == 0 && y == 0) ? kNone : creature_at(x, y);
  Creature* c = slot == kNone ? nullptr : creature_in_slot(slot);
  if (c == nullptr) {
    print_note("*eG");
    return;
  }
  if (farther_than(x, y, loaded_map.map_level == kWorldMapKind ? 1 : 10)) {
    print_note("*eH");
    return;
  }
  // The turn is spent once a creature in reach is chosen, even if it then does not respond.
  turn_flags.turn_used = 1;
  if (c->mode == kModeAsleep) {
    creature_note(slot, "wakes up.", 0, "");
    // A sleeper wakes into his saved mode.
    c->mode = c->saved_mode;
  }
  if (c->mode == kModeFleeing || c->mode == kModeAttacking) {
    creature_note(slot, "doesn't respond.", 0, "");
    return;
  }
  // A sullen creature refuses only Greet and Help.
  const bool sullen = c->patience == 0 && c->attitude <= kAttitudeRude && !wild_map_has_buildings();
  const int key = c->mode == kModePartyMember
                      ? choice_menu(7, "Chatting Maneuver", "Greet", "Deliver an item", "Unjoin", "Help me!",
                                    "Ask for directions", "Trade items", "Command")
                      : choice_menu(6, "Chatting Maneuver", "Greet", "Deliver an item", "Help me!",
                                    "Ask for directions", "Trade items", "Command");
  // A key of 0 ends without a talk.
  if (key == 0) return;
  if ((key == 'G' || key == 'H') && sullen) {
    creature_note(slot, "only gives you an angry look.", 0, "");
    return;
  }
  if (key != 'C' && farther_than(x, y, 4)) {
    print_note("*eH");
    return;
  }
  if ((key == 'D' || key == 'U') && farther_than(x, y, 1)) {
    print_note("*eI");
    return;
  }
  int reason = kTalkGreet, item = 0, amount = 0;
  switch (key) {
    case 'G': reason = kTalkGreet; break;
    case 'H': reason = kTalkNeedHelp; break;
    case 'A': reason = kTalkDirections; break;
    case 'T': reason = kTalkTrade; break;
    case 'C': reason = kTalkCommand; break;
    // Unjoin opens the talk with kTalkArrival.
    case 'U': reason = kTalkArrival; break;
    case 'D': {
      const int row = choose_item("Select item", 0);
      // Rows outside the pack end the command with nothing taken.
      if (row < 0 || row >= kInventoryRows) return;
      // What he could not drop he cannot hand over either.
      if (kept_in_use(player.inventory_ids[row])) return;
      amount = ask_amount(player.inventory_counts[row]);
      if (amount <= 0) return;
      item = player.inventory_ids[row];
      player.inventory_counts[row] -= amount;
      if (player.inventory_counts[row] <= 0) {
        // The whole row leaves his hands; part of a stack shares its record
        // with what stays in hand.
        release_from_hands(item);
        player.inventory_counts[row] = 0;
        player.inventory_ids[row] = 0;
      }
      // What he holds out is no longer carried.
      pack_inventory();
      reason = kTalkDeliverItem;
      break;
    }
    default: return;
  }
  // The things to be handed over come back when the talk does not take place.
  if (!start_talk(slot, reason, item, amount) && reason == kTalkDeliverItem) give_object(item, amount);
}

// The reason of a conversation about goods taken from someone's ground.
constexpr int kBuyingReason = 15;

// A value of 0 counts as 1, so the price is never zero. Worked: 3 things of value 2 give a price
// of 6. Returns 1 only when the talk set offer_result to 1.
int trade_offer(int count, int32_t id) {
  AnyObj(id);
  const std::string name = field_text(object_store.current_object.name);
  const float value = object_store.current_object.value == 0 ? 1.0f : object_store.current_object.value;
  barter_offer.offer_text = count <= 1 ? "that " + name
                                       : "those " + std::to_string(count) + " " + plural_name(count, name);
  barter_offer.offer_price = float(count) * value;
  barter_offer.offer_result = 0;
  talk_to_creature(find_trader(), kBuyingReason, id, count);
  if (barter_offer.offer_result == 1) {
    print_note("\"Thank you!\"");
    return 1;
  }
  print_note("\"Your mistake...\"");
  return 0;
}

}  // namespace ndv
