/*
 * Runs one conversation with the scene's partner creature, all of it working on conversation_state
 * and scene_creatures.partner_record. conversation resets the state but keeps the topic history,
 * records the terrain around the player and draws the screen; a medicine man with a ritual to
 * teach changes the reason. topic_loop opens the talk by its reason, then takes a typed line or a
 * numbered menu choice each round until end_requested is set or the topic comes back empty.
 * handle_topic gives each topic to the scripts through ask_topic first and answers only what they
 * leave unanswered, by substring or star-list tests.
 */
#include "ndv/talk/conversation_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/word_list.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_belongings.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/barter.h"
#include "ndv/talk/companions.h"
#include "ndv/talk/dialogue_screen.h"
#include "ndv/talk/topic_scripts.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// The first menu label is drawn at (200, 43) and each further one 11 pixels lower; only nine are
// drawn, so every choice is a single digit from 1 to 9.
constexpr int kMenuX = 200;
constexpr int kMenuY = 43;
constexpr int kMenuRow = 11;
constexpr int kShownLabels = 9;

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The pattern takes up to two %s; a result longer than the 300-byte buffer is cut short by
// snprintf.
std::string format(const char* pattern, const std::string& a, const std::string& b = "") {
  char text[300];
  std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
  return text;
}

void deliver_gift() {
  ConversationState& s = conversation_state;
  Creature& p = scene_creatures.partner_record;
  AnyObj(s.talk_item);
  const std::string name = field_text(object_store.current_object.name);
  // Worth at most what a creature's purse holds, however many he gives.
  constexpr double kLargestGiftWorth = 1000000000;
  // Floors the unit value, multiplies by the count, rounds up and caps the result: a value of 2.7
  // given 3 times is worth 2 * 3 = 6.
  s.gift_worth =
      int(std::min(std::ceil(std::floor(double(object_store.current_object.value)) * s.talk_amount), kLargestGiftWorth));
  // A worthless gift counts half its number, so 5 items give 2 by integer division and a single
  // item gives 0.
  if (s.gift_worth == 0) s.gift_worth = s.talk_amount / 2;
  char text[200];
  std::snprintf(text, sizeof text, "give %d %s(s) to the %s.", s.talk_amount, name.c_str(),
                field_text(p.shown_name).c_str());
  player_act(text);
  const int object_class = object_store.current_object.object_class;
  // A result of 0 means the partner took nothing: the item goes back into the pack, or onto the
  // player's square if the pack has no row for it, and only when both fail is the note shown.
  if (give_to_creature(kPartnerSlot, s.talk_item, s.talk_amount) == 0) {
    // What the partner cannot take stays with the player.
    partner_say("I have no room for that. Keep it.");
    if (give_object(s.talk_item, s.talk_amount) == kNoRow &&
        !drop_object_at(s.talk_amount, s.talk_item, player_position.player_x, player_position.player_y))
      print_note("!Your pack is full and there is no room left here to put it down.");
    return;
  }
  if (p.relation == kRelationSpouse)
    partner_say("Thank you, darling.");
  else
    partner_say(s.talk_amount == 1 ? "Are you giving this to me? " : "You are giving these to me? ");
  if (p.relation == kRelationWoman) {
    // Only these object classes add the gift's worth to her money; any gift still earns her
    // thanks.
    if (object_class == 2 || object_class == 3 || object_class == 5 || object_class == 10) {
      p.money += float(s.gift_worth);
      partner_say("I really like this!");
    }
    partner_say("Thank you.");
  }
  report_task_event(kThankedEvent);
  // The partner's mode picks the follow-up: kit check, healing payment, or the medicine man's talk
  // text.
  if (p.mode == kModeAwaitingKit)
    check_companion_equipment(p.goal_x);
  else if (p.mode == kModeAwaitingPayment)
    receive_healing_payment();
  else if (p.relation == kRelationMedicineMan)
    show_talk_text("MED_ASK.TAL");
}

// The talk of a place on arrival or parting: its terrain, then the people near.
void arrival_or_parting() {
  // Each of the nine terrain letters is asked as a topic with a leading '.', and the first one a
  // script answers ends the search.
  for (char c : conversation_state.terrain_around)
    if (ask_topic(std::string(".") + c)) break;
  for (const Thing& t : thing_list) {
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    // Only creatures within one cell in both x and y, and present in a scene slot, are tried; each
    // is loaded as the partner, asked first by "+relation" and then by his upper-cased personal
    // name.
    if (std::abs(int(t.x) - player_position.player_x) > 1 || std::abs(int(t.y) - player_position.player_y) > 1) continue;
    if (creature_in_slot(t.id) == nullptr) continue;
    load_partner_by_id(t.id);
    if (ask_topic("+" + std::to_string(scene_creatures.partner_record.relation))) break;
    if (ask_topic(ascii_upper(field_text(scene_creatures.partner_record.personal_name)))) break;
  }
  // The loop may have replaced the partner record, so it is read back from record 0 of
  // kPartnerFile, which conversation_opening wrote before calling this.
  read_creature_file_record(kPartnerFile, 0, scene_creatures.partner_record);
  if (scene_creatures.partner_record.mode == kModePartyMember) scene_creatures.partner_record.mode = kModeIdle;
  partner_say("Alright. I'll continue on my path and you continue on yours.");
  partner_say("Let us meet again some day.");
  partner_say("Goodbye.");
}

void make_offer() {
  static constexpr const char* kPhrasings[5] = {
      "You are interested in %s?", "You want %s?", "You'd like to have %s - wouldn't you?",
      "Look at %s - that's what you need?", "You wish to trade something to %s?"};
  // The offer text fills the single %s of one phrasing chosen by rnd(5).
  partner_say(format(kPhrasings[rnd(5)], barter_offer.offer_text));
  barter_offer.offer_result = barter(barter_offer.offer_price);
  // The talk ends once the barter has run, whatever it gave.
  conversation_state.end_requested = 1;
}

void greet() {
  Creature& p = scene_creatures.partner_record;
  // A partner part-way through a talk resumes it: phase 3 becomes the topic "PHASE3". Otherwise
  // "GREET" is tried only when no script answers "STARTER".
  if (p.talk_phase != 0) {
    handle_topic("PHASE" + std::to_string(p.talk_phase));
  } else if (!ask_topic("STARTER")) {
    ask_topic("GREET");
  }
  ask_topic("ADDITIONAL START");
  ask_topic(p.adventure_score < 100 ? "ADVENTURE START" : "ADVENTURE INTRODUCED");
}

void previous_topics() {
  ConversationState& s = conversation_state;
  s.previous_topics_shown = 1;
  clear_topic_menu();
  // Walks the history from its newest slot down; the first letter of each label is overwritten
  // with a blank in the history itself before the label is wrapped as " ...about<label>.".
  for (int i = kTopicSlots - 1; i >= 0; --i) {
    TopicEntry& e = s.topic_history[i];
    if (e.label.empty()) continue;
    e.label[0] = ' ';
    add_menu_entry(" ...about" + e.label + ".", " " + e.topic);
  }
  partner_say("That's fine with me. About what shall we talk then?");
}

// The menu completed with the loop's own entries and shown; the chosen topic,
// or "" when the choice was no shown label.
std::string choose_from_menu() {
  ConversationState& s = conversation_state;
  // The way back to earlier topics is offered only once the newest history slot is filled, and not
  // in the round straight after it was shown.
  if (!s.topic_history[kTopicSlots - 1].label.empty() && s.previous_topics_shown == 0)
    add_menu_entry(" Let's get back to previous topics", " PREVIOUS TOPICS");
  s.previous_topics_shown = 0;
  add_menu_entry(" Other... (Type in)", " OTHER");
  add_menu_entry(" Goodbye", " BYE");
  std::string keys;
  // Stops at the first empty label or after nine; the keys gathered, "1" to "9", index topic_menu
  // directly.
  for (int i = 0; i < kShownLabels && !s.topic_menu[i].label.empty(); ++i) {
    const std::string& label = s.topic_menu[i].label;
    int colour = kTopicLabelColour;
    if (holds(label, "previous top"))
      colour = nearest_colour({0, 57, 0});
    else if (holds(label, "Other..."))
      colour = nearest_colour({32, 40, 40});
    dialogue_calls.draw_label(kMenuX, kMenuY + i * kMenuRow,
                              std::to_string(i + 1) + "." + label, colour);
    keys += char('1' + i);
  }
  const char key = ask_choice(keys);
  const size_t chosen = keys.find(key);
  // Key 0 or a key outside the list yields "", which topic_loop takes as the end of the talk.
  if (key == 0 || chosen == std::string::npos) return "";
  const std::string& topic = s.topic_menu[chosen].topic;
  // Menu topics carry a leading blank, which is dropped here.
  return topic.empty() ? topic : topic.substr(1);
}

}  // namespace

void write_partner_file() {
  // The record is serialised into a zeroed buffer; if the file cannot be opened nothing is written
  // and no error is reported.
  std::array<uint8_t, kCreatureRecordBytes> bytes{};
  write_creature_record(scene_creatures.partner_record, bytes);
  pc::DosFile* file = pc::dos_fopen(kPartnerFile, "wb");
  if (file == nullptr) return;
  pc::dos_fwrite(bytes.data(), 1, bytes.size(), file);
  pc::dos_fclose(file);
}

void handle_topic(std::string topic) {
  ConversationState& s = conversation_state;
  // Cleared before any early return, so even an empty topic resets the label and link state.
  s.labels_started = 0;
  s.link_topic.clear();
  if (topic.empty()) return;
  if (ask_topic(topic)) return;
  const char* t = topic.c_str();
  // The tests run in order on substrings, so a topic holding two keys is answered by the first of
  // them.
  if (holds(topic, "WE ARE THERE")) {
    s.talk_reason = kTalkArrival;
    // The arrival talk runs as a fresh opening, which also writes the partner file again.
    conversation_opening();
  } else if (star_list_match("GO AWAY*THIS IS MY HOUSE*THIS IS MY HOME*THIS IS MY AREA*MOVE ON*", t)) {
    send_away();
  } else if (holds(topic, "FEL0")) {
    ask_adventure_companion(0);
  } else if (holds(topic, "FEL1")) {
    ask_adventure_companion(1);
  } else if (holds(topic, "FEL2")) {
    ask_adventure_companion(2);
  } else if (holds(topic, "WAIT A MOMENT")) {
    wait_a_moment();
  } else if (holds(topic, "WAIT HERE")) {
    wait_here();
  } else if (holds(topic, "MOVE FREELY")) {
    move_freely();
  } else if (holds(topic, "FEL3")) {
    ask_adventure_companion(3);
  } else if (holds(topic, "COM0")) {
    ask_company();
  } else if (star_list_match("WHERE I CAN GET*WHERE I CAN FIND*WHO HAS*ITEM*", t)) {
    where_to_get();
  } else if (holds(topic, "JOINETY")) {
    join_party(0);
  } else if (star_list_match("LETS TRADE*TO TRADE*TRADE ITEMS*TRADE WITH ME*TRADING*", t)) {
    if (scene_creatures.partner_record.mode == kModeTrading && holds(loaded_map.map_header, "ANIMAL SHED"))
      ask_topic("BEASTIEDEALS");
    else
      trade_items();
  } else if (topic == "PREVIOUS TOPICS") {
    previous_topics();
  } else if (topic == "OTHER") {
    clear_topic_menu();
    partner_say("Yes? I am listening...");
  } else if (s.free_line_state == 2) {
    ask_topic("WRONG FREE LINE");
  } else if (!holds(topic, " ")) {
    // A topic without a blank is taken as one word and echoed back: "SWORD" gives "SWORD? What
    // SWORD? ...".
    partner_say(format("%s? What %s? Be more specific, please...", topic, topic));
  } else {
    partner_say("Sorry, but I think I didn't undestand you...");
  }
}

void conversation_opening() {
  ConversationState& s = conversation_state;
  // Written before any opening runs so that arrival_or_parting can restore the partner from this
  // file.
  write_partner_file();
  switch (s.talk_reason) {
    case kTalkTeachRitual:
      partner_say("I understand why you have come to see me.");
      partner_say("I will teach you how to use this ritual, this new power and knowledge");
      partner_say("you have achieved.");
      partner_act("teaches you the correct words and manners to perform a new ritual.");
      s.end_requested = 1;
      break;
    case kTalkPartnerCame:
      if (scene_creatures.partner_record.relation == kRelationSoldier) suspect_player();
      break;
    case kTalkDeliverItem: deliver_gift(); break;
    case kTalkArrival: arrival_or_parting(); break;
    case kTalkNeedHelp: handle_topic("I NEED HELP"); break;
    case kTalkDirections:
      report_task_event(kDirectionsEvent);
      handle_topic("HELP IN DIRECTIONS");
      break;
    case kTalkTrade: handle_topic("TRADE WITH ME"); break;
    case kTalkCommand: handle_topic("I COMMAND YOU"); break;
    case kTalkCompanionMorning: companion_morning_talk(); break;
    case kTalkOffer: make_offer(); break;
    default: greet(); break;
  }
}

void topic_loop() {
  ConversationState& s = conversation_state;
  s.link_topic.clear();
  // Each loop starts with empty history labels; only the history's topics carry over.
  for (TopicEntry& e : s.topic_history) e.label.clear();
  dialogue_calls.clear_speech();
  conversation_opening();
  // An opening that asked to end, such as teaching a ritual or an offer, closes the talk before
  // any menu is shown.
  s.talk_over = s.end_requested;
  while (!s.talk_over) {
    if (s.adventure_completed) {
      scene_creatures.partner_record.talk_phase = 0;
      handle_topic("$COMPLETED$");
      s.adventure_completed = 0;
      delete_talk_script();
    }
    dialogue_calls.draw_choice_box();
    std::string topic;
    // An empty menu forces a typed line. State 1 turns into 2 while the line is answered, so
    // handle_topic knows it was typed; state 2 drops back to 0 at the end of the round.
    if (s.topic_menu[0].label.empty() || s.free_line_state == 1) {
      topic = read_free_line();
      if (s.free_line_state == 1) s.free_line_state = 2;
    } else {
      topic = choose_from_menu();
    }
    dialogue_calls.clear_speech();
    topic = ascii_upper(topic);
    // Escape on a typed line, or a menu choice that reached no label, ends the talk with this act.
    if (topic.empty()) {
      player_act("shut your mouth and hit the road.");
      s.talk_over = 1;
    } else {
      handle_topic(topic);
    }
    if (s.end_requested) s.talk_over = 1;
    if (s.free_line_state == 2) s.free_line_state = 0;
  }
  if (s.kill_adventure) delete_talk_script();
}

int conversation(int item, int amount, int reason) {
  ConversationState& s = conversation_state;
  // The history is copied out and put back so that it survives the reset of everything else.
  auto history = s.topic_history;
  s = ConversationState{};
  s.topic_history = history;
  s.talk_item = item;
  s.talk_amount = amount;
  s.talk_reason = reason;
  // Columns come outermost, so the three cells of column x-1 are stored first, each from y-1 down
  // to y+1.
  for (int x = player_position.player_x - 1; x <= player_position.player_x + 1; ++x)
    for (int y = player_position.player_y - 1; y <= player_position.player_y + 1; ++y) s.terrain_around += char(get_terrain(x, y));
  dialogue_calls.fade_out();
  dialogue_calls.draw_dialogue_screen();
  if (scene_creatures.partner_record.relation == kRelationMedicineMan) {
    bool teaches = false;
    // Every ritual marked 1 is cleared, and any one of them turns the talk into a teaching.
    for (uint8_t& entry : player.rituals_unlearnt)
      if (entry == 1) {
        entry = 0;
        teaches = true;
      }
    if (teaches) s.talk_reason = kTalkTeachRitual;
  }
  topic_loop();
  dialogue_calls.press_any_key();
  dialogue_calls.fade_out();
  return s.talk_result;
}

}  // namespace ndv
