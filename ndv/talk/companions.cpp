/*
 * Topics by which the partner of a talk joins the party, waits, leaves, heals, takes a fee,
 * accuses the player and sings; most of them change scene_creatures.partner_record and then set
 * conversation_state.end_requested. check_companion_equipment either calls join_party or leaves
 * the partner waiting for his kit with the days kept in goal_x. companion_morning_talk counts
 * days_left down and lets the companion go at zero. heal_player_wounds works on the player's wound
 * table, and receive_healing_payment calls it once the fee passes 20. sing_poem runs KV.EXE and
 * shows the POEM.TXT it writes.
 */
#include "ndv/talk/companions.h"

#include <cstdio>
#include <string>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/random.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/sound_system.h"
#include "ndv/items/object_database.h"
#include "ndv/talk/conversation_state.h"
#include "ndv/talk/dialogue_screen.h"
#include "ndv/talk/equipment_file.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/region_flags.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// Object class that receive_healing_payment accepts as a fee.
constexpr int kFoodClass = 7;
// A join "for good" is stored as kForGoodDays days.
constexpr int kForGood = 255;
constexpr int kForGoodDays = 14;

// Asks the conversation loop to end after the current topic.
void end_talk() { conversation_state.end_requested = 1; }

// Formats one int into a 200-byte buffer; longer text is cut short.
std::string with_number(const char* pattern, int n) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, n);
  return text;
}

// Spouses count as companions whatever their mode.
bool partner_is_companion() {
  return scene_creatures.partner_record.relation == kRelationSpouse || scene_creatures.partner_record.mode == kModePartyMember;
}

}  // namespace

// Days 0 and 255 skip the spoken length; 255 becomes 14. The days go to days_left, which
// companion_morning_talk counts down.
void join_party(int days) {
  Creature& p = scene_creatures.partner_record;
  report_task_event(kJoinedPartyEvent);
  partner_say("Alright. I will follow you from now on. ");
  if (days != 0 && days != kForGood) {
    partner_say(with_number("Let's say that I will follow you for %d days. After that I will leave you.", days));
    partner_say("I hope that's fine with you.");
  }
  if (days == kForGood) days = kForGoodDays;
  partner_act("joins you becoming your party member.");
  p.mode = kModePartyMember;
  p.days_left = uint8_t(days);
  partner_say("Let's go on then...I'm burning to get moving!");
  end_talk();
}

void check_companion_equipment(int days) {
  partner_say("Just a moment. I'll check out my equipment.");
  dialogue_calls.press_any_key();
  dialogue_calls.clear_speech();
  const EquipmentCounts kit = write_equipment_file(0);
  bool ready = true;
  // Worked: for 30 days food below 20 fails and drink below 30 / 6 = 5 fails; for 7 days food 4
  // fails and 5 passes, drink needs at least 1.
  if (kit.partner_food < days / 1.5) {
    partner_say("I don't have enough food for myself. ");
    ready = false;
  }
  if (days / 6 > kit.partner_drink) {
    partner_say("I need more water or something drink. ");
    ready = false;
  }
  // Every missing item is named before the answer, not just the first.
  if (kit.partner_weapons < 2) {
    partner_say("I'm not going to leave without proper weapons. ");
    ready = false;
  }
  if (kit.partner_clothes < 4) {
    partner_say("I need better clothes and armours. ");
    ready = false;
  }
  if (ready) {
    join_party(days);
    return;
  }
  partner_say("If you bring me these then I will come with you - not before. "
              "Let's talk more when I am properly equipped.");
  scene_creatures.partner_record.mode = kModeAwaitingKit;
  // The days are kept in goal_x while he waits for his kit.
  scene_creatures.partner_record.goal_x = uint8_t(days);
  end_talk();
}

// Kind 0 needs courage 4 and asks 30 days; kind 3 needs courage 1 and asks 15.
void ask_adventure_companion(int kind) {
  if (scene_creatures.partner_record.courage < 4 - kind) {
    show_talk_text("NOADV.TAL");
    clear_topic_menu();
    return;
  }
  partner_say("Sounds good to me. But you must equip me for this adventure.");
  check_companion_equipment(30 - 5 * kind);
}

void ask_company() {
  show_talk_text("COMPOK.TAL");
  check_companion_equipment(7);
}

void companion_morning_talk() {
  Creature& p = scene_creatures.partner_record;
  partner_say("Good morning, my friend! ");
  // A day without food takes one day off when more than one is left. Worked: 5 days, not fed,
  // gives 4 and the warning with 4.
  if (p.days_left > 1 && !turn_flags.companion_ate) {
    partner_say("My food supplies have ran out.");
    partner_say("I'm afraid I'll leave you soon.");
    --p.days_left;
  }
  // At zero he leaves at once and goes idle.
  if (p.days_left == 0) {
    partner_say("I have to let you know that I'm leaving you now.");
    partner_say("It has been very fun to travel with you but from now on ");
    partner_say("I'll follow my own path.");
    partner_say("Goodbye and best wishes!");
    p.mode = kModeIdle;
  } else if (p.days_left < 5) {
    static constexpr const char* kLeads[4] = {
        "I was thinking about things and finally decided to ",
        "I'm sorry to say this but I think I'll ", "You know what? I guess I'll ",
        "Well...I really need to leave you soon...I'm going to "};
    partner_say(kLeads[rnd(4)]);
    partner_say(with_number("leave you after %d days. But let's wander happily together while we still can.",
                            p.days_left));
  }
  end_talk();
}

void wait_a_moment() {
  partner_say("Okay. I wonder what's on your mind...");
  // The partner stays for a timer of 30 of kind kTimerActs.
  scene_creatures.partner_record.timer_kind = kTimerActs;
  scene_creatures.partner_record.timer = 30;
  end_talk();
}

void wait_here() {
  // On the world map he refuses, and the talk goes on.
  if (loaded_map.map_level == kWorldMapKind) {
    partner_say("But we are moving through the wilderness now. I won't stay here all alone.");
    return;
  }
  if (!partner_is_companion()) {
    partner_say("I have better things to do than to stand still!");
  } else {
    partner_say("Alright. I'll stay here. Come back to let me know when it's alright to move again.");
    scene_creatures.partner_record.timer_kind = kTimerUntilTold;
  }
  end_talk();
}

void move_freely() {
  // Any timer is cleared, whatever kind set it.
  if (scene_creatures.partner_record.timer_kind != kTimerNone) {
    scene_creatures.partner_record.timer_kind = kTimerNone;
    partner_say("Good. I was just about to go stiff.");
  } else {
    partner_say("Well... I actually was just doing so but thanks for remainding me.");
  }
  end_talk();
}

void send_away() {
  // He leaves only where the wild map has buildings; otherwise he refuses and the talk goes on.
  if (wild_map_has_buildings()) {
    end_talk();
    scene_creatures.partner_record.mode = kModeFleeing;
    partner_say("Alright. Don't get upset. I'll be gone.");
    partner_act("hurries to move along.");
  } else {
    partner_say("I won't go nowhere. I have right to be here.");
  }
}

void heal_player_wounds(int examine) {
  if (examine) partner_act("carefully examines your body.");
  WoundTable& w = player.player_wound_table;
  bool injury_treated = false;
  for (int slot = 0; slot < kPlayerWoundSlots; ++slot) {
    const int kind = w.kind[slot];
    if (kind == 0) continue;
    uint8_t& state = player.wound_healing[slot];
    // Kinds 10 to 100 gain 2 per treatment while below 5; worked: 4 becomes 6. Other kinds start
    // at 2 plus rnd(3), then gain 1 while below 5.
    if (kind >= 10 && kind <= 100) {
      if (state < 5) {
        state = uint8_t(state + 2);
        if (examine) show_talk_text("HEAL_DIS.TAL");
      } else if (examine) {
        show_talk_text("HEAL_DI2.TAL");
      }
    } else {
      if (state == 0)
        state = uint8_t(2 + rnd(3));
      else if (state < 5)
        ++state;
      injury_treated = true;
    }
    // Bleeding stops on every occupied slot, whatever its kind.
    w.bleeding[slot] = 0;
  }
  if (!examine) return;
  if (injury_treated) show_talk_text("HEAL_WO.TAL");
  show_talk_text("HEAL_FI.TAL");
}

// Only food counts; its gift_worth adds to the healer's money.
void receive_healing_payment() {
  Creature& p = scene_creatures.partner_record;
  AnyObj(conversation_state.talk_item);
  if (object_store.current_object.object_class != kFoodClass) {
    show_talk_text("NOFOOD.TAL");
    return;
  }
  p.money += float(conversation_state.gift_worth);
  // Worked: 15 plus a gift of 6 gives 21 and heals; a gift of 5 gives exactly 20 and asks for
  // more.
  if (p.money > 20.0f) {
    show_talk_text("MED_PAID.TAL");
    p.mode = kModeIdle;
    heal_player_wounds(1);
  } else {
    show_talk_text("MED_MORE.TAL");
  }
}

void suspect_player() {
  if (region_flags.villain_count == 0) {
    partner_say("Ooops. Sorry. I though you were someone else.");
    return;
  }
  // The count is reset so the accusation happens once.
  region_flags.villain_count = 0;
  partner_say("You must be the villain who has been causing trouble around here.");
  partner_say("Get out of here and never come back! You'd better start running now...");
  gets_angry();
}

void gets_angry() {
  scene_creatures.partner_record.mode = kModeHostile;
  partner_act("gets angry.");
  end_talk();
}

void sing_poem() {
  // The old verse is deleted first, so a failed run cannot show it again.
  pc::dos_unlink("POEM.TXT");
  sound_off();
  const char* const argv[] = {"kv.exe", "anything", "verse", nullptr};
  int exit_code = 0;
  const int started = pc::dos_spawnv("KV.EXE", argv, &exit_code);
  sound_on();
  // A nonzero result from dos_spawnv means the verse maker did not run.
  if (started != 0) {
    dialogue_calls.clear_speech();
    partner_act("can't sing due the memory problems.");
    return;
  }
  show_talk_text("POEM.TXT");
  // Merit is capped at 255.
  if (player.merit < 255) ++player.merit;
}

}  // namespace ndv
